#include "plataforma/frm_ayuda_presupuesto.h"

#include <QLabel>
#include <QMdiArea>

#include "plataforma/controles.h"
#include "plataforma/imagenes.h"

namespace calvidro {

frm_ayuda_presupuesto::frm_ayuda_presupuesto(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_ayuda_presupuesto"));
    setWindowTitle(QStringLiteral("Ayuda"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(twips(ancho_twips), twips(alto_twips));
    img_ayuda = control<QLabel>(this, "img_ayuda", 0, 0, 12285, 8400);
    // At its own size: a larger picture is cut at the edges, a smaller one leaves room.
    img_ayuda->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    img_ayuda->setScaledContents(false);
}

void frm_ayuda_presupuesto::cargar(const QString& imagen) {
    img_ayuda->setPixmap(cargar_imagen(imagen));
}

void mostrar_ayuda_presupuesto(const QString& imagen) {
    frm_ayuda_presupuesto w;
    w.cargar(imagen);
    // Centred on the main window's client area, in screen coordinates.
    if (QMdiArea* area = area_mdi()) {
        const QPoint origen = area->viewport()->mapToGlobal(QPoint(0, 0));
        w.move(origen + posicion_centrada(area->viewport()->size(), w.size()));
    }
    foco_visible(&w);
    w.exec();
}

}  // namespace calvidro
