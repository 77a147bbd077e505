#include "catalogues/frm_clima.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include "catalogues/clima_plus.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/estado.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

QPointer<frm_clima>& instancia() {
    static QPointer<frm_clima> w;
    return w;
}

QLabel* etiqueta_negrita(QWidget* padre, const QString& nombre, const QString& texto, int l, int t,
                         int w, int h = 255) {
    QLabel* e = etiqueta(padre, nombre, texto, l, t, w, h);
    QFont f = e->font();
    f.setBold(true);
    e->setFont(f);
    return e;
}

}  // namespace

frm_clima::frm_clima(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_clima"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Datos Climatológicos"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    QFont letra(QStringLiteral("Tahoma"));
    letra.setPointSizeF(8.25);
    setFont(letra);

    lbl_texto_muroext1 = etiqueta(this, QStringLiteral("lbl_texto_muroext1"),
                                  QStringLiteral("País"), 240, 120, 2655);
    lbl_provincia = etiqueta(this, QStringLiteral("lbl_provincia"), QStringLiteral("Provincia"),
                             3120, 120, 2655);
    lbl_ciudad =
        etiqueta(this, QStringLiteral("lbl_ciudad"), QStringLiteral("Ciudad"), 6000, 120, 2655);
    cmb_pais = control<QComboBox>(this, QStringLiteral("cmb_pais"), 240, 390, 2655, 315);
    cmb_provincia = control<QComboBox>(this, QStringLiteral("cmb_provincia"), 3120, 390, 2655, 315);
    cmb_ciudad = control<QComboBox>(this, QStringLiteral("cmb_ciudad"), 6000, 390, 2655, 315);
    for (QComboBox* c : {cmb_pais, cmb_provincia, cmb_ciudad})
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    fra_titulo = control<QGroupBox>(this, QStringLiteral("fra_titulo"), 240, 840, 8415, 495);
    lbl_titulo = etiqueta_negrita(fra_titulo, QStringLiteral("lbl_titulo"), QStringLiteral("-"),
                                  120, 150, 8175, 285);
    lbl_titulo->setAlignment(Qt::AlignCenter);

    // The value boxes: label, box and unit on one line.
    auto valor = [this](const char* nombre, const QString& texto, const QString& unidad,
                        int arriba) {
        etiqueta(this, QStringLiteral("lbl_") + QLatin1String(nombre).mid(4), texto, 240,
                 arriba + 30, 1815)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit* caja = caja_entrada(this, QLatin1String(nombre), 2160, arriba, 1335);
        if (!unidad.isEmpty())
            etiqueta(this, QStringLiteral("lbl_unidad_") + QLatin1String(nombre).mid(4), unidad,
                     3585, arriba + 30, 495);
        return caja;
    };
    txt_zona = valor("txt_zona", QStringLiteral("Zona Climática"), {}, 1560);
    txt_min = valor("txt_min", QStringLiteral("Tª Mín. Invierno"), QStringLiteral("ºC"), 2040);
    txt_max = valor("txt_max", QStringLiteral("Tª Máx. Verano"), QStringLiteral("ºC"), 2520);
    txt_mar = valor("txt_mar", QStringLiteral("Altura Niv. Mar"), QStringLiteral("m"), 3000);

    fra_coordenadas =
        control<QGroupBox>(this, QStringLiteral("fra_coordenadas"), 4560, 1440, 4095, 1215);
    fra_coordenadas->setTitle(QStringLiteral("Coordenadas"));
    QFont negrita = fra_coordenadas->font();
    negrita.setBold(true);
    fra_coordenadas->setFont(negrita);
    etiqueta(fra_coordenadas, QStringLiteral("lbl_texto_latitud"), QStringLiteral("LATITUD"), 240,
             420, 1335);
    etiqueta(fra_coordenadas, QStringLiteral("lbl_texto_longitud"), QStringLiteral("LONGITUD"), 240,
             780, 1335);
    lbl_latitud = etiqueta(fra_coordenadas, QStringLiteral("lbl_latitud"), {}, 1680, 420, 2295);
    lbl_longitud = etiqueta(fra_coordenadas, QStringLiteral("lbl_longitud"), {}, 1680, 780, 2295);
    lbl_latitud->setStyleSheet(QStringLiteral("QLabel { color: #FF0000; }"));
    lbl_longitud->setStyleSheet(QStringLiteral("QLabel { color: #0000FF; }"));

    fra_detalles = control<QGroupBox>(this, QStringLiteral("fra_detalles"), 4560, 2760, 4095, 735);
    cmd_detalles =
        control<QPushButton>(fra_detalles, QStringLiteral("cmd_detalles"), 720, 210, 2655, 375);
    cmd_detalles->setText(QStringLiteral("Datos Históricos Anuales"));
    // The program holds no annual historical data to show.
    cmd_detalles->setEnabled(false);

    cmd_cancelar = control<QPushButton>(this, QStringLiteral("cmd_cancelar"), 240, 3960, 1575, 495);
    cmd_cancelar->setText(QStringLiteral("Cancelar"));
    cmd_aceptar = control<QPushButton>(this, QStringLiteral("cmd_aceptar"), 7080, 3960, 1575, 495);
    cmd_aceptar->setText(QStringLiteral("Aceptar"));
    cmd_aceptar->setDefault(true);

    // A list refilled or emptied changes the text to nothing, which refills nothing.
    connect(cmb_pais, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!t.isEmpty()) rellenar_provincia(t);
    });
    connect(cmb_provincia, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!t.isEmpty()) rellenar_ciudad(t);
    });
    connect(cmb_ciudad, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (t.isEmpty()) return;
        rellenar_datos(t);
        lbl_titulo->setText(QStringLiteral("Datos Climatológicos de ") + t);
    });
    connect(cmd_aceptar, &QPushButton::clicked, this, [this] { cerrar_ventana(this); });
    connect(cmd_cancelar, &QPushButton::clicked, this, [this] { cerrar_ventana(this); });
}

