# float-sum: the drift of the running single sum from the exact sum.
load style
load data.'/floating_facts.gp'
set output out.'/floating_sum.svg'
set xlabel "additions of 1e-7"
set ylabel "running sum - exact sum, in units of 2^{-23}"
set xrange [0:101]
plot data.'/sum_drift.dat' using 1:4 with steps lw 2 lc rgb "#c0392b" title "a hundred single additions", \
     '+' using (100):(sum_multiplied_drift_units) every ::0::0 with points pt 7 ps 2 lc rgb "#2471a3" title "one addition of 100 * 1e-7"
