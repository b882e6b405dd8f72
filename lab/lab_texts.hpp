// The texts the lab writes, on standard output and standard error, in one
// table, written as common/texts.hpp writes the thirty programs' texts.
//
// Each entry holds its Chinese text twice, as GBK bytes (the default build's)
// and as UTF-8 bytes (SUITE_TEXT_UTF8), spelled as escapes so that no
// compiler's character sets can change them, with the readable text in the
// comment above; and beside them its English text, which a problem's line
// `language = en` selects. To add a text, take its bytes from
//     printf '%s' '文字' | iconv -t GBK | od -An -tx1
// and the same with -t UTF-8 (an escape that a hexadecimal digit follows
// ends its literal: "\xa1" "e"), and write the readable text into the table
// of lab/tests/lab_texts_test.cpp, which checks the UTF-8 bytes against it
// and that the two encodings agree.
//
// A text's {1}, {2}, ... stand for the pieces say() puts in, in each
// language where its grammar wants them. Symbols and the words a student
// types (x, f(p_n), rho, method names, nan, inf) stay as they are in both.
#ifndef SUITE_LAB_TEXTS_HPP
#define SUITE_LAB_TEXTS_HPP

#include <initializer_list>
#include <string>
#include <vector>

#ifndef SUITE_TEXT_UTF8
#define SUITE_TEXT_UTF8 0
#endif

