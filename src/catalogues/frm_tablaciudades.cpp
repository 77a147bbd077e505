#include "catalogues/frm_tablaciudades.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <utility>

#include "catalogues/caja_en_rango.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/numeros.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

constexpr int ancho_ventana = 11820;  // twips
constexpr int alto_ventana = 5900;    // twips

const QString titulo_nueva = QStringLiteral("Nueva Ciudad");
const QString titulo_modificar = QStringLiteral("Modificar Ciudad");
const QString actualizar = QStringLiteral("&Actualizar");

QPointer<frm_tablaciudades>& instancia() {
    static QPointer<frm_tablaciudades> w;
    return w;
}

QString cadena() {
    return estado().cadena_conexion_datos;
}

}  // namespace

frm_tablaciudades::frm_tablaciudades(QWidget* parent) : VentanaClima("frm_tablaciudades", parent) {
    setWindowTitle(QStringLiteral("Base de datos climáticos"));

    colocar_lista(240, 120, 3615, 4335);

    fra_clima = new QGroupBox(QStringLiteral("Datos Climáticos"), this);
    fra_clima->setObjectName(QStringLiteral("fra_clima"));
    colocar(fra_clima, 4080, 120, 4215, 4035);
    QFont negrita = font();
    negrita.setBold(true);
    fra_clima->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));

    lbl_obligatorios =
        etiqueta_clima(fra_clima, "lbl_obligatorios", QStringLiteral("Parámetros obligatorio"), 240,
                       360, 3255, 255);
    lbl_obligatorios->setFont(negrita);
    colocar_valor(fra_clima, txt_tinvierno, QStringLiteral("Tª Invierno:"), QStringLiteral("ºC"),
                  240, 720, 1695);
    colocar_valor(fra_clima, txt_tverano, QStringLiteral("Tª  Verano:"), QStringLiteral("ºC"), 240,
                  1140, 1695);
    colocar_valor(fra_clima, txt_humedad, QStringLiteral("Humedad:"), QStringLiteral("%"), 240,
                  1560, 1695);
    lbl_opcionales = etiqueta_clima(fra_clima, "lbl_opcionales",
                                    QStringLiteral("Parámetros opcionales"), 240, 2100, 3255, 255);
    lbl_opcionales->setFont(negrita);
    colocar_valor(fra_clima, txt_aguared, QStringLiteral("Tª  Agua de Red:"), QStringLiteral("ºC"),
                  240, 2430, 1695);
    colocar_valor(fra_clima, txt_nivelmar, QStringLiteral(" Altura Nivel Mar:"),
                  QStringLiteral("m."), 240, 2820, 1695);
    colocar_valor(fra_clima, txt_zonaclim, QStringLiteral(" Zona Climática:"), QString(), 240, 3210,
                  1695);
    // Shown and typed like the others: a city without it cannot take the tabulated method.
    txt_wm2 = new CajaNumero(this);
    txt_wm2->setObjectName(QStringLiteral("txt_wm2"));
    QPalette p = txt_wm2->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x50, 0x50, 0x50));
    txt_wm2->setPalette(p);
    colocar_valor(fra_clima, txt_wm2, QStringLiteral(" Carga base:"), QStringLiteral("W/m²"), 240,
                  3600, 1695);
    txt_wm2->setToolTip(
        QStringLiteral("Carga por m² del cálculo tabulado; vacía, la de una vivienda según "
                       "CTE 2019 en la zona climática de la ciudad"));
    // The group's bold title must not spread to its contents.
    for (QWidget* w : fra_clima->findChildren<QWidget*>())
        if (w != lbl_obligatorios && w != lbl_opcionales) w->setFont(font());

    colocar(img_tierra, 8520, 480, 2880, 2880);
    img_logo->setVisible(false);

    enlace::enlazar_caja(txt_wm2, ado_clima, QStringLiteral("w"), enlace::Formato::numero);
    // Set after the binding, so that these run first and the binding finds a number back.
    const std::pair<QLineEdit*, CampoClima> campos[] = {
        {txt_tinvierno, CampoClima::temp_invierno}, {txt_tverano, CampoClima::temp_verano},
        {txt_humedad, CampoClima::humedad},         {txt_aguared, CampoClima::temp_aguared},
        {txt_nivelmar, CampoClima::nivelmar},       {txt_wm2, CampoClima::w},
    };
    for (const auto& [caja, campo] : campos)
        comprobar_al_salir(caja,
                           [campo](const QString& t) { return motivo_campo_clima(campo, t); });
    connect(txt_wm2, &QLineEdit::textEdited, this, [this] { w_tecleada_ = true; });
    connect(txt_tinvierno, &QLineEdit::textChanged, this, [this] { proponer_w(); });
    connect(txt_zonaclim, &QLineEdit::textChanged, this, [this] { proponer_w(); });

    cmd_nueva = boton_con_imagen(this, QStringLiteral("cmd_nueva"), QStringLiteral("&Nueva"),
                                 QStringLiteral("nuevolocal.jpg"), 5835, 4170, 1335, 975);
    cmd_eliminar_ciudad =
        boton_con_imagen(this, QStringLiteral("cmd_eliminar_ciudad"), QStringLiteral("&Eliminar"),
                         QStringLiteral("eliminar_bd_sr.jpg"), 7290, 4170, 1335, 975);
    cmd_guardar =
        boton_con_imagen(this, QStringLiteral("cmd_guardar"), QStringLiteral("&Modificar"),
                         QStringLiteral("notas.jpg"), 8745, 4170, 1335, 975);
    cmd_salir = boton_con_imagen(this, QStringLiteral("cmd_salir"), QStringLiteral("&Salir"),
                                 QStringLiteral("salir.jpg"), 10200, 4170, 1335, 975);

    connect(cmd_nueva, &QToolButton::clicked, this, [this] { nueva_click(); });
    connect(cmd_guardar, &QToolButton::clicked, this, [this] { guardar_click(); });
    connect(cmd_eliminar_ciudad, &QToolButton::clicked, this, [this] { eliminar_click(); });
    connect(cmd_salir, &QToolButton::clicked, this, [this] { salir_click(); });
    // "&Cancelar" drops the change: going to it checks no box, so one click leaves.
    enlace::salida_sin_comprobar(cmd_salir);

    desactivar_campos_clima();
}

