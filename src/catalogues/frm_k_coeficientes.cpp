#include "catalogues/frm_k_coeficientes.h"

#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMdiSubWindow>
#include <QPushButton>

#include "data/estado.h"
#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/ventanas.h"

namespace calvidro {

// What the five editors differ in.
struct MiembroK {
    enum class TrasAnadir { rellenar, reabrir_en_esquina, rellenar_y_al_frente };
    CatalogoK catalogo;
    const char* ventana;
    NombresCatalogo nombres;
    const char* caja_k;
    QString titulo;
    QString titulo_devolucion;  // empty: no window opens this editor
    QString etiqueta;
    TextosCatalogo textos;
    int alto_lista;  // twips
    int logo_izquierda;
    int logo_arriba;
    bool k_en_negrita;
    bool foco_tras_nuevo;  // focus back in the U box after a refused value
    bool foco_tras_modificar;
    TrasAnadir tras_anadir;
    bool reabrir_tras_eliminar;
};

namespace {

const QString fin_pregunta = QStringLiteral(" va a ser eliminado. ¿Continuar?");

const MiembroK& miembro(CatalogoK c) {
    using T = MiembroK::TrasAnadir;
    static const MiembroK miembros[] = {
        {CatalogoK::muros_exteriores,
         "frm_k_murosext",
         {"dlst_murosext", "txt_tipomuroext", "cmd_nuevomuroext", "cmd_modifmuroext",
          "cmd_eliminarmuroext", "ado_muroext"},
         "txt_k_muroext",
         QStringLiteral("Transmitancias | Muros Exteriores"),
         QStringLiteral("Coeficientes Muros Exteriores."),
         QStringLiteral("Tipo de Muro Exterior:"),
         {QStringLiteral("Nuevo Tipo de Muro Exterior"),
          QStringLiteral("Introduce la denominación del nuevo tipo de Muro Exterior"),
          QStringLiteral("La denominación del muro exterior es un dato obligatorio"),
          QStringLiteral("Tipo de Muro Exterior ya existente"),
          QStringLiteral("Nuevo tipo de Muro Exterior añadido con éxito"),
          QStringLiteral("Modificar Tipo de Muro Exterior"),
          QStringLiteral("Eliminar Tipo de Muro Exterior"),
          QStringLiteral("Este tipo de Muro Exterior no puede eliminarse."),
          QStringLiteral("El tipo de Muro Exterior '"),
          QStringLiteral("' va a ser eliminado. ¿Continuar?")},
         1320,
         3000,
         1530,
         false,
         true,
         true,
         T::rellenar,
         false},
        {CatalogoK::muros_interiores,
         "frm_k_muros_int",
         {"dlst_muros_int", "txt_tipomuro", "cmd_nuevomuroint", "cmd_modifmuroint",
          "cmd_eliminarmuroint", "ado_muroint"},
         "txt_k_muro_int",
         QStringLiteral("Transmitancias | Muros Interiores"),
         QStringLiteral("Coeficientes Muros Interiores."),
         QStringLiteral("Tipo de Muro Interior:"),
         {QStringLiteral("Nuevo Tipo de Muro Interior"),
          QStringLiteral("Introduce la denominación del nuevo tipo de Muro Interior "),
          QStringLiteral("La denominación del muro interior es un dato obligatorio"),
          QStringLiteral("Tipo de Muro Interior ya existente"),
          QStringLiteral("Nuevo tipo de Muro Interior añadido con éxito"),
          QStringLiteral("Modificar Tipo de Muro Interior"),
          QStringLiteral("Eliminar Tipo de Muro Interior"),
          QStringLiteral("Este tipo de Muro Interior no puede eliminarse."),
          QStringLiteral("El tipo de Muro Interior "), fin_pregunta},
         1425,
         2955,
         1620,
         false,
         false,
         false,
         T::reabrir_en_esquina,
         true},
        {CatalogoK::ventanas,
         "frm_k_ventanas",
         {"dlst_tipoventana", "txt_tipoventana", "cmd_nuevaventana", "cmd_modifventana",
          "cmd_eliminarventana", "ado_ventana"},
         "txt_k_ventana",
         QStringLiteral("Transmitancias | Ventanas"),
         QStringLiteral("Coeficientes Ventanas."),
         QStringLiteral("Tipo de Ventana:"),
         {QStringLiteral("Nuevo Tipo de Ventana"),
          QStringLiteral("Introduce la denominación del nuevo tipo de Ventana "),
          QStringLiteral("La denominación de la ventana es un dato obligatorio"),
          QStringLiteral("Tipo de Ventana ya existente"),
          QStringLiteral("Nuevo tipo de ventana añadido con éxito"),
          QStringLiteral("Modificar Tipo de Ventana"), QStringLiteral("Eliminar Tipo de Ventana"),
          QStringLiteral("Este tipo de ventana no puede eliminarse."),
          QStringLiteral("El tipo de ventana "), fin_pregunta},
         1425,
         2950,
         1620,
         false,
         false,
         true,
         T::rellenar_y_al_frente,
         false},
        {CatalogoK::suelos,
         "frm_k_suelos",
         {"dlst_suelos", "txt_tiposuelo", "cmd_nuevosuelo", "cmd_modifsuelo", "cmd_eliminarsuelo",
          "ado_suelos"},
         "txt_k_suelo",
         QStringLiteral("Transmitancias | Suelos"),
         QString(),
         QStringLiteral("Tipo de Suelo:"),
         {QStringLiteral("Nuevo Tipo de Suelo"),
          QStringLiteral("Introduce la denominación del nuevo tipo de Suelo "),
          QStringLiteral("La denominación del tipo de Suelo es un dato obligatorio"),
          QStringLiteral("Tipo de suelo ya existente"),
          QStringLiteral("Nuevo tipo de Suelo añadido con éxito"),
          QStringLiteral("Modificar Tipo de Suelo"), QStringLiteral("Eliminar Tipo de Suelo"),
          QStringLiteral("Este tipo de suelo no puede eliminarse."),
          QStringLiteral("El tipo de suelo "), fin_pregunta},
         1425,
         2950,
         1620,
         true,
         true,
         true,
         T::rellenar,
         false},
        {CatalogoK::techos,
         "frm_k_techos",
         {"dlst_techos", "txt_tipotecho", "cmd_nuevotecho", "cmd_modiftecho", "cmd_eliminartecho",
          "ado_techos"},
         "txt_k_techo",
         QStringLiteral("Transmitancias | Techos"),
         QString(),
         QStringLiteral("Tipo de Techo:"),
         {QStringLiteral("Nuevo Tipo de Techo"),
          QStringLiteral("Introduce la denominación del nuevo tipo de techo "),
          QStringLiteral("La denominación del tipo de techo es un dato obligatorio"),
          QStringLiteral("Tipo de techo ya existente"),
          QStringLiteral("Nuevo tipo de techo añadido con éxito"),
          QStringLiteral("Modificar Tipo de Techo"), QStringLiteral("Eliminar Tipo de Techo"),
          QStringLiteral("Este tipo de techo no puede eliminarse."),
          QStringLiteral("El tipo de techo "), fin_pregunta},
         1425,
         2950,
         1620,
         false,
         true,
         true,
         T::rellenar,
         false},
    };
    return miembros[static_cast<int>(c)];
}

frm_k_coeficientes* crear(CatalogoK c) {
    switch (c) {
        case CatalogoK::muros_exteriores:
            return new frm_k_murosext;
        case CatalogoK::muros_interiores:
            return new frm_k_muros_int;
        case CatalogoK::ventanas:
            return new frm_k_ventanas;
        case CatalogoK::suelos:
            return new frm_k_suelos;
        case CatalogoK::techos:
            break;
    }
    return new frm_k_techos;
}

}  // namespace

frm_k_coeficientes::frm_k_coeficientes(const MiembroK& m, QWidget* parent)
    : VentanaCatalogo(m.ventana, m.nombres, tabla_k(m.catalogo), m.textos, parent), m_(m) {
    setWindowTitle(m.titulo);

    // The list is wider than the frame first drawn, so that names such as "Hormigón 25 cm
    // con XPS 50" show whole; what stood right of it moves along.
    constexpr int e = ensanche_lista_twips;
    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("fra_coeficientes"));
    colocar(marco, 120, 0, 4455 + e, 3015);
    frame = marco;

