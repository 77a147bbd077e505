#!/bin/sh
# Draws the budget's help picture of resources/imagenes (our own artwork) with
# ImageMagick: the recessed collector box by the collector's number of outlets, as the
# take-off chooses it, with the sample catalogue's references.
set -e
cd "$(dirname "$0")/../resources/imagenes"
F=DejaVu-Sans
FB=DejaVu-Sans-Bold

# Columns start at x = 30, 200, 400, 570; rows 56 px high from y = 130.
fila() { # y, background, outlets, box, reference, larger box
  echo "-fill '$2' -stroke '#9aa7b4' -strokewidth 1 -draw 'rectangle 30,$1 790,$(($1 + 56))'" \
       "-stroke none -fill '#1f3b57' -font $FB -pointsize 20 -annotate +50+$(($1 + 36)) '$3'" \
       "-font $FB -pointsize 18 -annotate +215+$(($1 + 25)) '$4'" \
       "-font $F -pointsize 13 -fill '#555555' -annotate +215+$(($1 + 46)) 'caja empotrable'" \
       "-font $F -pointsize 16 -fill '#1f3b57' -annotate +400+$(($1 + 35)) '$5'" \
       "-font $F -pointsize 16 -annotate +570+$(($1 + 35)) '$6'"
}

eval convert -size 819x560 xc:white \
  -fill "'#1f3b57'" -font $FB -pointsize 22 -annotate +30+40 "'Elección de la caja empotrable del colector'" \
  -fill "'#555555'" -font $F -pointsize 14 \
  -annotate +30+64 "'La caja se elige por el número de salidas (circuitos) de cada colector. La medida es el ancho'" \
  -annotate +30+82 "'interior de la caja, que recoge el colector con sus llaves y el termómetro.'" \
  -fill "'#808080'" -draw "'rectangle 30,98 790,130'" \
  -fill white -font $FB -pointsize 14 \
  -annotate +40+119 "'Salidas del colector'" -annotate +215+119 "'Caja'" \
  -annotate +400+119 "'Referencia'" -annotate +570+119 "'Con grupo de impulsión'" \
  $(fila 130 '#ffffff' '1 a 5' '550 mm' '581729002605' '750 mm · 581729002606') \
  $(fila 186 '#eef3f8' '6 a 9' '750 mm' '581729002606' '950 mm · 581729002607') \
  $(fila 242 '#ffffff' '10 a 14' '950 mm' '581729002607' '1150 mm · 581729002608') \
  -fill "'#1f3b57'" -font $FB -pointsize 15 -annotate +30+324 "'Colector de 1 salida: caja de 550 mm'" \
  -fill "'#555555'" -font $F -pointsize 14 \
  -annotate +30+344 "'En acero se presupuesta el colector de 2 salidas con una salida cerrada; en plástico,'" \
  -annotate +30+362 "'el cuerpo con un módulo de salida.'" \
  -fill "'#1f3b57'" -font $FB -pointsize 15 -annotate +30+392 "'Colectores de 15 salidas o más'" \
  -fill "'#555555'" -font $F -pointsize 14 \
  -annotate +30+412 "'No se presupuesta colector ni caja: divida los circuitos en dos colectores o consulte al'" \
  -annotate +30+430 "'departamento técnico.'" \
  -fill "'#1f3b57'" -font $FB -pointsize 15 -annotate +30+460 "'Sin tipo de colector elegido'" \
  -fill "'#555555'" -font $F -pointsize 14 \
  -annotate +30+480 "'1 a 5 salidas: 550 mm · 6 a 9: 750 mm · 10 a 12: 950 mm · 13 y 14: 1150 mm (581729002608)'" \
  -annotate +30+498 "'con su marco 581729003117.'" \
  -fill none -stroke "'#1f3b57'" -strokewidth 3 \
  -draw "'rectangle 600,506 780,552'" -draw "'line 612,516 768,516'" \
  -stroke "'#c0392b'" -strokewidth 5 -draw "'line 622,516 622,544'" -draw "'line 652,516 652,544'" \
  -draw "'line 682,516 682,544'" -draw "'line 712,516 712,544'" -draw "'line 742,516 742,544'" \
  -stroke none -fill "'#555555'" -font $F -pointsize 13 \
  -annotate +30+528 "'Ancho de caja: 550 mm hasta 5 salidas; cada tamaño siguiente añade 200 mm.'" \
  -annotate +30+546 "'Colector de 5 salidas en su caja (esquema).'" \
  -quality 92 ayudacajas.jpg
