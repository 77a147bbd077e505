#include "catalogues/ventana_clima.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

template <class W>
W* hijo(QWidget* padre, const char* nombre) {
    auto* c = new W(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

QLineEdit* caja_texto(QWidget* padre, const char* nombre) {
    auto* c = hijo<QLineEdit>(padre, nombre);
    estilo_caja_entrada(c);
    return c;
}

}  // namespace

VentanaClima::VentanaClima(const char* nombre, QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(nombre));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    ado_ciudades = new enlace::OrigenDatos(this);
    ado_ciudades->setObjectName(QStringLiteral("ado_ciudades"));
    ado_clima = new enlace::OrigenDatos(this);
    ado_clima->setObjectName(QStringLiteral("ado_clima"));
    ado_clima->establecer_tabla(QStringLiteral("DatosClimatologicos"), {QStringLiteral("ciudad")});

    lbl_selec_ciudad = hijo<QLabel>(this, "lbl_selec_ciudad");
    lbl_selec_ciudad->setText(QStringLiteral("Introduce el nombre de la ciudad"));
    txt_selec_ciudad = caja_texto(this, "txt_selec_ciudad");

    data_ciudades = hijo<QTableView>(this, "data_ciudades");
    data_ciudades->setEditTriggers(QAbstractItemView::NoEditTriggers);
    data_ciudades->verticalHeader()->setVisible(false);
    data_ciudades->verticalHeader()->setDefaultSectionSize(twips(285));
    data_ciudades->horizontalHeader()->setStretchLastSection(true);
    data_ciudades->horizontalHeader()->setHighlightSections(false);
    data_ciudades->setTabKeyNavigation(false);
    enlace::enlazar_rejilla(data_ciudades, ado_ciudades,
                            {{QStringLiteral("Ciudad"), 0, false, true}});

    txt_tinvierno = hijo<CajaNumero>(this, "txt_tinvierno");
    txt_tverano = hijo<CajaNumero>(this, "txt_tverano");
    txt_humedad = hijo<CajaNumero>(this, "txt_humedad");
    txt_aguared = hijo<CajaNumero>(this, "txt_aguared");
    // The altitude box takes what is typed, a point included.
    txt_nivelmar = caja_texto(this, "txt_nivelmar");
    txt_zonaclim = caja_texto(this, "txt_zonaclim");
    // Closed boxes stay readable: they are where the values are read.
    for (QLineEdit* c :
         {txt_tinvierno, txt_tverano, txt_humedad, txt_aguared, txt_nivelmar, txt_zonaclim}) {
        QPalette p = c->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x50, 0x50, 0x50));
        c->setPalette(p);
    }
    txt_ciudad = hijo<QLineEdit>(this, "txt_ciudad");
    txt_ciudad->setVisible(false);

    img_tierra = hijo<QLabel>(this, "img_tierra");
    img_tierra->setPixmap(cargar_imagen(QStringLiteral("tierra.jpg")));
    img_tierra->setScaledContents(true);
    img_logo = hijo<QLabel>(this, "img_logo");
    img_logo->setPixmap(cargar_imagen(QStringLiteral("logozorv2.jpg")));
    img_logo->setScaledContents(true);

    const auto numero = enlace::Formato::numero;
    enlace::enlazar_caja(txt_tinvierno, ado_clima, QStringLiteral("temp_invierno"), numero);
    enlace::enlazar_caja(txt_tverano, ado_clima, QStringLiteral("temp_verano"), numero);
    enlace::enlazar_caja(txt_humedad, ado_clima, QStringLiteral("humedad"), numero);
    enlace::enlazar_caja(txt_aguared, ado_clima, QStringLiteral("temp_aguared"), numero);
    enlace::enlazar_caja(txt_nivelmar, ado_clima, QStringLiteral("nivelmar"), numero);
    enlace::enlazar_caja(txt_zonaclim, ado_clima, QStringLiteral("zona_climatica"));
    enlace::enlazar_caja(txt_ciudad, ado_clima, QStringLiteral("ciudad"));

    connect(txt_selec_ciudad, &QLineEdit::textChanged, this, [this] { leer_ciudades(); });
    connect(ado_ciudades, &enlace::OrigenDatos::fila_actual_cambiada, this, [this] {
        if (!leyendo_) mostrar_ciudad_actual();
    });
}

