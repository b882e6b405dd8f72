// Test probe: reads up to N numbers from standard input exactly as the
// programs do (std::cin >> double into a variable that keeps its value when a
// read stores nothing) and writes one line per read: "ok" or "failed",
// then the variable's value after the read as a hexadecimal float.
#include <cstdio>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
  const int reads = argc > 1 ? std::atoi(argv[1]) : 0;
  double value = 0;
  for (int read = 0; read < reads; ++read) {
    std::cin >> value;
    std::printf("%s %a\n", std::cin ? "ok" : "failed", value);
  }
  return 0;
}
