#include "catalogues/frm_datospordefecto.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolButton>

#include "catalogues/catalogos.h"
#include "catalogues/pavimentos.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

const QString kTitulo = QStringLiteral("Valores por defecto");
const QString kTituloGuardar = QStringLiteral("Guardar valores por defecto");

// The boxes with a range: the temperature of an unheated space next door (between the
// coldest winter outside, about −30 ºC, and no warmer than a heated room, 30 ºC), the most
// pipe a circuit may take, and the most pressure drop a circuit may have (below 10 mbar no
// circuit is laid; above 1 bar no circulator of a dwelling pushes it). A stored value
// outside is still read and shown.
struct CajaConRango {
    CajaNumero* frm_datospordefecto::*caja;
    const char* campo;
    Rango rango;
};
constexpr CajaConRango cajas_con_rango[] = {
    {&frm_datospordefecto::txt_templocalcontiguo, "Tª del local contiguo no calefactado",
     {-30, 30, "ºC"}},
    {&frm_datospordefecto::txt_maxl_20, "Tubo 20mm", {1, 120, "m"}},
    {&frm_datospordefecto::txt_maxl_16, "Tubo 16mm", {1, 100, "m"}},
    {&frm_datospordefecto::txt_dpmax, "Pérdida de carga máxima por circuito", {10, 1000, "mbar"}},
};

QPointer<frm_datospordefecto>& instancia() {
    static QPointer<frm_datospordefecto> w;
    return w;
}

QString cadena() {
    return estado().cadena_conexion_datos;
}

// Shows the stored name; one its catalogue no longer holds is offered first, greyed,
// so that it stays the value until the user picks another.
void mostrar_nombre(QComboBox* lista, const QStringList& nombres, const QString& guardado) {
    lista->clear();
    lista->addItems(nombres);
    if (guardado.isEmpty()) {
        lista->setCurrentIndex(-1);
        return;
    }
    int i = nombres.indexOf(guardado);
    if (i < 0) {
        lista->insertItem(0, guardado);
        lista->setItemData(0, QColor(Qt::darkGray), Qt::ForegroundRole);
        lista->setItemData(0, QStringLiteral("Ya no está en el catálogo"), Qt::ToolTipRole);
        i = 0;
    }
    lista->setCurrentIndex(i);
}

}  // namespace