QString VentanaClima::ciudad_actual() const {
    return ado_ciudades->hay_fila() ? ado_ciudades->texto(QStringLiteral("ciudad")) : QString();
}

QString VentanaClima::ciudad_mostrada() const {
    if (!ado_clima->hay_fila() || ado_clima->es_nueva(ado_clima->fila_actual())) return {};
    return ado_clima->texto(QStringLiteral("ciudad"));
}

CajasClima VentanaClima::cajas() const {
    return {txt_tinvierno->text(), txt_tverano->text(),  txt_humedad->text(),
            txt_aguared->text(),   txt_nivelmar->text(), txt_zonaclim->text()};
}

bool VentanaClima::leer_ciudades() {
    if (!ciudad_mostrada().isEmpty()) ultima_mostrada_ = ciudad_mostrada();
    const QString mostrada = ultima_mostrada_;
    const QString filtro = txt_selec_ciudad->text();
    const ConsultaCiudades consulta = consulta_ciudades(filtro);
    leyendo_ = true;
    try {
        ado_ciudades->establecer_consulta(estado().cadena_conexion_datos, consulta.sql,
                                          consulta.valores);
        ado_ciudades->reconsultar();
    } catch (const bd::ErrorBd& e) {
        leyendo_ = false;
        informar_error(e);
        return false;
    }
    // The whole list comes back with the city on show as its current row, so that the
    // row picked and the values shown never belong to two cities.
    if (filtro.isEmpty() && !mostrada.isEmpty()) {
        const int fila = ado_ciudades->buscar(QStringLiteral("ciudad"), mostrada);
        if (fila >= 0) ado_ciudades->ir_a(fila);
    }
    leyendo_ = false;
    return mostrar_ciudad_actual();
}

bool VentanaClima::mostrar_ciudad_actual() {
    // No city in the list, none on show: values beside an empty list would look chosen.
    try {
        ado_clima->establecer_consulta(estado().cadena_conexion_datos, sql_fila_ciudad(),
                                       {ciudad_actual()});
        ado_clima->reconsultar();
    } catch (const bd::ErrorBd& e) {
        informar_error(e);
        return false;
    }
    return true;
}

void VentanaClima::informar_error(const bd::ErrorBd& e) {
    avisar_error_bd(e);
}

void VentanaClima::colocar_lista(int izquierda, int arriba, int ancho, int alto_rejilla) {
    colocar(lbl_selec_ciudad, izquierda, arriba, ancho, 255);
    colocar(txt_selec_ciudad, izquierda, arriba + 270, ancho, 315);
    colocar(data_ciudades, izquierda, arriba + 720, ancho, alto_rejilla);
}

void VentanaClima::colocar_valor(QWidget* padre, QLineEdit* caja, const QString& texto,
                                 const QString& unidad, int izquierda, int arriba,
                                 int ancho_etiqueta) {
    const QString nombre = caja->objectName().mid(4);  // without "txt_"
    auto* e = etiqueta_clima(padre, ("lbl_" + nombre).toLatin1().constData(), texto, izquierda,
                             arriba + 30, ancho_etiqueta, 255);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caja->setParent(padre);
    colocar(caja, izquierda + ancho_etiqueta + 105, arriba, 1215, 315);
    caja->show();
    if (!unidad.isEmpty())
        etiqueta_clima(padre, ("lbl_unidad_" + nombre).toLatin1().constData(), unidad,
                       izquierda + ancho_etiqueta + 1410, arriba + 30, 495, 255);
}

QLabel* etiqueta_clima(QWidget* padre, const char* nombre, const QString& texto, int l, int t,
                       int w, int h) {
    auto* e = control<QLabel>(padre, QString::fromLatin1(nombre), l, t, w, h);
    e->setText(texto);
    return e;
}

}  // namespace calvidro
