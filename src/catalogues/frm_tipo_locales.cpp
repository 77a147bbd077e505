#include "catalogues/frm_tipo_locales.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include "catalogues/tipologias.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"

namespace calvidro {

namespace {

const char* const nombre_ventana = "frm_tipo_locales";
const QString titulo_nuevo = QStringLiteral("Nuevo Tipo de Local");

TextosCatalogo textos_tipo_locales() {
    return {titulo_nuevo,
            QStringLiteral("Introduce la denominación del nuevo tipo de local "),
            QStringLiteral("La denominación del tipo de local es un dato obligatorio"),
            QStringLiteral("Tipo de local ya existente"),
            QStringLiteral("Nuevo tipo de local añadido con éxito"),
            QStringLiteral("Modificar Tipo de Local"),
            QStringLiteral("Eliminar Tipo de Local"),
            QStringLiteral("Este tipo de local no puede eliminarse."),
            QStringLiteral("El tipo de local "),
            QStringLiteral(" va a ser eliminado. ¿Continuar?")};
}

std::optional<ValoresTipologia> valores(const frm_tipo_locales* w) {
    return valores_tipologia(w->txt_tempinterior->text(), w->txt_renovaciones->text());
}

}  // namespace

frm_tipo_locales::frm_tipo_locales(QWidget* parent)
    : VentanaCatalogo(nombre_ventana,
                      {"dlst_tipolocal", "txt_tipolocal", "cmd_nuevotipo", "cmd_modiftipo",
                       "cmd_eliminartipo", "ado_tipolocal"},
                      tabla_tipologias(), textos_tipo_locales(), parent) {
    setWindowTitle(titulo());

    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("fra_tipolocal"));
    colocar(marco, 120, 0, 4455, 3015);

    lbl_tipolocal = etiqueta_catalogo(marco, "lbl_tipolocal", QStringLiteral("Tipo de Local:"), 240,
                                      360, 1815, 375);
    lista->setParent(marco);
    colocar(lista, 240, 705, 2175, 1425);

    lbl_tempinterior =
        etiqueta_catalogo(marco, "lbl_tempinterior", QStringLiteral("Tª Int."), 2520, 750, 735);
    txt_tempinterior =
        control<CajaNumero>(marco, QStringLiteral("txt_tempinterior"), 3300, 720, 615, 285);
    lbl_unidad_temp =
        etiqueta_catalogo(marco, "lbl_unidad_temp", QStringLiteral("ºC"), 3990, 750, 375);
    lbl_renovaciones =
        etiqueta_catalogo(marco, "lbl_renovaciones", QStringLiteral("Renov. / h"), 2520, 1170, 780);
    txt_renovaciones =
        control<QLineEdit>(marco, QStringLiteral("txt_renovaciones"), 3300, 1140, 615, 285);
    for (QLineEdit* c : {static_cast<QLineEdit*>(txt_tempinterior), txt_renovaciones})
        c->setFont(QFont(QStringLiteral("Tahoma"), 9));
    anadir_caja(txt_tempinterior, QStringLiteral("temp_interior"));
    anadir_caja(txt_renovaciones, QStringLiteral("renovaciones"));

    img_logo = imagen(marco, QStringLiteral("img_logo"), QStringLiteral("logozorv.jpg"), 2950, 1620,
                      1200, 525);
    for (auto [b, izquierda] : {std::pair{cmd_nuevo, 240}, std::pair{cmd_modificar, 1680},
                                std::pair{cmd_eliminar, 3120}}) {
        b->setParent(marco);
        colocar(b, izquierda, 2400, 1095, 375);
    }
    txt_nombre->setParent(marco);
    txt_nombre->setVisible(false);
}

QString frm_tipo_locales::titulo() {
    return QStringLiteral("Tipología de Locales");
}

QString frm_tipo_locales::titulo_devolucion() {
    return titulo() + QLatin1Char('.');
}

bool frm_tipo_locales::valores_correctos(bool anadiendo) {
    const QString motivo = motivo_tipologia(txt_tempinterior->text(), txt_renovaciones->text());
    if (motivo.isEmpty()) return true;
    // A refused value gives way to the one before, and the focus waits in its box; a good
    // one typed beside it stays.
    QLineEdit* refusada = nullptr;
    if (!renovaciones_validas(txt_renovaciones->text())) {
        restaurar_caja(txt_renovaciones);
        refusada = txt_renovaciones;
    }
    if (!temp_interior_valida(txt_tempinterior->text())) {
        restaurar_caja(txt_tempinterior);
        refusada = txt_tempinterior;
    }
    mensaje(motivo, Icono::exclamacion,
            anadiendo ? textos().titulo_nuevo : textos().titulo_modificar);
    if (refusada) enlace::devolver_foco(refusada);
    return false;
}

void frm_tipo_locales::guardar_nuevo(const QString& nombre) {
    anadir_tipologia(estado().cadena_conexion_datos, nombre, *valores(this));
}

bool frm_tipo_locales::guardar_cambio(const QString& nombre) {
    return modificar_tipologia(estado().cadena_conexion_datos, nombre, *valores(this),
                               fila_leida());
}

bool frm_tipo_locales::puede_eliminarse(const QString& nombre) {
    try {
        if (!tipologia_usada(estado().cadena_conexion_datos, nombre)) return true;
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(QStringLiteral("No se ha podido comprobar si algún proyecto usa este tipo "
                                       "de local; no se elimina."),
                        e);
        return false;
    }
    mensaje(QStringLiteral("Este tipo de local está enlazado a algún proyecto y no puede "
                           "eliminarse"),
            Icono::critico, QStringLiteral("Error"));
    return false;
}

frm_tipo_locales* frm_tipo_locales_abierta() {
    return static_cast<frm_tipo_locales*>(editor_abierto(QString::fromLatin1(nombre_ventana)));
}

frm_tipo_locales* mostrar_frm_tipo_locales() {
    return static_cast<frm_tipo_locales*>(
        mostrar_editor(QString::fromLatin1(nombre_ventana), frm_tipo_locales::ancho_twips,
                       frm_tipo_locales::alto_twips, [] { return new frm_tipo_locales; }));
}

}  // namespace calvidro
