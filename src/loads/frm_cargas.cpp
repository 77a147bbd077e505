/*
 * Runs the extended heat-load step around one record, `actual_`, which holds the room shown. A row
 * change in the grid reaches `cambio_de_local()`, which saves the room being left and then loads
 * the new one; the registered panels fill the record before a save and are shown it after a load.
 * Saves go through `guardar_caracteristicas_local()`, and its false result keeps the user in the
 * step, whether he was changing room, calculating, going back or leaving the project. The window
 * must be built, then prepared, then shown, the order `abrir_frm_cargas()` follows.
 */
#include "loads/frm_cargas.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QToolButton>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "loads/ampliado.h"
#include "loads/entrada_locales.h"
#include "loads/frm_calculando.h"
#include "loads/panel_muros.h"
#include "loads/panel_suelotecho.h"
#include "loads/valores_paneles.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/escritorio.h"
#include "plataforma/imagenes.h"
#include "plataforma/rutas.h"
#include "plataforma/ventanas.h"
#include "recorrido/dejar_proyecto.h"

namespace calvidro {

namespace {

const QString kAyuda = QStringLiteral("AyudaCargasTermicas.pdf");

// The window deletes itself on closing (`WA_DeleteOnClose`), and QPointer turns null when that
// happens, so a later opening builds a new window instead of reaching a destroyed one.
QPointer<frm_cargas>& instancia() {
    static QPointer<frm_cargas> w;
    return w;
}

void error_bd(const QString& que, const bd::ErrorBd& err) {
    avisar_error_bd(que, err);
}

}  // namespace

frm_cargas::frm_cargas(QWidget* parent) : PasoAsistente(GrupoPaso::principal, parent) {
    setObjectName(QStringLiteral("frm_cargas"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cargas Térmicas | Modo ampliado"));
    // Left by the main window's menu, the room shown is stored as the close box stores it.
    guardar_al_dejar_proyecto(this, [this] { return guardar_caracteristicas_local(); });
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    Frame1 = marco_titulado(this, QStringLiteral("Frame1"),
                            QStringLiteral("Listado de locales creados"), 60, 0, 4215, 7800);
    ado_listalocales = new enlace::OrigenDatos(this);
    ado_listalocales->setObjectName(QStringLiteral("ado_listalocales"));
    data_listalocales =
        control<QTableView>(Frame1, QStringLiteral("data_listalocales"), 120, 300, 3975, 6195);
    data_listalocales->verticalHeader()->setVisible(false);
    data_listalocales->verticalHeader()->setDefaultSectionSize(twips(285));
    data_listalocales->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmd_anterior =
        boton_con_imagen(Frame1, QStringLiteral("cmd_anterior"), QStringLiteral("&Paso Anterior"),
                         QStringLiteral("ant.jpg"), 120, 6660, 1455, 975);

    // The three panels lie at one place; a tab button shows one of them.
    constexpr int izquierda_paneles = 4335;
    // Width, height and position are fixed here for the three frames, so that they cover one
    // another exactly and switching between them moves nothing else.
    const auto panel = [this](const QString& nombre, const QString& titulo) {
        return marco_titulado(this, nombre, titulo, izquierda_paneles, 60, 10155, 6855);
    };
    frm_muros = panel(QStringLiteral("frm_muros"), QStringLiteral("Cerramientos Laterales"));
    frm_suelotecho =
        panel(QStringLiteral("frm_suelotecho"), QStringLiteral("Cerramientos Superior e Inferior"));
    frm_otras = panel(QStringLiteral("frm_otras"), QStringLiteral("Caracteristicas del Local"));

    const auto pestana = [this](const QString& nombre, const QString& texto, const QString& imagen,
                                int izquierda) {
        return boton_con_imagen(this, nombre, texto, imagen, izquierda, 6975, 1935, 900);
    };
    cmd_cerramientos = pestana(QStringLiteral("cmd_cerramientos"), QStringLiteral("&Tabiques Muros"),
                               QStringLiteral("muro.gif"), izquierda_paneles);
    cmd_suelotecho = pestana(QStringLiteral("cmd_suelotecho"), QStringLiteral(" &Suelo Techo"),
                             QStringLiteral("techo.gif"), izquierda_paneles + 1995);
    cmd_otras = pestana(QStringLiteral("cmd_otras"), QStringLiteral("&Otras Características"),
                        QStringLiteral("otras.gif"), izquierda_paneles + 3990);
    cmd_ayuda = boton_con_imagen(this, QStringLiteral("cmd_ayuda"), QStringLiteral("&Ayuda"),
                                 QStringLiteral("bombilla.jpg"), 10740, 6975, 1335, 900);
    cmd_calcular = boton_con_imagen(this, QStringLiteral("cmd_calcular"),
                                    QStringLiteral("&Calcular y Ver Informe"),
                                    QStringLiteral("calcu.jpg"), 12195, 6975, 2295, 900);
    mostrar_panel(frm_muros);
    panel_muros = new PanelMuros(this);
    panel_suelotecho = new PanelSueloTecho(this);

    // Connected before `preparar()` runs the query: `preparar()` loads no record itself, so the
    // first room comes in through this signal.
    connect(ado_listalocales, &enlace::OrigenDatos::fila_actual_cambiada, this,
            &frm_cargas::cambio_de_local);
    connect(cmd_cerramientos, &QToolButton::clicked, this, [this] { mostrar_panel(frm_muros); });
    connect(cmd_suelotecho, &QToolButton::clicked, this, [this] { mostrar_panel(frm_suelotecho); });
    connect(cmd_otras, &QToolButton::clicked, this, [this] { mostrar_panel(frm_otras); });
    connect(cmd_ayuda, &QToolButton::clicked, this, &frm_cargas::ayuda);
    connect(cmd_calcular, &QToolButton::clicked, this, &frm_cargas::calcular);
    connect(cmd_anterior, &QToolButton::clicked, this, &frm_cargas::anterior);
}

frm_cargas::~frm_cargas() = default;

// The last call matters for a project without rooms: no record is loaded there, and the frames
// still have to end up disabled.
void frm_cargas::preparar() {
    // Opening only reads the board: a project without one shows "Sin placa aislante".
    releer_placa();
    preparar_data_locales();
    habilitar_paneles();
}

QString frm_cargas::placa() const {
    return nombre_de_placa(placa_leida_);
}

void frm_cargas::releer_placa() {
    const EstadoAplicacion& e = estado();
    placa_leida_ = placa_guardada(e.cadena_conexion_datos, e.num_proyecto_actual);
}

// The query is run before the grid is bound, since the visible columns are picked from those of
// the source. Moving the current row during this read is what leads to `cambio_de_local()`.
void frm_cargas::preparar_data_locales() {
    ado_listalocales->establecer_consulta(
        estado().cadena_conexion_datos,
        QStringLiteral("select * from Locales where num_proyecto = ? order by id_local"),
        {estado().num_proyecto_actual});
    ado_listalocales->reconsultar();
    enlace::enlazar_rejilla(
        data_listalocales, ado_listalocales,
        enlace::columnas_visibles(
            *ado_listalocales, {
                                   {QStringLiteral("planta"), QStringLiteral("P"), 400},
                                   {QStringLiteral("local"), QStringLiteral("L"), 400},
                                   {QStringLiteral("denominacion"), QStringLiteral("Denom."), 1400},
                                   {QStringLiteral("superficie"), QStringLiteral("m2"), 700, false,
                                    enlace::Formato::numero},
                                   {QStringLiteral("r_pavimento"), QStringLiteral("R.Pav"), 700,
                                    false, enlace::Formato::numero},
                               }));
}

void frm_cargas::anadir_panel(PanelCargas* panel) {
    paneles_.push_back(panel);
    // A panel added when a room is already shown is brought up to date at once; otherwise it waits
    // for the next load. An empty `leida` means that the record is not stored yet, which the panel
    // receives as `nuevo`.
    if (actual_) panel->mostrar_registro(actual_->registro, !actual_->leida);
}

// Gathers the panels into the record, checks it and writes it. After a false result `actual_` may
// be the same room, the same room read again, a different room or none, so a caller that goes on
// using it must test it first.
bool frm_cargas::guardar_caracteristicas_local() {
    if (!actual_) return true;
    // The record takes the panels' values before they are checked, so a refused value is already
    // in `actual_->registro` although it is not in the database.
    for (PanelCargas* p : paneles_) p->recoger_registro(actual_->registro);
    // A value out of range, or an opening larger than its wall or ceiling, still in the box
    // that refused it (the window left on it): never stored.
    if (const QString motivo = motivo_cargas_fuera_de_rango(actual_->registro); !motivo.isEmpty()) {
        avisar_rechazo(motivo);
        return false;
    }
    try {
        const EstadoAplicacion& e = estado();
        // The board is stored only when its user chooses one (the panel does it at once):
        // the one shown was only read, and another user may have chosen another since.
        actual_->leida =
            guardar_cargas_local(e.cadena_conexion_datos, actual_->registro, actual_->leida);
        return true;
    } catch (const bd::ErrorEliminada& err) {
        avisar_error_bd(err);
        // The room is gone: the list is read again and shows the one it now stands on.
        volviendo_ = true;
        try {
            ado_listalocales->reconsultar();
        } catch (const bd::ErrorBd& otro) {
            error_bd(QStringLiteral("No se han podido leer los locales del proyecto."), otro);
        }
        volviendo_ = false;
        // Emptied before loading, so that the types for the next room come from `primeros_tipos()`
        // and not from the room that no longer exists.
        actual_.reset();
        cargar_local_actual();
    } catch (const bd::ErrorConcurrencia& err) {
        avisar_error_bd(err);
        mostrar_guardado();
    } catch (const bd::ErrorBd& err) {
        error_bd(QStringLiteral("No se han podido guardar las características del local."), err);
    }
    // Every failure ends here, even when another room has been loaded in place of a deleted one:
    // the save that was asked for did not happen.
    return false;
}

// Replaces the unsaved changes on screen with the stored record. When it cannot be read, or the
// room is no longer found, `actual_` and the panels stay as they were.
void frm_cargas::mostrar_guardado() {
    const TiposSueloTecho tipos{actual_->registro.tipo_suelo, actual_->registro.tipo_techo};
    std::optional<RegistroDeLocal> guardado;
    try {
        guardado =
            cargas_de_local(estado().cadena_conexion_datos, actual_->registro.id_local, tipos);
    } catch (const bd::ErrorBd& err) {
        error_bd(QStringLiteral("No se han podido leer las características del local."), err);
        return;
    }
    if (!guardado) return;
    // The next save is judged against what is shown now.
    actual_ = std::move(guardado);
    for (PanelCargas* p : paneles_) p->mostrar_registro(actual_->registro, !actual_->leida);
}

// With room 12 shown and the grid moved to room 15, the ids differ, so 12 is saved and then 15 is
// loaded. If the save fails, the grid is sent back to the row of the room in `actual_`. A move
// that ends on the room already shown does nothing, which keeps its unsaved changes.
void frm_cargas::cambio_de_local(int fila) {
    if (volviendo_) return;
    // No current row gives id 0. A room still shown is then saved as usual, and the load that
    // follows finds no row and leaves none shown.
    const long long id =
        fila >= 0 ? ado_listalocales->valor(fila, QStringLiteral("id_local")).toLongLong() : 0;
    if (actual_ && actual_->registro.id_local == id) return;
    if (actual_ && !guardar_caracteristicas_local()) {
        // The save found its room deleted and no other could be loaded, so there is no row to go
        // back to.
        if (!actual_) return;
        // The grid goes back to the room shown.
        volviendo_ = true;
        ado_listalocales->ir_a(
            ado_listalocales->buscar(QStringLiteral("id_local"), actual_->registro.id_local));
        volviendo_ = false;
        return;
    }
    cargar_local_actual();
}

bool frm_cargas::cargar_local_actual() {
    // A new room takes the floor and ceiling types of the room shown before it.
    const QString cadena = estado().cadena_conexion_datos;
    // The row is asked of the grid's source rather than passed in, because
    // `guardar_caracteristicas_local()` also comes here after rereading the list, when an earlier
    // row number may no longer fit.
    const int fila = ado_listalocales->fila_actual();
    try {
        // Taken before `actual_` is emptied, since they are copied from it. With no room shown
        // before, `primeros_tipos()` supplies them.
        const TiposSueloTecho tipos =
            actual_ ? TiposSueloTecho{actual_->registro.tipo_suelo, actual_->registro.tipo_techo}
                    : primeros_tipos(cadena);
        actual_.reset();
        // The board shown with each room is the one stored then.
        releer_placa();
        if (fila >= 0)
            actual_ = cargas_de_local(
                cadena, ado_listalocales->valor(fila, QStringLiteral("id_local")).toLongLong(),
                tipos);
    } catch (const bd::ErrorBd& err) {
        actual_.reset();
        error_bd(QStringLiteral("No se han podido leer las características del local."), err);
    }
    habilitar_paneles();
    // Having no row is a correct result, so an empty project returns true; a row whose record
    // could not be brought in returns false.
    if (!actual_) return fila < 0;
    for (PanelCargas* p : paneles_) p->mostrar_registro(actual_->registro, !actual_->leida);
    return true;
}

void frm_cargas::habilitar_paneles() {
    for (QGroupBox* p : {frm_muros, frm_suelotecho, frm_otras}) p->setEnabled(hay_local());
}

void frm_cargas::mostrar_panel(QGroupBox* panel) {
    // Shows the frame passed in and hides the other two in the same pass, so one frame at most is
    // visible.
    for (QGroupBox* p : {frm_muros, frm_suelotecho, frm_otras}) p->setVisible(p == panel);
}

void frm_cargas::ayuda() {
    const QString ruta = QDir(carpeta_programa()).filePath(kAyuda);
    // Tested apart from the opening so that the user learns which of the two failed: the document
    // is not there, or it could not be opened.
    if (!QFileInfo::exists(ruta)) {
        avisar_rechazo(
            QStringLiteral("No se encuentra el documento de ayuda «%1» en la carpeta del "
                           "programa.")
                .arg(kAyuda));
        return;
    }
    if (!abrir_documento(ruta))
        avisar_rechazo(
            QStringLiteral("No se ha podido abrir el documento de ayuda «%1». Compruebe que "
                           "hay un programa para ver documentos PDF.")
                .arg(kAyuda));
}

// Needs a room on screen. Saving that one is enough before computing the project, because the
// others were saved when the grid left them.
void frm_cargas::calcular() {
    if (!actual_) {
        avisar_rechazo(
            QStringLiteral("El proyecto no tiene locales. Vuelva al paso anterior para "
                           "crearlos."));
        return;
    }
    EstadoAplicacion& e = estado();
    // Both supplements go back to zero before the save, so they stay at zero even when the save is
    // refused and nothing is computed.
    e.suplemento_intermitencia = 0;
    e.suplemento_otros = 0;
    if (!guardar_caracteristicas_local()) return;
    // Read after the save, which has just moved the panels' current choices into the record.
    const TiposSueloTecho tipos{actual_->registro.tipo_suelo, actual_->registro.tipo_techo};
    pasar_a_resultados(*this, sale_desde_x, LlegadaCalculando::ampliado,
                       [&] { return calcular_cargas_ampliado(e, tipos); });
}

// Saves, opens the rooms step and only then closes, so a failure at either of the first two leaves
// this window open.
void frm_cargas::anterior() {
    if (!guardar_caracteristicas_local()) return;
    // Without the rooms step to go back to, the user stays here rather than nowhere.
    if (!abrir_frm_local()) return;
    // Tells `closeEvent()` that this is a change of step, so it neither asks nor saves a second
    // time.
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

// When the close means leaving the project, the order is question, save, leave. A no to the
// question or a failed save ignores the event, and the project stays open.
void frm_cargas::closeEvent(QCloseEvent* ev) {
    // Closed by another step (sale_desde_x cleared, or without the question): no save.
    if (!sale_desde_x) no_preguntar_al_cerrar();
    if (preguntara_al_cerrar()) {
        if (!preguntar_abandono()) {
            ev->ignore();
            return;
        }
        // The room shown is saved before the project is left; should that fail, the user
        // stays with the changes on screen.
        if (!guardar_caracteristicas_local()) {
            ev->ignore();
            return;
        }
        aplicar_abandono(grupo());
        // The question has been answered and the leaving applied, so the base class must not ask
        // again.
        no_preguntar_al_cerrar();
    }
    PasoAsistente::closeEvent(ev);
}

frm_cargas* frm_cargas_abierta() {
    return instancia().data();
}

frm_cargas* abrir_frm_cargas() {
    frm_cargas* w = instancia().data();
    if (w) {
        // An open window is only brought forward: its rooms are not read again and unsaved changes
        // stay on screen.
        mostrar_ventana_hija(w, frm_cargas::ancho_twips, frm_cargas::alto_twips);
        return w;
    }
    w = new frm_cargas;
    // Prepared before it is registered or shown, so a failed read can delete it directly and
    // `frm_cargas_abierta()` does not hand out a window without its rooms. A failure on one room's
    // record is told inside `cargar_local_actual()` instead, and the window still opens with its
    // panels disabled.
    try {
        w->preparar();
    } catch (const bd::ErrorBd& err) {
        error_bd(QStringLiteral("No se han podido leer los locales del proyecto."), err);
        delete w;
        return nullptr;
    }
    instancia() = w;
    mostrar_ventana_hija_fija(w, frm_cargas::ancho_twips, frm_cargas::alto_twips);
    return w;
}

}  // namespace calvidro
