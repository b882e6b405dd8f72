#include "direct_systems.hpp"

namespace direct_systems {

double power_factor() {
  // The exponent 15 is 0b1111: the result starts as the base and takes the
  // squared base once for each further bit.
  double base = 1.0 / 10.0;
  double result = base;
  for (int remaining_bits = 3; remaining_bits > 0; --remaining_bits) {
    base = base * base;
    result = result * base;
  }
  return result;
}

extended form_a00(double e) {
  const extended factor = static_cast<extended>(e);
  return factor * static_cast<extended>(0.3);
}

void fill_s4_matrix(extended (&a)[4][4], double e) {
  a[0][0] = form_a00(e);
  for (int entry = 0; entry < 15; ++entry) {
    const int position = entry + 1;
    a[position / 4][position % 4] = static_cast<extended>(s4_entries[entry]);
  }
}

void fill_s4_augmented(extended (&a)[4][5], double e) {
  extended matrix[4][4];
  fill_s4_matrix(matrix, e);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) a[i][j] = matrix[i][j];
    a[i][4] = static_cast<extended>(s4_rhs_46_78[i]);
  }
}

void fill_s4_rhs_49_78(extended (&b)[4]) {
  for (int i = 0; i < 4; ++i) b[i] = static_cast<extended>(s4_rhs_49_78[i]);
}

void fill_s3(double (&a)[3][4]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) a[i][j] = s3[i][j];
}

}  // namespace direct_systems
