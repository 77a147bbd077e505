#!/bin/sh
# Draws the pictures of the two choices before a take-off (our own artwork) with
# ImageMagick: the steel and the plastic collector, the four ways of controlling room
# temperature and the four optional accessories.
set -e
cd "$(dirname "$0")/../resources/imagenes"
F=DejaVu-Sans
FB=DejaVu-Sans-Bold
FONDO="gradient:#ffffff-#e4ecf5"

# A collector: supply bar above, return bar below, one pair of outlets per circuit.
colector() { # file, bar colour, outlet colour, label
  cmd="convert -size 300x300 '$FONDO' -stroke '#4a5560' -strokewidth 2"
  cmd="$cmd -fill '$2' -draw 'roundrectangle 30,70 270,100 8,8' -draw 'roundrectangle 30,170 270,200 8,8'"
  for x in 60 110 160 210; do
    cmd="$cmd -fill '$3' -draw 'rectangle $((x-8)),100 $((x+8)),140' -draw 'rectangle $((x-8)),200 $((x+8)),240'"
    cmd="$cmd -fill '#c0392b' -draw 'circle $x,52 $x,40' -fill '#1f6fc5' -draw 'circle $x,152 $x,142'"
  done
  cmd="$cmd -stroke none -fill '#1f3b57' -font $FB -pointsize 20 -gravity south -annotate +0+18 '$4' $1"
  eval "$cmd"
}
colector aceroinox.jpg '#c8ced4' '#9aa3ac' 'ACERO INOX'
colector plastico.jpg '#3d6fa8' '#2c3e50' 'PLÁSTICO'

# A room thermostat: a white box with a display; extras drawn over it.
termostato() { # file, display text, extra draw arguments, label
  cmd="convert -size 300x210 '$FONDO' -stroke '#4a5560' -strokewidth 2 -fill white"
  cmd="$cmd -draw 'roundrectangle 40,30 160,170 14,14' -fill '#1f3b57' -draw 'rectangle 58,50 142,92'"
  cmd="$cmd -stroke none -fill '#9fe6ff' -font $FB -pointsize 24 -annotate +64+82 '$2'"
  cmd="$cmd -fill '#8d99a6' -draw 'circle 100,130 100,116' $3"
  cmd="$cmd -stroke none -fill '#1f3b57' -font $FB -pointsize 15 -gravity south -annotate +0+8 '$4' $1"
  eval "$cmd"
}
termostato reg_termostato.jpg '21°' "-stroke '#4a5560' -strokewidth 4 -draw 'line 160,100 270,100'" 'Con cable'
termostato reg_cronotermostato.jpg '7:30' "-stroke '#4a5560' -strokewidth 3 -fill '#f4f8fc' -draw 'rectangle 200,60 260,140' -draw 'line 160,100 200,100' -fill '#c0392b' -draw 'rectangle 218,30 242,60'" 'Cronotermostato'
termostato reg_inalambrico.jpg '21°' "-stroke '#1f6fc5' -strokewidth 5 -fill none -draw 'arc 175,70 215,130 -60,60' -draw 'arc 170,50 230,150 -60,60' -stroke '#4a5560' -strokewidth 3 -fill '#2c3e50' -draw 'roundrectangle 235,60 280,140 6,6'" 'Sin cables y App'
termostato reg_sin_termostatos.jpg '--' "-stroke '#c0392b' -strokewidth 10 -draw 'line 30,20 170,180' -draw 'line 170,20 30,180'" 'Sin termostatos'

# A circulating pump: motor, volute and the two connections.
bomba() { # file, label, extra draw arguments
  cmd="convert -size 300x210 '$FONDO' -stroke '#4a5560' -strokewidth 2"
  cmd="$cmd -fill '#8d99a6' -draw 'rectangle 20,110 280,130'"
  cmd="$cmd -fill '#c0392b' -draw 'circle 150,120 150,80' -fill '#2c3e50' -draw 'roundrectangle 120,20 180,85 6,6' $3"
  cmd="$cmd -stroke none -fill '#1f3b57' -font $FB -pointsize 18 -gravity south -annotate +0+10 '$2' $1"
  eval "$cmd"
}
bomba acc_bomba_25_80.jpg 'Bomba 25-80' ''
bomba acc_bomba_25_100.jpg 'Bomba 25-100' "-fill '#f4d03f' -draw 'rectangle 130,40 170,50'"
bomba acc_grupo_frio_calor.jpg 'Grupo frío/calor' "-fill '#1f6fc5' -draw 'rectangle 40,60 80,160' -fill '#f4f8fc' -draw 'polygon 220,100 260,120 220,140' -draw 'polygon 260,100 220,120 260,140' -fill '#2c3e50' -draw 'rectangle 228,60 252,100'"

# A hydraulic separator: an upright vessel with two connections on each side.
convert -size 300x210 "$FONDO" -stroke '#4a5560' -strokewidth 2 \
  -fill '#c8ced4' -draw 'roundrectangle 125,15 175,175 20,20' \
  -fill '#c0392b' -draw 'rectangle 40,50 125,65' -draw 'rectangle 175,50 260,65' \
  -fill '#1f6fc5' -draw 'rectangle 40,125 125,140' -draw 'rectangle 175,125 260,140' \
  -stroke none -fill '#1f3b57' -font $FB -pointsize 18 -gravity south -annotate +0+8 'Separador' \
  acc_separador.jpg
