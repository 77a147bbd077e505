#!/bin/sh
# Draws the thin system's report pictures of resources/imagenes (our own artwork) with
# ImageMagick: the cover of the technical report (a thin floor build-up in section), the
# 11 mm pipe and the studded board.
set -e
cd "$(dirname "$0")/../resources/imagenes"
FB=DejaVu-Sans-Bold
F=DejaVu-Sans

# Cover: the existing floor, the studded board with the pipe between its studs, the
# 17 mm levelling screed and the new finish, with the heat rising.
cmd="convert -size 1600x1236 'gradient:#fbfbfc-#dfe6ee'"
cmd="$cmd -fill '#c5ccd4' -draw 'ellipse 800,1010 700,110 0,360'"
# old floor: tiles
cmd="$cmd -stroke '#8f8a80' -strokewidth 2 -fill '#bdb5a6' -draw 'polygon 140,830 1200,830 1460,640 400,640'"
cmd="$cmd -fill '#a49d8f' -draw 'polygon 140,830 1200,830 1200,900 140,900' -fill '#8f897d' -draw 'polygon 1200,830 1460,640 1460,710 1200,900'"
for i in 1 2 3 4 5; do x=$((140 + i * 212)); x2=$((400 + i * 212)); cmd="$cmd -stroke '#9c9486' -draw 'line $x,830 $x2,640'"; done
cmd="$cmd -stroke '#9c9486' -draw 'line 270,735 1330,735'"
# board: white, studded
cmd="$cmd -stroke '#9aa4ae' -strokewidth 2 -fill '#f4f7fa' -draw 'polygon 180,800 1160,800 1400,625 420,625'"
cmd="$cmd -fill '#dfe5eb' -draw 'polygon 180,800 1160,800 1160,818 180,818' -draw 'polygon 1160,800 1400,625 1400,643 1160,818'"
y=645
while [ $y -le 790 ]; do
  t=$(( (y - 625) * 100 / 175 ))
  xl=$(( 420 - 240 * t / 100 + 30 )); xr=$(( 1400 - 240 * t / 100 - 30 ))
  x=$xl
  while [ $x -le $xr ]; do cmd="$cmd -stroke '#b7c0c9' -strokewidth 1 -fill '#ffffff' -draw 'ellipse $x,$y 9,5 0,360'"; x=$((x + 40)); done
  y=$((y + 24))
done
# the pipe between the studs: straight runs joined by turns at alternate ends
runs=""; turns=""
for k in 0 1 2 3 4 5; do
  y1=$((650 + k * 24)); y2=$((y1 + 24))
  t1=$(( (y1 - 625) * 100 / 175 )); t2=$(( (y2 - 625) * 100 / 175 ))
  xl1=$(( 420 - 240 * t1 / 100 + 70 )); xr1=$(( 1400 - 240 * t1 / 100 - 70 ))
  xl2=$(( 420 - 240 * t2 / 100 + 70 )); xr2=$(( 1400 - 240 * t2 / 100 - 70 ))
  runs="$runs -draw 'line $xl1,$y1 $xr1,$y1'"
  if [ $k -lt 5 ]; then
    if [ $((k % 2)) -eq 0 ]; then turns="$turns -draw \"path 'M $xl1,$y1 C $((xl1 - 30)),$y1 $((xl2 - 30)),$y2 $xl2,$y2'\""
    else turns="$turns -draw \"path 'M $xr1,$y1 C $((xr1 + 30)),$y1 $((xr2 + 30)),$y2 $xr2,$y2'\""; fi
  fi
done
cmd="$cmd -fill none -stroke '#8e2a17' -strokewidth 11 $runs $turns -stroke '#e0572b' -strokewidth 7 $runs $turns"
# thin screed, cut back to show the board
cmd="$cmd -stroke '#8f969c' -strokewidth 2 -fill '#d9d6cf' -draw 'polygon 300,640 1000,640 1180,510 480,510'"
cmd="$cmd -fill '#c8c4bb' -draw 'polygon 300,640 1000,640 1000,668 300,668' -fill '#b6b1a7' -draw 'polygon 1000,640 1180,510 1180,538 1000,668'"
# wooden finish on top
cmd="$cmd -stroke '#6f4d2e' -strokewidth 2 -fill '#c99a6a' -draw 'polygon 420,560 880,560 1010,465 550,465'"
for i in 1 2 3 4 5 6; do yl=$((560 - i * 14)); xo=$((420 + i * 130 / 7)); cmd="$cmd -stroke '#a87b50' -strokewidth 1 -draw 'line $xo,$yl $((xo + 460)),$yl'"; done
cmd="$cmd -stroke '#6f4d2e' -fill '#a4774a' -draw 'polygon 420,560 880,560 880,578 420,578' -fill '#8c6440' -draw 'polygon 880,560 1010,465 1010,483 880,578'"
# heat
for x in 560 680 800 920; do cmd="$cmd -fill none -stroke '#e88a66' -strokewidth 5 -draw \"path 'M $x,440 C $((x - 25)),410 $((x + 25)),390 $x,360 C $((x - 25)),330 $((x + 25)),310 $x,285'\""; done
# thickness mark
cmd="$cmd -stroke '#1f3b57' -strokewidth 3 -draw 'line 1230,640 1230,800' -draw 'line 1212,640 1248,640' -draw 'line 1212,800 1248,800'"
cmd="$cmd -stroke none -fill '#1f3b57' -font $FB -pointsize 46 -annotate +1265+740 '17 mm'"
# bottom band
cmd="$cmd -fill '#8b1a1a' -draw 'rectangle 0,1130 1600,1236' -fill white -font $FB -pointsize 50 -annotate +48+1202 'Velquora Duzaziz'"
cmd="$cmd portada_vq.jpg"
eval "$cmd"

