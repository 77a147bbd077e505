#!/bin/sh
# Draws the pictures of the supply-temperature step's four buttons into resources/imagenes
# (ImageMagick, our own artwork): a thermometer, full and rising for the highest
# temperature, low and falling for the lowest, "45" for the nearest to 45 ºC, and "±" for
# the manual choice. Drawn at 128 px and brought down to the 32 px of the other buttons.
set -e
cd "$(dirname "$0")/../resources/imagenes"
FB=DejaVu-Sans-Bold
rojo='#d9442e'
azul='#2e6fd9'
verde='#1f7a4d'

# A thermometer at the left, its column filled up to the given height: colour, top y.
termometro() {
  echo "-fill white -stroke '#5a6470' -strokewidth 5" \
       "-draw 'roundrectangle 22,10 50,92 14,14' -draw 'circle 36,100 36,80'" \
       "-stroke none -fill '$1' -draw 'rectangle 30,$2 42,96' -draw 'circle 36,100 36,86'" \
       "-stroke '#5a6470' -strokewidth 3 -draw 'line 50,30 58,30' -draw 'line 50,50 58,50'" \
       "-draw 'line 50,70 58,70'"
}

icono() {  # target, drawing options
  eval convert -size 128x128 xc:white $2 -resize 32x32 -quality 92 "$1"
}

icono alta.jpg "$(termometro $rojo 20) -stroke none -fill '$rojo' \
  -draw 'polygon 94,12 122,50 104,50 104,96 84,96 84,50 66,50'"
icono baja.jpg "$(termometro $azul 72) -stroke none -fill '$azul' \
  -draw 'polygon 94,116 122,78 104,78 104,32 84,32 84,78 66,78'"
icono 45.jpg "$(termometro $verde 46) -stroke none -fill '$verde' -font $FB -pointsize 40 \
  -annotate +63+80 '45'"
icono no.jpg "$(termometro '#e0703a' 46) -stroke none -fill '#5a6470' \
  -draw 'rectangle 84,20 96,60' -draw 'rectangle 70,34 110,46' -draw 'rectangle 70,84 110,96'"
