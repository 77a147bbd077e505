/*
 * Asks whether the collector is steel or plastic and leaves the answer in the application state as
 * a text. elegir_colector builds a new dialog for each call and runs it modally; the button's
 * handler stores the choice and then leaves. Callers read tipo_colector afterwards, since the
 * function returns nothing.
 */
#include "budget/frm_elegircolector.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QRadioButton>
#include <QToolButton>

#include "data/estado.h"
#include "plataforma/controles.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

// Top and size are fixed so the two pictures line up; only the left edge varies. At 120 and 2340
// with a width of 2055, they leave 165 twips between them and match the columns of the options
// below.
QLabel* foto(QWidget* padre, const char* nombre, const char* archivo, int izquierda) {
    QLabel* l =
        imagen(padre, QLatin1String(nombre), QLatin1String(archivo), izquierda, 300, 2055, 2100);
    l->setFrameShape(QFrame::Box);
    return l;
}

}  // namespace

frm_elegircolector::frm_elegircolector(QWidget* parent)
    : DialogoEleccion(parent, QStringLiteral("Elección del tipo de colector"), ancho_twips,
                      alto_twips) {
    setObjectName(QStringLiteral("frm_elegircolector"));
    Label1 = etiqueta(this, QStringLiteral("Label1"),
                      QStringLiteral("¿Qué tipo de colector quiere presupuestar?"), 120, 120, 4515);
    // font() gives a copy, so the change has no effect until it is set back on the label.
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    Label1->setAlignment(Qt::AlignCenter);

    fra_colector = marco_titulado(this, QStringLiteral("fra_colector"), {}, 120, 420, 4515, 3960);
    img_qmrdx = foto(fra_colector, "img_qmrdx", "aceroinox.jpg", 120);
    img_plastico = foto(fra_colector, "img_plastico", "plastico.jpg", 2340);
    opt_qmrdx =
        control<QRadioButton>(fra_colector, QStringLiteral("opt_qmrdx"), 120, 2520, 2055, 285);
    opt_qmrdx->setText(QStringLiteral("Acero inoxidable"));
    opt_plastico =
        control<QRadioButton>(fra_colector, QStringLiteral("opt_plastico"), 2340, 2520, 2055, 285);
    opt_plastico->setText(QStringLiteral("Plástico modular"));
    // Makes the options exclusive: checking one clears the other, so the handler needs to test
    // just one of them.
    auto* grupo = new QButtonGroup(this);
    grupo->addButton(opt_qmrdx);
    grupo->addButton(opt_plastico);
    img_bombilla_qmrdx = new Bombilla(
        fra_colector, QStringLiteral("img_bombilla_qmrdx"), 960, 3000,
        QStringLiteral("Colector de acero inoxidable premontado de fábrica, con válvulas "
                       "termostatizables M30 en retorno y colector de ida con caudalímetros "
                       "para cada circuito."),
        QStringLiteral("Colectores de acero inoxidable"));
    img_bombilla_plastico = new Bombilla(
        fra_colector, QStringLiteral("img_bombilla_plastico"), 3180, 3000,
        QStringLiteral("Colector fabricado en plástico con válvulas termostatizables M30 en "
                       "retorno y colector de ida con caudalímetros para cada circuito."),
        QStringLiteral("Colector plástico"));

    fra_boton = marco_titulado(this, QStringLiteral("fra_boton"), {}, 120, 4500, 4515, 1320);
    cmd_sgte =
        boton_con_imagen(fra_boton, QStringLiteral("cmd_sgte"), QStringLiteral("&Siguiente Paso"),
                         QStringLiteral("sgte.jpg"), 1200, 180, 2115, 975);
    // Steel on every showing, whatever was chosen the time before.
    opt_qmrdx->setChecked(true);
    connect(cmd_sgte, &QToolButton::clicked, this, [this] { cmd_sgte_click(); });
    salida_por(cmd_sgte);
}

// The answer is stored before leaving, so it is in place when the modal call returns. Steel is the
// result whenever plastic is not checked.
void frm_elegircolector::cmd_sgte_click() {
    estado().tipo_colector =
        opt_plastico->isChecked() ? QStringLiteral("PLASTICO") : QStringLiteral("ACERO");
    salir();
}

// The dialog lives on the stack and is gone on return; the choice outlives it in the application
// state. Without an MDI area it is run with no parent.
void elegir_colector() {
    QMdiArea* area = area_mdi();
    frm_elegircolector d(area ? area->window() : nullptr);
    ejecutar_centrado(d);
}

}  // namespace calvidro
