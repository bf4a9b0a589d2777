# The balance curves of one bot run: gnuplot -e "csv='farm.csv'; out='balance.png'" balance.gp
set terminal pngcairo size 1400,1300 font "Noto Sans,12"
set output out
set datafile separator ","
set key autotitle columnhead top left
set multiplot layout 4,1 title "Isofarm, played by the bot: 30 days of game time" font ",16"
set grid
set xlabel "game day"
set xrange [0:*]
set lmargin 12
set rmargin 12

set ylabel "level"
set ytics nomirror
plot csv using ($1/1440.0):4 with steps lw 2 lc rgb "#2a7a2a" title "level"

set ylabel "dollars"
set y2label "coins"
set y2tics
plot csv using ($1/1440.0):6 with lines lw 2 lc rgb "#2f8f3f" title "dollars", \
     csv using ($1/1440.0):7 axes x1y2 with lines lw 2 lc rgb "#c89b00" title "coins"
unset y2label
unset y2tics

set ylabel "barn"
set key bottom right
plot csv using ($1/1440.0):9 with lines lw 2 lc rgb "#a0522d" title "goods in the barn", \
     csv using ($1/1440.0):10 with lines lw 2 dt 2 lc rgb "#444444" title "barn capacity"

# Producers at work as the bot last counted them (open minutes only: a closed farm is not looked at).
set ylabel "producers at work"
set key top left
plot csv using ($1/1440.0):($3 > 0 ? $19 : 1/0) with points pt 7 ps 0.2 lc rgb "#3b6ea5" title "producers at work"
unset multiplot
