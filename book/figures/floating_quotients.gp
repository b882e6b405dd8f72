# Error of the forward and central difference quotients of x^3 at 1 against
# h, in double and in float, the smallest error marked.
load style
load data.'/floating_facts.gp'
set logscale xy
set format x "10^{%T}"
set format y "10^{%T}"
set xlabel "step h"
set ylabel "|quotient - 3|"
set yrange [*:1e4]
do for [type in "double float"] {
  set output out.'/floating_quotients_'.type.'.svg'
  fh = value("forward_best_h_".type)
  fe = value("forward_best_error_".type)
  ch = value("central_best_h_".type)
  ce = value("central_best_error_".type)
  plot data.'/quotients_'.type.'.dat' using 1:($2 > 0 ? $2 : NaN) with linespoints pt 7 ps 0.4 lc rgb "#c0392b" title "forward (f(1+h) - f(1))/h, ".type, \
       data.'/quotients_'.type.'.dat' using 1:($3 > 0 ? $3 : NaN) with linespoints pt 5 ps 0.4 lc rgb "#2471a3" title "central (f(1+h) - f(1-h))/2h, ".type, \
       '+' using (fh):(fe) every ::0::0 with points pt 6 ps 3 lw 2 lc rgb "#c0392b" title sprintf("forward turn: h = %.2g, error %.2g", fh, fe), \
       '+' using (ch):(ce) every ::0::0 with points pt 6 ps 3 lw 2 lc rgb "#2471a3" title sprintf("central turn: h = %.2g, error %.2g", ch, ce)
}