# Pipe: a coil of the thin pipe and its cut end with the layers.
cmd="convert -size 648x400 'gradient:#ffffff-#e9eef4'"
cmd="$cmd -fill '#cfd6de' -draw 'ellipse 280,338 210,26 0,360' -fill none"
for dy in 170 184 198 212 226 240; do
  cmd="$cmd -stroke '#7b2a1a' -strokewidth 11 -draw 'ellipse 280,$dy 200,96 0,360' -stroke '#e0572b' -strokewidth 7 -draw 'ellipse 280,$dy 200,96 0,360'"
done
cmd="$cmd -stroke '#7b2a1a' -strokewidth 11 -draw 'bezier 470,250 540,270 560,210 600,200' -stroke '#e0572b' -strokewidth 7 -draw 'bezier 470,250 540,270 560,210 600,200'"
cmd="$cmd -stroke '#5c1d12' -strokewidth 2 -fill '#e0572b' -draw 'circle 560,96 560,40' -fill '#f2c6b4' -draw 'circle 560,96 560,52' -fill '#c0392b' -draw 'circle 560,96 560,58' -fill '#ffffff' -draw 'circle 560,96 560,70'"
cmd="$cmd -stroke none -fill '#1f3b57' -font $FB -pointsize 30 -annotate +24+50 '11 x 1,3 mm'"
cmd="$cmd -fill '#555555' -font $F -pointsize 20 -annotate +24+80 'PE-RT · EVOH'"
cmd="$cmd tubo_vq.jpg"
eval "$cmd"

# Board: a clear studded panel in perspective with the pipe running between the studs.
cmd="convert -size 760x400 'gradient:#ffffff-#e8edf3'"
cmd="$cmd -fill '#d0d7df' -draw 'ellipse 380,352 330,28 0,360'"
cmd="$cmd -stroke '#8fa0b0' -strokewidth 2 -fill '#eef4f9' -draw 'polygon 60,320 600,320 720,90 180,90'"
cmd="$cmd -fill '#d7e1ea' -draw 'polygon 60,320 600,320 600,338 60,338' -draw 'polygon 600,320 720,90 720,108 600,338'"
y=110
while [ $y -le 305 ]; do
  t=$(( (y - 90) * 100 / 230 ))
  xl=$(( 180 - 120 * t / 100 + 24 )); xr=$(( 720 - 120 * t / 100 - 24 ))
  x=$xl
  while [ $x -le $xr ]; do cmd="$cmd -stroke '#a9b7c4' -strokewidth 1 -fill '#fbfdff' -draw 'ellipse $x,$y 10,6 0,360'"; x=$((x + 34)); done
  y=$((y + 28))
done
runs=""; turns=""
for k in 0 1 2 3 4 5; do
  y1=$((124 + k * 28)); y2=$((y1 + 28))
  t1=$(( (y1 - 90) * 100 / 230 )); t2=$(( (y2 - 90) * 100 / 230 ))
  xl1=$(( 180 - 120 * t1 / 100 + 60 )); xr1=$(( 720 - 120 * t1 / 100 - 60 ))
  xl2=$(( 180 - 120 * t2 / 100 + 60 )); xr2=$(( 720 - 120 * t2 / 100 - 60 ))
  runs="$runs -draw 'line $xl1,$y1 $xr1,$y1'"
  if [ $k -lt 5 ]; then
    if [ $((k % 2)) -eq 0 ]; then turns="$turns -draw \"path 'M $xl1,$y1 C $((xl1 - 26)),$y1 $((xl2 - 26)),$y2 $xl2,$y2'\""
    else turns="$turns -draw \"path 'M $xr1,$y1 C $((xr1 + 26)),$y1 $((xr2 + 26)),$y2 $xr2,$y2'\""; fi
  fi
done
cmd="$cmd -fill none -stroke '#8e2a17' -strokewidth 10 $runs $turns -stroke '#e0572b' -strokewidth 6 $runs $turns"
cmd="$cmd placa_vq.jpg"
eval "$cmd"
