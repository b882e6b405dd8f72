// Each text of the table, decoded by the platform's own converter (iconv on
// Linux, the code-page functions of Windows), is exactly its UTF-8 twin, and
// the build writes the encoding it was configured for.
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <gtest/gtest.h>

#include <string>

#include "texts.hpp"

namespace {

enum class Encoding { gbk, utf8 };

constexpr Encoding build_encoding = SUITE_TEXT_UTF8 ? Encoding::utf8 : Encoding::gbk;

// The bytes decoded from the given encoding into UTF-8, or a marker that
// cannot be a text of the table where they do not decode.
std::string decoded_to_utf8(const std::string& bytes, Encoding from) {
  if (bytes.empty()) return bytes;
#ifdef _WIN32
  const UINT code_page = from == Encoding::gbk ? 936 : CP_UTF8;
  const int input_size = static_cast<int>(bytes.size());
  const int wide_size = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), input_size, nullptr, 0);
  if (wide_size == 0) return "<does not decode>";
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), input_size, wide.data(), wide_size);
  const int output_size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size, nullptr, 0, nullptr, nullptr);
  if (output_size == 0) return "<does not encode>";
  std::string output(static_cast<std::size_t>(output_size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size, output.data(), output_size, nullptr, nullptr);
  return output;
#else
  iconv_t converter = iconv_open("UTF-8", from == Encoding::gbk ? "GBK" : "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return "<no converter>";
  std::string input = bytes;
  std::string output(4 * input.size(), '\0');
  char* in = input.data();
  char* out = output.data();
  std::size_t in_left = input.size();
  std::size_t out_left = output.size();
  const std::size_t converted = iconv(converter, &in, &in_left, &out, &out_left);
  iconv_close(converter);
  if (converted == static_cast<std::size_t>(-1) || in_left != 0) return "<does not decode>";
  output.resize(output.size() - out_left);
  return output;
#endif
}

struct TextEntry {
  const char* name;
  const char* gbk;
  const char* utf8;
  const char* selected;
};

#define SUITE_TEXT_ENTRY(name, gbk_bytes, utf8_bytes) TextEntry{#name, gbk_bytes, utf8_bytes, texts::name},
constexpr TextEntry all_texts[] = {SUITE_TEXTS(SUITE_TEXT_ENTRY)};
#undef SUITE_TEXT_ENTRY

TEST(Texts, GbkBytesDecodeToTheirUtf8Twin) {
  for (const TextEntry& text : all_texts) {
    EXPECT_EQ(decoded_to_utf8(text.gbk, Encoding::gbk), text.utf8) << text.name;
  }
}

// A default build writes GBK, a build with SUITE_TEXT_ENCODING=UTF-8 writes
// UTF-8: each text the programs use, read in the build's encoding, is the
// readable text. The other encoding's bytes do not decode to it (GBK is not
// UTF-8, and UTF-8 read as GBK gives other characters).
TEST(Texts, BuildWritesItsEncoding) {
  for (const TextEntry& text : all_texts) {
    EXPECT_EQ(decoded_to_utf8(text.selected, build_encoding), text.utf8) << text.name;
  }
}

}  // namespace
