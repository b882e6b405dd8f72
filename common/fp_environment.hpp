// The floating-point environment the programs assume, set at the start of
// main instead of trusted from the loader.
//
// Round to nearest (ties to even), every exception masked (a division by zero
// gives an infinity or a NaN and the program goes on), and, on x86, the x87
// unit's precision control at a 64-bit significand. Some environments start a
// process with the x87 unit rounding to 53 bits; extended arithmetic then
// silently rounds every result like a double, and the 4x4 programs print
// other digits.
#ifndef SUITE_COMMON_FP_ENVIRONMENT_HPP
#define SUITE_COMMON_FP_ENVIRONMENT_HPP

#include <cfenv>

namespace fp_environment {

#if defined(__x86_64__) || defined(__i386__)
inline unsigned short x87_control_word() {
  unsigned short control = 0;
  __asm__ __volatile__("fnstcw %0" : "=m"(control));
  return control;
}

inline void set_x87_control_word(unsigned short control) {
  __asm__ __volatile__("fldcw %0" : : "m"(control));
}

// Precision control, bits 8-9 of the x87 control word.
inline constexpr unsigned short x87_precision_mask = 0x0300;
inline constexpr unsigned short x87_precision_53_bits = 0x0200;
inline constexpr unsigned short x87_precision_64_bits = 0x0300;
#endif

// Sets the floating-point environment the programs assume: round to nearest,
// every exception masked and its flag clear, and on x86 the x87 precision
// control at 64 bits. Called first in main by the programs that compute in
// extended precision. Reports nothing: the standard calls do not fail where
// the mode exists, and each mode set here is one that IEEE arithmetic has.
inline void set_program_environment() {
  std::fenv_t saved;
  std::feholdexcept(&saved);  // non-stop mode: every exception masked, flags cleared
  std::fesetround(FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
  const unsigned short control = x87_control_word();
  set_x87_control_word(static_cast<unsigned short>((control & ~x87_precision_mask) | x87_precision_64_bits));
#endif
}

}  // namespace fp_environment

#endif
