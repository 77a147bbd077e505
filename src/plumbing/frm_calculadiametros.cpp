/*
 * Turns an installed flow into a simultaneous flow and a pipe size. The button and the Enter key
 * both lead to cmd_calcula_click, which checks the text and only then lets calcula read it and
 * fill the two result labels. The last accepted text is kept so that a refused one can be
 * replaced. The opening function reuses the window held in a guarded pointer.
 */
#include "plumbing/frm_calculadiametros.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"
#include "plumbing/caudales.h"
#include "plumbing/entrada_fontaneria.h"

namespace calvidro {

namespace {

// The window deletes itself on close, and QPointer then turns null by itself, so no destructor has
// to clear it.
QPointer<frm_calculadiametros>& instancia() {
    static QPointer<frm_calculadiametros> w;
    return w;
}

QLabel* resultado(QWidget* padre, const char* nombre, int arriba) {
    QLabel* l = etiqueta(padre, nombre, QStringLiteral("-"), 120, arriba, 4935, 375);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(QFont(QStringLiteral("Tahoma"), 14));
    return l;
}

}  // namespace

frm_calculadiametros::frm_calculadiametros(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_calculadiametros"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Calculadora de diámetros"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    Frame1 = control<QGroupBox>(this, "Frame1", 120, 0, 4935, 1005);
    Label6 = etiqueta(Frame1, "Label6",
                      QStringLiteral("Esta utilidad calcula el caudal simultáneo (coeficiente UNE "
                                     "149201 para unifamiliares) y el diámetro exterior (DW) para "
                                     "tubería plástica necesario en función de un caudal "
                                     "instalado (CTE HS4)"),
                      120, 45, 4695, 930);
    Label6->setAlignment(Qt::AlignCenter);
    Label6->setWordWrap(true);

    Label11 = etiqueta(this, "Label11", QStringLiteral("Q instalado (l/s)"), 120, 1200, 1815);
    Label11->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txt_qi = control<CajaNumero>(this, "txt_qi", 2040, 1170, 1215, 315);
    cmd_calcula = control<QPushButton>(this, "cmd_calcula", 3480, 1140, 1335, 375);
    cmd_calcula->setText(QStringLiteral("&Calcular"));
    cmd_calcula->setDefault(true);

    Line1 = control<QFrame>(this, "Line1", 120, 1650, 4935, 30);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    lbl_qs = resultado(this, "lbl_qs", 1740);
    lbl_d = resultado(this, "lbl_d", 2130);

    connect(cmd_calcula, &QPushButton::clicked, this, [this] { cmd_calcula_click(); });
    // Enter in the box presses "Calcular", as a dialog's default button would.
    connect(txt_qi, &QLineEdit::returnPressed, this, [this] { cmd_calcula->click(); });
}

void frm_calculadiametros::cmd_calcula_click() {
    const QString motivo = motivo_caudal_no_valido(txt_qi->text());
    if (motivo.isEmpty()) {
        // Kept as typed, not as a number. Until a flow has been accepted it is empty, so a first
        // refusal empties the box.
        ultimo_caudal_ = txt_qi->text();
        calcula();
        return;
    }
    avisar_rechazo(motivo);
    txt_qi->setText(ultimo_caudal_);
    txt_qi->setFocus(Qt::OtherFocusReason);
    txt_qi->selectAll();
}

void frm_calculadiametros::calcula() {
    // After the check in cmd_calcula_click the text can be read. In a direct call, a text that is
    // no number counts as 0.
    const double q = leer_numero_es(txt_qi->text()).value_or(0);
    lbl_qs->setText(QStringLiteral("Qs (l/s): ") + numero_es(caudal_simultaneo_mostrado(q), 2));
    lbl_d->setText(texto_diametro(diametro_nominal_fonta(q)));
    txt_qi->setFocus(Qt::OtherFocusReason);
    txt_qi->selectAll();
}

// A plain QWidget does not press its default button on Enter, as a QDialog does, so the key is
// turned into a click here. Other keys go on to the base class.
void frm_calculadiametros::keyPressEvent(QKeyEvent* ev) {
    if (ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter) {
        cmd_calcula->click();
        return;
    }
    QWidget::keyPressEvent(ev);
}

frm_calculadiametros* frm_calculadiametros_abierta() {
    return instancia().data();
}

void mostrar_frm_calculadiametros() {
    frm_calculadiametros* w = instancia().data();
    // The pointer is set before the window is shown, so frm_calculadiametros_abierta finds it from
    // then on.
    if (!w) instancia() = w = new frm_calculadiametros;
    mostrar_ventana_hija_fija(w, frm_calculadiametros::ancho_twips,
                              frm_calculadiametros::alto_twips);
    w->activateWindow();
    w->txt_qi->setFocus(Qt::OtherFocusReason);
}

}  // namespace calvidro
