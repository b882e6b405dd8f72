# Shared look of the book's figures (loaded by each figure script).
set terminal svg size 720,540 font "DejaVu Sans,13" background "white"
set grid lc rgb "#dddddd"
# The key above the plot area, where no data can be (below it would meet the
# x label).
set key above center box font ",11"
# No minor tics: on log axes spanning many decades they crowd into blocks.
unset mytics
set datafile missing "NaN"
