# Largest change per sweep of Jacobi and Gauss-Seidel on each system, the
# spectral radius of each iteration matrix in the legend.
load style
load data.'/iterative_facts.gp'
set logscale y
set format y "10^{%T}"
set xlabel "sweep"
set ylabel "largest |y_i - x_i| of the sweep"
# A change of exactly 0 (with a finite iterate) has no place on a log scale:
# such sweeps are drawn at the axis floor, two decades below the smallest
# positive change, with a cross.
do for [system in "t3a t3b t3c t3d t4"] {
  set output out.'/iterative_'.system.'.svg'
  rj = value("radius_text_".system."_jacobi")
  rg = value("radius_text_".system."_gauss_seidel")
  zj = value("first_zero_change_".system."_jacobi")
  zg = value("first_zero_change_".system."_gauss_seidel")
  jacobi = data.'/changes_'.system.'_jacobi.dat'
  gauss_seidel = data.'/changes_'.system.'_gauss_seidel.dat'
  set autoscale xy
  stats jacobi using ($2 > 0 ? $2 : NaN) nooutput
  smallest = STATS_min
  stats gauss_seidel using ($2 > 0 ? $2 : NaN) nooutput
  smallest = STATS_min < smallest ? STATS_min : smallest
  floor = 10.0 ** (floor(log10(smallest)) - 2)
  set yrange [floor:*]
  set xrange [0:*<160]
  # The series of zeros only where there are zeros (an empty series is an error).
  zeros = ""
  if (zj > 0) { zeros = zeros.sprintf(", jacobi using 1:($2 == 0 && $3 == 1 ? floor : NaN) with points pt 2 ps 1.5 lw 2 lc rgb \"#c0392b\" title \"Jacobi: change exactly 0 from sweep %d (at the floor)\"", zj) }
  if (zg > 0) { zeros = zeros.sprintf(", gauss_seidel using 1:($2 == 0 && $3 == 1 ? floor : NaN) with points pt 2 ps 1.5 lw 2 lc rgb \"#2471a3\" title \"Gauss-Seidel: change exactly 0 from sweep %d (at the floor)\"", zg) }
  plot_command = "plot jacobi using 1:($2 > 0 ? $2 : NaN) with linespoints pt 7 ps 0.9 lc rgb \"#c0392b\" title \"Jacobi, spectral radius ".rj."\", gauss_seidel using 1:($2 > 0 ? $2 : NaN) with linespoints pt 5 ps 0.5 lc rgb \"#2471a3\" title \"Gauss-Seidel, spectral radius ".rg."\""
  eval plot_command.zeros
}
