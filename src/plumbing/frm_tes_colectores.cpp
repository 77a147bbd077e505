#include "plumbing/frm_tes_colectores.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"
#include "plumbing/frm_tubofonta.h"
#include "plumbing/ventana_eleccion.h"

namespace calvidro {

namespace {

QPointer<frm_tes_colectores>& instancia() {
    static QPointer<frm_tes_colectores> w;
    return w;
}

}  // namespace

frm_tes_colectores::frm_tes_colectores(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_tes_colectores"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Seleccionar distribución de fontanería"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    const ControlesEleccion c = construir_eleccion(
        this, QStringLiteral("¿Cómo desea distribuir la instalación de fontanería?"),
        {"cmd_tes", QStringLiteral("tes.jpg"),
         QStringLiteral("Instalación tradicional mediante \"Tés\"")},
        {"cmd_colectores", QStringLiteral("colectores.jpg"),
         QStringLiteral("Instalación mediante Colectores")});
    Label1 = c.pregunta;
    cmd_tes = c.izquierdo;
    lbl_cmd_tes = c.rotulo_izquierdo;
    cmd_colectores = c.derecho;
    lbl_cmd_colectores = c.rotulo_derecho;
    cmd_colectores->setEnabled(false);
    // Tees lead to the pipe type, shown as an ordinary window; nothing is stored here.
    connect(cmd_tes, &QPushButton::clicked, this, [this] {
        cerrar_ventana(this);
        abrir_frm_tubofonta();
    });
}

frm_tes_colectores* abrir_frm_tes_colectores() {
    frm_tes_colectores* w = instancia().data();
    if (!w) instancia() = w = new frm_tes_colectores;
    mostrar_eleccion(w);
    return w;
}

frm_tes_colectores* frm_tes_colectores_abierta() {
    return instancia().data();
}

}  // namespace calvidro
