# Error of the recurrence for I_n per step, forwards and backwards.
load style
set output out.'/floating_recurrence.svg'
set logscale y
set format y "10^{%T}"
set xlabel "n"
set ylabel "|computed I_n - I_n|"
plot data.'/recurrence_forward.dat' using 1:($3 > 0 ? $3 : NaN) with linespoints pt 7 ps 0.4 lc rgb "#c0392b" title "forwards from 0.1823: I_n = 1/n - 5 I_{n-1}", \
     data.'/recurrence_backward.dat' using 1:($3 > 0 ? $3 : NaN) with linespoints pt 5 ps 0.4 lc rgb "#2471a3" title "backwards from 0.001815: I_{n-1} = (1/n - I_n)/5"
