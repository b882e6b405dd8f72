// A line of an iteration's table (a step's number, then its numbers), built
// in memory and written to the output with one insertion.
//
// Each number is the text std::ostream << double writes for it with the
// output's precision and no floatfield set: printf's %.*g in the classic
// locale (0.333333, 1e-05, -0). A finite number is written by
// std::to_chars(chars_format::general, precision), which C++17 defines as
// that same text, without the stream's locale machinery (the lab's streams
// keep the classic locale); an infinity or a NaN, and every number where the
// C++ library has no such to_chars (emscripten's libc++ 13), goes through a
// stream formatted as the output is.
#ifndef SUITE_LAB_NUMBER_LINE_HPP
#define SUITE_LAB_NUMBER_LINE_HPP

#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

#if defined(__cpp_lib_to_chars) || (defined(_LIBCPP_VERSION) && _LIBCPP_VERSION >= 14000)
#define SUITE_LAB_FLOATING_TO_CHARS 1
#else
#define SUITE_LAB_FLOATING_TO_CHARS 0
#endif

namespace lab {

class NumberLine {
 public:
  // Numbers as out writes them (its precision, flags and locale).
  explicit NumberLine(const std::ostream& out) : precision_(static_cast<int>(out.precision())) {
    stream_.copyfmt(out);
  }

  NumberLine& operator<<(char c) {
    text_ += c;
    return *this;
  }

  NumberLine& operator<<(int value) {
    char digits[16];
    text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    return *this;
  }

  NumberLine& operator<<(double value) {
#if SUITE_LAB_FLOATING_TO_CHARS
    if (std::isfinite(value)) {
      // The longest: "-", 17 digits, ".", "e-308".
      char digits[32];
      text_.append(digits,
                   std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, precision_).ptr);
      return *this;
    }
#endif
    stream_.str(std::string());
    stream_ << value;
    text_ += stream_.str();
    return *this;
  }

  // Writes the line and starts an empty one.
  void write_to(std::ostream& out) {
    out.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

  const std::string& text() const { return text_; }

 private:
  int precision_;
  std::ostringstream stream_;
  std::string text_;
};

}  // namespace lab

#endif