// TEXT(name, gbk bytes, utf-8 bytes, english)
#define LAB_TEXTS(TEXT) \
  /* 第 {1} 行第 {2} 列：   standard error: where a refused problem stopped, before what was expected */                    \
  TEXT(position,                                                                                                       \
       "\xb5\xda {1} \xd0\xd0\xb5\xda {2} \xc1\xd0\xa3\xba",                                                           \
       "\xe7\xac\xac {1} \xe8\xa1\x8c\xe7\xac\xac {2} \xe5\x88\x97\xef\xbc\x9a",                                       \
       "line {1}, column {2}: ")                                                                                       \
  /* 一个数   what a value of the problem is expected to be */                                                            \
  TEXT(shape_number,                                                                                                   \
       "\xd2\xbb\xb8\xf6\xca\xfd",                                                                                     \
       "\xe4\xb8\x80\xe4\xb8\xaa\xe6\x95\xb0",                                                                         \
       "a number")                                                                                                     \
  /* 一个数（十进制数、p/q 或十六进制浮点数）   lab-float's x expected */                                                                \
  TEXT(shape_exact,                                                                                                    \
       "\xd2\xbb\xb8\xf6\xca\xfd\xa3\xa8\xca\xae\xbd\xf8\xd6\xc6\xca\xfd\xa1\xa2p/q \xbb\xf2\xca\xae\xc1\xf9\xbd\xf8\xd6\xc6\xb8\xa1\xb5\xe3\xca\xfd\xa3\xa9", \
       "\xe4\xb8\x80\xe4\xb8\xaa\xe6\x95\xb0\xef\xbc\x88\xe5\x8d\x81\xe8\xbf\x9b\xe5\x88\xb6\xe6\x95\xb0\xe3\x80\x81p/q \xe6\x88\x96\xe5\x8d\x81\xe5\x85\xad\xe8\xbf\x9b\xe5\x88\xb6\xe6\xb5\xae\xe7\x82\xb9\xe6\x95\xb0\xef\xbc\x89", \
       "a number (a decimal, p/q or a hexadecimal float)")                                                             \
  /* 以 0x 开头的十六进制数字   lab-float's bits32 and bits64 expected */                                                        \
  TEXT(shape_bits,                                                                                                     \
       "\xd2\xd4 0x \xbf\xaa\xcd\xb7\xb5\xc4\xca\xae\xc1\xf9\xbd\xf8\xd6\xc6\xca\xfd\xd7\xd6",                         \
       "\xe4\xbb\xa5 0x \xe5\xbc\x80\xe5\xa4\xb4\xe7\x9a\x84\xe5\x8d\x81\xe5\x85\xad\xe8\xbf\x9b\xe5\x88\xb6\xe6\x95\xb0\xe5\xad\x97", \
       "0x and hexadecimal digits")                                                                                    \
  /* 一种算术（double、single、round K 或 chop K）   arithmetic expected */                                                     \
  TEXT(shape_arithmetic,                                                                                               \
       "\xd2\xbb\xd6\xd6\xcb\xe3\xca\xf5\xa3\xa8" "double\xa1\xa2single\xa1\xa2round K \xbb\xf2 chop K\xa3\xa9",       \
       "\xe4\xb8\x80\xe7\xa7\x8d\xe7\xae\x97\xe6\x9c\xaf\xef\xbc\x88" "double\xe3\x80\x81single\xe3\x80\x81round K \xe6\x88\x96 chop K\xef\xbc\x89", \
       "an arithmetic (double, single, round K or chop K)")                                                            \
  /* 一个词   a word expected */                                                                                          \
  TEXT(shape_word,                                                                                                     \
       "\xd2\xbb\xb8\xf6\xb4\xca",                                                                                     \
       "\xe4\xb8\x80\xe4\xb8\xaa\xe8\xaf\x8d",                                                                         \
       "a word")                                                                                                       \
  /* 一个向量 [v1 v2 ...]   a vector expected */                                                                           \
  TEXT(shape_vector,                                                                                                   \
       "\xd2\xbb\xb8\xf6\xcf\xf2\xc1\xbf [v1 v2 ...]",                                                                 \
       "\xe4\xb8\x80\xe4\xb8\xaa\xe5\x90\x91\xe9\x87\x8f [v1 v2 ...]",                                                 \
       "a vector [v1 v2 ...]")                                                                                         \
  /* 一个矩阵 [a11 a12 ...; a21 a22 ...]   a matrix expected */                                                            \
  TEXT(shape_matrix,                                                                                                   \
       "\xd2\xbb\xb8\xf6\xbe\xd8\xd5\xf3 [a11 a12 ...; a21 a22 ...]",                                                  \
       "\xe4\xb8\x80\xe4\xb8\xaa\xe7\x9f\xa9\xe9\x98\xb5 [a11 a12 ...; a21 a22 ...]",                                  \
       "a matrix [a11 a12 ...; a21 a22 ...]")                                                                          \
  /* 一个关于 x 的表达式   an expression expected */                                                                           \
  TEXT(shape_expression,                                                                                               \
       "\xd2\xbb\xb8\xf6\xb9\xd8\xd3\xda x \xb5\xc4\xb1\xed\xb4\xef\xca\xbd",                                          \
       "\xe4\xb8\x80\xe4\xb8\xaa\xe5\x85\xb3\xe4\xba\x8e x \xe7\x9a\x84\xe8\xa1\xa8\xe8\xbe\xbe\xe5\xbc\x8f",          \
       "an expression in x")                                                                                           \
  /* 文本末尾   what was found: nothing more */                                                                            \
  TEXT(end_of_text,                                                                                                    \
       "\xce\xc4\xb1\xbe\xc4\xa9\xce\xb2",                                                                             \
       "\xe6\x96\x87\xe6\x9c\xac\xe6\x9c\xab\xe5\xb0\xbe",                                                             \
       "the end of the text")                                                                                          \
  /* 行末   what was found: a line end */                                                                                \
  TEXT(end_of_line,                                                                                                    \
       "\xd0\xd0\xc4\xa9",                                                                                             \
       "\xe8\xa1\x8c\xe6\x9c\xab",                                                                                     \
       "the end of the line")                                                                                          \
  /* 字节 {1}   what was found: a byte that is not printable */                                                          \
  TEXT(byte_named,                                                                                                     \
       "\xd7\xd6\xbd\xda {1}",                                                                                         \
       "\xe5\xad\x97\xe8\x8a\x82 {1}",                                                                                 \
       "the byte {1}")                                                                                                 \
  /*  或    between the last two choices of a list */                                                                   \
  TEXT(or_word,                                                                                                        \
       " \xbb\xf2 ",                                                                                                   \
       " \xe6\x88\x96 ",                                                                                               \
       " or ")                                                                                                         \
  /* 、   between two choices of a list */                                                                              \
  TEXT(list_comma,                                                                                                     \
       "\xa1\xa2",                                                                                                     \
       "\xe3\x80\x81",                                                                                                 \
       ", ")                                                                                                           \
  /* 第 {1} 行为空：{2} 之前应有一个数   a bracket's empty row */                                                                  \
  TEXT(row_empty,                                                                                                      \
       "\xb5\xda {1} \xd0\xd0\xce\xaa\xbf\xd5\xa3\xba{2} \xd6\xae\xc7\xb0\xd3\xa6\xd3\xd0\xd2\xbb\xb8\xf6\xca\xfd",    \
       "\xe7\xac\xac {1} \xe8\xa1\x8c\xe4\xb8\xba\xe7\xa9\xba\xef\xbc\x9a{2} \xe4\xb9\x8b\xe5\x89\x8d\xe5\xba\x94\xe6\x9c\x89\xe4\xb8\x80\xe4\xb8\xaa\xe6\x95\xb0", \
       "row {1} is empty: expected a number before {2}")                                                               \
  /* 此处的 '[' 没有配对的 ']'   a bracket left open */                                                                        \
  TEXT(bracket_not_closed,                                                                                             \
       "\xb4\xcb\xb4\xa6\xb5\xc4 '[' \xc3\xbb\xd3\xd0\xc5\xe4\xb6\xd4\xb5\xc4 ']'",                                    \
       "\xe6\xad\xa4\xe5\xa4\x84\xe7\x9a\x84 '[' \xe6\xb2\xa1\xe6\x9c\x89\xe9\x85\x8d\xe5\xaf\xb9\xe7\x9a\x84 ']'",    \
       "the '[' here is not closed by a ']'")                                                                          \
  /* ',' 之后应有一个数   a bracket's ',' without a number after it */                                                        \
  TEXT(number_after_comma,                                                                                             \
       "',' \xd6\xae\xba\xf3\xd3\xa6\xd3\xd0\xd2\xbb\xb8\xf6\xca\xfd",                                                 \
       "',' \xe4\xb9\x8b\xe5\x90\x8e\xe5\xba\x94\xe6\x9c\x89\xe4\xb8\x80\xe4\xb8\xaa\xe6\x95\xb0",                     \
       "expected a number after ','")                                                                                  \
  /* ',' 之前应有一个数   a bracket's ',' without a number before it */                                                       \
  TEXT(number_before_comma,                                                                                            \
       "',' \xd6\xae\xc7\xb0\xd3\xa6\xd3\xd0\xd2\xbb\xb8\xf6\xca\xfd",                                                 \
       "',' \xe4\xb9\x8b\xe5\x89\x8d\xe5\xba\x94\xe6\x9c\x89\xe4\xb8\x80\xe4\xb8\xaa\xe6\x95\xb0",                     \
       "expected a number before ','")                                                                                 \
  /* 应为一个数，实际为 {1}   a token that is not a number */                                                                   \
  TEXT(expected_number_found,                                                                                          \
       "\xd3\xa6\xce\xaa\xd2\xbb\xb8\xf6\xca\xfd\xa3\xac\xca\xb5\xbc\xca\xce\xaa {1}",                                 \
       "\xe5\xba\x94\xe4\xb8\xba\xe4\xb8\x80\xe4\xb8\xaa\xe6\x95\xb0\xef\xbc\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\xba {1}", \
       "expected a number, found {1}")                                                                                 \
  /* 数 {1} 超出双精度范围   a number beyond the double range */                                                               \
  TEXT(number_beyond_double,                                                                                           \
       "\xca\xfd {1} \xb3\xac\xb3\xf6\xcb\xab\xbe\xab\xb6\xc8\xb7\xb6\xce\xa7",                                        \
       "\xe6\x95\xb0 {1} \xe8\xb6\x85\xe5\x87\xba\xe5\x8f\x8c\xe7\xb2\xbe\xe5\xba\xa6\xe8\x8c\x83\xe5\x9b\xb4",        \
       "the number {1} is beyond the double range")                                                                    \
  /* {1} 中应有十六进制数字，实际为 {2}   a hexadecimal float without digits */                                                     \
  TEXT(hex_digit_in,                                                                                                   \
       "{1} \xd6\xd0\xd3\xa6\xd3\xd0\xca\xae\xc1\xf9\xbd\xf8\xd6\xc6\xca\xfd\xd7\xd6\xa3\xac\xca\xb5\xbc\xca\xce\xaa {2}", \
       "{1} \xe4\xb8\xad\xe5\xba\x94\xe6\x9c\x89\xe5\x8d\x81\xe5\x85\xad\xe8\xbf\x9b\xe5\x88\xb6\xe6\x95\xb0\xe5\xad\x97\xef\xbc\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\xba {2}", \
       "expected a hexadecimal digit in {1}, found {2}")                                                               \
  /* 十六进制浮点数 {1} 应有指数 p，实际为 {2}   a hexadecimal float without its exponent */                                          \
  TEXT(hex_exponent,                                                                                                   \
       "\xca\xae\xc1\xf9\xbd\xf8\xd6\xc6\xb8\xa1\xb5\xe3\xca\xfd {1} \xd3\xa6\xd3\xd0\xd6\xb8\xca\xfd p\xa3\xac\xca\xb5\xbc\xca\xce\xaa {2}", \
       "\xe5\x8d\x81\xe5\x85\xad\xe8\xbf\x9b\xe5\x88\xb6\xe6\xb5\xae\xe7\x82\xb9\xe6\x95\xb0 {1} \xe5\xba\x94\xe6\x9c\x89\xe6\x8c\x87\xe6\x95\xb0 p\xef\xbc\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\xba {2}", \
       "expected the exponent p of the hexadecimal float {1}, found {2}")                                              \
  /* {1} 的指数应为十进制数字，实际为 {2}   a hexadecimal float's exponent without digits */                                         \
  TEXT(exponent_digits,                                                                                                \
       "{1} \xb5\xc4\xd6\xb8\xca\xfd\xd3\xa6\xce\xaa\xca\xae\xbd\xf8\xd6\xc6\xca\xfd\xd7\xd6\xa3\xac\xca\xb5\xbc\xca\xce\xaa {2}", \
       "{1} \xe7\x9a\x84\xe6\x8c\x87\xe6\x95\xb0\xe5\xba\x94\xe4\xb8\xba\xe5\x8d\x81\xe8\xbf\x9b\xe5\x88\xb6\xe6\x95\xb0\xe5\xad\x97\xef\xbc\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\xba {2}", \
       "expected the decimal digits of the exponent of {1}, found {2}")                                                \
  /* '/' 之后应为 p/q 的整数 q，实际为 {1}   a fraction without its denominator */                                                \
  TEXT(denominator_expected,                                                                                           \
       "'/' \xd6\xae\xba\xf3\xd3\xa6\xce\xaa p/q \xb5\xc4\xd5\xfb\xca\xfd q\xa3\xac\xca\xb5\xbc\xca\xce\xaa {1}",      \
       "'/' \xe4\xb9\x8b\xe5\x90\x8e\xe5\xba\x94\xe4\xb8\xba p/q \xe7\x9a\x84\xe6\x95\xb4\xe6\x95\xb0 q\xef\xbc\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\xba {1}", \
       "expected the whole number q of p/q after '/', found {1}")                                                      \
  /* 分数 {1} 没有值：分母为 0   a fraction over zero */                                                                        \
  TEXT(fraction_zero,                                                                                                  \
       "\xb7\xd6\xca\xfd {1} \xc3\xbb\xd3\xd0\xd6\xb5\xa3\xba\xb7\xd6\xc4\xb8\xce\xaa 0",                              \
       "\xe5\x88\x86\xe6\x95\xb0 {1} \xe6\xb2\xa1\xe6\x9c\x89\xe5\x80\xbc\xef\xbc\x9a\xe5\x88\x86\xe6\xaf\x8d\xe4\xb8\xba 0", \
       "the fraction {1} has no value: its denominator is 0")                                                          \
  /* p/q 的 p 和 q 应为整数，不能是 {1}   a fraction of a decimal */                                                             \
  TEXT(fraction_whole,                                                                                                 \
       "p/q \xb5\xc4 p \xba\xcd q \xd3\xa6\xce\xaa\xd5\xfb\xca\xfd\xa3\xac\xb2\xbb\xc4\xdc\xca\xc7 {1}",               \
       "p/q \xe7\x9a\x84 p \xe5\x92\x8c q \xe5\xba\x94\xe4\xb8\xba\xe6\x95\xb4\xe6\x95\xb0\xef\xbc\x8c\xe4\xb8\x8d\xe8\x83\xbd\xe6\x98\xaf {1}", \
       "p and q of p/q are whole numbers, not {1}")                                                                    \
  /* 数 {1} 之后应为空白、','、';' 或 ']'，实际为 {2}   a number run into what follows it */                                         \
  TEXT(number_end,                                                                                                     \
       "\xca\xfd {1} \xd6\xae\xba\xf3\xd3\xa6\xce\xaa\xbf\xd5\xb0\xd7\xa1\xa2','\xa1\xa2';' \xbb\xf2 ']'\xa3\xac\xca\xb5\xbc\xca\xce\xaa {2}", \
       "\xe6\x95\xb0 {1} \xe4\xb9\x8b\xe5\x90\x8e\xe5\xba\x94\xe4\xb8\xba\xe7\xa9\xba\xe7\x99\xbd\xe3\x80\x81','\xe3\x80\x81';' \xe6\x88\x96 ']'\xef\xbc\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\xba {2}", \
       "expected a blank, ',', ';' or ']' after the number {1}, found {2}")                                            \
  /* 应为一个名字，实际为 {1}   a statement that does not start with a name */                                                   \
  TEXT(expected_name,                                                                                                  \
       "\xd3\xa6\xce\xaa\xd2\xbb\xb8\xf6\xc3\xfb\xd7\xd6\xa3\xac\xca\xb5\xbc\xca\xce\xaa {1}",                         \
       "\xe5\xba\x94\xe4\xb8\xba\xe4\xb8\x80\xe4\xb8\xaa\xe5\x90\x8d\xe5\xad\x97\xef\xbc\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\xba {1}", \
       "expected a name, found {1}")                                                                                   \
  /* 未知的名字 {1}，应为以下之一：{2}   a name the program does not read */                                                        \
  TEXT(unknown_name,                                                                                                   \
       "\xce\xb4\xd6\xaa\xb5\xc4\xc3\xfb\xd7\xd6 {1}\xa3\xac\xd3\xa6\xce\xaa\xd2\xd4\xcf\xc2\xd6\xae\xd2\xbb\xa3\xba{2}", \
       "\xe6\x9c\xaa\xe7\x9f\xa5\xe7\x9a\x84\xe5\x90\x8d\xe5\xad\x97 {1}\xef\xbc\x8c\xe5\xba\x94\xe4\xb8\xba\xe4\xbb\xa5\xe4\xb8\x8b\xe4\xb9\x8b\xe4\xb8\x80\xef\xbc\x9a{2}", \
       "unknown name {1}, expected one of {2}")                                                                        \
  /* {1} 给出了两次（第一次在第 {2} 行）   a name given twice */                                                                    \
  TEXT(given_twice,                                                                                                    \
       "{1} \xb8\xf8\xb3\xf6\xc1\xcb\xc1\xbd\xb4\xce\xa3\xa8\xb5\xda\xd2\xbb\xb4\xce\xd4\xda\xb5\xda {2} \xd0\xd0\xa3\xa9", \
       "{1} \xe7\xbb\x99\xe5\x87\xba\xe4\xba\x86\xe4\xb8\xa4\xe6\xac\xa1\xef\xbc\x88\xe7\xac\xac\xe4\xb8\x80\xe6\xac\xa1\xe5\x9c\xa8\xe7\xac\xac {2} \xe8\xa1\x8c\xef\xbc\x89", \
       "{1} is given twice (first on line {2})")                                                                       \
  /* {1} 之后应为 '='，实际为 {2}   a name without '=' */                                                                      \
  TEXT(expected_equals,                                                                                                \
       "{1} \xd6\xae\xba\xf3\xd3\xa6\xce\xaa '='\xa3\xac\xca\xb5\xbc\xca\xce\xaa {2}",                                 \
       "{1} \xe4\xb9\x8b\xe5\x90\x8e\xe5\xba\x94\xe4\xb8\xba '='\xef\xbc\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\xba {2}", \
       "expected '=' after {1}, found {2}")                                                                            \
  /* {2} = 之后应为{1}   a statement without its value */                                                                  \
  TEXT(shape_after,                                                                                                    \
       "{2} = \xd6\xae\xba\xf3\xd3\xa6\xce\xaa{1}",                                                                    \
       "{2} = \xe4\xb9\x8b\xe5\x90\x8e\xe5\xba\x94\xe4\xb8\xba{1}",                                                    \
       "expected {1} after {2} =")                                                                                     \
  /* {2} = 之后应为{1}，实际为 {3}   a statement whose value does not start as its shape does */                               \
  TEXT(shape_after_found,                                                                                              \
       "{2} = \xd6\xae\xba\xf3\xd3\xa6\xce\xaa{1}\xa3\xac\xca\xb5\xbc\xca\xce\xaa {3}",                                \
       "{2} = \xe4\xb9\x8b\xe5\x90\x8e\xe5\xba\x94\xe4\xb8\xba{1}\xef\xbc\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\xba {3}", \
       "expected {1} after {2} =, found {3}")                                                                          \
  /* {1} = {2} 的值为 {3}，应为有限数   a value that is inf or nan */                                                           \
  TEXT(not_finite,                                                                                                     \
       "{1} = {2} \xb5\xc4\xd6\xb5\xce\xaa {3}\xa3\xac\xd3\xa6\xce\xaa\xd3\xd0\xcf\xde\xca\xfd",                       \
       "{1} = {2} \xe7\x9a\x84\xe5\x80\xbc\xe4\xb8\xba {3}\xef\xbc\x8c\xe5\xba\x94\xe4\xb8\xba\xe6\x9c\x89\xe9\x99\x90\xe6\x95\xb0", \
       "{1} = {2} is {3}, expected a finite number")                                                                   \
  /* {2} = 之后应为 0x 和 {1} 位十六进制数字，实际为 {3}   bits without 0x */                                                          \
  TEXT(bits_expected,                                                                                                  \
       "{2} = \xd6\xae\xba\xf3\xd3\xa6\xce\xaa 0x \xba\xcd {1} \xce\xbb\xca\xae\xc1\xf9\xbd\xf8\xd6\xc6\xca\xfd\xd7\xd6\xa3\xac\xca\xb5\xbc\xca\xce\xaa {3}", \
       "{2} = \xe4\xb9\x8b\xe5\x90\x8e\xe5\xba\x94\xe4\xb8\xba 0x \xe5\x92\x8c {1} \xe4\xbd\x8d\xe5\x8d\x81\xe5\x85\xad\xe8\xbf\x9b\xe5\x88\xb6\xe6\x95\xb0\xe5\xad\x97\xef\xbc\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\xba {3}", \
       "expected 0x and {1} hexadecimal digits after {2} =, found {3}")                                                \
  /* {1} 应为十六进制数字，实际为 {2}   bits with a byte that is no hexadecimal digit */                                           \
  TEXT(bits_digit,                                                                                                     \
       "{1} \xd3\xa6\xce\xaa\xca\xae\xc1\xf9\xbd\xf8\xd6\xc6\xca\xfd\xd7\xd6\xa3\xac\xca\xb5\xbc\xca\xce\xaa {2}",     \
       "{1} \xe5\xba\x94\xe4\xb8\xba\xe5\x8d\x81\xe5\x85\xad\xe8\xbf\x9b\xe5\x88\xb6\xe6\x95\xb0\xe5\xad\x97\xef\xbc\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\xba {2}", \
       "expected a hexadecimal digit of {1}, found {2}")                                                               \
  /* {1} 在 0x 之后应有 {2} 位十六进制数字，而不是 {3} 位：{4}   bits of another length */                                               \
  TEXT(bits_count,                                                                                                     \
       "{1} \xd4\xda 0x \xd6\xae\xba\xf3\xd3\xa6\xd3\xd0 {2} \xce\xbb\xca\xae\xc1\xf9\xbd\xf8\xd6\xc6\xca\xfd\xd7\xd6\xa3\xac\xb6\xf8\xb2\xbb\xca\xc7 {3} \xce\xbb\xa3\xba{4}", \
       "{1} \xe5\x9c\xa8 0x \xe4\xb9\x8b\xe5\x90\x8e\xe5\xba\x94\xe6\x9c\x89 {2} \xe4\xbd\x8d\xe5\x8d\x81\xe5\x85\xad\xe8\xbf\x9b\xe5\x88\xb6\xe6\x95\xb0\xe5\xad\x97\xef\xbc\x8c\xe8\x80\x8c\xe4\xb8\x8d\xe6\x98\xaf {3} \xe4\xbd\x8d\xef\xbc\x9a{4}", \
       "{1} takes {2} hexadecimal digits after 0x, not {3}: {4}")                                                      \
  /* {1} 必须是 double、single、round K 或 chop K，不能是 {2}   an unknown arithmetic */                                         \
  TEXT(arithmetic_must,                                                                                                \
       "{1} \xb1\xd8\xd0\xeb\xca\xc7 double\xa1\xa2single\xa1\xa2round K \xbb\xf2 chop K\xa3\xac\xb2\xbb\xc4\xdc\xca\xc7 {2}", \
       "{1} \xe5\xbf\x85\xe9\xa1\xbb\xe6\x98\xaf double\xe3\x80\x81single\xe3\x80\x81round K \xe6\x88\x96 chop K\xef\xbc\x8c\xe4\xb8\x8d\xe8\x83\xbd\xe6\x98\xaf {2}", \
       "{1} must be double, single, round K or chop K, not {2}")                                                       \
  /* '{1}' 之后应为位数 K，实际为 {2}   round or chop without K */                                                               \
  TEXT(digits_k_expected,                                                                                              \
       "'{1}' \xd6\xae\xba\xf3\xd3\xa6\xce\xaa\xce\xbb\xca\xfd K\xa3\xac\xca\xb5\xbc\xca\xce\xaa {2}",                 \
       "'{1}' \xe4\xb9\x8b\xe5\x90\x8e\xe5\xba\x94\xe4\xb8\xba\xe4\xbd\x8d\xe6\x95\xb0 K\xef\xbc\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\xba {2}", \
       "expected the number of digits K after '{1}', found {2}")                                                       \
  /* K 必须是 1 到 {1} 的整数，不能是 {2}   K out of its range */                                                                 \
  TEXT(k_whole,                                                                                                        \
       "K \xb1\xd8\xd0\xeb\xca\xc7 1 \xb5\xbd {1} \xb5\xc4\xd5\xfb\xca\xfd\xa3\xac\xb2\xbb\xc4\xdc\xca\xc7 {2}",       \
       "K \xe5\xbf\x85\xe9\xa1\xbb\xe6\x98\xaf 1 \xe5\x88\xb0 {1} \xe7\x9a\x84\xe6\x95\xb4\xe6\x95\xb0\xef\xbc\x8c\xe4\xb8\x8d\xe8\x83\xbd\xe6\x98\xaf {2}", \
       "K must be a whole number from 1 to {1}, not {2}")                                                              \
  /* {1} 必须是 {2}，不能是 {3}   a word the name does not take */                                                            \
  TEXT(word_must,                                                                                                      \
       "{1} \xb1\xd8\xd0\xeb\xca\xc7 {2}\xa3\xac\xb2\xbb\xc4\xdc\xca\xc7 {3}",                                         \
       "{1} \xe5\xbf\x85\xe9\xa1\xbb\xe6\x98\xaf {2}\xef\xbc\x8c\xe4\xb8\x8d\xe8\x83\xbd\xe6\x98\xaf {3}",             \
       "{1} must be {2}, not {3}")                                                                                     \
  /* {1} 为空，应为{2}   an empty bracket */                                                                                \
  TEXT(value_empty,                                                                                                    \
       "{1} \xce\xaa\xbf\xd5\xa3\xac\xd3\xa6\xce\xaa{2}",                                                              \
       "{1} \xe4\xb8\xba\xe7\xa9\xba\xef\xbc\x8c\xe5\xba\x94\xe4\xb8\xba{2}",                                          \
       "{1} is empty, expected {2}")                                                                                   \
  /* {1} 有 {2} 行，应为一个向量（一行，元素以空白或 ',' 分隔）   a vector of several rows */                                                \
  TEXT(vector_rows,                                                                                                    \
       "{1} \xd3\xd0 {2} \xd0\xd0\xa3\xac\xd3\xa6\xce\xaa\xd2\xbb\xb8\xf6\xcf\xf2\xc1\xbf\xa3\xa8\xd2\xbb\xd0\xd0\xa3\xac\xd4\xaa\xcb\xd8\xd2\xd4\xbf\xd5\xb0\xd7\xbb\xf2 ',' \xb7\xd6\xb8\xf4\xa3\xa9", \
       "{1} \xe6\x9c\x89 {2} \xe8\xa1\x8c\xef\xbc\x8c\xe5\xba\x94\xe4\xb8\xba\xe4\xb8\x80\xe4\xb8\xaa\xe5\x90\x91\xe9\x87\x8f\xef\xbc\x88\xe4\xb8\x80\xe8\xa1\x8c\xef\xbc\x8c\xe5\x85\x83\xe7\xb4\xa0\xe4\xbb\xa5\xe7\xa9\xba\xe7\x99\xbd\xe6\x88\x96 ',' \xe5\x88\x86\xe9\x9a\x94\xef\xbc\x89", \
       "{1} has {2} rows, expected a vector (one row, entries split by blanks or ',')")                                \
  /* {1} 的第 {2} 行有 {3} 个元素，应为 {4} 个   a matrix with rows of different lengths */                                       \
  TEXT(row_entries,                                                                                                    \
       "{1} \xb5\xc4\xb5\xda {2} \xd0\xd0\xd3\xd0 {3} \xb8\xf6\xd4\xaa\xcb\xd8\xa3\xac\xd3\xa6\xce\xaa {4} \xb8\xf6",  \
       "{1} \xe7\x9a\x84\xe7\xac\xac {2} \xe8\xa1\x8c\xe6\x9c\x89 {3} \xe4\xb8\xaa\xe5\x85\x83\xe7\xb4\xa0\xef\xbc\x8c\xe5\xba\x94\xe4\xb8\xba {4} \xe4\xb8\xaa", \
       "{1} row {2} has {3} entries, expected {4}")                                                                    \
  /* {1} 的值之后应为行末，实际为 {2}   more after a value */                                                                      \
  TEXT(line_end_expected,                                                                                              \
       "{1} \xb5\xc4\xd6\xb5\xd6\xae\xba\xf3\xd3\xa6\xce\xaa\xd0\xd0\xc4\xa9\xa3\xac\xca\xb5\xbc\xca\xce\xaa {2}",     \
       "{1} \xe7\x9a\x84\xe5\x80\xbc\xe4\xb9\x8b\xe5\x90\x8e\xe5\xba\x94\xe4\xb8\xba\xe8\xa1\x8c\xe6\x9c\xab\xef\xbc\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\xba {2}", \
       "expected the end of the line after {1}'s value, found {2}")                                                    \
  /* 缺少 {1}：应有一行 {1} = {2}   a required name left out */                                                               \
  TEXT(missing,                                                                                                        \
       "\xc8\xb1\xc9\xd9 {1}\xa3\xba\xd3\xa6\xd3\xd0\xd2\xbb\xd0\xd0 {1} = {2}",                                       \
       "\xe7\xbc\xba\xe5\xb0\x91 {1}\xef\xbc\x9a\xe5\xba\x94\xe6\x9c\x89\xe4\xb8\x80\xe8\xa1\x8c {1} = {2}",           \
       "{1} is missing: expected a line {1} = {2}")                                                                    \
  /* {1} 必须是 {2} 到 {3} 的整数，不能是 {4}   max, digits, refine out of range */                                               \
  TEXT(whole_number,                                                                                                   \
       "{1} \xb1\xd8\xd0\xeb\xca\xc7 {2} \xb5\xbd {3} \xb5\xc4\xd5\xfb\xca\xfd\xa3\xac\xb2\xbb\xc4\xdc\xca\xc7 {4}",   \
       "{1} \xe5\xbf\x85\xe9\xa1\xbb\xe6\x98\xaf {2} \xe5\x88\xb0 {3} \xe7\x9a\x84\xe6\x95\xb4\xe6\x95\xb0\xef\xbc\x8c\xe4\xb8\x8d\xe8\x83\xbd\xe6\x98\xaf {4}", \
       "{1} must be a whole number from {2} to {3}, not {4}")                                                          \
  /* {1} 有 {2} 行，每行 {3} 个元素，应为方阵   a matrix that is not square */                                                      \
  TEXT(not_square,                                                                                                     \
       "{1} \xd3\xd0 {2} \xd0\xd0\xa3\xac\xc3\xbf\xd0\xd0 {3} \xb8\xf6\xd4\xaa\xcb\xd8\xa3\xac\xd3\xa6\xce\xaa\xb7\xbd\xd5\xf3", \
       "{1} \xe6\x9c\x89 {2} \xe8\xa1\x8c\xef\xbc\x8c\xe6\xaf\x8f\xe8\xa1\x8c {3} \xe4\xb8\xaa\xe5\x85\x83\xe7\xb4\xa0\xef\xbc\x8c\xe5\xba\x94\xe4\xb8\xba\xe6\x96\xb9\xe9\x98\xb5", \
       "{1} has {2} rows of {3} entries, expected a square matrix")                                                    \
  /* {1} 是 {2}x{2} 矩阵，最多应为 {3}x{3}   a matrix beyond the program's size */                                             \
  TEXT(too_large,                                                                                                      \
       "{1} \xca\xc7 {2}x{2} \xbe\xd8\xd5\xf3\xa3\xac\xd7\xee\xb6\xe0\xd3\xa6\xce\xaa {3}x{3}",                        \
       "{1} \xe6\x98\xaf {2}x{2} \xe7\x9f\xa9\xe9\x98\xb5\xef\xbc\x8c\xe6\x9c\x80\xe5\xa4\x9a\xe5\xba\x94\xe4\xb8\xba {3}x{3}", \
       "{1} is {2}x{2}, expected at most {3}x{3}")                                                                     \
  /* {1} 有 {2} 个元素，应为 {3} 个（{4} 是 {3}x{3} 矩阵）   a vector whose size is not the matrix's */                             \
  TEXT(size_mismatch,                                                                                                  \
       "{1} \xd3\xd0 {2} \xb8\xf6\xd4\xaa\xcb\xd8\xa3\xac\xd3\xa6\xce\xaa {3} \xb8\xf6\xa3\xa8{4} \xca\xc7 {3}x{3} \xbe\xd8\xd5\xf3\xa3\xa9", \
       "{1} \xe6\x9c\x89 {2} \xe4\xb8\xaa\xe5\x85\x83\xe7\xb4\xa0\xef\xbc\x8c\xe5\xba\x94\xe4\xb8\xba {3} \xe4\xb8\xaa\xef\xbc\x88{4} \xe6\x98\xaf {3}x{3} \xe7\x9f\xa9\xe9\x98\xb5\xef\xbc\x89", \
       "{1} has {2} entries, expected {3} ({4} is {3}x{3})")                                                           \
  /* 问题文本超过 {1} 字节   a problem text beyond its limit */                                                                \
  TEXT(problem_too_long,                                                                                               \
       "\xce\xca\xcc\xe2\xce\xc4\xb1\xbe\xb3\xac\xb9\xfd {1} \xd7\xd6\xbd\xda",                                        \
       "\xe9\x97\xae\xe9\xa2\x98\xe6\x96\x87\xe6\x9c\xac\xe8\xb6\x85\xe8\xbf\x87 {1} \xe5\xad\x97\xe8\x8a\x82",        \
       "the problem is longer than {1} bytes")                                                                         \
  /* 表达式超过 {1} 个字符   an expression beyond its limit */                                                                 \
  TEXT(expression_too_long,                                                                                            \
       "\xb1\xed\xb4\xef\xca\xbd\xb3\xac\xb9\xfd {1} \xb8\xf6\xd7\xd6\xb7\xfb",                                        \
       "\xe8\xa1\xa8\xe8\xbe\xbe\xe5\xbc\x8f\xe8\xb6\x85\xe8\xbf\x87 {1} \xe4\xb8\xaa\xe5\xad\x97\xe7\xac\xa6",        \
       "the expression is longer than {1} characters")                                                                 \
  /* 应为一个数   an empty constant expression */                                                                           \
  TEXT(expected_constant_number,                                                                                       \
       "\xd3\xa6\xce\xaa\xd2\xbb\xb8\xf6\xca\xfd",                                                                     \
       "\xe5\xba\x94\xe4\xb8\xba\xe4\xb8\x80\xe4\xb8\xaa\xe6\x95\xb0",                                                 \
       "expected a number")                                                                                            \
  /* 应为一个关于 x 的表达式   an empty expression */                                                                            \
  TEXT(expected_expression,                                                                                            \
       "\xd3\xa6\xce\xaa\xd2\xbb\xb8\xf6\xb9\xd8\xd3\xda x \xb5\xc4\xb1\xed\xb4\xef\xca\xbd",                          \
       "\xe5\xba\x94\xe4\xb8\xba\xe4\xb8\x80\xe4\xb8\xaa\xe5\x85\xb3\xe4\xba\x8e x \xe7\x9a\x84\xe8\xa1\xa8\xe8\xbe\xbe\xe5\xbc\x8f", \
       "expected an expression in x")                                                                                  \
  /* 应为运算符（+ - * / ^）或表达式末尾，实际为 {1}   more after a whole expression */                                                 \
  TEXT(expected_operator,                                                                                              \
       "\xd3\xa6\xce\xaa\xd4\xcb\xcb\xe3\xb7\xfb\xa3\xa8+ - * / ^\xa3\xa9\xbb\xf2\xb1\xed\xb4\xef\xca\xbd\xc4\xa9\xce\xb2\xa3\xac\xca\xb5\xbc\xca\xce\xaa {1}", \
       "\xe5\xba\x94\xe4\xb8\xba\xe8\xbf\x90\xe7\xae\x97\xe7\xac\xa6\xef\xbc\x88+ - * / ^\xef\xbc\x89\xe6\x88\x96\xe8\xa1\xa8\xe8\xbe\xbe\xe5\xbc\x8f\xe6\x9c\xab\xe5\xb0\xbe\xef\xbc\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\xba {1}", \
       "expected an operator (+ - * / ^) or the end of the expression, found {1}")                                     \
  /* 表达式末尾   what was found: the expression's end */                                                                   \
  TEXT(end_of_expression,                                                                                              \
       "\xb1\xed\xb4\xef\xca\xbd\xc4\xa9\xce\xb2",                                                                     \
       "\xe8\xa1\xa8\xe8\xbe\xbe\xe5\xbc\x8f\xe6\x9c\xab\xe5\xb0\xbe",                                                 \
       "the end of the expression")                                                                                    \
  /* 表达式嵌套超过 {1} 层   brackets beyond the depth limit */                                                                \
  TEXT(nested_too_deep,                                                                                                \
       "\xb1\xed\xb4\xef\xca\xbd\xc7\xb6\xcc\xd7\xb3\xac\xb9\xfd {1} \xb2\xe3",                                        \
       "\xe8\xa1\xa8\xe8\xbe\xbe\xe5\xbc\x8f\xe5\xb5\x8c\xe5\xa5\x97\xe8\xb6\x85\xe8\xbf\x87 {1} \xe5\xb1\x82",        \
       "the expression is nested more than {1} deep")                                                                  \
  /* 应为 ')'，实际为 {1}   a bracket or function left open */                                                               \
  TEXT(expected_close,                                                                                                 \
       "\xd3\xa6\xce\xaa ')'\xa3\xac\xca\xb5\xbc\xca\xce\xaa {1}",                                                     \
       "\xe5\xba\x94\xe4\xb8\xba ')'\xef\xbc\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\xba {1}",                             \
       "expected ')', found {1}")                                                                                      \
  /* 应为常数：此处 x 没有值   x in a constant expression */                                                                     \
  TEXT(x_in_constant,                                                                                                  \
       "\xd3\xa6\xce\xaa\xb3\xa3\xca\xfd\xa3\xba\xb4\xcb\xb4\xa6 x \xc3\xbb\xd3\xd0\xd6\xb5",                          \
       "\xe5\xba\x94\xe4\xb8\xba\xe5\xb8\xb8\xe6\x95\xb0\xef\xbc\x9a\xe6\xad\xa4\xe5\xa4\x84 x \xe6\xb2\xa1\xe6\x9c\x89\xe5\x80\xbc", \
       "expected a constant: x has no value here")                                                                     \
  /* {1} 之后应为 '('，实际为 {2}   a function name without '(' */                                                             \
  TEXT(expected_open_after,                                                                                            \
       "{1} \xd6\xae\xba\xf3\xd3\xa6\xce\xaa '('\xa3\xac\xca\xb5\xbc\xca\xce\xaa {2}",                                 \
       "{1} \xe4\xb9\x8b\xe5\x90\x8e\xe5\xba\x94\xe4\xb8\xba '('\xef\xbc\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\xba {2}", \
       "expected '(' after {1}, found {2}")                                                                            \
  /* 未知的名字 {1}，应为 x、pi、e 或以下函数之一：{2}   an unknown name in an expression in x */                                        \
  TEXT(unknown_function,                                                                                               \
       "\xce\xb4\xd6\xaa\xb5\xc4\xc3\xfb\xd7\xd6 {1}\xa3\xac\xd3\xa6\xce\xaa x\xa1\xa2pi\xa1\xa2" "e \xbb\xf2\xd2\xd4\xcf\xc2\xba\xaf\xca\xfd\xd6\xae\xd2\xbb\xa3\xba{2}", \
       "\xe6\x9c\xaa\xe7\x9f\xa5\xe7\x9a\x84\xe5\x90\x8d\xe5\xad\x97 {1}\xef\xbc\x8c\xe5\xba\x94\xe4\xb8\xba x\xe3\x80\x81pi\xe3\x80\x81" "e \xe6\x88\x96\xe4\xbb\xa5\xe4\xb8\x8b\xe5\x87\xbd\xe6\x95\xb0\xe4\xb9\x8b\xe4\xb8\x80\xef\xbc\x9a{2}", \
       "unknown name {1}, expected x, pi, e or one of {2}")                                                            \
  /* 未知的名字 {1}，应为 pi、e 或以下函数之一：{2}   an unknown name in a constant expression */                                       \
  TEXT(unknown_constant_name,                                                                                          \
       "\xce\xb4\xd6\xaa\xb5\xc4\xc3\xfb\xd7\xd6 {1}\xa3\xac\xd3\xa6\xce\xaa pi\xa1\xa2" "e \xbb\xf2\xd2\xd4\xcf\xc2\xba\xaf\xca\xfd\xd6\xae\xd2\xbb\xa3\xba{2}", \
       "\xe6\x9c\xaa\xe7\x9f\xa5\xe7\x9a\x84\xe5\x90\x8d\xe5\xad\x97 {1}\xef\xbc\x8c\xe5\xba\x94\xe4\xb8\xba pi\xe3\x80\x81" "e \xe6\x88\x96\xe4\xbb\xa5\xe4\xb8\x8b\xe5\x87\xbd\xe6\x95\xb0\xe4\xb9\x8b\xe4\xb8\x80\xef\xbc\x9a{2}", \
       "unknown name {1}, expected pi, e or one of {2}")                                                               \
  /* 应为数、x、pi、e、函数或 '('，实际为 {1}   an operand missing in an expression in x */                                          \
  TEXT(expected_primary,                                                                                               \
       "\xd3\xa6\xce\xaa\xca\xfd\xa1\xa2x\xa1\xa2pi\xa1\xa2" "e\xa1\xa2\xba\xaf\xca\xfd\xbb\xf2 '('\xa3\xac\xca\xb5\xbc\xca\xce\xaa {1}", \
       "\xe5\xba\x94\xe4\xb8\xba\xe6\x95\xb0\xe3\x80\x81x\xe3\x80\x81pi\xe3\x80\x81" "e\xe3\x80\x81\xe5\x87\xbd\xe6\x95\xb0\xe6\x88\x96 '('\xef\xbc\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\xba {1}", \
       "expected a number, x, pi, e, a function or '(', found {1}")                                                    \
  /* 应为数、pi、e、函数或 '('，实际为 {1}   an operand missing in a constant expression */                                         \
  TEXT(expected_constant_primary,                                                                                      \
       "\xd3\xa6\xce\xaa\xca\xfd\xa1\xa2pi\xa1\xa2" "e\xa1\xa2\xba\xaf\xca\xfd\xbb\xf2 '('\xa3\xac\xca\xb5\xbc\xca\xce\xaa {1}", \
       "\xe5\xba\x94\xe4\xb8\xba\xe6\x95\xb0\xe3\x80\x81pi\xe3\x80\x81" "e\xe3\x80\x81\xe5\x87\xbd\xe6\x95\xb0\xe6\x88\x96 '('\xef\xbc\x8c\xe5\xae\x9e\xe9\x99\x85\xe4\xb8\xba {1}", \
       "expected a number, pi, e, a function or '(', found {1}")                                                       \
  /* {2} 应写作 {1}   a product without '*' */                                                                            \
  TEXT(write_product,                                                                                                  \
       "{2} \xd3\xa6\xd0\xb4\xd7\xf7 {1}",                                                                             \
       "{2} \xe5\xba\x94\xe5\x86\x99\xe4\xbd\x9c {1}",                                                                 \
       "write {1} for {2}")                                                                                            \
  /* 误差   lab-iterate: the header's column of the error against x* */                                                  \
  TEXT(error_column,                                                                                                   \
       "\xce\xf3\xb2\xee",                                                                                             \
       "\xe8\xaf\xaf\xe5\xb7\xae",                                                                                     \
       "error")                                                                                                        \
  /* 第 {1} 次迭代时溢出为 inf 或 nan   lab-iterate's verdict: an iterate not finite */                                         \
  TEXT(overflow_sweep,                                                                                                 \
       "\xb5\xda {1} \xb4\xce\xb5\xfc\xb4\xfa\xca\xb1\xd2\xe7\xb3\xf6\xce\xaa inf \xbb\xf2 nan",                       \
       "\xe7\xac\xac {1} \xe6\xac\xa1\xe8\xbf\xad\xe4\xbb\xa3\xe6\x97\xb6\xe6\xba\xa2\xe5\x87\xba\xe4\xb8\xba inf \xe6\x88\x96 nan", \
       "overflowed to inf or nan at sweep {1}")                                                                        \
  /* 第 {1} 次迭代满足停止条件   lab-iterate's verdict: the stopping rule ended the sweeps */                                    \
  TEXT(settled_sweep,                                                                                                  \
       "\xb5\xda {1} \xb4\xce\xb5\xfc\xb4\xfa\xc2\xfa\xd7\xe3\xcd\xa3\xd6\xb9\xcc\xf5\xbc\xfe",                        \
       "\xe7\xac\xac {1} \xe6\xac\xa1\xe8\xbf\xad\xe4\xbb\xa3\xe6\xbb\xa1\xe8\xb6\xb3\xe5\x81\x9c\xe6\xad\xa2\xe6\x9d\xa1\xe4\xbb\xb6", \
       "settled at sweep {1}")                                                                                         \
  /* 达到迭代次数上限：共迭代 {1} 次   lab-iterate's verdict: the limit ended the sweeps */                                         \
  TEXT(limit_sweeps,                                                                                                   \
       "\xb4\xef\xb5\xbd\xb5\xfc\xb4\xfa\xb4\xce\xca\xfd\xc9\xcf\xcf\xde\xa3\xba\xb9\xb2\xb5\xfc\xb4\xfa {1} \xb4\xce", \
       "\xe8\xbe\xbe\xe5\x88\xb0\xe8\xbf\xad\xe4\xbb\xa3\xe6\xac\xa1\xe6\x95\xb0\xe4\xb8\x8a\xe9\x99\x90\xef\xbc\x9a\xe5\x85\xb1\xe8\xbf\xad\xe4\xbb\xa3 {1} \xe6\xac\xa1", \
       "sweep limit reached after {1} sweeps")                                                                         \
  /* 第 {1} 步时溢出为 inf 或 nan   lab-roots' verdict: a value not finite */                                                 \
  TEXT(overflow_step,                                                                                                  \
       "\xb5\xda {1} \xb2\xbd\xca\xb1\xd2\xe7\xb3\xf6\xce\xaa inf \xbb\xf2 nan",                                       \
       "\xe7\xac\xac {1} \xe6\xad\xa5\xe6\x97\xb6\xe6\xba\xa2\xe5\x87\xba\xe4\xb8\xba inf \xe6\x88\x96 nan",           \
       "overflowed to inf or nan at step {1}")                                                                         \
  /* 第 {1} 步得到精确根：f({2}) = 0   lab-roots' verdict: f exactly 0 at a point */                                           \
  TEXT(exact_root,                                                                                                     \
       "\xb5\xda {1} \xb2\xbd\xb5\xc3\xb5\xbd\xbe\xab\xc8\xb7\xb8\xf9\xa3\xba" "f({2}) = 0",                           \
       "\xe7\xac\xac {1} \xe6\xad\xa5\xe5\xbe\x97\xe5\x88\xb0\xe7\xb2\xbe\xe7\xa1\xae\xe6\xa0\xb9\xef\xbc\x9a" "f({2}) = 0", \
       "exact root at step {1}: f({2}) = 0")                                                                           \
  /* 第 {1} 步无法判定符号：f({2}) = nan   lab-roots' verdict: f is nan at a point */                                           \
  TEXT(no_sign,                                                                                                        \
       "\xb5\xda {1} \xb2\xbd\xce\xde\xb7\xa8\xc5\xd0\xb6\xa8\xb7\xfb\xba\xc5\xa3\xba" "f({2}) = nan",                 \
       "\xe7\xac\xac {1} \xe6\xad\xa5\xe6\x97\xa0\xe6\xb3\x95\xe5\x88\xa4\xe5\xae\x9a\xe7\xac\xa6\xe5\x8f\xb7\xef\xbc\x9a" "f({2}) = nan", \
       "no sign at step {1}: f({2}) = nan")                                                                            \
  /* 第 {1} 步满足停止条件   lab-roots' verdict: the stopping rule ended the steps */                                          \
  TEXT(settled_step,                                                                                                   \
       "\xb5\xda {1} \xb2\xbd\xc2\xfa\xd7\xe3\xcd\xa3\xd6\xb9\xcc\xf5\xbc\xfe",                                        \
       "\xe7\xac\xac {1} \xe6\xad\xa5\xe6\xbb\xa1\xe8\xb6\xb3\xe5\x81\x9c\xe6\xad\xa2\xe6\x9d\xa1\xe4\xbb\xb6",        \
       "settled at step {1}")                                                                                          \
  /* 达到步数上限：共 {1} 步   lab-roots' verdict: the limit ended the steps */                                                 \
  TEXT(limit_steps,                                                                                                    \
       "\xb4\xef\xb5\xbd\xb2\xbd\xca\xfd\xc9\xcf\xcf\xde\xa3\xba\xb9\xb2 {1} \xb2\xbd",                                \
       "\xe8\xbe\xbe\xe5\x88\xb0\xe6\xad\xa5\xe6\x95\xb0\xe4\xb8\x8a\xe9\x99\x90\xef\xbc\x9a\xe5\x85\xb1 {1} \xe6\xad\xa5", \
       "step limit reached after {1} steps")                                                                           \
  /* 收敛阶 = {1}   lab-roots: the estimated order of convergence */                                                      \
  TEXT(order_estimated,                                                                                                \
       "\xca\xd5\xc1\xb2\xbd\xd7 = {1}",                                                                               \
       "\xe6\x94\xb6\xe6\x95\x9b\xe9\x98\xb6 = {1}",                                                                   \
       "order = {1}")                                                                                                  \
  /* 收敛阶：高于舍入下限的变化量太少，无法估计   lab-roots: no order, too few changes */                                                   \
  TEXT(order_too_few,                                                                                                  \
       "\xca\xd5\xc1\xb2\xbd\xd7\xa3\xba\xb8\xdf\xd3\xda\xc9\xe1\xc8\xeb\xcf\xc2\xcf\xde\xb5\xc4\xb1\xe4\xbb\xaf\xc1\xbf\xcc\xab\xc9\xd9\xa3\xac\xce\xde\xb7\xa8\xb9\xc0\xbc\xc6", \
       "\xe6\x94\xb6\xe6\x95\x9b\xe9\x98\xb6\xef\xbc\x9a\xe9\xab\x98\xe4\xba\x8e\xe8\x88\x8d\xe5\x85\xa5\xe4\xb8\x8b\xe9\x99\x90\xe7\x9a\x84\xe5\x8f\x98\xe5\x8c\x96\xe9\x87\x8f\xe5\xa4\xaa\xe5\xb0\x91\xef\xbc\x8c\xe6\x97\xa0\xe6\xb3\x95\xe4\xbc\xb0\xe8\xae\xa1", \
       "order: too few changes above the rounding floor to estimate")                                                  \
  /* 收敛阶：最后三个变化量给不出有限的估计值   lab-roots: no order, no finite estimate */                                                 \
  TEXT(order_not_finite,                                                                                               \
       "\xca\xd5\xc1\xb2\xbd\xd7\xa3\xba\xd7\xee\xba\xf3\xc8\xfd\xb8\xf6\xb1\xe4\xbb\xaf\xc1\xbf\xb8\xf8\xb2\xbb\xb3\xf6\xd3\xd0\xcf\xde\xb5\xc4\xb9\xc0\xbc\xc6\xd6\xb5", \
       "\xe6\x94\xb6\xe6\x95\x9b\xe9\x98\xb6\xef\xbc\x9a\xe6\x9c\x80\xe5\x90\x8e\xe4\xb8\x89\xe4\xb8\xaa\xe5\x8f\x98\xe5\x8c\x96\xe9\x87\x8f\xe7\xbb\x99\xe4\xb8\x8d\xe5\x87\xba\xe6\x9c\x89\xe9\x99\x90\xe7\x9a\x84\xe4\xbc\xb0\xe8\xae\xa1\xe5\x80\xbc", \
       "order: the last three changes give no finite estimate")                                                        \
  /* rho 无定义：对角线上有零   lab-iterate: no spectral radius */                                                               \
  TEXT(rho_undefined,                                                                                                  \
       "rho \xce\xde\xb6\xa8\xd2\xe5\xa3\xba\xb6\xd4\xbd\xc7\xcf\xdf\xc9\xcf\xd3\xd0\xc1\xe3",                         \
       "rho \xe6\x97\xa0\xe5\xae\x9a\xe4\xb9\x89\xef\xbc\x9a\xe5\xaf\xb9\xe8\xa7\x92\xe7\xba\xbf\xe4\xb8\x8a\xe6\x9c\x89\xe9\x9b\xb6", \
       "rho undefined: a zero on the diagonal")                                                                        \
  /* 严格对角占优：是   lab-iterate: A is strictly diagonally dominant */                                                      \
  TEXT(dominant_yes,                                                                                                   \
       "\xd1\xcf\xb8\xf1\xb6\xd4\xbd\xc7\xd5\xbc\xd3\xc5\xa3\xba\xca\xc7",                                             \
       "\xe4\xb8\xa5\xe6\xa0\xbc\xe5\xaf\xb9\xe8\xa7\x92\xe5\x8d\xa0\xe4\xbc\x98\xef\xbc\x9a\xe6\x98\xaf",             \
       "strictly diagonally dominant: yes")                                                                            \
  /* 严格对角占优：否（第 {1} 行）   lab-iterate: the first row that is not */                                                     \
  TEXT(dominant_no,                                                                                                    \
       "\xd1\xcf\xb8\xf1\xb6\xd4\xbd\xc7\xd5\xbc\xd3\xc5\xa3\xba\xb7\xf1\xa3\xa8\xb5\xda {1} \xd0\xd0\xa3\xa9",        \
       "\xe4\xb8\xa5\xe6\xa0\xbc\xe5\xaf\xb9\xe8\xa7\x92\xe5\x8d\xa0\xe4\xbc\x98\xef\xbc\x9a\xe5\x90\xa6\xef\xbc\x88\xe7\xac\xac {1} \xe8\xa1\x8c\xef\xbc\x89", \
       "strictly diagonally dominant: no (row {1})")                                                                   \
  /* jacobi、gauss-seidel 或 sor   lab-iterate: method missing */                                                        \
  TEXT(iterate_methods,                                                                                                \
       "jacobi\xa1\xa2gauss-seidel \xbb\xf2 sor",                                                                      \
       "jacobi\xe3\x80\x81gauss-seidel \xe6\x88\x96 sor",                                                              \
       "jacobi, gauss-seidel or sor")                                                                                  \
  /* <sor 的松弛因子>   lab-iterate: omega missing */                                                                       \
  TEXT(omega_shape,                                                                                                    \
       "<sor \xb5\xc4\xcb\xc9\xb3\xda\xd2\xf2\xd7\xd3>",                                                               \
       "<sor \xe7\x9a\x84\xe6\x9d\xbe\xe5\xbc\x9b\xe5\x9b\xa0\xe5\xad\x90>",                                           \
       "<the factor of sor>")                                                                                          \
  /* omega 只是 method = sor 的松弛因子   lab-iterate: omega without sor */                                                   \
  TEXT(omega_sor_only,                                                                                                 \
       "omega \xd6\xbb\xca\xc7 method = sor \xb5\xc4\xcb\xc9\xb3\xda\xd2\xf2\xd7\xd3",                                 \
       "omega \xe5\x8f\xaa\xe6\x98\xaf method = sor \xe7\x9a\x84\xe6\x9d\xbe\xe5\xbc\x9b\xe5\x9b\xa0\xe5\xad\x90",     \
       "omega is the factor of method = sor only")                                                                     \
  /* stop = error 以精确解 x* 为准度量误差，而 A 是奇异矩阵（秩为 {1}）   lab-iterate: no exact solution */                                 \
  TEXT(stop_error_singular,                                                                                            \
       "stop = error \xd2\xd4\xbe\xab\xc8\xb7\xbd\xe2 x* \xce\xaa\xd7\xbc\xb6\xc8\xc1\xbf\xce\xf3\xb2\xee\xa3\xac\xb6\xf8 A \xca\xc7\xc6\xe6\xd2\xec\xbe\xd8\xd5\xf3\xa3\xa8\xd6\xc8\xce\xaa {1}\xa3\xa9", \
       "stop = error \xe4\xbb\xa5\xe7\xb2\xbe\xe7\xa1\xae\xe8\xa7\xa3 x* \xe4\xb8\xba\xe5\x87\x86\xe5\xba\xa6\xe9\x87\x8f\xe8\xaf\xaf\xe5\xb7\xae\xef\xbc\x8c\xe8\x80\x8c A \xe6\x98\xaf\xe5\xa5\x87\xe5\xbc\x82\xe7\x9f\xa9\xe9\x98\xb5\xef\xbc\x88\xe7\xa7\xa9\xe4\xb8\xba {1}\xef\xbc\x89", \
       "stop = error measures against the exact solution x*, and A is singular (rank {1})")                            \
  /* stop = error 以精确解 x* 为准度量误差，而 A 或 b 中输入的某个值的十的幂次超出 10^{1}   lab-iterate: the exact solution beyond the limits */  \
  TEXT(stop_error_beyond,                                                                                              \
       "stop = error \xd2\xd4\xbe\xab\xc8\xb7\xbd\xe2 x* \xce\xaa\xd7\xbc\xb6\xc8\xc1\xbf\xce\xf3\xb2\xee\xa3\xac\xb6\xf8 A \xbb\xf2 b \xd6\xd0\xca\xe4\xc8\xeb\xb5\xc4\xc4\xb3\xb8\xf6\xd6\xb5\xb5\xc4\xca\xae\xb5\xc4\xc3\xdd\xb4\xce\xb3\xac\xb3\xf6 10^{1}", \
       "stop = error \xe4\xbb\xa5\xe7\xb2\xbe\xe7\xa1\xae\xe8\xa7\xa3 x* \xe4\xb8\xba\xe5\x87\x86\xe5\xba\xa6\xe9\x87\x8f\xe8\xaf\xaf\xe5\xb7\xae\xef\xbc\x8c\xe8\x80\x8c A \xe6\x88\x96 b \xe4\xb8\xad\xe8\xbe\x93\xe5\x85\xa5\xe7\x9a\x84\xe6\x9f\x90\xe4\xb8\xaa\xe5\x80\xbc\xe7\x9a\x84\xe5\x8d\x81\xe7\x9a\x84\xe5\xb9\x82\xe6\xac\xa1\xe8\xb6\x85\xe5\x87\xba 10^{1}", \
       "stop = error measures against the exact solution x*, and a typed value of A or b is beyond 10^{1} in its power of ten") \
  /* stop = residual 对输入的方程组作精确度量，而 A 或 b 中输入的某个值的十的幂次超出 10^{1}   lab-iterate: the exact residual beyond the limits */ \
  TEXT(stop_residual_beyond,                                                                                           \
       "stop = residual \xb6\xd4\xca\xe4\xc8\xeb\xb5\xc4\xb7\xbd\xb3\xcc\xd7\xe9\xd7\xf7\xbe\xab\xc8\xb7\xb6\xc8\xc1\xbf\xa3\xac\xb6\xf8 A \xbb\xf2 b \xd6\xd0\xca\xe4\xc8\xeb\xb5\xc4\xc4\xb3\xb8\xf6\xd6\xb5\xb5\xc4\xca\xae\xb5\xc4\xc3\xdd\xb4\xce\xb3\xac\xb3\xf6 10^{1}", \
       "stop = residual \xe5\xaf\xb9\xe8\xbe\x93\xe5\x85\xa5\xe7\x9a\x84\xe6\x96\xb9\xe7\xa8\x8b\xe7\xbb\x84\xe4\xbd\x9c\xe7\xb2\xbe\xe7\xa1\xae\xe5\xba\xa6\xe9\x87\x8f\xef\xbc\x8c\xe8\x80\x8c A \xe6\x88\x96 b \xe4\xb8\xad\xe8\xbe\x93\xe5\x85\xa5\xe7\x9a\x84\xe6\x9f\x90\xe4\xb8\xaa\xe5\x80\xbc\xe7\x9a\x84\xe5\x8d\x81\xe7\x9a\x84\xe5\xb9\x82\xe6\xac\xa1\xe8\xb6\x85\xe5\x87\xba 10^{1}", \
       "stop = residual measures the typed system exactly, and a typed value of A or b is beyond 10^{1} in its power of ten") \
  /* plain、pivot、scaled-pivot、complete-pivot、gauss-jordan、lu、lu-pivot、crout、cholesky、ldlt 或 thomas   lab-solve: method missing */ \
  TEXT(solve_methods,                                                                                                  \
       "plain\xa1\xa2pivot\xa1\xa2scaled-pivot\xa1\xa2" "complete-pivot\xa1\xa2gauss-jordan\xa1\xa2lu\xa1\xa2lu-pivot\xa1\xa2" "crout\xa1\xa2" "cholesky\xa1\xa2ldlt \xbb\xf2 thomas", \
       "plain\xe3\x80\x81pivot\xe3\x80\x81scaled-pivot\xe3\x80\x81" "complete-pivot\xe3\x80\x81gauss-jordan\xe3\x80\x81lu\xe3\x80\x81lu-pivot\xe3\x80\x81" "crout\xe3\x80\x81" "cholesky\xe3\x80\x81ldlt \xe6\x88\x96 thomas", \
       "plain, pivot, scaled-pivot, complete-pivot, gauss-jordan, lu, lu-pivot, crout, cholesky, ldlt or thomas")      \
  /* A 不对称：{1} = {2}，而 {3} = {4}   lab-solve: cholesky or ldlt of an A that is not symmetric */                        \
  TEXT(not_symmetric,                                                                                                  \
       "A \xb2\xbb\xb6\xd4\xb3\xc6\xa3\xba{1} = {2}\xa3\xac\xb6\xf8 {3} = {4}",                                        \
       "A \xe4\xb8\x8d\xe5\xaf\xb9\xe7\xa7\xb0\xef\xbc\x9a{1} = {2}\xef\xbc\x8c\xe8\x80\x8c {3} = {4}",                \
       "A is not symmetric: {1} = {2} but {3} = {4}")                                                                  \
  /* A 不是正定矩阵：其 {1}x{1} 顺序主子式为 {2}，不是正数   lab-solve: cholesky or ldlt of an A that is not positive definite */         \
  TEXT(not_positive_definite,                                                                                          \
       "A \xb2\xbb\xca\xc7\xd5\xfd\xb6\xa8\xbe\xd8\xd5\xf3\xa3\xba\xc6\xe4 {1}x{1} \xcb\xb3\xd0\xf2\xd6\xf7\xd7\xd3\xca\xbd\xce\xaa {2}\xa3\xac\xb2\xbb\xca\xc7\xd5\xfd\xca\xfd", \
       "A \xe4\xb8\x8d\xe6\x98\xaf\xe6\xad\xa3\xe5\xae\x9a\xe7\x9f\xa9\xe9\x98\xb5\xef\xbc\x9a\xe5\x85\xb6 {1}x{1} \xe9\xa1\xba\xe5\xba\x8f\xe4\xb8\xbb\xe5\xad\x90\xe5\xbc\x8f\xe4\xb8\xba {2}\xef\xbc\x8c\xe4\xb8\x8d\xe6\x98\xaf\xe6\xad\xa3\xe6\x95\xb0", \
       "A is not positive definite: the determinant of its leading {1}x{1} block is {2}, not positive")                \
  /* A 不是三对角矩阵：{1} = {2} 不在三条对角线上   lab-solve: thomas of an A that is not tridiagonal */                               \
  TEXT(not_tridiagonal,                                                                                                \
       "A \xb2\xbb\xca\xc7\xc8\xfd\xb6\xd4\xbd\xc7\xbe\xd8\xd5\xf3\xa3\xba{1} = {2} \xb2\xbb\xd4\xda\xc8\xfd\xcc\xf5\xb6\xd4\xbd\xc7\xcf\xdf\xc9\xcf", \
       "A \xe4\xb8\x8d\xe6\x98\xaf\xe4\xb8\x89\xe5\xaf\xb9\xe8\xa7\x92\xe7\x9f\xa9\xe9\x98\xb5\xef\xbc\x9a{1} = {2} \xe4\xb8\x8d\xe5\x9c\xa8\xe4\xb8\x89\xe6\x9d\xa1\xe5\xaf\xb9\xe8\xa7\x92\xe7\xba\xbf\xe4\xb8\x8a", \
       "A is not tridiagonal: {1} = {2} is off its three diagonals")                                                   \
  /* refine 只用于 method = lu、lu-pivot、crout、cholesky 或 ldlt 的因子   lab-solve: refine without factors */                  \
  TEXT(refine_factored_only,                                                                                           \
       "refine \xd6\xbb\xd3\xc3\xd3\xda method = lu\xa1\xa2lu-pivot\xa1\xa2" "crout\xa1\xa2" "cholesky \xbb\xf2 ldlt \xb5\xc4\xd2\xf2\xd7\xd3", \
       "refine \xe5\x8f\xaa\xe7\x94\xa8\xe4\xba\x8e method = lu\xe3\x80\x81lu-pivot\xe3\x80\x81" "crout\xe3\x80\x81" "cholesky \xe6\x88\x96 ldlt \xe7\x9a\x84\xe5\x9b\xa0\xe5\xad\x90", \
       "refine uses the factors of method = lu, lu-pivot, crout, cholesky or ldlt only")                               \
  /* refine 在更宽的算术中计算残差：{1} 没有更宽的算术   lab-solve: refine in K-digit arithmetic */                                       \
  TEXT(refine_wider,                                                                                                   \
       "refine \xd4\xda\xb8\xfc\xbf\xed\xb5\xc4\xcb\xe3\xca\xf5\xd6\xd0\xbc\xc6\xcb\xe3\xb2\xd0\xb2\xee\xa3\xba{1} \xc3\xbb\xd3\xd0\xb8\xfc\xbf\xed\xb5\xc4\xcb\xe3\xca\xf5", \
       "refine \xe5\x9c\xa8\xe6\x9b\xb4\xe5\xae\xbd\xe7\x9a\x84\xe7\xae\x97\xe6\x9c\xaf\xe4\xb8\xad\xe8\xae\xa1\xe7\xae\x97\xe6\xae\x8b\xe5\xb7\xae\xef\xbc\x9a{1} \xe6\xb2\xa1\xe6\x9c\x89\xe6\x9b\xb4\xe5\xae\xbd\xe7\x9a\x84\xe7\xae\x97\xe6\x9c\xaf", \
       "refine computes the residual in a wider arithmetic: {1} has none")                                             \
  /* {1} 的精确值的十的幂次超出 10^{2}   lab-solve, lab-float: an exact value beyond the limits */                                \
  TEXT(beyond_power_of_ten,                                                                                            \
       "{1} \xb5\xc4\xbe\xab\xc8\xb7\xd6\xb5\xb5\xc4\xca\xae\xb5\xc4\xc3\xdd\xb4\xce\xb3\xac\xb3\xf6 10^{2}",          \
       "{1} \xe7\x9a\x84\xe7\xb2\xbe\xe7\xa1\xae\xe5\x80\xbc\xe7\x9a\x84\xe5\x8d\x81\xe7\x9a\x84\xe5\xb9\x82\xe6\xac\xa1\xe8\xb6\x85\xe5\x87\xba 10^{2}", \
       "the exact value of {1} is beyond 10^{2} in its power of ten")                                                  \
  /* {1} 的精确值的二的幂次超出 2^{2}   lab-float: a hexadecimal float beyond the limits */                                       \
  TEXT(beyond_power_of_two,                                                                                            \
       "{1} \xb5\xc4\xbe\xab\xc8\xb7\xd6\xb5\xb5\xc4\xb6\xfe\xb5\xc4\xc3\xdd\xb4\xce\xb3\xac\xb3\xf6 2^{2}",           \
       "{1} \xe7\x9a\x84\xe7\xb2\xbe\xe7\xa1\xae\xe5\x80\xbc\xe7\x9a\x84\xe4\xba\x8c\xe7\x9a\x84\xe5\xb9\x82\xe6\xac\xa1\xe8\xb6\x85\xe5\x87\xba 2^{2}", \
       "the exact value of {1} is beyond 2^{2} in its power of two")                                                   \
  /* 第 {1} 步：主元行 {2}{3}，乘数   lab-solve: an elimination stage, its multipliers after it */                              \
  TEXT(stage_pivot,                                                                                                    \
       "\xb5\xda {1} \xb2\xbd\xa3\xba\xd6\xf7\xd4\xaa\xd0\xd0 {2}{3}\xa3\xac\xb3\xcb\xca\xfd",                         \
       "\xe7\xac\xac {1} \xe6\xad\xa5\xef\xbc\x9a\xe4\xb8\xbb\xe5\x85\x83\xe8\xa1\x8c {2}{3}\xef\xbc\x8c\xe4\xb9\x98\xe6\x95\xb0", \
       "stage {1}: pivot row {2}{3}, multipliers")                                                                     \
  /* ，主元列 {1}   lab-solve: the pivot's column in complete pivoting */                                                  \
  TEXT(pivot_column,                                                                                                   \
       "\xa3\xac\xd6\xf7\xd4\xaa\xc1\xd0 {1}",                                                                         \
       "\xef\xbc\x8c\xe4\xb8\xbb\xe5\x85\x83\xe5\x88\x97 {1}",                                                         \
       ", column {1}")                                                                                                 \
  /* 比例因子   lab-solve: the row scales of scaled pivoting */                                                            \
  TEXT(scales,                                                                                                         \
       "\xb1\xc8\xc0\xfd\xd2\xf2\xd7\xd3",                                                                             \
       "\xe6\xaf\x94\xe4\xbe\x8b\xe5\x9b\xa0\xe5\xad\x90",                                                             \
       "scales")                                                                                                       \
  /* 第 {1} 步：主元为零，分解中止   lab-solve: a factorisation met a zero pivot */                                                \
  TEXT(factorisation_zero_pivot,                                                                                       \
       "\xb5\xda {1} \xb2\xbd\xa3\xba\xd6\xf7\xd4\xaa\xce\xaa\xc1\xe3\xa3\xac\xb7\xd6\xbd\xe2\xd6\xd0\xd6\xb9",        \
       "\xe7\xac\xac {1} \xe6\xad\xa5\xef\xbc\x9a\xe4\xb8\xbb\xe5\x85\x83\xe4\xb8\xba\xe9\x9b\xb6\xef\xbc\x8c\xe5\x88\x86\xe8\xa7\xa3\xe4\xb8\xad\xe6\xad\xa2", \
       "stage {1}: zero pivot, the factorisation stops")                                                               \
  /* 第 {1} 步：主元为零，消元中止   lab-solve: an elimination met a zero pivot */                                                 \
  TEXT(elimination_zero_pivot,                                                                                         \
       "\xb5\xda {1} \xb2\xbd\xa3\xba\xd6\xf7\xd4\xaa\xce\xaa\xc1\xe3\xa3\xac\xcf\xfb\xd4\xaa\xd6\xd0\xd6\xb9",        \
       "\xe7\xac\xac {1} \xe6\xad\xa5\xef\xbc\x9a\xe4\xb8\xbb\xe5\x85\x83\xe4\xb8\xba\xe9\x9b\xb6\xef\xbc\x8c\xe6\xb6\x88\xe5\x85\x83\xe4\xb8\xad\xe6\xad\xa2", \
       "stage {1}: zero pivot, the elimination stops")                                                                 \
  /* 第 {1} 步：主元为零，追赶法中止   lab-solve: thomas met a zero pivot */                                                        \
  TEXT(solver_zero_pivot,                                                                                              \
       "\xb5\xda {1} \xb2\xbd\xa3\xba\xd6\xf7\xd4\xaa\xce\xaa\xc1\xe3\xa3\xac\xd7\xb7\xb8\xcf\xb7\xa8\xd6\xd0\xd6\xb9", \
       "\xe7\xac\xac {1} \xe6\xad\xa5\xef\xbc\x9a\xe4\xb8\xbb\xe5\x85\x83\xe4\xb8\xba\xe9\x9b\xb6\xef\xbc\x8c\xe8\xbf\xbd\xe8\xb5\xb6\xe6\xb3\x95\xe4\xb8\xad\xe6\xad\xa2", \
       "stage {1}: zero pivot, the solver stops")                                                                      \
  /* 第 {1} 步：在 {2} 算术中主元不是正数，分解中止   lab-solve: a rounded pivot of cholesky or ldlt */                                  \
  TEXT(pivot_not_positive,                                                                                             \
       "\xb5\xda {1} \xb2\xbd\xa3\xba\xd4\xda {2} \xcb\xe3\xca\xf5\xd6\xd0\xd6\xf7\xd4\xaa\xb2\xbb\xca\xc7\xd5\xfd\xca\xfd\xa3\xac\xb7\xd6\xbd\xe2\xd6\xd0\xd6\xb9", \
       "\xe7\xac\xac {1} \xe6\xad\xa5\xef\xbc\x9a\xe5\x9c\xa8 {2} \xe7\xae\x97\xe6\x9c\xaf\xe4\xb8\xad\xe4\xb8\xbb\xe5\x85\x83\xe4\xb8\x8d\xe6\x98\xaf\xe6\xad\xa3\xe6\x95\xb0\xef\xbc\x8c\xe5\x88\x86\xe8\xa7\xa3\xe4\xb8\xad\xe6\xad\xa2", \
       "stage {1}: pivot not positive in {2}, the factorisation stops")                                                \
  /* 列次序   lab-solve: the unknowns' order of complete pivoting */                                                      \
  TEXT(column_order,                                                                                                   \
       "\xc1\xd0\xb4\xce\xd0\xf2",                                                                                     \
       "\xe5\x88\x97\xe6\xac\xa1\xe5\xba\x8f",                                                                         \
       "column order")                                                                                                 \
  /* 置换   lab-solve: the rows' order of the LU factorisation */                                                        \
  TEXT(permutation,                                                                                                    \
       "\xd6\xc3\xbb\xbb",                                                                                             \
       "\xe7\xbd\xae\xe6\x8d\xa2",                                                                                     \
       "permutation")                                                                                                  \
  /* 第 {1} 次迭代改善：r =   lab-solve: a step of iterative refinement */                                                    \
  TEXT(refinement,                                                                                                     \
       "\xb5\xda {1} \xb4\xce\xb5\xfc\xb4\xfa\xb8\xc4\xc9\xc6\xa3\xbar =",                                             \
       "\xe7\xac\xac {1} \xe6\xac\xa1\xe8\xbf\xad\xe4\xbb\xa3\xe6\x94\xb9\xe5\x96\x84\xef\xbc\x9ar =",                 \
       "refinement {1}: r =")                                                                                          \
  /* 增长因子 =    lab-solve: the growth of the entries */                                                                 \
  TEXT(growth,                                                                                                         \
       "\xd4\xf6\xb3\xa4\xd2\xf2\xd7\xd3 = ",                                                                          \
       "\xe5\xa2\x9e\xe9\x95\xbf\xe5\x9b\xa0\xe5\xad\x90 = ",                                                          \
       "growth = ")                                                                                                    \
  /* A 是奇异矩阵（秩为 {1}）   lab-solve: no exact solution */                                                                 \
  TEXT(singular,                                                                                                       \
       "A \xca\xc7\xc6\xe6\xd2\xec\xbe\xd8\xd5\xf3\xa3\xa8\xd6\xc8\xce\xaa {1}\xa3\xa9",                               \
       "A \xe6\x98\xaf\xe5\xa5\x87\xe5\xbc\x82\xe7\x9f\xa9\xe9\x98\xb5\xef\xbc\x88\xe7\xa7\xa9\xe4\xb8\xba {1}\xef\xbc\x89", \
       "A is singular (rank {1})")                                                                                     \
  /* 误差 =   lab-solve: the error against x* */                                                                         \
  TEXT(error_label,                                                                                                    \
       "\xce\xf3\xb2\xee =",                                                                                           \
       "\xe8\xaf\xaf\xe5\xb7\xae =",                                                                                   \
       "error =")                                                                                                      \
  /* <关于 x 的表达式>   lab-roots: f or g missing */                                                                        \
  TEXT(expression_shape,                                                                                               \
       "<\xb9\xd8\xd3\xda x \xb5\xc4\xb1\xed\xb4\xef\xca\xbd>",                                                        \
       "<\xe5\x85\xb3\xe4\xba\x8e x \xe7\x9a\x84\xe8\xa1\xa8\xe8\xbe\xbe\xe5\xbc\x8f>",                                \
       "<an expression in x>")                                                                                         \
  /* <一个数>   lab-roots: a start or an end missing */                                                                   \
  TEXT(number_shape,                                                                                                   \
       "<\xd2\xbb\xb8\xf6\xca\xfd>",                                                                                   \
       "<\xe4\xb8\x80\xe4\xb8\xaa\xe6\x95\xb0>",                                                                       \
       "<a number>")                                                                                                   \
  /* method = {2} 不使用 {1}   lab-roots: a name the method does not read */                                              \
  TEXT(not_used,                                                                                                       \
       "method = {2} \xb2\xbb\xca\xb9\xd3\xc3 {1}",                                                                    \
       "method = {2} \xe4\xb8\x8d\xe4\xbd\xbf\xe7\x94\xa8 {1}",                                                        \
       "{1} is not used by method = {2}")                                                                              \
  /* bisection、newton、secant、fixed-point、steffensen 或 regula-falsi   lab-roots: method missing */                      \
  TEXT(roots_methods,                                                                                                  \
       "bisection\xa1\xa2newton\xa1\xa2secant\xa1\xa2" "fixed-point\xa1\xa2steffensen \xbb\xf2 regula-falsi",          \
       "bisection\xe3\x80\x81newton\xe3\x80\x81secant\xe3\x80\x81" "fixed-point\xe3\x80\x81steffensen \xe6\x88\x96 regula-falsi", \
       "bisection, newton, secant, fixed-point, steffensen or regula-falsi")                                           \
  /* stop = width 只用于 method = bisection 或 regula-falsi，不能用于 {1}   lab-roots: width without a bracket */               \
  TEXT(width_bracketed_only,                                                                                           \
       "stop = width \xd6\xbb\xd3\xc3\xd3\xda method = bisection \xbb\xf2 regula-falsi\xa3\xac\xb2\xbb\xc4\xdc\xd3\xc3\xd3\xda {1}", \
       "stop = width \xe5\x8f\xaa\xe7\x94\xa8\xe4\xba\x8e method = bisection \xe6\x88\x96 regula-falsi\xef\xbc\x8c\xe4\xb8\x8d\xe8\x83\xbd\xe7\x94\xa8\xe4\xba\x8e {1}", \
       "stop = width is used by method = bisection or regula-falsi only, not {1}")                                     \
  /* f 的导数超过 100000 个字符：请给出 df = <表达式>   lab-roots: a derivative beyond the limit */                                   \
  TEXT(derivative_too_long,                                                                                            \
       "f \xb5\xc4\xb5\xbc\xca\xfd\xb3\xac\xb9\xfd 100000 \xb8\xf6\xd7\xd6\xb7\xfb\xa3\xba\xc7\xeb\xb8\xf8\xb3\xf6 df = <\xb1\xed\xb4\xef\xca\xbd>", \
       "f \xe7\x9a\x84\xe5\xaf\xbc\xe6\x95\xb0\xe8\xb6\x85\xe8\xbf\x87 100000 \xe4\xb8\xaa\xe5\xad\x97\xe7\xac\xa6\xef\xbc\x9a\xe8\xaf\xb7\xe7\xbb\x99\xe5\x87\xba df = <\xe8\xa1\xa8\xe8\xbe\xbe\xe5\xbc\x8f>", \
       "the derivative of f is longer than 100000 characters: give df = <expression>")                                 \
  /* derive = df 不使用 {1}   lab-roots: a name that derive = df does not read */                                      \
  TEXT(derive_unused,                                                                                                  \
       "derive = df \xb2\xbb\xca\xb9\xd3\xc3 {1}",                                                                     \
       "derive = df \xe4\xb8\x8d\xe4\xbd\xbf\xe7\x94\xa8 {1}",                                                         \
       "{1} is not used by derive = df")                                                                               \
  /* f(a) = {1} 与 f(b) = {2} 不异号：应给出变号的有根区间 [a, b]   lab-roots: a bracket without a sign change */                     \
  TEXT(no_sign_change,                                                                                                 \
       "f(a) = {1} \xd3\xeb f(b) = {2} \xb2\xbb\xd2\xec\xba\xc5\xa3\xba\xd3\xa6\xb8\xf8\xb3\xf6\xb1\xe4\xba\xc5\xb5\xc4\xd3\xd0\xb8\xf9\xc7\xf8\xbc\xe4 [a, b]", \
       "f(a) = {1} \xe4\xb8\x8e f(b) = {2} \xe4\xb8\x8d\xe5\xbc\x82\xe5\x8f\xb7\xef\xbc\x9a\xe5\xba\x94\xe7\xbb\x99\xe5\x87\xba\xe5\x8f\x98\xe5\x8f\xb7\xe7\x9a\x84\xe6\x9c\x89\xe6\xa0\xb9\xe5\x8c\xba\xe9\x97\xb4 [a, b]", \
       "f(a) = {1} and f(b) = {2} do not have opposite signs: expected a bracket [a, b] of a sign change")             \
  /* 单精度   lab-float: the binary32 format */                                                                           \
  TEXT(single_format,                                                                                                  \
       "\xb5\xa5\xbe\xab\xb6\xc8",                                                                                     \
       "\xe5\x8d\x95\xe7\xb2\xbe\xe5\xba\xa6",                                                                         \
       "single")                                                                                                       \
  /* 双精度   lab-float: the binary64 format */                                                                           \
  TEXT(double_format,                                                                                                  \
       "\xcb\xab\xbe\xab\xb6\xc8",                                                                                     \
       "\xe5\x8f\x8c\xe7\xb2\xbe\xe5\xba\xa6",                                                                         \
       "double")                                                                                                       \
  /* 扩展精度   lab-float: the x87 extended format */                                                                      \
  TEXT(extended_format,                                                                                                \
       "\xc0\xa9\xd5\xb9\xbe\xab\xb6\xc8",                                                                             \
       "\xe6\x89\xa9\xe5\xb1\x95\xe7\xb2\xbe\xe5\xba\xa6",                                                             \
       "extended")                                                                                                     \
  /* {1}：   lab-float: a format's line starts */                                                                       \
  TEXT(format_heading,                                                                                                 \
       "{1}\xa3\xba",                                                                                                  \
       "{1}\xef\xbc\x9a",                                                                                              \
       "{1}:")                                                                                                         \
  /* 符号 {1}，阶码 {2}，尾数 {3}   lab-float: a format's fields */                                                            \
  TEXT(fields,                                                                                                         \
       "\xb7\xfb\xba\xc5 {1}\xa3\xac\xbd\xd7\xc2\xeb {2}\xa3\xac\xce\xb2\xca\xfd {3}",                                 \
       "\xe7\xac\xa6\xe5\x8f\xb7 {1}\xef\xbc\x8c\xe9\x98\xb6\xe7\xa0\x81 {2}\xef\xbc\x8c\xe5\xb0\xbe\xe6\x95\xb0 {3}", \
       " sign {1}, exponent {2}, significand {3}")                                                                     \
  /* （{1}）   lab-float: what the fields stand for */                                                                   \
  TEXT(remark,                                                                                                         \
       "\xa3\xa8{1}\xa3\xa9",                                                                                          \
       "\xef\xbc\x88{1}\xef\xbc\x89",                                                                                  \
       " ({1})")                                                                                                       \
  /* 次正规数   lab-float: a subnormal value */                                                                            \
  TEXT(subnormal,                                                                                                      \
       "\xb4\xce\xd5\xfd\xb9\xe6\xca\xfd",                                                                             \
       "\xe6\xac\xa1\xe6\xad\xa3\xe8\xa7\x84\xe6\x95\xb0",                                                             \
       "subnormal")                                                                                                    \
  /* 静默 nan   lab-float: a quiet NaN */                                                                                \
  TEXT(quiet_nan,                                                                                                      \
       "\xbe\xb2\xc4\xac nan",                                                                                         \
       "\xe9\x9d\x99\xe9\xbb\x98 nan",                                                                                 \
       "quiet nan")                                                                                                    \
  /* 信号 nan   lab-float: a signalling NaN */                                                                           \
  TEXT(signalling_nan,                                                                                                 \
       "\xd0\xc5\xba\xc5 nan",                                                                                         \
       "\xe4\xbf\xa1\xe5\x8f\xb7 nan",                                                                                 \
       "signalling nan")                                                                                               \
  /* {1}（超出{2}的最大值）   lab-float: a value rounded to an infinity */                                                     \
  TEXT(beyond_largest,                                                                                                 \
       "{1}\xa3\xa8\xb3\xac\xb3\xf6{2}\xb5\xc4\xd7\xee\xb4\xf3\xd6\xb5\xa3\xa9",                                       \
       "{1}\xef\xbc\x88\xe8\xb6\x85\xe5\x87\xba{2}\xe7\x9a\x84\xe6\x9c\x80\xe5\xa4\xa7\xe5\x80\xbc\xef\xbc\x89",       \
       " {1} (beyond the largest {2})")                                                                                \
  /*   十六进制 =    lab-float: the encoding in hexadecimal */                                                             \
  TEXT(hex_label,                                                                                                      \
       "  \xca\xae\xc1\xf9\xbd\xf8\xd6\xc6 = ",                                                                        \
       "  \xe5\x8d\x81\xe5\x85\xad\xe8\xbf\x9b\xe5\x88\xb6 = ",                                                        \
       "  hex = ")                                                                                                     \
  /*   精确值 =    lab-float: the exact value of the format's number */                                                   \
  TEXT(value_label,                                                                                                    \
       "  \xbe\xab\xc8\xb7\xd6\xb5 = ",                                                                                \
       "  \xe7\xb2\xbe\xe7\xa1\xae\xe5\x80\xbc = ",                                                                    \
       "  value = ")                                                                                                   \
  /*   十六进制浮点数 =    lab-float: the number as a hexadecimal float */                                                    \
  TEXT(hex_float_label,                                                                                                \
       "  \xca\xae\xc1\xf9\xbd\xf8\xd6\xc6\xb8\xa1\xb5\xe3\xca\xfd = ",                                                \
       "  \xe5\x8d\x81\xe5\x85\xad\xe8\xbf\x9b\xe5\x88\xb6\xe6\xb5\xae\xe7\x82\xb9\xe6\x95\xb0 = ",                    \
       "  hex float = ")                                                                                               \
  /*   误差 =    lab-float: the format's number less x */                                                                \
  TEXT(error_value_label,                                                                                              \
       "  \xce\xf3\xb2\xee = ",                                                                                        \
       "  \xe8\xaf\xaf\xe5\xb7\xae = ",                                                                                \
       "  error = ")                                                                                                   \
  /*   上邻数 =    lab-float: the next number above */                                                                    \
  TEXT(above_label,                                                                                                    \
       "  \xc9\xcf\xc1\xda\xca\xfd = ",                                                                                \
       "  \xe4\xb8\x8a\xe9\x82\xbb\xe6\x95\xb0 = ",                                                                    \
       "  above = ")                                                                                                   \
  /*   下邻数 =    lab-float: the next number below */                                                                    \
  TEXT(below_label,                                                                                                    \
       "  \xcf\xc2\xc1\xda\xca\xfd = ",                                                                                \
       "  \xe4\xb8\x8b\xe9\x82\xbb\xe6\x95\xb0 = ",                                                                    \
       "  below = ")                                                                                                   \
  /* fl(x) 无定义：x 为 {1}   lab-float: K-digit arithmetic of inf or nan */                                                \
  TEXT(fl_undefined,                                                                                                   \
       "fl(x) \xce\xde\xb6\xa8\xd2\xe5\xa3\xbax \xce\xaa {1}",                                                         \
       "fl(x) \xe6\x97\xa0\xe5\xae\x9a\xe4\xb9\x89\xef\xbc\x9ax \xe4\xb8\xba {1}",                                     \
       "fl(x) undefined: x is {1}")                                                                                    \
  /*   相对误差无定义：x 为 0   lab-float: K-digit arithmetic of 0 */                                                           \
  TEXT(relative_error_undefined,                                                                                       \
       "  \xcf\xe0\xb6\xd4\xce\xf3\xb2\xee\xce\xde\xb6\xa8\xd2\xe5\xa3\xbax \xce\xaa 0",                               \
       "  \xe7\x9b\xb8\xe5\xaf\xb9\xe8\xaf\xaf\xe5\xb7\xae\xe6\x97\xa0\xe5\xae\x9a\xe4\xb9\x89\xef\xbc\x9ax \xe4\xb8\xba 0", \
       "  relative error undefined: x is 0")                                                                           \
  /*   相对误差 = {1}{2}误差界 {3}   lab-float: the relative error beside its bound */                                        \
  TEXT(relative_error,                                                                                                 \
       "  \xcf\xe0\xb6\xd4\xce\xf3\xb2\xee = {1}{2}\xce\xf3\xb2\xee\xbd\xe7 {3}",                                      \
       "  \xe7\x9b\xb8\xe5\xaf\xb9\xe8\xaf\xaf\xe5\xb7\xae = {1}{2}\xe8\xaf\xaf\xe5\xb7\xae\xe7\x95\x8c {3}",          \
       "  relative error = {1}{2}bound {3}")                                                                           \
  /* {1} 是第 {3} 行 {2} 之外的第二个值：x、bits32 和 bits64 只能给出一个   lab-float: two values given */                                \
  TEXT(second_value,                                                                                                   \
       "{1} \xca\xc7\xb5\xda {3} \xd0\xd0 {2} \xd6\xae\xcd\xe2\xb5\xc4\xb5\xda\xb6\xfe\xb8\xf6\xd6\xb5\xa3\xbax\xa1\xa2" "bits32 \xba\xcd bits64 \xd6\xbb\xc4\xdc\xb8\xf8\xb3\xf6\xd2\xbb\xb8\xf6", \
       "{1} \xe6\x98\xaf\xe7\xac\xac {3} \xe8\xa1\x8c {2} \xe4\xb9\x8b\xe5\xa4\x96\xe7\x9a\x84\xe7\xac\xac\xe4\xba\x8c\xe4\xb8\xaa\xe5\x80\xbc\xef\xbc\x9ax\xe3\x80\x81" "bits32 \xe5\x92\x8c bits64 \xe5\x8f\xaa\xe8\x83\xbd\xe7\xbb\x99\xe5\x87\xba\xe4\xb8\x80\xe4\xb8\xaa", \
       "{1} is a second value beside {2} on line {3}: give one of x, bits32 and bits64")                               \
  /* <十进制数、p/q 或十六进制浮点数>（或 bits32 = 0x<8 位十六进制数字>、bits64 = 0x<16 位十六进制数字>）   lab-float: no value given */              \
  TEXT(float_value_shape,                                                                                              \
       "<\xca\xae\xbd\xf8\xd6\xc6\xca\xfd\xa1\xa2p/q \xbb\xf2\xca\xae\xc1\xf9\xbd\xf8\xd6\xc6\xb8\xa1\xb5\xe3\xca\xfd>\xa3\xa8\xbb\xf2 bits32 = 0x<8 \xce\xbb\xca\xae\xc1\xf9\xbd\xf8\xd6\xc6\xca\xfd\xd7\xd6>\xa1\xa2" "bits64 = 0x<16 \xce\xbb\xca\xae\xc1\xf9\xbd\xf8\xd6\xc6\xca\xfd\xd7\xd6>\xa3\xa9", \
       "<\xe5\x8d\x81\xe8\xbf\x9b\xe5\x88\xb6\xe6\x95\xb0\xe3\x80\x81p/q \xe6\x88\x96\xe5\x8d\x81\xe5\x85\xad\xe8\xbf\x9b\xe5\x88\xb6\xe6\xb5\xae\xe7\x82\xb9\xe6\x95\xb0>\xef\xbc\x88\xe6\x88\x96 bits32 = 0x<8 \xe4\xbd\x8d\xe5\x8d\x81\xe5\x85\xad\xe8\xbf\x9b\xe5\x88\xb6\xe6\x95\xb0\xe5\xad\x97>\xe3\x80\x81" "bits64 = 0x<16 \xe4\xbd\x8d\xe5\x8d\x81\xe5\x85\xad\xe8\xbf\x9b\xe5\x88\xb6\xe6\x95\xb0\xe5\xad\x97>\xef\xbc\x89", \
       "<a decimal, p/q or a hexadecimal float> (or bits32 = 0x<8 hexadecimal digits>, bits64 = 0x<16 hexadecimal digits>)")

