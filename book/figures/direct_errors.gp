# S4's relative error against the 256-bit reference, by working type, for
# plain and pivoted elimination and both forms of a00.
load style
set output out.'/direct_errors.svg'
set logscale y
set format y "10^{%T}"
set ylabel "relative error (max norm) against the 256-bit reference"
set xrange [-0.5:2.5]
set xtics ("float" 0, "double" 1, "extended" 2)
set yrange [1e-18:1e10]
type_index(t) = t eq "float" ? 0 : t eq "double" ? 1 : t eq "extended" ? 2 : NaN
pick(f, p) = (strcol(1) eq f && strcol(2) eq p) ? $8 : NaN
file = data.'/direct_solutions.dat'
plot file using (type_index(strcol(3))-0.15):(pick("power", "plain")) with points pt 7 ps 1.6 lc rgb "#c0392b" title "plain, a00 from the power factor (elim-plain-4)", \
     file using (type_index(strcol(3))-0.05):(pick("literal", "plain")) with points pt 5 ps 1.4 lc rgb "#e67e22" title "plain, a00 from the literal 1e-15", \
     file using (type_index(strcol(3))+0.05):(pick("power", "pivoted")) with points pt 9 ps 1.6 lc rgb "#2471a3" title "pivoted, a00 from the power factor", \
     file using (type_index(strcol(3))+0.15):(pick("literal", "pivoted")) with points pt 11 ps 1.6 lc rgb "#17a589" title "pivoted, a00 from the literal (elim-pivot-4)"