bool frm_tablaciudades::anadiendo() const {
    return cmd_nueva->text() == actualizar;
}

bool frm_tablaciudades::modificando() const {
    return cmd_guardar->text() == actualizar;
}

void frm_tablaciudades::cargar() {
    fra_clima->setTitle(QStringLiteral("Datos Climáticos"));
    cmd_nueva->setText(QStringLiteral("&Nueva"));
    cmd_guardar->setText(QStringLiteral("&Modificar"));
    botones_navegacion(true);
    desactivar_campos_clima();
    {
        const QSignalBlocker b(txt_selec_ciudad);
        txt_selec_ciudad->clear();
    }
    // Nothing on show, so the list starts from its first city; an empty table leaves the
    // boxes empty.
    try {
        ado_clima->establecer_consulta(cadena(), sql_fila_ciudad(), {QString()});
        ado_clima->reconsultar();
    } catch (const bd::ErrorBd& e) {
        informar_error(e);
        return;
    }
    leer_ciudades();
}

void frm_tablaciudades::seleccionar_ciudad() {
    mostrar_ciudad_actual();
}

void frm_tablaciudades::activar_campos_clima() {
    for (QLineEdit* c : {txt_tinvierno, txt_tverano, txt_humedad, txt_aguared, txt_nivelmar,
                         txt_zonaclim, txt_wm2})
        c->setEnabled(true);
    // Held still until the edit ends: a pick or a filter would put another city on show.
    data_ciudades->setEnabled(false);
    txt_selec_ciudad->setEnabled(false);
}