namespace lab {

// The language a run writes its texts in: Chinese unless the problem asks
// for English (language = en).
enum class Language { zh, en };

inline Language text_language = Language::zh;

enum class Text {
#define LAB_TEXT_NAME(name, gbk_bytes, utf8_bytes, english) name,
  LAB_TEXTS(LAB_TEXT_NAME)
#undef LAB_TEXT_NAME
};

namespace text_table {

struct Entry {
  const char* gbk;
  const char* utf8;
  const char* english;
};

#define LAB_TEXT_ENTRY(name, gbk_bytes, utf8_bytes, english) Entry{gbk_bytes, utf8_bytes, english},
inline constexpr Entry all[] = {LAB_TEXTS(LAB_TEXT_ENTRY)};
#undef LAB_TEXT_ENTRY

}  // namespace text_table

// The text in this run's language, Chinese in the build's encoding.
inline const char* text(Text id) {
  const text_table::Entry& entry = text_table::all[static_cast<int>(id)];
  if (text_language == Language::en) return entry.english;
  return SUITE_TEXT_UTF8 ? entry.utf8 : entry.gbk;
}

// The text with each {i} replaced by the i-th piece.
inline std::string say(Text id, std::initializer_list<std::string> pieces) {
  const std::string pattern = text(id);
  const std::vector<std::string> piece(pieces);
  std::string said;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    if (pattern[at] == '{' && at + 2 < pattern.size() && pattern[at + 2] == '}' && pattern[at + 1] >= '1' &&
        pattern[at + 1] <= '9' && static_cast<std::size_t>(pattern[at + 1] - '1') < piece.size()) {
      said += piece[static_cast<std::size_t>(pattern[at + 1] - '1')];
      at += 2;
    } else {
      said += pattern[at];
    }
  }
  return said;
}

// Words as a list of choices: "a, b or c" ("a、b 或 c").
inline std::string choice_list(const std::vector<std::string>& words) {
  std::string list;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) list += text(i + 1 == words.size() ? Text::or_word : Text::list_comma);
    list += words[i];
  }
  return list;
}

}  // namespace lab

#endif
