// Each Chinese text of lab/lab_texts.hpp is the readable text written here,
// its UTF-8 bytes byte for byte; its GBK bytes, decoded by the platform's own
// converter, are exactly its UTF-8 twin; the build writes the encoding it was
// configured for, and English where the problem asks for it; and both
// languages of a text take the same pieces ({1}, {2}, ...).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lab_texts.hpp"
#include "problem.hpp"
#include "text_decoding.hpp"

namespace {

using text_decoding::build_encoding;
using text_decoding::decoded_to_utf8;
using text_decoding::Encoding;
using text_decoding::ReadableText;

struct TextEntry {
  const char* name;
  lab::Text id;
  const char* gbk;
  const char* utf8;
  const char* english;
};

#define LAB_TEXT_ENTRY(name, gbk_bytes, utf8_bytes, english) TextEntry{#name, lab::Text::name, gbk_bytes, utf8_bytes, english},
constexpr TextEntry all_texts[] = {LAB_TEXTS(LAB_TEXT_ENTRY)};
#undef LAB_TEXT_ENTRY

// The Chinese texts as a reader sees them, in this file's encoding, UTF-8.
constexpr ReadableText readable_texts[] = {
    {"position", u8"第 {1} 行第 {2} 列："},
    {"shape_number", u8"一个数"},
    {"shape_exact", u8"一个数（十进制数、p/q 或十六进制浮点数）"},
    {"shape_bits", u8"以 0x 开头的十六进制数字"},
    {"shape_arithmetic", u8"一种算术（double、single、round K 或 chop K）"},
    {"shape_word", u8"一个词"},
    {"shape_vector", u8"一个向量 [v1 v2 ...]"},
    {"shape_matrix", u8"一个矩阵 [a11 a12 ...; a21 a22 ...]"},
    {"shape_expression", u8"一个关于 x 的表达式"},
    {"end_of_text", u8"文本末尾"},
    {"end_of_line", u8"行末"},
    {"byte_named", u8"字节 {1}"},
    {"or_word", u8" 或 "},
    {"list_comma", u8"、"},
    {"row_empty", u8"第 {1} 行为空：{2} 之前应有一个数"},
    {"bracket_not_closed", u8"此处的 '[' 没有配对的 ']'"},
    {"number_after_comma", u8"',' 之后应有一个数"},
    {"number_before_comma", u8"',' 之前应有一个数"},
    {"expected_number_found", u8"应为一个数，实际为 {1}"},
    {"number_beyond_double", u8"数 {1} 超出双精度范围"},
    {"hex_digit_in", u8"{1} 中应有十六进制数字，实际为 {2}"},
    {"hex_exponent", u8"十六进制浮点数 {1} 应有指数 p，实际为 {2}"},
    {"exponent_digits", u8"{1} 的指数应为十进制数字，实际为 {2}"},
    {"denominator_expected", u8"'/' 之后应为 p/q 的整数 q，实际为 {1}"},
    {"fraction_zero", u8"分数 {1} 没有值：分母为 0"},
    {"fraction_whole", u8"p/q 的 p 和 q 应为整数，不能是 {1}"},
    {"number_end", u8"数 {1} 之后应为空白、','、';' 或 ']'，实际为 {2}"},
    {"expected_name", u8"应为一个名字，实际为 {1}"},
    {"unknown_name", u8"未知的名字 {1}，应为以下之一：{2}"},
    {"given_twice", u8"{1} 给出了两次（第一次在第 {2} 行）"},
    {"expected_equals", u8"{1} 之后应为 '='，实际为 {2}"},
    {"shape_after", u8"{2} = 之后应为{1}"},
    {"shape_after_found", u8"{2} = 之后应为{1}，实际为 {3}"},
    {"not_finite", u8"{1} = {2} 的值为 {3}，应为有限数"},
    {"bits_expected", u8"{2} = 之后应为 0x 和 {1} 位十六进制数字，实际为 {3}"},
    {"bits_digit", u8"{1} 应为十六进制数字，实际为 {2}"},
    {"bits_count", u8"{1} 在 0x 之后应有 {2} 位十六进制数字，而不是 {3} 位：{4}"},
    {"arithmetic_must", u8"{1} 必须是 double、single、round K 或 chop K，不能是 {2}"},
    {"digits_k_expected", u8"'{1}' 之后应为位数 K，实际为 {2}"},
    {"k_whole", u8"K 必须是 1 到 {1} 的整数，不能是 {2}"},
    {"word_must", u8"{1} 必须是 {2}，不能是 {3}"},
    {"value_empty", u8"{1} 为空，应为{2}"},
    {"vector_rows", u8"{1} 有 {2} 行，应为一个向量（一行，元素以空白或 ',' 分隔）"},
    {"row_entries", u8"{1} 的第 {2} 行有 {3} 个元素，应为 {4} 个"},
    {"line_end_expected", u8"{1} 的值之后应为行末，实际为 {2}"},
    {"missing", u8"缺少 {1}：应有一行 {1} = {2}"},
    {"whole_number", u8"{1} 必须是 {2} 到 {3} 的整数，不能是 {4}"},
    {"not_square", u8"{1} 有 {2} 行，每行 {3} 个元素，应为方阵"},
    {"too_large", u8"{1} 是 {2}x{2} 矩阵，最多应为 {3}x{3}"},
    {"size_mismatch", u8"{1} 有 {2} 个元素，应为 {3} 个（{4} 是 {3}x{3} 矩阵）"},
    {"problem_too_long", u8"问题文本超过 {1} 字节"},
    {"expression_too_long", u8"表达式超过 {1} 个字符"},
    {"expected_constant_number", u8"应为一个数"},
    {"expected_expression", u8"应为一个关于 x 的表达式"},
    {"expected_operator", u8"应为运算符（+ - * / ^）或表达式末尾，实际为 {1}"},
    {"end_of_expression", u8"表达式末尾"},
    {"nested_too_deep", u8"表达式嵌套超过 {1} 层"},
    {"expected_close", u8"应为 ')'，实际为 {1}"},
    {"x_in_constant", u8"应为常数：此处 x 没有值"},
    {"expected_open_after", u8"{1} 之后应为 '('，实际为 {2}"},
    {"unknown_function", u8"未知的名字 {1}，应为 x、pi、e 或以下函数之一：{2}"},
    {"unknown_constant_name", u8"未知的名字 {1}，应为 pi、e 或以下函数之一：{2}"},
    {"expected_primary", u8"应为数、x、pi、e、函数或 '('，实际为 {1}"},
    {"expected_constant_primary", u8"应为数、pi、e、函数或 '('，实际为 {1}"},
    {"write_product", u8"{2} 应写作 {1}"},
    {"error_column", u8"误差"},
    {"overflow_sweep", u8"第 {1} 次迭代时溢出为 inf 或 nan"},
    {"settled_sweep", u8"第 {1} 次迭代满足停止条件"},
    {"limit_sweeps", u8"达到迭代次数上限：共迭代 {1} 次"},
    {"overflow_step", u8"第 {1} 步时溢出为 inf 或 nan"},
    {"exact_root", u8"第 {1} 步得到精确根：f({2}) = 0"},
    {"no_sign", u8"第 {1} 步无法判定符号：f({2}) = nan"},
    {"settled_step", u8"第 {1} 步满足停止条件"},
    {"limit_steps", u8"达到步数上限：共 {1} 步"},
    {"order_estimated", u8"收敛阶 = {1}"},
    {"order_too_few", u8"收敛阶：高于舍入下限的变化量太少，无法估计"},
    {"order_not_finite", u8"收敛阶：最后三个变化量给不出有限的估计值"},
    {"rho_undefined", u8"rho 无定义：对角线上有零"},
    {"dominant_yes", u8"严格对角占优：是"},
    {"dominant_no", u8"严格对角占优：否（第 {1} 行）"},
    {"iterate_methods", u8"jacobi、gauss-seidel 或 sor"},
    {"omega_shape", u8"<sor 的松弛因子>"},
    {"omega_sor_only", u8"omega 只是 method = sor 的松弛因子"},
    {"stop_error_singular", u8"stop = error 以精确解 x* 为准度量误差，而 A 是奇异矩阵（秩为 {1}）"},
    {"stop_error_beyond", u8"stop = error 以精确解 x* 为准度量误差，而 A 或 b 中输入的某个值的十的幂次超出 10^{1}"},
    {"stop_residual_beyond", u8"stop = residual 对输入的方程组作精确度量，而 A 或 b 中输入的某个值的十的幂次超出 10^{1}"},
    {"solve_methods", u8"plain、pivot、scaled-pivot、complete-pivot、gauss-jordan、lu、lu-pivot、crout、cholesky、ldlt 或 thomas"},
    {"not_symmetric", u8"A 不对称：{1} = {2}，而 {3} = {4}"},
    {"not_positive_definite", u8"A 不是正定矩阵：其 {1}x{1} 顺序主子式为 {2}，不是正数"},
    {"not_tridiagonal", u8"A 不是三对角矩阵：{1} = {2} 不在三条对角线上"},
    {"refine_factored_only", u8"refine 只用于 method = lu、lu-pivot、crout、cholesky 或 ldlt 的因子"},
    {"refine_wider", u8"refine 在更宽的算术中计算残差：{1} 没有更宽的算术"},
    {"beyond_power_of_ten", u8"{1} 的精确值的十的幂次超出 10^{2}"},
    {"beyond_power_of_two", u8"{1} 的精确值的二的幂次超出 2^{2}"},
    {"stage_pivot", u8"第 {1} 步：主元行 {2}{3}，乘数"},
    {"pivot_column", u8"，主元列 {1}"},
    {"scales", u8"比例因子"},
    {"factorisation_zero_pivot", u8"第 {1} 步：主元为零，分解中止"},
    {"elimination_zero_pivot", u8"第 {1} 步：主元为零，消元中止"},
    {"solver_zero_pivot", u8"第 {1} 步：主元为零，追赶法中止"},
    {"pivot_not_positive", u8"第 {1} 步：在 {2} 算术中主元不是正数，分解中止"},
    {"column_order", u8"列次序"},
    {"permutation", u8"置换"},
    {"refinement", u8"第 {1} 次迭代改善：r ="},
    {"growth", u8"增长因子 = "},
    {"singular", u8"A 是奇异矩阵（秩为 {1}）"},
    {"error_label", u8"误差 ="},
    {"expression_shape", u8"<关于 x 的表达式>"},
    {"number_shape", u8"<一个数>"},
    {"not_used", u8"method = {2} 不使用 {1}"},
    {"roots_methods", u8"bisection、newton、secant、fixed-point、steffensen 或 regula-falsi"},
    {"width_bracketed_only", u8"stop = width 只用于 method = bisection 或 regula-falsi，不能用于 {1}"},
    {"derivative_too_long", u8"f 的导数超过 100000 个字符：请给出 df = <表达式>"},
    {"derive_unused", u8"derive = df 不使用 {1}"},
    {"no_sign_change", u8"f(a) = {1} 与 f(b) = {2} 不异号：应给出变号的有根区间 [a, b]"},
    {"single_format", u8"单精度"},
    {"double_format", u8"双精度"},
    {"extended_format", u8"扩展精度"},
    {"format_heading", u8"{1}："},
    {"fields", u8"符号 {1}，阶码 {2}，尾数 {3}"},
    {"remark", u8"（{1}）"},
    {"subnormal", u8"次正规数"},
    {"quiet_nan", u8"静默 nan"},
    {"signalling_nan", u8"信号 nan"},
    {"beyond_largest", u8"{1}（超出{2}的最大值）"},
    {"hex_label", u8"  十六进制 = "},
    {"value_label", u8"  精确值 = "},
    {"hex_float_label", u8"  十六进制浮点数 = "},
    {"error_value_label", u8"  误差 = "},
    {"above_label", u8"  上邻数 = "},
    {"below_label", u8"  下邻数 = "},
    {"fl_undefined", u8"fl(x) 无定义：x 为 {1}"},
    {"relative_error_undefined", u8"  相对误差无定义：x 为 0"},
    {"relative_error", u8"  相对误差 = {1}{2}误差界 {3}"},
    {"second_value", u8"{1} 是第 {3} 行 {2} 之外的第二个值：x、bits32 和 bits64 只能给出一个"},
    {"float_value_shape", u8"<十进制数、p/q 或十六进制浮点数>（或 bits32 = 0x<8 位十六进制数字>、bits64 = 0x<16 位十六进制数字>）"},
};

// The pieces a text takes: its {1} ... {9}.
std::set<std::string> pieces_of(const std::string& text) {
  std::set<std::string> pieces;
  for (std::size_t at = 0; at + 2 < text.size(); ++at) {
    if (text[at] == '{' && text[at + 2] == '}' && text[at + 1] >= '1' && text[at + 1] <= '9') {
      pieces.insert(text.substr(at, 3));
    }
  }
  return pieces;
}

// Sets the language of the texts for one scope (the other tests of lab_test
// read the parser's messages in English) and back after it.
class InLanguage {
 public:
  explicit InLanguage(lab::Language language) : before_(lab::text_language) { lab::text_language = language; }
  ~InLanguage() { lab::text_language = before_; }
  InLanguage(const InLanguage&) = delete;
  InLanguage& operator=(const InLanguage&) = delete;