void frm_clima::llenar(QComboBox* c, const QStringList& nombres) {
    {
        const QSignalBlocker b(c);
        c->clear();
        c->addItems(nombres);
    }
    c->setCurrentIndex(-1);
}

void frm_clima::rellenar_paises() {
    try {
        llenar(cmb_pais, paises_clima(estado().cadena_conexion_datos));
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return;
    }
    cmb_pais->setCurrentIndex(cmb_pais->findText(pais_por_defecto));
}

void frm_clima::rellenar_provincia(const QString& pais) {
    try {
        llenar(cmb_provincia, provincias_clima(estado().cadena_conexion_datos, pais));
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
    }
}

void frm_clima::rellenar_ciudad(const QString& provincia) {
    try {
        llenar(cmb_ciudad, ciudades_clima(estado().cadena_conexion_datos, provincia));
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
    }
}

void frm_clima::rellenar_datos(const QString& ciudad) {
    std::optional<FilaClimaPlus> fila;
    try {
        fila = fila_clima(estado().cadena_conexion_datos, ciudad);
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return;
    }
    const TextosClimaPlus t = textos_clima(fila.value_or(FilaClimaPlus{}));
    txt_zona->setText(t.zona);
    txt_min->setText(t.tmin_invierno);
    txt_max->setText(t.tmax_verano);
    txt_mar->setText(t.altitud);
    lbl_latitud->setText(t.latitud);
    lbl_longitud->setText(t.longitud);
}

void frm_clima::keyPressEvent(QKeyEvent* ev) {
    if (teclas_aceptar_cancelar(this, ev, cmd_aceptar, cmd_cancelar)) return;
    QWidget::keyPressEvent(ev);
}

void frm_clima::closeEvent(QCloseEvent* ev) {
    if (instancia() == this) instancia() = nullptr;
    QWidget::closeEvent(ev);
}

frm_clima* frm_clima_abierta() {
    return instancia().data();
}

frm_clima* mostrar_frm_clima() {
    frm_clima* w = instancia();
    const bool nueva = !w;
    if (nueva) instancia() = w = new frm_clima;
    QMdiSubWindow* marco = mostrar_ventana_hija(w, frm_clima::ancho_twips, frm_clima::alto_twips);
    if (nueva && marco) {
        fijar_borde(marco, true);
        centrar_en_mdi(w);
    }
    if (nueva) w->rellenar_paises();
    return w;
}

}  // namespace calvidro
