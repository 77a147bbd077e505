#!/bin/sh
# Draws the pictures of the extended heat-load window (our own artwork) with ImageMagick:
# the space below the floor (s0 ground, s1 unheated room), the space above the ceiling
# (t0 outside, t1 unheated room) and the skylight.
set -e
cd "$(dirname "$0")/../resources/imagenes"
F=DejaVu-Sans

# The heated room: a box with a warm floor, in the middle of every picture.
local_calefactado="-fill '#fff4dc' -stroke '#5a4a3a' -strokewidth 3 -draw 'rectangle 70,70 250,150' -stroke '#d8462b' -strokewidth 3 -draw 'line 82,140 238,140'"

# s0: the room on the ground.
eval "convert -size 320x220 'gradient:#cfe8ff-#ffffff' $local_calefactado \
  -stroke none -fill '#8a6a44' -draw 'rectangle 0,152 320,220' \
  -fill '#6f5235' -draw 'circle 40,180 44,184' -draw 'circle 150,196 154,199' -draw 'circle 270,176 273,180' \
  -fill white -font $F -pointsize 15 -annotate +14+212 'Terreno' s0.jpg"

# s1: an unheated room under it.
eval "convert -size 320x220 'gradient:#cfe8ff-#ffffff' $local_calefactado \
  -fill '#dfe3e8' -stroke '#5a4a3a' -strokewidth 3 -draw 'rectangle 70,152 250,215' \
  -stroke none -fill '#44505c' -font $F -pointsize 14 -annotate +88+190 'No calefactado' s1.jpg"

# t0: the outside above, with the sun.
eval "convert -size 320x220 'gradient:#9fd0ff-#ffffff' \
  -fill '#ffd23c' -stroke '#e2a400' -strokewidth 2 -draw 'circle 270,36 270,58' \
  -fill '#b5533c' -stroke '#5a4a3a' -strokewidth 3 -draw 'polygon 60,70 160,20 260,70' \
  $local_calefactado -stroke none -fill '#44505c' -font $F -pointsize 15 -annotate +14+204 'Exterior' t0.jpg"

# t1: an unheated room above it.
eval "convert -size 320x220 'gradient:#cfe8ff-#ffffff' \
  -fill '#dfe3e8' -stroke '#5a4a3a' -strokewidth 3 -draw 'rectangle 70,8 250,68' \
  -stroke none -fill '#44505c' -font $F -pointsize 14 -annotate +88+44 'No calefactado' \
  $local_calefactado t1.jpg"

# The skylight: a glazed opening in a sloping roof, light falling into the room.
convert -size 320x220 'gradient:#9fd0ff-#ffffff' \
  -fill '#b5533c' -stroke '#5a4a3a' -strokewidth 3 -draw 'polygon 20,120 160,30 300,120' \
  -fill '#bfe6ff' -stroke '#33475b' -strokewidth 4 -draw 'polygon 120,72 170,42 200,62 150,92' \
  -stroke '#33475b' -strokewidth 2 -draw 'line 145,57 175,77' \
  -stroke none -fill '#fff4dc' -draw 'rectangle 40,122 280,210' \
  -fill '#fff3b0' -draw 'polygon 150,122 200,122 230,210 110,210' \
  -fill none -stroke '#5a4a3a' -strokewidth 3 -draw 'rectangle 40,122 280,210' claraboya.jpg