 private:
  lab::Language before_;
};

TEST(LabTexts, Utf8BytesAreTheReadableText) { text_decoding::expect_utf8_is_readable(all_texts, readable_texts); }

TEST(LabTexts, GbkBytesDecodeToTheirUtf8Twin) { text_decoding::expect_gbk_decodes_to_utf8(all_texts); }

TEST(LabTexts, BothLanguagesTakeTheSamePieces) {
  for (const TextEntry& text : all_texts) {
    EXPECT_EQ(pieces_of(text.utf8), pieces_of(text.english)) << text.name;
  }
}

// Chinese in the build's encoding by default, the English text with
// language = en.
TEST(LabTexts, RunWritesItsLanguage) {
  {
    const InLanguage chinese(lab::Language::zh);
    for (const TextEntry& text : all_texts) {
      EXPECT_EQ(decoded_to_utf8(lab::text(text.id), build_encoding), text.utf8) << text.name;
    }
  }
  const InLanguage english(lab::Language::en);
  for (const TextEntry& text : all_texts) EXPECT_STREQ(lab::text(text.id), text.english) << text.name;
}

TEST(LabTexts, SayPutsEachPieceWhereItsLanguageWantsIt) {
  const InLanguage english(lab::Language::en);
  EXPECT_EQ(lab::say(lab::Text::given_twice, {"tol", "3"}), "tol is given twice (first on line 3)");
  EXPECT_EQ(lab::say(lab::Text::too_large, {"A", "12", "10"}), "A is 12x12, expected at most 10x10");
  EXPECT_EQ(lab::choice_list({"inf", "1", "2"}), "inf, 1 or 2");
  const InLanguage chinese(lab::Language::zh);
  EXPECT_EQ(decoded_to_utf8(lab::say(lab::Text::not_used, {"df", "secant"}), build_encoding),
            u8"method = secant 不使用 df");
  EXPECT_EQ(decoded_to_utf8(lab::choice_list({"inf", "1", "2"}), build_encoding), u8"inf、1 或 2");
}

// The language is English only where a line of the text is language = en.
TEST(LabTexts, LanguageAsked) {
  struct Case {
    const char* text;
    lab::Language asked;
  };
  const Case cases[] = {
      {"x = 1\n", lab::Language::zh},
      {"x = 1\nlanguage = en\n", lab::Language::en},
      {"  language=en  # English\r\nx = 1", lab::Language::en},
      {"language = zh\n", lab::Language::zh},
      {"language = english\n", lab::Language::zh},
      {"language = en x\n", lab::Language::zh},
      {"# language = en\n", lab::Language::zh},
      {"languages = en\n", lab::Language::zh},
  };
  for (const Case& each : cases) EXPECT_EQ(lab::language_asked(each.text), each.asked) << each.text;
}

}  // namespace
