# Shared look of the book's figures (loaded by each figure script).
set terminal svg size 720,440 font "DejaVu Sans,13" background "white"
set grid lc rgb "#dddddd"
set key box opaque
set datafile missing "NaN"