frm_datospordefecto::frm_datospordefecto(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_datospordefecto"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitulo);
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    QFont letra(QStringLiteral("Tahoma"));
    letra.setPointSizeF(8.25);
    setFont(letra);

    etiqueta(this, QStringLiteral("lbl_linea1"),
             QStringLiteral("En esta pantalla se configuran los valores por defecto para los "
                            "proyectos que se realicen."),
             120, 120, 7740);
    etiqueta(this, QStringLiteral("lbl_linea2"),
             QStringLiteral("Elija los valores que aparecerán como seleccionados en los "
                            "diferentes tipos de muro, suelo, techo..."),
             120, 390, 7740);

    auto lista = [](QWidget* padre, const char* nombre, int izquierda, int arriba, int ancho) {
        auto* c =
            control<QComboBox>(padre, QString::fromLatin1(nombre), izquierda, arriba, ancho, 315);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(10);
        return c;
    };

    QGroupBox* fra_cerramientos =
        marco_titulado(this, QStringLiteral("fra_cerramientos"),
                       QStringLiteral("Cerramientos, Suelos y Techos"), 120, 720, 7740, 1560);
    etiqueta(fra_cerramientos, QStringLiteral("lbl_muroext"),
             QStringLiteral("Tipo de Muro Exterior por defecto"), 120, 270, 3600);
    cmb_tipo_muroext = lista(fra_cerramientos, "cmb_tipo_muroext", 120, 510, 3600);
    etiqueta(fra_cerramientos, QStringLiteral("lbl_muroint"),
             QStringLiteral("Tipo de Tabique Interior por defecto"), 120, 900, 3600);
    cmb_tipo_muroint = lista(fra_cerramientos, "cmb_tipo_muroint", 120, 1140, 3600);
    etiqueta(fra_cerramientos, QStringLiteral("lbl_suelo"),
             QStringLiteral("Tipo de Suelo por defecto"), 3960, 270, 3600);
    cmb_tipo_suelo = lista(fra_cerramientos, "cmb_tipo_suelo", 3960, 510, 3600);
    etiqueta(fra_cerramientos, QStringLiteral("lbl_techo"),
             QStringLiteral("Tipo de Techo por defecto"), 3960, 900, 3600);
    cmb_tipo_techo = lista(fra_cerramientos, "cmb_tipo_techo", 3960, 1140, 3600);

    QGroupBox* fra_ventanas = marco_titulado(this, QStringLiteral("fra_ventanas"),
                                             QStringLiteral("Ventanas"), 120, 2400, 7740, 930);
    etiqueta(fra_ventanas, QStringLiteral("lbl_ventana"),
             QStringLiteral("Tipo de Ventana por defecto"), 120, 270, 3600);
    cmb_tipo_ventanas = lista(fra_ventanas, "cmb_tipo_ventanas", 120, 510, 3600);

    QGroupBox* fra_pavimentos =
        marco_titulado(this, QStringLiteral("fra_pavimentos"),
                       QStringLiteral("Pavimentos por defecto según el tipo de local elegido"), 120,
                       3450, 7740, 1560);
    etiqueta(fra_pavimentos, QStringLiteral("lbl_salones"),
             QStringLiteral("Salones, despachos, pasillos..."), 120, 270, 3600);
    cmb_pav_salones = lista(fra_pavimentos, "cmb_pav_salones", 120, 510, 3600);
    etiqueta(fra_pavimentos, QStringLiteral("lbl_cocinas"), QStringLiteral("Cocinas, aseos..."),
             3960, 270, 3600);
    cmb_pav_cocinas = lista(fra_pavimentos, "cmb_pav_cocinas", 3960, 510, 3600);
    etiqueta(fra_pavimentos, QStringLiteral("lbl_dormitorios"),
             QStringLiteral("Dormitorios, vestidores..."), 120, 900, 3600);
    cmb_pav_dormitorios = lista(fra_pavimentos, "cmb_pav_dormitorios", 120, 1140, 3600);

    // A number box with its label and unit, inside its frame.
    auto fila = [](QWidget* padre, const char* nombre, const QString& texto, const QString& unidad,
                   int izquierda, int ancho_etiqueta, int arriba) {
        auto* l = etiqueta(padre, QStringLiteral("lbl_%1").arg(QLatin1String(nombre)), texto,
                           izquierda, arriba + 30, ancho_etiqueta);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int x = izquierda + ancho_etiqueta + 120;
        auto* c = control<CajaNumero>(padre, QString::fromLatin1(nombre), x, arriba, 1095, 285);
        estilo_caja_entrada(c);
        etiqueta(padre, QStringLiteral("lbl_unidad_%1").arg(QLatin1String(nombre)), unidad,
                 x + 1155, arriba + 30, 600);
        return c;
    };

    QGroupBox* fra_temperatura = marco_titulado(
        this, QStringLiteral("fra_temperatura"),
        QStringLiteral("Valores para cálculo de diferencia de temperatura"), 120, 5130, 7740, 750);
    txt_templocalcontiguo = fila(fra_temperatura, "txt_templocalcontiguo",
                                 QStringLiteral("Tª del local contiguo no calefactado"),
                                 QStringLiteral("ºC"), 120, 3600, 330);

    QGroupBox* fra_longitud = marco_titulado(this, QStringLiteral("fra_longitud"),
                                             QStringLiteral("Longitud de tubo máxima por circuito"),
                                             120, 6000, 7740, 750);
    txt_maxl_20 = fila(fra_longitud, "txt_maxl_20", QStringLiteral("Tubo 20mm:"),
                       QStringLiteral("m"), 120, 1200, 330);
    txt_maxl_16 = fila(fra_longitud, "txt_maxl_16", QStringLiteral("Tubo 16mm:"),
                       QStringLiteral("m"), 3960, 1200, 330);

    QGroupBox* fra_perdida =
        marco_titulado(this, QStringLiteral("fra_perdida"), QStringLiteral("Pérdida de carga"), 120,
                       6870, 7740, 750);
    txt_dpmax =
        fila(fra_perdida, "txt_dpmax", QStringLiteral("Pérdida de carga máxima por circuito"),
             QStringLiteral("mbar"), 120, 3600, 330);

    cmd_atras = boton_con_imagen(this, QStringLiteral("cmd_atras"), QStringLiteral("&Cancelar"),
                                 QStringLiteral("eliminar_bd_sr.jpg"), 120, 7800, 1815, 975);
    cmd_aceptar =
        boton_con_imagen(this, QStringLiteral("cmd_aceptar"), QStringLiteral("&Aceptar Cambios"),
                         QStringLiteral("ok.jpg"), 6045, 7800, 1815, 975);

    // A refused value gives way to the one before.
    for (const CajaConRango& c : cajas_con_rango) enlace::recordar_valor_anterior(this->*c.caja);
    rellenar();

    const std::pair<QComboBox*, QString por_defecto::Valores::*> listas[] = {
        {cmb_tipo_muroext, &por_defecto::Valores::muroext_pd},
        {cmb_tipo_muroint, &por_defecto::Valores::muroint_pd},
        {cmb_tipo_suelo, &por_defecto::Valores::suelo_pd},
        {cmb_tipo_techo, &por_defecto::Valores::techo_pd},
        {cmb_tipo_ventanas, &por_defecto::Valores::tipo_ventana_pd},
        {cmb_pav_salones, &por_defecto::Valores::pav_salones_pd},
        {cmb_pav_cocinas, &por_defecto::Valores::pav_cocinas_pd},
        {cmb_pav_dormitorios, &por_defecto::Valores::pav_dormitorios_pd}};
    for (const auto& [l, campo] : listas)
        connect(l, &QComboBox::textActivated, this,
                [this, campo](const QString& t) { pendientes_.*campo = t; });

    // Leaving for "Cancelar" checks nothing: the window closes with nothing written.
    for (const CajaConRango& c : cajas_con_rango)
        enlace::al_perder_foco(this->*c.caja, [this, &c] {
            return !cancelando() &&
                   al_salir_en_rango(this->*c.caja, QString::fromUtf8(c.campo), c.rango);
        });

    connect(cmd_aceptar, &QToolButton::clicked, this, [this] { cmd_aceptar_click(); });
    connect(cmd_atras, &QToolButton::clicked, this, [this] { cmd_atras_click(); });
}

