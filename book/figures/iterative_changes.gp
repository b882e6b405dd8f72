# Largest change per sweep of Jacobi and Gauss-Seidel on each system, the
# spectral radius of each iteration matrix in the legend.
load style
load data.'/iterative_facts.gp'
set logscale y
set format y "10^{%T}"
set xlabel "sweep"
set ylabel "largest |y_i - x_i| of the sweep"
set key top right
do for [system in "t3a t3b t3c t3d t4"] {
  set output out.'/iterative_'.system.'.svg'
  rj = value("radius_".system."_jacobi")
  rg = value("radius_".system."_gauss_seidel")
  set xrange [0:*<160]
  plot data.'/changes_'.system.'_jacobi.dat' using 1:($2 > 0 ? $2 : NaN) with linespoints pt 7 ps 0.5 lc rgb "#c0392b" \
         title sprintf("Jacobi, spectral radius %.4g", rj), \
       data.'/changes_'.system.'_gauss_seidel.dat' using 1:($2 > 0 ? $2 : NaN) with linespoints pt 5 ps 0.5 lc rgb "#2471a3" \
         title sprintf("Gauss-Seidel, spectral radius %.4g", rg)
}
