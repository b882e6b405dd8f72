// Texts' bytes decoded by the platform's own converter (iconv on Linux, the
// code-page functions of Windows), and the checks every texts table's test
// makes of its entries (common/texts.hpp, lab/lab_texts.hpp).
#ifndef SUITE_COMMON_TESTS_TEXT_DECODING_HPP
#define SUITE_COMMON_TESTS_TEXT_DECODING_HPP

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <string>

#include <gtest/gtest.h>

#ifndef SUITE_TEXT_UTF8
#define SUITE_TEXT_UTF8 0
#endif

namespace text_decoding {

enum class Encoding { gbk, utf8 };

constexpr Encoding build_encoding = SUITE_TEXT_UTF8 ? Encoding::utf8 : Encoding::gbk;

// The bytes decoded from the given encoding into UTF-8, or a marker that
// cannot be a text of the table where they do not decode.
inline std::string decoded_to_utf8(const std::string& bytes, Encoding from) {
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

// A text's readable form, as the test of its table writes it.
struct ReadableText {
  const char* name;
  const char* text;
};

// Each entry's UTF-8 bytes are the readable text of its name; an entry with
// none fails.
template <typename Entries, typename Readables>
void expect_utf8_is_readable(const Entries& entries, const Readables& readables) {
  for (const auto& text : entries) {
    const ReadableText* readable = nullptr;
    for (const ReadableText& candidate : readables) {
      if (std::string(candidate.name) == text.name) readable = &candidate;
    }
    if (readable == nullptr) {
      ADD_FAILURE() << text.name << " has no readable text here";
      continue;
    }
    EXPECT_EQ(std::string(text.utf8), readable->text) << text.name;
  }
}

// Each entry's GBK bytes decode to its UTF-8 bytes.
template <typename Entries>
void expect_gbk_decodes_to_utf8(const Entries& entries) {
  for (const auto& text : entries) {
    EXPECT_EQ(decoded_to_utf8(text.gbk, Encoding::gbk), text.utf8) << text.name;
  }
}

}  // namespace text_decoding

#endif
