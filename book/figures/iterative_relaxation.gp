# Over-relaxation on T4: sweeps to tolerance 1e-6 against the factor, the
# spectral radius of the iteration matrix on the second axis.
load style
load data.'/iterative_facts.gp'
set output out.'/iterative_relaxation.svg'
set xlabel "relaxation factor w"
set ylabel "sweeps to settle (tolerance 1e-6)"
set logscale y
set y2label "spectral radius of the iteration matrix"
set y2range [0:1.6]
set y2tics 0.2
set ytics nomirror
set xrange [0:2.55]
set yrange [8:40000]
set arrow from relaxation_best_factor, graph 0 to relaxation_best_factor, graph 1 nohead dt 2 lc rgb "#17a589"
set label sprintf("fewest sweeps: %d at w = %.2f", relaxation_best_sweeps, relaxation_best_factor) \
    at relaxation_best_factor + 0.03, graph 0.93 tc rgb "#17a589"
file = data.'/relaxation.dat'
plot file using 1:($3 == 1 ? $2 : NaN) with linespoints pt 7 ps 0.7 lc rgb "#2471a3" title "sweeps, round settled", \
     file using 1:($3 == 0 ? $2 : NaN) with points pt 6 ps 1.2 lc rgb "#c0392b" title "round did not settle (limit or NaN)", \
     file using 1:4 axes x1y2 with lines lw 2 dt 3 lc rgb "#555555" title "spectral radius"
