#include "catalogues/frm_pavimentos.h"

#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>

#include "catalogues/frm_calculapavimento.h"
#include "catalogues/pavimentos.h"
#include "data/estado.h"
#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"

namespace calvidro {

namespace {

const char* const nombre_ventana = "frm_pavimentos";

TextosCatalogo textos_pavimentos() {
    return {QStringLiteral("Nuevo Tipo de Pavimento"),
            QStringLiteral("Introduce la denominación del nuevo tipo de pavimento "),
            QStringLiteral("La denominación de la pavimento es un dato obligatorio"),
            QStringLiteral("Tipo de pavimento ya existente"),
            QStringLiteral("Nuevo tipo de pavimento añadido con éxito"),
            QStringLiteral("Modificar Tipo de Pavimento"),
            QStringLiteral("Eliminar Tipo de Pavimento"),
            QStringLiteral("Este tipo de pavimento no puede eliminarse."),
            QStringLiteral("El tipo de pavimento "),
            QStringLiteral(" va a ser eliminado. ¿Continuar?")};
}

}  // namespace

frm_pavimentos::frm_pavimentos(QWidget* parent)
    : VentanaCatalogo(nombre_ventana,
                      {"dlst_tipopavimento", "txt_tipopavimento", "cmd_nuevopavimento",
                       "cmd_modifpavimento", "cmd_eliminarpavimento", "ado_pavimentos"},
                      tabla_pavimentos(), textos_pavimentos(), parent) {
    setWindowTitle(QStringLiteral("Coeficientes Pavimentos"));

    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("fra_pavimentos"));
    colocar(marco, 120, 0, 4935, 3555);

    lbl_tipopavimento = etiqueta_catalogo(marco, "lbl_tipopavimento",
                                          QStringLiteral("Tipo de Pavimento:"), 240, 360, 1815);
    lista->setParent(marco);
    colocar(lista, 240, 705, 2775, 1905);

    lbl_r = etiqueta_catalogo(marco, "lbl_r", QStringLiteral("R"), 3120, 750, 255);
    lbl_r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txt_k = control<CajaNumero>(marco, QStringLiteral("txt_k"), 3480, 720, 735, 285);
    txt_k->setFont(QFont(QStringLiteral("Tahoma"), 9));
    anadir_caja(txt_k, QStringLiteral("k"));
    lbl_unidad = etiqueta_catalogo(marco, "lbl_unidad", QStringLiteral("m²K/W"), 4260, 750, 615);

    lbl_calculadora = etiqueta_catalogo(marco, "lbl_calculadora",
                                        QStringLiteral("Calculadora de Coef. R"), 3120, 1320, 1695);
    lbl_calculadora->setAlignment(Qt::AlignCenter);
    cmd_calculapavimento =
        control<QToolButton>(marco, QStringLiteral("cmd_calculapavimento"), 3600, 1650, 735, 735);
    cmd_calculapavimento->setIcon(cargar_icono(QStringLiteral("calcu.jpg")));
    cmd_calculapavimento->setIconSize(cmd_calculapavimento->size() - QSize(8, 8));
    cmd_calculapavimento->setToolTip(QStringLiteral("Calculadora de Coef. R"));
    connect(cmd_calculapavimento, &QToolButton::clicked, this,
            [this] { calculapavimento_click(); });

    for (auto [b, izquierda] : {std::pair{cmd_nuevo, 240}, std::pair{cmd_modificar, 1800},
                                std::pair{cmd_eliminar, 3360}}) {
        b->setParent(marco);
        colocar(b, izquierda, 2880, 1335, 375);
    }
    txt_nombre->setParent(marco);
    txt_nombre->setVisible(false);
}

void frm_pavimentos::calculapavimento_click() {
    // Hidden, not closed: the list, the state and a pending edit wait for the return.
    if (QMdiSubWindow* m = marco_de(this))
        m->hide();
    else
        hide();
    mostrar_frm_calculapavimento();
}

bool frm_pavimentos::valores_correctos(bool anadiendo) {
    if (r_pavimento_aceptada(txt_k->text())) return true;
    restaurar_valores();
    mensaje(QStringLiteral("El coeficiente del pavimento no es correcto. Según UNE-EN 1264, la "
                           "resistividad debe estar comprendida entre 0 m²K/W y 0,15 m²K/W"),
            Icono::exclamacion, anadiendo ? textos().titulo_nuevo : textos().titulo_modificar);
    foco_en_caja();
    return false;
}

void frm_pavimentos::guardar_nuevo(const QString& nombre) {
    anadir_k(estado().cadena_conexion_datos, tabla(), nombre, *r_pavimento_aceptada(txt_k->text()));
}

bool frm_pavimentos::guardar_cambio(const QString& nombre) {
    return modificar_k(estado().cadena_conexion_datos, tabla(), nombre,
                       *r_pavimento_aceptada(txt_k->text()), fila_leida());
}

frm_pavimentos* frm_pavimentos_abierta() {
    return static_cast<frm_pavimentos*>(editor_abierto(QString::fromLatin1(nombre_ventana)));
}

frm_pavimentos* mostrar_frm_pavimentos() {
    return static_cast<frm_pavimentos*>(
        mostrar_editor(QString::fromLatin1(nombre_ventana), frm_pavimentos::ancho_twips,
                       frm_pavimentos::alto_twips, [] { return new frm_pavimentos; }));
}

}  // namespace calvidro
