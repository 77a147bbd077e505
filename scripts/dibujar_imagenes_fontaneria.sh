#!/bin/sh
# Draws the plumbing pictures of resources/imagenes (our own artwork) with ImageMagick:
# the four pipe types, the help scheme of riser and branches, the cover of the plumbing
# technical report and the three tools of the budget notice.
set -e
cd "$(dirname "$0")/../resources/imagenes"
F=DejaVu-Sans
FB=DejaVu-Sans-Bold

# A pipe roll: coils seen from the side, the pipe's colour, a label with its kind.
rollo() { # file, pipe colour, stripe colour, label
  cmd="convert -size 440x220 'gradient:#ffffff-#e4ecf5'"
  cmd="$cmd -fill '#c9d3de' -draw 'ellipse 220,182 172,20 0,360' -fill none"
  for dy in 96 106 116 126 136; do
    cmd="$cmd -stroke '#7d8a97' -strokewidth 13 -draw 'ellipse 220,$dy 160,58 0,360'"
    cmd="$cmd -stroke '$2' -strokewidth 9 -draw 'ellipse 220,$dy 160,58 0,360'"
    cmd="$cmd -stroke '$3' -strokewidth 2 -draw 'ellipse 220,$((dy - 2)) 160,58 0,360'"
  done
  cmd="$cmd -stroke '#7d8a97' -strokewidth 13 -draw 'bezier 378,136 420,146 420,190 400,205'"
  cmd="$cmd -stroke '$2' -strokewidth 9 -draw 'bezier 378,136 420,146 420,190 400,205'"
  cmd="$cmd -stroke '#33475b' -strokewidth 2 -fill white -draw 'roundrectangle 140,98 300,134 6,6'"
  cmd="$cmd -stroke none -fill '#1f3b57' -font $FB -pointsize 17 -gravity center -annotate +0+6 '$4' $1"
  eval "$cmd"
}

# Straight bars in a bundle, their open ends showing the wall.
barras() { # file, pipe colour, wall colour, label
  cmd="convert -size 440x220 'gradient:#ffffff-#e4ecf5'"
  for i in 0 1 2 3 4; do
    y=$((60 + i * 22)); x=$((40 + (i % 2) * 14))
    cmd="$cmd -stroke '#8d99a6' -strokewidth 1 -fill '$2' -draw \"roundrectangle $x,$((y-9)) 410,$((y+9)) 9,9\""
    cmd="$cmd -fill '$3' -draw \"ellipse $x,$y 6,9 0,360\" -fill '#ffffff' -draw \"ellipse $x,$y 3,5 0,360\""
  done
  cmd="$cmd -stroke '#33475b' -strokewidth 2 -fill white -draw \"roundrectangle 140,172 300,206 6,6\""
  cmd="$cmd -stroke none -fill '#1f3b57' -font $FB -pointsize 17 -gravity north -annotate +0+178 \"$4\" $1"
  eval "$cmd"
}

rollo pexa.jpg '#f4f4f4' '#c0392b' 'PE-Xa EVOH'
barras pexabarra.jpg '#f7f7f7' '#c0392b' 'PE-Xa EVOH'
rollo pertrollo.jpg '#fbfbfb' '#8e9aa6' 'PERT/AL/PERT'
barras pertbarra.jpg '#fbfbfb' '#8e9aa6' 'PERT/AL/PERT'

# Help scheme: a riser with cold and hot water, a branch to each wet room, the length
# that the branch-lengths step asks for.
convert -size 819x560 xc:white \
  -fill '#1f3b57' -font $FB -pointsize 22 -annotate +20+36 'Montante y derivaciones a cuartos húmedos' \
  -fill '#555555' -font $F -pointsize 13 \
  -annotate +20+58 'La longitud de cada derivación se mide desde la montante hasta la entrada del cuarto húmedo.' \
  -stroke '#1f6fc5' -strokewidth 8 -draw 'line 120,90 120,530' \
  -stroke '#c0392b' -strokewidth 8 -draw 'line 150,90 150,530' \
  -stroke none -fill '#1f3b57' -font $FB -pointsize 15 -annotate +70+552 'MONTANTE' \
  -stroke '#1f6fc5' -strokewidth 5 -draw 'line 120,150 520,150' -draw 'line 120,290 520,290' -draw 'line 120,430 520,430' \
  -stroke '#c0392b' -strokewidth 5 -draw 'line 150,170 520,170' -draw 'line 150,310 520,310' -draw 'line 150,450 520,450' \
  -stroke '#333333' -strokewidth 2 -fill '#333333' \
  -draw 'line 152,212 518,212' -draw 'polygon 152,212 166,206 166,218' -draw 'polygon 518,212 504,206 504,218' \
  -stroke none -fill '#333333' -font $FB -pointsize 15 -annotate +280+236 'm. Derivación' \
  -fill '#1f3b57' -font $FB -pointsize 14 -annotate +250+140 'Derivación' \
  -stroke '#2b4c6f' -strokewidth 2 -fill '#f4f8fc' \
  -draw 'roundrectangle 520,105 720,215 8,8' -draw 'roundrectangle 520,245 720,355 8,8' -draw 'roundrectangle 520,385 720,495 8,8' \
  -stroke none -fill '#2b4c6f' -font $FB -pointsize 16 -annotate +534+133 'Baño' -annotate +534+273 'Cocina' -annotate +534+413 'Lavadero' \
  -fill '#555555' -font $F -pointsize 13 -annotate +534+200 'Cuarto húmedo 1' -annotate +534+340 'Cuarto húmedo 2' -annotate +534+480 'Cuarto húmedo 3' \
  -stroke '#1f6fc5' -strokewidth 5 -draw 'line 560,526 600,526' -stroke '#c0392b' -draw 'line 560,548 600,548' \
  -stroke none -fill '#333333' -font $F -pointsize 14 -annotate +610+531 'Agua fría (AF)' -annotate +610+553 'Agua caliente (ACS)' \
  ayudaesqfonta.jpg