    lbl_tipo = etiqueta_catalogo(marco, "lbl_tipo", m.etiqueta, 240, 360, 1815, 375);
    lista->setParent(marco);
    colocar(lista, 240, 705, 2415 + e, m.alto_lista);
    lbl_u = etiqueta_catalogo(marco, "lbl_u", QStringLiteral("U: "), 2760 + e, 720, 255, 255);
    lbl_u->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_unidad = etiqueta_catalogo(marco, "lbl_unidad", QStringLiteral("Wm²K"), 3480 + e, 720, 855);
    lbl_unidad->setAlignment(Qt::AlignCenter);
    txt_k = control<CajaNumero>(marco, QString::fromLatin1(m.caja_k), 3000 + e, 720, 615, 270);
    QFont letra_k(QStringLiteral("Tahoma"), 9);
    letra_k.setBold(m.k_en_negrita);
    txt_k->setFont(letra_k);
    txt_k->raise();
    anadir_caja(txt_k, QStringLiteral("k"));
    img_logo = imagen(marco, QStringLiteral("img_logo"), QStringLiteral("logozorvp.jpg"),
                      m.logo_izquierda + e, m.logo_arriba, 1200, 525);
    for (auto [b, izquierda] : {std::pair{cmd_nuevo, 240}, std::pair{cmd_modificar, 1680 + e / 2},
                                std::pair{cmd_eliminar, 3120 + e}}) {
        b->setParent(marco);
        colocar(b, izquierda, 2400, 1095, 375);
    }
    txt_nombre->setParent(marco);
    colocar(txt_nombre, 1800, 120, 1455, 270);
    txt_nombre->setVisible(false);
}