void frm_tablaciudades::desactivar_campos_clima() {
    for (QLineEdit* c : {txt_tinvierno, txt_tverano, txt_humedad, txt_aguared, txt_nivelmar,
                         txt_zonaclim, txt_wm2})
        c->setEnabled(false);
    // Grey names: the list is for picking, not for typing.
    QPalette p = data_ciudades->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive})
        p.setColor(grupo, QPalette::Text, QColor(0x80, 0x80, 0x80));
    data_ciudades->setPalette(p);
    data_ciudades->setEnabled(true);
    txt_selec_ciudad->setEnabled(true);
}

bool frm_tablaciudades::existe_ciudad() const {
    return calvidro::existe_ciudad(cadena(), nuevaciudad);
}

bool frm_tablaciudades::clima_correcto() const {
    return motivo_clima_no_valido(cajas()).isEmpty();
}

void frm_tablaciudades::botones_navegacion(bool habilitados) {
    for (QToolButton* b : {cmd_nueva, cmd_eliminar_ciudad, cmd_guardar}) b->setEnabled(habilitados);
    // While a change is pending the way out drops it.
    cmd_salir->setText(habilitados ? QStringLiteral("&Salir") : QStringLiteral("&Cancelar"));
}

void frm_tablaciudades::salir_click() {
    if (anadiendo() || modificando())
        cancelar_edicion();
    else
        cerrar_ventana(this);
}

void frm_tablaciudades::cancelar_edicion() {
    ado_clima->descartar();
    fra_clima->setTitle(QStringLiteral("Datos Climáticos"));
    cmd_nueva->setText(QStringLiteral("&Nueva"));
    cmd_guardar->setText(QStringLiteral("&Modificar"));
    botones_navegacion(true);
    desactivar_campos_clima();
    mostrar_ciudad_actual();  // the values as stored
}

void frm_tablaciudades::proponer_w() {
    if (!anadiendo() || w_tecleada_) return;
    const std::optional<double> w = w_a_guardar(cajas(), {});
    txt_wm2->setText(w ? numero_es(*w) : QString());
}

void frm_tablaciudades::nueva_click() {
    if (!anadiendo()) {
        nuevaciudad =
            caja_entrada(QStringLiteral("Escribe el nombre de la ciudad a añadir"), titulo_nueva)
                .value_or(QString());
        QString motivo;
        try {
            motivo = motivo_nombre_ciudad_no_valido(cadena(), nuevaciudad);
        } catch (const bd::ErrorBd& e) {
            informar_error(e);
            return;
        }
        if (!motivo.isEmpty()) {
            mensaje(motivo, Icono::exclamacion, titulo_nueva);
            return;
        }
        w_tecleada_ = false;
        activar_campos_clima();
        botones_navegacion(false);
        cmd_nueva->setText(actualizar);
        cmd_nueva->setEnabled(true);
        ado_clima->nueva_fila();
        txt_ciudad->setText(nuevaciudad);
        fra_clima->setTitle(nuevaciudad);
        enlace::devolver_foco(txt_tinvierno);
        return;
    }

    QString motivo = motivo_clima_no_valido(cajas());
    if (motivo.isEmpty()) motivo = motivo_w_no_valido(txt_wm2->text());
    if (motivo.isEmpty()) {
        // What the city will lack is told before it is stored, never after the success.
        avisar_sin_carga_base(nuevaciudad, titulo_nueva);
        try {
            motivo = anadir_ciudad(cadena(), nuevaciudad, cajas(), txt_wm2->text());
        } catch (const bd::ErrorBd& e) {
            // Nothing was written: the new city stays open for another try.
            informar_error(e);
            return;
        }
    }
    if (!motivo.isEmpty()) {
        mensaje(motivo, Icono::exclamacion, titulo_nueva);
        return;
    }
    mensaje(QStringLiteral("Ciudad añadida con éxito"), Icono::informacion, titulo_nueva);
    cargar();
}

