#!/bin/sh
# Draws the thin-system final step's picture of resources/imagenes (our own artwork) with
# ImageMagick: a cut through a thin radiant floor, the grooved board with its pipe loops
# under the floor covering, and the system's name.
set -e
cd "$(dirname "$0")/../resources/imagenes"
FB=DejaVu-Sans-Bold

# 322 x 120: the picture is shown at 161 x 60 and stays sharp at twice the size.
tubos=""
huecos=""
x=22
while [ $x -le 300 ]; do
  tubos="$tubos -draw 'circle $x,86 $((x + 7)),86'"
  huecos="$huecos -draw 'circle $x,86 $((x + 3)),86'"
  x=$((x + 22))
done

eval convert -size 322x120 xc:'#f4f7fa' \
  -fill "'#1f3b57'" -font $FB -pointsize 34 -gravity north -annotate +0+6 "'Velquora'" \
  -gravity northwest \
  -fill "'#b08a5a'" -draw "'rectangle 8,52 314,64'" \
  -fill "'#d9d2c5'" -draw "'rectangle 8,64 314,72'" \
  -fill "'#cfd8e3'" -stroke "'#9aa7b4'" -draw "'rectangle 8,72 314,100'" \
  -stroke none -fill "'#c0392b'" $tubos \
  -fill white $huecos \
  -fill "'#7f8c8d'" -draw "'rectangle 8,100 314,112'" \
  17.jpg
