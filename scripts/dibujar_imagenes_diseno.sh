#!/bin/sh
# Draws the pictures of the circuit design screen into resources/imagenes (ImageMagick):
# the pipe and board pictures, cut from our own larger ones without their caption (the
# screen writes the name beside them), and the illustration of the top band.
set -e
cd "$(dirname "$0")/../resources/imagenes"
fondo='#eef1f6'

recorte() {  # source, target: the drawing without its caption, 232 x 116 px
    convert "$1" -crop 289x110+0+0 +repage -resize 232x116 -background "$fondo" \
        -gravity center -extent 232x116 -quality 90 "$2"
}
recorte hvn_25.jpg hvn_25_imp.jpg
recorte hvn_26.jpg hvn_26_imp.jpg
recorte hvn_30.jpg hvn_30_imp.jpg
recorte hvn_30_rollo.jpg hvn_30_rollo_imp.jpg
recorte hvn_44.jpg hvn_44_imp.jpg
recorte pnopasDunvel.jpg pnopasDunvel_imp.jpg
recorte treska.jpg treska_imp.jpg
convert rollotubo.jpg -resize 232x116 -background "$fondo" -gravity center -extent 232x116 \
    -quality 90 pexc_impulsion.jpg
convert rollotubokdura.jpg -resize 232x116 -background "$fondo" -gravity center \
    -extent 232x116 -quality 90 kdura_impulsion.jpg

# Top band: a cut through a heated floor, warmth rising from the pipes in the screed.
convert -size 204x172 gradient:'#f7f9fc'-'#dfe5ee' \
    -fill '#c9b28f' -draw 'rectangle 10,92 194,102' \
    -fill '#b9bcc2' -draw 'rectangle 10,102 194,132' \
    -fill '#f4f4f0' -draw 'rectangle 10,132 194,150' \
    -stroke '#c8c8c0' -draw 'line 10,141 194,141' -stroke none \
    -fill '#8a8f98' -draw 'rectangle 10,150 194,158' \
    -fill '#d9442e' -draw 'circle 30,118 30,112' -draw 'circle 78,118 78,112' \
    -draw 'circle 126,118 126,112' -draw 'circle 174,118 174,112' \
    -fill '#2e6fd9' -draw 'circle 54,118 54,112' -draw 'circle 102,118 102,112' \
    -draw 'circle 150,118 150,112' \
    -fill none -stroke '#e0703a' -strokewidth 3 \
    -draw 'path "M 40,82 C 34,70 46,62 40,50 C 34,38 46,30 40,18"' \
    -draw 'path "M 102,82 C 96,70 108,62 102,50 C 96,38 108,30 102,18"' \
    -draw 'path "M 164,82 C 158,70 170,62 164,50 C 158,38 170,30 164,18"' \
    -quality 90 diseno_circuitos.jpg
