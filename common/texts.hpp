// All texts the suite writes, in one table.
//
// Each entry holds the text twice: as GBK (code page 936) bytes, which the
// programs write by default, and as UTF-8 bytes. The bytes are spelled as
// escapes so that no compiler's source or execution character set can change
// them (Clang has no -fexec-charset). The readable text stands in the comment
// above each entry. To add a text, take its bytes from
//     printf '%s' '文字' | iconv -t GBK | od -An -tx1
// and the same with -t UTF-8, and write the readable text into the table of
// common/tests/texts_test.cpp, which checks the UTF-8 bytes against it and
// that the two encodings agree.
//
// A text that prompts for a read is named <what>_prompt and written as escapes
// alone: the tour (cmake/scripts/tour.cmake) finds the prompts by that name
// and shows each number typed after its prompt.
//
// SUITE_TEXT_UTF8 set to 1 at compile time selects the UTF-8 bytes.
#ifndef SUITE_COMMON_TEXTS_HPP
#define SUITE_COMMON_TEXTS_HPP

#ifndef SUITE_TEXT_UTF8
#define SUITE_TEXT_UTF8 0
#endif

// TEXT(name, gbk bytes, utf-8 bytes)
#define SUITE_TEXTS(TEXT) \
  /* 求解失败!   plain and pivoted elimination: a pivot is exactly zero */                                             \
  TEXT(solve_failed,                                                                                                   \
       "\xc7\xf3\xbd\xe2\xca\xa7\xb0\xdc!",                                                                            \
       "\xe6\xb1\x82\xe8\xa7\xa3\xe5\xa4\xb1\xe8\xb4\xa5!")                                                            \
  /* 主元素为零！   unpivoted in-place factorisation: a pivot is exactly zero */                                       \
  TEXT(unpivoted_zero_pivot,                                                                                           \
       "\xd6\xf7\xd4\xaa\xcb\xd8\xce\xaa\xc1\xe3\xa3\xa1",                                                             \
       "\xe4\xb8\xbb\xe5\x85\x83\xe7\xb4\xa0\xe4\xb8\xba\xe9\x9b\xb6\xef\xbc\x81")                                     \
  /* 存在为零的主元素！   pivoted factorisation: the chosen pivot is exactly zero */                                   \
  TEXT(pivoted_zero_pivot,                                                                                             \
       "\xb4\xe6\xd4\xda\xce\xaa\xc1\xe3\xb5\xc4\xd6\xf7\xd4\xaa\xcb\xd8\xa3\xa1",                                     \
       "\xe5\xad\x98\xe5\x9c\xa8\xe4\xb8\xba\xe9\x9b\xb6\xe7\x9a\x84\xe4\xb8\xbb\xe5\x85\x83\xe7\xb4\xa0\xef\xbc\x81") \
  /* 解向量 x 为：   heading of the solution line */                                                                   \
  TEXT(solution_vector,                                                                                                \
       "\xbd\xe2\xcf\xf2\xc1\xbf x \xce\xaa\xa3\xba",                                                                  \
       "\xe8\xa7\xa3\xe5\x90\x91\xe9\x87\x8f x \xe4\xb8\xba\xef\xbc\x9a")                                              \
  /* 行列式的值:    label before the determinant */                                                                    \
  TEXT(determinant_label,                                                                                              \
       "\xd0\xd0\xc1\xd0\xca\xbd\xb5\xc4\xd6\xb5: ",                                                                   \
       "\xe8\xa1\x8c\xe5\x88\x97\xe5\xbc\x8f\xe7\x9a\x84\xe5\x80\xbc: ")                                               \
  /* 矩阵的逆为:    heading of the inverse */                                                                          \
  TEXT(inverse_label,                                                                                                  \
       "\xbe\xd8\xd5\xf3\xb5\xc4\xc4\xe6\xce\xaa: ",                                                                   \
       "\xe7\x9f\xa9\xe9\x98\xb5\xe7\x9a\x84\xe9\x80\x86\xe4\xb8\xba: ")                                               \
  /* Matrix L:\n   heading of the lower factor */                                                                      \
  TEXT(matrix_l,                                                                                                       \
       "Matrix L:\n",                                                                                                  \
       "Matrix L:\n")                                                                                                  \
  /* Matrix U:\n   heading of the upper factor */                                                                      \
  TEXT(matrix_u,                                                                                                       \
       "Matrix U:\n",                                                                                                  \
       "Matrix U:\n")                                                                                                  \
  /* 迭代次数：   label before the sweep count of an iteration round */                                                \
  TEXT(sweep_count,                                                                                                    \
       "\xb5\xfc\xb4\xfa\xb4\xce\xca\xfd\xa3\xba",                                                                     \
       "\xe8\xbf\xad\xe4\xbb\xa3\xe6\xac\xa1\xe6\x95\xb0\xef\xbc\x9a")                                                 \
  /* 精度：   prompt for the tolerance */                                                                              \
  TEXT(tolerance_prompt,                                                                                               \
       "\xbe\xab\xb6\xc8\xa3\xba",                                                                                     \
       "\xe7\xb2\xbe\xe5\xba\xa6\xef\xbc\x9a")                                                                         \
  /* 松弛因子：   prompt for the relaxation factor */                                                                  \
  TEXT(relaxation_prompt,                                                                                              \
       "\xcb\xc9\xb3\xda\xd2\xf2\xd7\xd3\xa3\xba",                                                                     \
       "\xe6\x9d\xbe\xe5\xbc\x9b\xe5\x9b\xa0\xe5\xad\x90\xef\xbc\x9a")                                                 \
  /* 第   before the step number of a bisection line */                                                                \
  TEXT(step_prefix,                                                                                                    \
       "\xb5\xda",                                                                                                     \
       "\xe7\xac\xac")                                                                                                 \
  /* 次：   after the step number of a bisection line */                                                               \
  TEXT(step_suffix,                                                                                                    \
       "\xb4\xce\xa3\xba",                                                                                             \
       "\xe6\xac\xa1\xef\xbc\x9a")                                                                                     \
  /* 结果：   before the final midpoint */                                                                             \
  TEXT(result_label,                                                                                                   \
       "\xbd\xe1\xb9\xfb\xa3\xba",                                                                                     \
       "\xe7\xbb\x93\xe6\x9e\x9c\xef\xbc\x9a")                                                                         \
  /* 初值：   prompt for a Newton start value */                                                                       \
  TEXT(newton_start_prompt,                                                                                            \
       "\xb3\xf5\xd6\xb5\xa3\xba",                                                                                     \
       "\xe5\x88\x9d\xe5\x80\xbc\xef\xbc\x9a")                                                                         \
  /* 次数：   label before a step count */                                                                             \
  TEXT(step_count,                                                                                                     \
       "\xb4\xce\xca\xfd\xa3\xba",                                                                                     \
       "\xe6\xac\xa1\xe6\x95\xb0\xef\xbc\x9a")                                                                         \
  /* 输入初值：   prompt for a Heron start value */                                                                    \
  TEXT(heron_start_prompt,                                                                                             \
       "\xca\xe4\xc8\xeb\xb3\xf5\xd6\xb5\xa3\xba",                                                                     \
       "\xe8\xbe\x93\xe5\x85\xa5\xe5\x88\x9d\xe5\x80\xbc\xef\xbc\x9a")                                                 \
  /* 第一种：   heading of the forward recurrence */                                                                   \
  TEXT(first_method,                                                                                                   \
       "\xb5\xda\xd2\xbb\xd6\xd6\xa3\xba",                                                                             \
       "\xe7\xac\xac\xe4\xb8\x80\xe7\xa7\x8d\xef\xbc\x9a")                                                             \
  /* 第二种：   heading of the backward recurrence */                                                                  \
  TEXT(second_method,                                                                                                  \
       "\xb5\xda\xb6\xfe\xd6\xd6\xa3\xba",                                                                             \
       "\xe7\xac\xac\xe4\xba\x8c\xe7\xa7\x8d\xef\xbc\x9a")                                                             \
  /* 写入标准输出失败   standard error, at the end of a run whose output could not be written */                       \
  TEXT(output_failed,                                                                                                  \
       "\xd0\xb4\xc8\xeb\xb1\xea\xd7\xbc\xca\xe4\xb3\xf6\xca\xa7\xb0\xdc",                                             \
       "\xe5\x86\x99\xe5\x85\xa5\xe6\xa0\x87\xe5\x87\x86\xe8\xbe\x93\xe5\x87\xba\xe5\xa4\xb1\xe8\xb4\xa5")             \
  /* 读取标准输入失败   standard error, at the end of a run whose input could not be read */                           \
  TEXT(input_failed,                                                                                                   \
       "\xb6\xc1\xc8\xa1\xb1\xea\xd7\xbc\xca\xe4\xc8\xeb\xca\xa7\xb0\xdc",                                             \
       "\xe8\xaf\xbb\xe5\x8f\x96\xe6\xa0\x87\xe5\x87\x86\xe8\xbe\x93\xe5\x85\xa5\xe5\xa4\xb1\xe8\xb4\xa5")             \
  /* 内存不足   standard error, where a run ends because no memory was left */                                         \
  TEXT(memory_exhausted,                                                                                               \
       "\xc4\xda\xb4\xe6\xb2\xbb\xd7\xe3",                                                                             \
       "\xe5\x86\x85\xe5\xad\x98\xe4\xb8\x8d\xe8\xb6\xb3")                                                             \
  /* 第   standard error: 第<round>轮, the round of a read that met no number */                                       \
  TEXT(input_round_prefix,                                                                                             \
       "\xb5\xda",                                                                                                     \
       "\xe7\xac\xac")                                                                                                 \
  /* 轮   standard error: 第<round>轮 */                                                                               \
  TEXT(input_round_suffix,                                                                                             \
       "\xc2\xd6",                                                                                                     \
       "\xe8\xbd\xae")                                                                                                 \
  /* 不是数字   standard error, at the end of a run whose read met a token that is not a number */                     \
  TEXT(not_a_number,                                                                                                   \
       "\xb2\xbb\xca\xc7\xca\xfd\xd7\xd6",                                                                             \
       "\xe4\xb8\x8d\xe6\x98\xaf\xe6\x95\xb0\xe5\xad\x97")                                                             \
  /* 数值超出范围   standard error, at the end of a run whose read met a number too large for a double */              \
  TEXT(number_out_of_range,                                                                                            \
       "\xca\xfd\xd6\xb5\xb3\xac\xb3\xf6\xb7\xb6\xce\xa7",                                                             \
       "\xe6\x95\xb0\xe5\x80\xbc\xe8\xb6\x85\xe5\x87\xba\xe8\x8c\x83\xe5\x9b\xb4")

namespace texts {

namespace gbk {
#define SUITE_GBK_TEXT(name, gbk_bytes, utf8_bytes) inline constexpr char name[] = gbk_bytes;
SUITE_TEXTS(SUITE_GBK_TEXT)
#undef SUITE_GBK_TEXT
}  // namespace gbk

namespace utf8 {
#define SUITE_UTF8_TEXT(name, gbk_bytes, utf8_bytes) inline constexpr char name[] = utf8_bytes;
SUITE_TEXTS(SUITE_UTF8_TEXT)
#undef SUITE_UTF8_TEXT
}  // namespace utf8

#if SUITE_TEXT_UTF8
namespace selected = utf8;
#else
namespace selected = gbk;
#endif

// The texts in the encoding of this build: texts::solve_failed, ...
#define SUITE_SELECTED_TEXT(name, gbk_bytes, utf8_bytes) inline constexpr auto& name = selected::name;
SUITE_TEXTS(SUITE_SELECTED_TEXT)
#undef SUITE_SELECTED_TEXT

}  // namespace texts

#endif
