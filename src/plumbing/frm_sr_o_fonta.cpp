#include "plumbing/frm_sr_o_fonta.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/estado.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"
#include "plumbing/entrada_fontaneria.h"
#include "plumbing/locales_fonta.h"
#include "plumbing/ventana_eleccion.h"
#include "recorrido/pasos.h"

namespace calvidro {

namespace {

const QString tipo_sr = QStringLiteral("PSR");
const QString tipo_fonta = QStringLiteral("PFONTA");

QPointer<frm_sr_o_fonta>& instancia() {
    static QPointer<frm_sr_o_fonta> w;
    return w;
}

}  // namespace

frm_sr_o_fonta::frm_sr_o_fonta(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_sr_o_fonta"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Seleccionar cálculo"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    const ControlesEleccion c = construir_eleccion(
        this, QStringLiteral("¿Qué tipo de instalación quiere calcular?"),
        {"cmd_sr", QStringLiteral("sr.jpg"), QStringLiteral("Suelo Radiante")},
        {"cmd_fonta", QStringLiteral("fonta.jpg"), QStringLiteral("Fontanería")});
    Label1 = c.pregunta;
    cmd_sr = c.izquierdo;
    lbl_cmd_sr = c.rotulo_izquierdo;
    cmd_fonta = c.derecho;
    lbl_cmd_fonta = c.rotulo_derecho;
    connect(cmd_sr, &QPushButton::clicked, this, [this] { elegir(tipo_sr); });
    connect(cmd_fonta, &QPushButton::clicked, this, [this] { elegir(tipo_fonta); });
}

void frm_sr_o_fonta::elegir(const QString& tipo) {
    const EstadoAplicacion& e = estado();
    try {
        guardar_tipo_proyecto(e.cadena_conexion_datos, e.num_proyecto_actual, tipo);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(err);
        return;
    }
    cerrar_ventana(this);
    if (tipo == tipo_fonta)
        abrir_frm_definir_ch();
    else
        abrir(Paso::locales);
}

frm_sr_o_fonta* frm_sr_o_fonta_abierta() {
    return instancia().data();
}

void abrir_frm_sr_o_fonta() {
    frm_sr_o_fonta* w = instancia().data();
    if (!w) instancia() = w = new frm_sr_o_fonta;
    mostrar_eleccion(w);
    w->cmd_sr->setFocus(Qt::OtherFocusReason);
}

}  // namespace calvidro