void frm_tablaciudades::guardar_click() {
    const QString ciudad = ciudad_mostrada();
    if (!modificando()) {
        if (ciudad.isEmpty()) return;
        w_al_modificar_ = txt_wm2->text();
        activar_campos_clima();
        botones_navegacion(false);
        cmd_guardar->setText(actualizar);
        cmd_guardar->setEnabled(true);
        enlace::devolver_foco(txt_tinvierno);
        return;
    }

    QString motivo = motivo_clima_no_valido(cajas());
    if (motivo.isEmpty()) motivo = motivo_w_no_valido(txt_wm2->text());
    if (!motivo.isEmpty()) {
        mensaje(motivo, Icono::exclamacion, titulo_modificar);
        return;
    }
    // A base load left as it was keeps what it is, typed or of its zone.
    std::optional<QString> w;
    if (txt_wm2->text() != w_al_modificar_) w = txt_wm2->text();
    try {
        const enlace::OrigenDatos* o = ado_clima;
        motivo = modificar_ciudad(cadena(), ciudad, cajas(), w, [o](const QString& c) {
            return o->valor_leido(o->fila_actual(), c);
        });
    } catch (const bd::ErrorConcurrencia& e) {
        informar_error(e);
        // The city as another user left it.
        mostrar_guardada();
        return;
    } catch (const bd::ErrorBd& e) {
        informar_error(e);
        return;
    }
    if (!motivo.isEmpty()) {
        // Deleted meanwhile by someone else: nothing is left to change.
        mensaje(motivo, Icono::exclamacion, titulo_modificar);
        cargar();
        return;
    }
    avisar_sin_carga_base(ciudad, titulo_modificar);
    mostrar_guardada();
}

void frm_tablaciudades::mostrar_guardada() {
    desactivar_campos_clima();
    cmd_guardar->setText(QStringLiteral("&Modificar"));
    botones_navegacion(true);
    // The row as stored.
    try {
        ado_clima->reconsultar();
    } catch (const bd::ErrorBd& e) {
        informar_error(e);
    }
}

void frm_tablaciudades::avisar_sin_carga_base(const QString& ciudad, const QString& titulo) {
    if (w_a_guardar(cajas(), txt_wm2->text())) return;
    mensaje(aviso_sin_carga_base(ciudad), Icono::exclamacion, titulo);
}

void frm_tablaciudades::eliminar_click() {
    const QString ciudad = ciudad_mostrada();
    if (ciudad.isEmpty()) return;
    if (!pregunta_si_no_defecto_no(
            QStringLiteral("Va a eliminar ") + ciudad + QStringLiteral(". ¿Continuar?"),
            QStringLiteral("Eliminar Ciudad"), Icono::exclamacion))
        return;
    // The city that takes its place in the list the user sees, filtered or not: the next
    // one, or the one before the last; found again by name once the list is read again.
    // The deleted city the only one of a filter leaves the list empty and no city on show,
    // never one the user did not see.
    const int fila = ado_ciudades->fila_actual();
    const int vecina = fila + 1 < ado_ciudades->num_filas() ? fila + 1 : fila - 1;
    const QString en_su_lugar =
        vecina >= 0 ? ado_ciudades->valor(vecina, QStringLiteral("ciudad")).toString() : QString();
    try {
        eliminar_ciudad(cadena(), ciudad);
    } catch (const bd::ErrorBd& e) {
        informar_error(e);
        return;
    }
    if (!leer_ciudades()) return;
    if (const int f = ado_ciudades->buscar(QStringLiteral("ciudad"), en_su_lugar); f >= 0)
        ado_ciudades->ir_a(f);
}

void frm_tablaciudades::closeEvent(QCloseEvent* ev) {
    // A change still pending is dropped: nothing half-typed reaches the table.
    ado_clima->descartar();
    if (instancia() == this) instancia() = nullptr;
    QWidget::closeEvent(ev);
}

frm_tablaciudades* frm_tablaciudades_abierta() {
    return instancia().data();
}

frm_tablaciudades* mostrar_frm_tablaciudades() {
    frm_tablaciudades* w = instancia();
    const bool nueva = !w;
    if (nueva) instancia() = w = new frm_tablaciudades;
    QMdiSubWindow* marco = mostrar_ventana_hija(w, ancho_ventana, alto_ventana);
    if (nueva && marco) {
        fijar_borde(marco, false);  // "&Salir" is the only way out
        centrar_en_mdi(w);
    }
    if (nueva) w->cargar();
    return w;
}

}  // namespace calvidro
