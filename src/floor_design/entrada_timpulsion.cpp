#include <QLabel>
#include <QPointer>

#include "floor_design/entrada_paso.h"
#include "floor_design/frm_timpulsion.h"
#include "floor_design/navegacion_diseno.h"
#include "plataforma/imagenes.h"

namespace calvidro {

namespace {

constexpr int ancho_ventana = 12960;  // twips
constexpr int alto_ventana = 9750;    // twips

QPointer<frm_timpulsion>& instancia() {
    static QPointer<frm_timpulsion> w;
    return w;
}

}  // namespace

frm_timpulsion* frm_timpulsion_abierta() {
    return instancia().data();
}

bool abrir_frm_timpulsion() {
    if (!abrir_paso(instancia(), ancho_ventana, alto_ventana, true)) return false;
    // Every step that shows the design screen gives it its help picture.
    instancia()->img_bombilla->setPixmap(cargar_imagen(QStringLiteral("bombilla.jpg")));
    return true;
}

}  // namespace calvidro
