/*
 * Asks for the language of the valuation and has the open budget window print in it. The three
 * buttons share one handler, elegir, and differ only in the language they pass on. The window is
 * not modal and returns no answer: the choice goes straight to the budget window.
 */
#include "budget/frm_idioma_presup.h"

#include <QLabel>
#include <QMdiArea>
#include <QToolButton>

#include "budget/frm_presupuestar.h"
#include "plataforma/controles.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

// The window closes first, then the budget window prints in that language.
void elegir(frm_idioma_presup* w, IdiomaCatalogo idioma) {
    // With delete on close, Qt leaves the deletion for the event loop, so the click handler that
    // is still running can finish. The window is not used after this line.
    w->close();
    // If the budget window is no longer open, the choice has no effect.
    if (frm_presupuestar* p = frm_presupuestar_abierta()) p->imprimir(idioma);
}

}  // namespace

frm_idioma_presup::frm_idioma_presup(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_idioma_presup"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A language button is the only way out: no window menu, no close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Seleccionar idioma para Valoración"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    setFixedSize(twips(ancho_twips), twips(alto_twips));

    Label1 = etiqueta(this, QStringLiteral("Label1"),
                      QStringLiteral("¿En qué idioma desea generar la valoración del proyecto?"),
                      120, 240, 5175, 255);
    Label1->setAlignment(Qt::AlignCenter);
    // The three buttons are 1335 twips wide and start 1800 apart, at 120, 1920 and 3720.
    cmd_esp = boton_con_imagen(this, QStringLiteral("cmd_esp"), QStringLiteral("&Español"),
                               QStringLiteral("esp.jpg"), 120, 720, 1335, 855);
    cmd_portu = boton_con_imagen(this, QStringLiteral("cmd_portu"), QStringLiteral("&Portugués"),
                                 QStringLiteral("portu.jpg"), 1920, 720, 1335, 855);
    cmd_fr = boton_con_imagen(this, QStringLiteral("cmd_fr"), QStringLiteral("&Francés"),
                              QStringLiteral("fr.jpg"), 3720, 720, 1335, 855);
    connect(cmd_esp, &QToolButton::clicked, this,
            [this] { elegir(this, IdiomaCatalogo::espanol); });
    connect(cmd_portu, &QToolButton::clicked, this,
            [this] { elegir(this, IdiomaCatalogo::portugues); });
    connect(cmd_fr, &QToolButton::clicked, this, [this] { elegir(this, IdiomaCatalogo::frances); });
}

// Builds a new window at each call and keeps no record of it; closing it is what frees it.
frm_idioma_presup* abrir_frm_idioma_presup() {
    auto* w = new frm_idioma_presup;
    if (QMdiArea* area = area_mdi()) {
        // The window is top level, so move() expects screen coordinates: the corner of the client
        // area is converted first and the centring offset added to it. Without an MDI area the
        // position is left to the system.
        const QPoint origen = area->viewport()->mapToGlobal(QPoint(0, 0));
        w->move(origen + posicion_centrada(area->viewport()->size(), w->size()));
    }
    w->show();
    ventana_propia(w);
    return w;
}

}  // namespace calvidro
