# tangent-prompt: the root Newton's method reaches from each start in [-3, 3],
# the sample start values marked.
load style
load data.'/roots_facts.gp'
set output out.'/roots_basins.svg'
set xlabel "start value x_0"
set ylabel "root reached"
set xrange [-3.1:3.1]
set yrange [-2.3:2.3]
set ytics ("-sqrt(3)" -sqrt(3), "-1" -1, "sqrt(3)" sqrt(3))
root_value(i) = i == 0 ? -sqrt(3) : i == 1 ? -1 : i == 2 ? sqrt(3) : NaN
plot data.'/roots_basins.dat' using 1:(root_value($2)):(int($2)) with points pt 5 ps 0.35 lc variable title "start (grid of 0.005)", \
     data.'/roots_samples.dat' using 1:(root_value($2)) with points pt 6 ps 2.5 lw 2 lc rgb "black" title "tangent-prompt's sample starts"
