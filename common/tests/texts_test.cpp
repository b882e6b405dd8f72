// Every text of the table decodes from GBK to exactly its UTF-8 twin, so the
// two encodings of a build cannot drift apart.
#include <gtest/gtest.h>

#include <string>

#if !defined(_WIN32)
#include <iconv.h>
#endif

#include "texts.hpp"

namespace {

// MinGW has no iconv: the GBK decoding is checked by the Linux builds only.
#if !defined(_WIN32)
std::string gbk_to_utf8(const std::string& gbk) {
  iconv_t converter = iconv_open("UTF-8", "GBK");
  if (converter == reinterpret_cast<iconv_t>(-1)) return "<iconv has no GBK>";
  std::string input = gbk;
  std::string output(4 * input.size() + 4, '\0');
  char* in = input.data();
  char* out = output.data();
  std::size_t in_left = input.size();
  std::size_t out_left = output.size();
  const std::size_t converted = iconv(converter, &in, &in_left, &out, &out_left);
  iconv_close(converter);
  if (converted == static_cast<std::size_t>(-1) || in_left != 0) return "<not GBK>";
  output.resize(output.size() - out_left);
  return output;
}

struct TextPair {
  const char* name;
  const char* gbk;
  const char* utf8;
};

#define SUITE_TEXT_PAIR(name, gbk_bytes, utf8_bytes) TextPair{#name, gbk_bytes, utf8_bytes},
constexpr TextPair all_texts[] = {SUITE_TEXTS(SUITE_TEXT_PAIR)};
#undef SUITE_TEXT_PAIR

TEST(Texts, GbkBytesDecodeToTheirUtf8Twin) {
  for (const TextPair& text : all_texts) {
    EXPECT_EQ(gbk_to_utf8(text.gbk), text.utf8) << text.name;
  }
}
#endif

// A default build writes GBK, a build with SUITE_TEXT_ENCODING=UTF-8 writes
// UTF-8: the same table, other bytes.
TEST(Texts, BuildWritesItsEncoding) {
#if SUITE_TEXT_UTF8
  EXPECT_STREQ(texts::sweep_count, "\xe8\xbf\xad\xe4\xbb\xa3\xe6\xac\xa1\xe6\x95\xb0\xef\xbc\x9a");  // 迭代次数：
#else
  EXPECT_STREQ(texts::sweep_count, "\xb5\xfc\xb4\xfa\xb4\xce\xca\xfd\xa3\xba");  // 迭代次数：
  EXPECT_STREQ(texts::solve_failed, "\xc7\xf3\xbd\xe2\xca\xa7\xb0\xdc!");        // 求解失败!
#endif
}

}  // namespace