void frm_datospordefecto::rellenar() {
    try {
        leidos_ = por_defecto::leer(cadena());
        if (!leidos_) {
            mensaje(QStringLiteral("No se encuentran los valores por defecto en la base de datos."),
                    Icono::critico, kTitulo);
            return;
        }
        pendientes_ = *leidos_;
        auto numero = [](const std::optional<double>& x) { return x ? numero_es(*x) : QString(); };
        txt_templocalcontiguo->setText(numero(leidos_->tlocalcont_pd));
        txt_maxl_20->setText(numero(leidos_->lmax_tubo20));
        txt_maxl_16->setText(numero(leidos_->lmax_tubo16));
        txt_dpmax->setText(numero(leidos_->dpmax));

        const QString c = cadena();
        mostrar_nombre(cmb_tipo_muroext, nombres_en_orden(c, tabla_k(CatalogoK::muros_exteriores)),
                       leidos_->muroext_pd);
        mostrar_nombre(cmb_tipo_muroint, nombres_en_orden(c, tabla_k(CatalogoK::muros_interiores)),
                       leidos_->muroint_pd);
        mostrar_nombre(cmb_tipo_suelo, nombres_en_orden(c, tabla_k(CatalogoK::suelos)),
                       leidos_->suelo_pd);
        mostrar_nombre(cmb_tipo_techo, nombres_en_orden(c, tabla_k(CatalogoK::techos)),
                       leidos_->techo_pd);
        mostrar_nombre(cmb_tipo_ventanas, nombres_en_orden(c, tabla_k(CatalogoK::ventanas)),
                       leidos_->tipo_ventana_pd);
        const QStringList pavimentos = nombres_en_orden(c, tabla_pavimentos());
        mostrar_nombre(cmb_pav_salones, pavimentos, leidos_->pav_salones_pd);
        mostrar_nombre(cmb_pav_dormitorios, pavimentos, leidos_->pav_dormitorios_pd);
        mostrar_nombre(cmb_pav_cocinas, pavimentos, leidos_->pav_cocinas_pd);
    } catch (const bd::ErrorBd& e) {
        leidos_.reset();
        avisar_error_bd(e, Icono::critico, kTitulo);
    }
}

