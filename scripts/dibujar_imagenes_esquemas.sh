#!/bin/sh
# Draws the pictures of the hydraulic-schematic window (our own artwork) with
# ImageMagick: the six ways of controlling the flow temperature, the two wired room
# thermostats it adds to those of the regulation dialog, and the button's picture.
set -e
cd "$(dirname "$0")/../resources/imagenes"
FB=DejaVu-Sans-Bold
FONDO="gradient:#ffffff-#e4ecf5"
ROJO='#c0392b'
AZUL='#1f6fc5'
TRAZO='#4a5560'

# Supply (red) and return (blue) pipes across the picture; the device drawn over them.
impulsion() { # file, extra draw arguments, label
  cmd="convert -size 300x210 '$FONDO' -stroke '$ROJO' -strokewidth 8 -draw 'line 10,60 290,60'"
  cmd="$cmd -stroke '$AZUL' -draw 'line 10,130 290,130' -stroke '$TRAZO' -strokewidth 2 $2"
  cmd="$cmd -stroke none -fill '#1f3b57' -font $FB -pointsize 17 -gravity south -annotate +0+8 '$3' $1"
  eval "$cmd"
}
# A three-way mixing valve with its thermostatic head.
impulsion esq_w240.jpg "-fill '#c8ced4' -draw 'polygon 120,40 180,80 180,40 120,80' -draw 'rectangle 145,60 155,130' -fill '#f4f8fc' -draw 'roundrectangle 132,8 168,40 6,6' -fill '$ROJO' -draw 'rectangle 140,16 160,22'" 'Mezcladora 10-50 ºC'
# A compact group: pump and mixing valve in one casing; the larger pump for 25/7,5.
grupo() { # file, pump radius, label
  impulsion "$1" "-fill '#e8edf2' -draw 'roundrectangle 70,30 230,160 10,10' -fill '$ROJO' -draw 'circle 115,95 115,$((95-$2))' -fill '#2c3e50' -draw 'rectangle 105,$((85-$2)) 125,$((95-$2))' -fill '#c8ced4' -draw 'polygon 170,75 200,95 200,75 170,95'" "$3"
}
grupo esq_gimc.jpg 24 'Grupo compacto 15/6'
grupo esq_gipf.jpg 32 'Grupo compacto 25/7,5'
# A control unit with its outdoor and flow sensors.
impulsion esq_qrx.jpg "-fill '#2c3e50' -draw 'roundrectangle 100,20 200,110 8,8' -fill '#9fe6ff' -draw 'rectangle 115,35 185,65' -fill '#f4f8fc' -draw 'circle 250,35 250,25' -draw 'line 200,40 240,35' -draw 'circle 60,60 60,52'" 'Central con sondas'
# Heating and cooling: a sun and a snowflake over the unit.
impulsion esq_tervalia.jpg "-fill '#f4f8fc' -draw 'roundrectangle 90,25 210,115 10,10' -fill '#f4d03f' -draw 'circle 125,70 125,52' -stroke '$AZUL' -strokewidth 4 -draw 'line 175,50 175,90' -draw 'line 157,60 193,80' -draw 'line 157,80 193,60'" 'Calor y frío'
# No flow control: the pipes alone, struck through.
impulsion esq_sinimp.jpg "-stroke '$ROJO' -strokewidth 10 -draw 'line 100,20 200,170' -draw 'line 200,20 100,170'" 'Sin regulación'

# A wired room thermostat: the box, its display and the cable with its voltage.
termostato() { # file, display text, cable end, label
  cmd="convert -size 300x210 '$FONDO' -stroke '$TRAZO' -strokewidth 2 -fill white"
  cmd="$cmd -draw 'roundrectangle 40,30 160,170 14,14' -fill '#1f3b57' -draw 'rectangle 58,50 142,92'"
  cmd="$cmd -stroke none -fill '#9fe6ff' -font $FB -pointsize 22 -annotate +62+80 '$2'"
  cmd="$cmd -fill '#8d99a6' -draw 'circle 100,130 100,116' -stroke '$TRAZO' -strokewidth 4 -draw 'line 160,100 220,100' $3"
  cmd="$cmd -stroke none -fill '#1f3b57' -font $FB -pointsize 15 -gravity south -annotate +0+8 '$4' $1"
  eval "$cmd"
}
termostato esq_fdhc.jpg '24V' "-strokewidth 2 -fill '#f4d03f' -draw 'rectangle 220,80 280,120'" 'Cable 24 V por estancia'
termostato esq_fd_col.jpg '230V' "-strokewidth 2 -fill '#c8ced4' -draw 'roundrectangle 220,70 285,90 4,4' -draw 'roundrectangle 220,110 285,130 4,4'" 'Por colector'

# The button: a small schematic sheet with a red and a blue pipe.
convert -size 32x32 xc:white -stroke "$TRAZO" -strokewidth 1 -fill '#f4f8fc' \
  -draw 'rectangle 3,2 28,29' -stroke "$ROJO" -strokewidth 2 -draw 'line 7,11 24,11' \
  -stroke "$AZUL" -draw 'line 7,20 24,20' -stroke "$TRAZO" -strokewidth 1 -fill '#c8ced4' \
  -draw 'rectangle 13,8 18,23' esq.jpg