# Cover of the plumbing technical report: a house in section with its riser and the
# branches to the bathrooms and the kitchen.
convert -size 1454x1000 gradient:'#dfeaf5'-'#ffffff' \
  -fill '#ffffff' -stroke '#2b4c6f' -strokewidth 6 \
  -draw "polygon 327,380 727,120 1127,380" -draw "rectangle 367,380 1087,900" \
  -strokewidth 4 -draw "line 367,640 1087,640" \
  -fill '#f1f5f9' -draw "rectangle 407,420 687,610" -draw "rectangle 767,420 1047,610" \
  -draw "rectangle 407,680 687,870" -draw "rectangle 767,680 1047,870" \
  -stroke '#1f6fc5' -strokewidth 10 -draw "line 727,940 727,460" \
  -stroke '#c0392b' -draw "line 747,940 747,480" \
  -stroke '#1f6fc5' -strokewidth 7 -draw "line 727,560 640,560" -draw "line 727,820 640,820" -draw "line 727,540 810,540" -draw "line 727,800 810,800" \
  -stroke '#c0392b' -draw "line 747,580 640,580" -draw "line 747,840 640,840" -draw "line 747,560 810,560" -draw "line 747,820 810,820" \
  -stroke '#7d8a97' -strokewidth 3 -fill '#ffffff' \
  -draw "roundrectangle 470,520 600,590 20,20" -draw "ellipse 950,565 46,26 0,360" \
  -draw "rectangle 470,770 600,850" -draw "rectangle 860,760 1000,850" \
  -stroke none -fill '#2b4c6f' -font $FB -pointsize 26 \
  -annotate +430+458 'Baño' -annotate +790+458 'Aseo' -annotate +430+718 'Cocina' -annotate +790+718 'Lavadero' \
  -fill '#1f3b57' -font $FB -pointsize 22 -annotate +760+960 'Montante AF / ACS' \
  -stroke '#2b4c6f' -strokewidth 4 -draw "line 80,940 1374,940" \
  portada_fonta.jpg

# Tools the notice suggests: a pipe cutter, a press tool and a calibrating tool.
convert -size 336x224 gradient:'#ffffff'-'#eef2f6' \
  -fill '#c0392b' -stroke '#7a1f17' -strokewidth 2 -draw "roundrectangle 40,120 210,150 12,12" \
  -fill '#b8c2cc' -stroke '#55606b' -draw "polygon 200,100 300,70 300,110 210,150" \
  -fill '#8d99a6' -draw "ellipse 255,95 14,14 0,360" \
  -stroke none -fill '#1f3b57' -font $FB -pointsize 18 -gravity south -annotate +0+14 'Cortatubos' \
  herr_cortatubos.jpg
convert -size 336x224 gradient:'#ffffff'-'#eef2f6' \
  -fill '#2b4c6f' -stroke '#14263a' -strokewidth 2 -draw "roundrectangle 30,60 150,150 14,14" \
  -fill '#b8c2cc' -stroke '#55606b' -draw "rectangle 150,80 250,130" \
  -fill '#8d99a6' -draw "roundrectangle 240,60 310,150 10,10" \
  -fill '#f4f4f4' -draw "rectangle 262,92 330,118" \
  -stroke none -fill '#1f3b57' -font $FB -pointsize 18 -gravity south -annotate +0+14 'Prensadora' \
  herr_prensadora.jpg
convert -size 336x224 gradient:'#ffffff'-'#eef2f6' \
  -fill '#f1c40f' -stroke '#8a6d00' -strokewidth 2 -draw "ellipse 168,95 70,70 0,360" \
  -fill '#ffffff' -draw "ellipse 130,80 16,16 0,360" -draw "ellipse 190,70 20,20 0,360" -draw "ellipse 175,125 24,24 0,360" \
  -stroke none -fill '#5c4a00' -font $FB -pointsize 12 -annotate +122+84 '16' -annotate +181+74 '20' -annotate +166+129 '25' \
  -fill '#1f3b57' -font $FB -pointsize 18 -gravity south -annotate +0+14 'Calibrador' \
  herr_calibrador.jpg