bool frm_datospordefecto::cancelando() const {
    return saliendo_ || QApplication::focusWidget() == cmd_atras;
}

bool frm_datospordefecto::al_salir_en_rango(CajaNumero* caja, const QString& campo,
                                            const Rango& rango) {
    const QString motivo = motivo_valor(campo, caja->text(), rango);
    return !motivo.isEmpty() && enlace::rechazar_valor(caja, motivo);
}

void frm_datospordefecto::cmd_aceptar_click() {
    // Nothing is asked about values that could not be stored.
    if (!valores_correctos()) return;
    // The stored defaults are written over: Enter keeps them.
    if (!pregunta_si_no_defecto_no(QStringLiteral("Se aplicarán los valores por defecto "
                                                  "seleccionados a los nuevos proyectos. "
                                                  "¿Continuar?"),
                                   kTituloGuardar, Icono::informacion))
        return;
    if (actualizar_datos_pd()) cerrar_ventana(this);
}

bool frm_datospordefecto::valores_correctos() {
    // A box left for "Cancelar", or holding a stored value outside its range, was not
    // checked on leaving.
    for (const CajaConRango& c : cajas_con_rango)
        if (al_salir_en_rango(this->*c.caja, QString::fromUtf8(c.campo), c.rango)) return false;
    return true;
}

bool frm_datospordefecto::actualizar_datos_pd() {
    if (!leidos_) {
        mensaje(QStringLiteral("No se encuentran los valores por defecto en la base de datos."),
                Icono::critico, kTituloGuardar);
        return false;
    }
    por_defecto::Valores nuevos = pendientes_;
    nuevos.tlocalcont_pd = leer_numero_es(txt_templocalcontiguo->text());
    nuevos.lmax_tubo20 = leer_numero_es(txt_maxl_20->text());
    nuevos.lmax_tubo16 = leer_numero_es(txt_maxl_16->text());
    nuevos.dpmax = leer_numero_es(txt_dpmax->text());
    try {
        por_defecto::guardar_diseno(cadena(), nuevos, *leidos_);
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e, Icono::critico, kTituloGuardar);
        return false;
    }
    return true;
}

void frm_datospordefecto::cmd_atras_click() {
    saliendo_ = true;
    cerrar_ventana(this);
}

void frm_datospordefecto::closeEvent(QCloseEvent* ev) {
    // The focus leaving a box as the window goes checks nothing.
    saliendo_ = true;
    if (instancia() == this) instancia() = nullptr;
    QWidget::closeEvent(ev);
}

void frm_datospordefecto::keyPressEvent(QKeyEvent* ev) {
    if (ev->key() == Qt::Key_Escape) {
        cmd_atras->click();
        return;
    }
    QWidget::keyPressEvent(ev);
}

frm_datospordefecto* frm_datospordefecto_abierta() {
    return instancia().data();
}

frm_datospordefecto* mostrar_frm_datospordefecto() {
    frm_datospordefecto* w = instancia();
    if (!w) {
        w = new frm_datospordefecto;
        if (!w->abierta_con_datos()) {
            delete w;
            return nullptr;
        }
        instancia() = w;
        QMdiSubWindow* marco = mostrar_ventana_hija(w, frm_datospordefecto::ancho_twips,
                                                    frm_datospordefecto::alto_twips);
        if (marco) {
            fijar_borde(marco, true);
            centrar_en_mdi(w);
        }
        return w;
    }
    mostrar_ventana_hija(w, frm_datospordefecto::ancho_twips, frm_datospordefecto::alto_twips);
    return w;
}

}  // namespace calvidro
