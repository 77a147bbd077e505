#include "floor_design/frm_tipotubo.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

#include "catalogues/imagenes_tubo_placa.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/estado.h"
#include "floor_design/circuitos_bd.h"
#include "floor_design/navegacion_diseno.h"
#include "floor_design/tubo_placa.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"

namespace calvidro {

namespace {

void rellenar(QComboBox* lista, const std::vector<QString>& nombres) {
    const QSignalBlocker b(lista);
    lista->clear();
    for (const QString& n : nombres) lista->addItem(n);
}

// Shows a name in the list; one the catalogue no longer offers is shown all the same, at
// the top, rather than silently swapped for another.
void mostrar_nombre(QComboBox* lista, const QString& nombre) {
    int i = lista->findText(nombre, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) {
        lista->insertItem(0, nombre);
        lista->setItemData(0, QStringLiteral("Ya no figura en el catálogo"), Qt::ToolTipRole);
        i = 0;
    }
    lista->setCurrentIndex(i);
}

void poner_imagen(QLabel* l, const QString& archivo) {
    l->setPixmap(cargar_imagen(archivo));
}

}  // namespace

frm_tipotubo::frm_tipotubo(QWidget* parent) : PasoAsistente(GrupoPaso::sin_linea, parent) {
    setObjectName(QStringLiteral("frm_tipotubo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Elección de tipo de tubo y tipo de placa aislante"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    Label1 = etiqueta(this, QStringLiteral("Label1"), QStringLiteral("Selección de tubería:"), 240,
                      120, 4335);
    cmb_tipotubo = control<QComboBox>(this, QStringLiteral("cmb_tipotubo"), 240, 420, 4335, 315);
    Label2 = etiqueta(this, QStringLiteral("Label2"),
                      QStringLiteral("Selección de placa aislante:"), 4935, 120, 4335);
    cmb_tipoplaca = control<QComboBox>(this, QStringLiteral("cmb_tipoplaca"), 4935, 420, 4335, 315);

    txt_tipotubo = control<QLineEdit>(this, QStringLiteral("txt_tipotubo"), 240, 840, 4335, 285);
    txt_tipoplaca = control<QLineEdit>(this, QStringLiteral("txt_tipoplaca"), 4935, 840, 4335, 285);
    txt_tipotubo->hide();
    txt_tipoplaca->hide();

    img_tubo = imagen(this, QStringLiteral("img_tubo"), QStringLiteral("rollotubokdura.jpg"), 240,
                      840, 4335, 2160);
    img_placa = imagen(this, QStringLiteral("img_placa"), {}, 4935, 840, 4335, 2160);

    cmd_anterior =
        boton_con_imagen(this, QStringLiteral("cmd_anterior"), QStringLiteral("&Paso Anterior"),
                         QStringLiteral("ant.jpg"), 240, 3180, 1815, 615);
    cmd_sgte = boton_con_imagen(this, QStringLiteral("cmd_sgte"), QStringLiteral("&Siguiente Paso"),
                                QStringLiteral("sgte.jpg"), 7455, 3180, 1815, 615);
    for (QToolButton* b : {cmd_anterior, cmd_sgte})
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // The board's picture follows the chosen board, also while the window opens; an empty
    // name leaves the one shown.
    connect(txt_tipoplaca, &QLineEdit::textChanged, this, [this](const QString& placa) {
        const QString archivo = imagen_de_placa(placa);
        if (!archivo.isEmpty()) poner_imagen(img_placa, archivo);
    });
    connect(cmb_tipotubo, &QComboBox::currentTextChanged, this,
            [this] { cambio_de_lista(cmb_tipotubo, txt_tipotubo); });
    connect(cmb_tipoplaca, &QComboBox::currentTextChanged, this,
            [this] { cambio_de_lista(cmb_tipoplaca, txt_tipoplaca); });
    connect(cmd_sgte, &QToolButton::clicked, this, &frm_tipotubo::siguiente);
    connect(cmd_anterior, &QToolButton::clicked, this, &frm_tipotubo::anterior);
}

frm_tipotubo::~frm_tipotubo() = default;

void frm_tipotubo::rellenar_tipo_tubo() {
    rellenar(cmb_tipotubo, tubos_);
    const QSignalBlocker b(cmb_tipotubo);
    mostrar_nombre(cmb_tipotubo, tubo_placa_por_defecto().tubo);
}

void frm_tipotubo::rellenar_tipo_placa() {
    rellenar(cmb_tipoplaca, placas_);
    const QSignalBlocker b(cmb_tipoplaca);
    mostrar_nombre(cmb_tipoplaca, tubo_placa_por_defecto().placa);
}

bool frm_tipotubo::cargar() {
    const EstadoAplicacion& e = estado();
    valores_en_su_sitio_ = false;
    TuboPlaca guardado;
    try {
        tubos_ = leer_tubos(e.cadena_conexion_datos);
        placas_ = leer_placas(e.cadena_conexion_datos);
        guardado = leer_tubo_placa_proyecto(e.cadena_conexion_datos, e.num_proyecto_actual);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido leer los tubos y las placas."), err);
        return false;
    }
    rellenar_tipo_tubo();
    rellenar_tipo_placa();
    return mostrar_guardado(guardado, true);
}

bool frm_tipotubo::mostrar_guardado(const TuboPlaca& guardado, bool completar) {
    leido_ = guardado;
    valores_en_su_sitio_ = false;
    const EleccionInicial inicial = eleccion_inicial(guardado);
    {
        const QSignalBlocker bt(cmb_tipotubo);
        const QSignalBlocker bp(cmb_tipoplaca);
        mostrar_nombre(cmb_tipotubo, inicial.par.tubo);
        mostrar_nombre(cmb_tipoplaca, inicial.par.placa);
    }
    txt_tipotubo->setText(inicial.par.tubo);
    txt_tipoplaca->setText(inicial.par.placa);
    poner_imagen(img_tubo, imagen_de_tubo(inicial.par.tubo));
    valores_en_su_sitio_ = true;
    return !(completar && inicial.guardar) || guarda_tipotubo_tipoplaca();
}

bool frm_tipotubo::guarda_tipotubo_tipoplaca() {
    EstadoAplicacion& e = estado();
    const TuboPlaca par{txt_tipotubo->text(), txt_tipoplaca->text()};
    try {
        guardar_tubo_placa_proyecto(e.cadena_conexion_datos, e.num_proyecto_actual, leido_, par);
        leido_ = par;
    } catch (const bd::ErrorConcurrencia& err) {
        avisar_error_bd(err);
        TuboPlaca guardado;
        try {
            guardado = leer_tubo_placa_proyecto(e.cadena_conexion_datos, e.num_proyecto_actual);
        } catch (const bd::ErrorBd&) {
            return false;
        }
        // Only shown: the user sees what is stored and chooses.
        mostrar_guardado(guardado, false);
        return false;
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido guardar el tubo y la placa del proyecto."),
                        err);
        return false;
    }
    e.tubo_proyecto = par.tubo;
    poner_imagen(img_tubo, imagen_de_tubo(par.tubo));
    return true;
}

void frm_tipotubo::cambio_de_lista(QComboBox* lista, QLineEdit* caja) {
    if (!valores_en_su_sitio_) return;
    caja->setText(lista->currentText());
    guarda_tipotubo_tipoplaca();
}

void frm_tipotubo::siguiente() {
    const TuboPlaca par{txt_tipotubo->text(), txt_tipoplaca->text()};
    const RechazoTuboPlaca rechazo = rechazo_tubo_placa(par, tubos_, placas_);
    if (!rechazo.texto.isEmpty()) {
        avisar_rechazo(rechazo.texto);
        return;
    }
    if (!guarda_tipotubo_tipoplaca()) return;
    EstadoAplicacion& e = estado();
    e.tubo_proyecto = par.tubo;
    e.placa_proyecto = par.placa;
    if (!abrir_frm_fijarimpulsion_ono()) return;
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

void frm_tipotubo::anterior() {
    // The floor-system choice is not shown again on the way back.
    if (!abrir_frm_distacolector()) return;
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

}  // namespace calvidro