CatalogoK frm_k_coeficientes::catalogo() const {
    return m_.catalogo;
}

QString frm_k_coeficientes::titulo() const {
    return m_.titulo;
}

QString frm_k_coeficientes::titulo_devolucion() const {
    return m_.titulo_devolucion;
}

bool frm_k_coeficientes::valores_correctos(bool anadiendo) {
    const QString motivo = motivo_k(txt_k->text());
    if (motivo.isEmpty()) return true;
    restaurar_valores();
    mensaje(motivo, Icono::exclamacion,
            anadiendo ? textos().titulo_nuevo : textos().titulo_modificar);
    if (anadiendo ? m_.foco_tras_nuevo : m_.foco_tras_modificar) foco_en_caja();
    return false;
}

void frm_k_coeficientes::guardar_nuevo(const QString& nombre) {
    anadir_k(estado().cadena_conexion_datos, tabla(), nombre, *k_aceptado(txt_k->text()));
}

bool frm_k_coeficientes::guardar_cambio(const QString& nombre) {
    return modificar_k(estado().cadena_conexion_datos, tabla(), nombre, *k_aceptado(txt_k->text()),
                       fila_leida());
}

void frm_k_coeficientes::tras_anadir(const QString& nombre) {
    switch (m_.tras_anadir) {
        case MiembroK::TrasAnadir::rellenar:
            rellenar(nombre);
            break;
        case MiembroK::TrasAnadir::rellenar_y_al_frente:
            rellenar(nombre);
            mostrar_frm_k(m_.catalogo);
            break;
        case MiembroK::TrasAnadir::reabrir_en_esquina: {
            // Closing hands control back at once when an opener is waiting.
            const CatalogoK c = m_.catalogo;
            cerrar_ventana(this);
            frm_k_coeficientes* w = mostrar_frm_k(c);
            w->rellenar(nombre);
            if (QMdiSubWindow* marco = marco_de(w)) marco->move(0, 0);
            break;
        }
    }
}

void frm_k_coeficientes::tras_eliminar(int fila) {
    if (!m_.reabrir_tras_eliminar) {
        VentanaCatalogo::tras_eliminar(fila);
        return;
    }
    const CatalogoK c = m_.catalogo;
    cerrar_ventana(this);
    mostrar_frm_k(c)->rellenar_en(fila);
}

frm_k_murosext::frm_k_murosext(QWidget* parent)
    : frm_k_coeficientes(miembro(CatalogoK::muros_exteriores), parent) {}
frm_k_muros_int::frm_k_muros_int(QWidget* parent)
    : frm_k_coeficientes(miembro(CatalogoK::muros_interiores), parent) {}
frm_k_ventanas::frm_k_ventanas(QWidget* parent)
    : frm_k_coeficientes(miembro(CatalogoK::ventanas), parent) {}
frm_k_suelos::frm_k_suelos(QWidget* parent)
    : frm_k_coeficientes(miembro(CatalogoK::suelos), parent) {}
frm_k_techos::frm_k_techos(QWidget* parent)
    : frm_k_coeficientes(miembro(CatalogoK::techos), parent) {}

frm_k_coeficientes* frm_k_abierto(CatalogoK c) {
    return static_cast<frm_k_coeficientes*>(
        editor_abierto(QString::fromLatin1(miembro(c).ventana)));
}

frm_k_coeficientes* mostrar_frm_k(CatalogoK c) {
    return static_cast<frm_k_coeficientes*>(
        mostrar_editor(QString::fromLatin1(miembro(c).ventana), frm_k_coeficientes::ancho_twips,
                       frm_k_coeficientes::alto_twips, [c] { return crear(c); }));
}

}  // namespace calvidro
