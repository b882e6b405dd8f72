// Each text of the table is the readable text written here, its UTF-8 bytes
// byte for byte; its GBK bytes, decoded by the platform's own converter
// (iconv on Linux, the code-page functions of Windows), are exactly its UTF-8
// twin; and the build writes the encoding it was configured for.
#include <gtest/gtest.h>

#include <string>

#include "text_decoding.hpp"
#include "texts.hpp"

namespace {

using text_decoding::build_encoding;
using text_decoding::decoded_to_utf8;
using text_decoding::Encoding;
using text_decoding::ReadableText;

struct TextEntry {
  const char* name;
  const char* gbk;
  const char* utf8;
  const char* selected;
};

#define SUITE_TEXT_ENTRY(name, gbk_bytes, utf8_bytes) TextEntry{#name, gbk_bytes, utf8_bytes, texts::name},
constexpr TextEntry all_texts[] = {SUITE_TEXTS(SUITE_TEXT_ENTRY)};
#undef SUITE_TEXT_ENTRY

// The texts as a reader sees them, in this file's encoding, UTF-8.
constexpr ReadableText readable_texts[] = {
    {"solve_failed", u8"求解失败!"},
    {"unpivoted_zero_pivot", u8"主元素为零！"},
    {"pivoted_zero_pivot", u8"存在为零的主元素！"},
    {"solution_vector", u8"解向量 x 为："},
    {"determinant_label", u8"行列式的值: "},
    {"inverse_label", u8"矩阵的逆为: "},
    {"matrix_l", u8"Matrix L:\n"},
    {"matrix_u", u8"Matrix U:\n"},
    {"sweep_count", u8"迭代次数："},
    {"tolerance_prompt", u8"精度："},
    {"relaxation_prompt", u8"松弛因子："},
    {"step_prefix", u8"第"},
    {"step_suffix", u8"次："},
    {"result_label", u8"结果："},
    {"newton_start_prompt", u8"初值："},
    {"step_count", u8"次数："},
    {"heron_start_prompt", u8"输入初值："},
    {"first_method", u8"第一种："},
    {"second_method", u8"第二种："},
    {"output_failed", u8"写入标准输出失败"},
    {"input_failed", u8"读取标准输入失败"},
    {"memory_exhausted", u8"内存不足"},
    {"input_round_prefix", u8"第"},
    {"input_round_suffix", u8"轮"},
    {"not_a_number", u8"不是数字"},
    {"number_out_of_range", u8"数值超出范围"},
};

TEST(Texts, Utf8BytesAreTheReadableText) { text_decoding::expect_utf8_is_readable(all_texts, readable_texts); }

TEST(Texts, GbkBytesDecodeToTheirUtf8Twin) { text_decoding::expect_gbk_decodes_to_utf8(all_texts); }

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
