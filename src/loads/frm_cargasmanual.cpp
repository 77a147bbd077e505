/*
 * Lets the user type one load per room in a grid bound to the `Locales` table. Each edit of the
 * `w_manual` column is saved through `guardar_cargas()`, which both buttons also call first, so
 * neither moves on with a load still pending. Going forward fills Temporal from the stored loads,
 * and a refusal keeps the window open, on the first room lacking a valid load when that is the
 * reason. The query must run before the columns are looked up by name, so
 * `abrir_frm_cargasmanual()` prepares the grid before showing it.
 */
#include "loads/frm_cargasmanual.h"

#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QToolButton>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "loads/entrada_locales.h"
#include "loads/frm_calculando.h"
#include "loads/manual.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

constexpr int ancho_ventana = 4935;  // twips
constexpr int alto_ventana = 7230;   // twips

// Turns null by itself when the window is deleted on closing, so the next opening builds a new
// one.
QPointer<frm_cargasmanual>& instancia() {
    static QPointer<frm_cargasmanual> w;
    return w;
}

QLabel* etiqueta_larga(QWidget* padre, const QString& nombre, const QString& texto, int l, int t,
                       int w, int h) {
    auto* e = etiqueta(padre, nombre, texto, l, t, w, h);
    e->setWordWrap(true);
    return e;
}

QToolButton* boton(QWidget* padre, const QString& nombre, const QString& texto,
                   const QString& archivo, int l, int t) {
    return boton_con_imagen(padre, nombre, texto, archivo, l, t, 1455, 975);
}

}  // namespace

frm_cargasmanual::frm_cargasmanual(QWidget* parent) : PasoAsistente(GrupoPaso::principal, parent) {
    setObjectName(QStringLiteral("frm_cargasmanual"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cargas Térmicas |Modo manual"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    Label1 = etiqueta_larga(
        this, QStringLiteral("Label1"),
        QStringLiteral("Define las cargas térmicas en Watios para cada local del proyecto actual."),
        240, 120, 4335, 495);
    Label2 = etiqueta_larga(this, QStringLiteral("Label2"),
                            QStringLiteral("RECORDATORIO: 1 W = 0.86 Kcal/h"), 240, 660, 4335, 255);

    ado_local = new enlace::OrigenDatos(this);
    ado_local->setObjectName(QStringLiteral("ado_local"));
    // The rows come from a query, so the source is also given the table and the key column that
    // identify the row an edited load belongs to.
    ado_local->establecer_tabla(QStringLiteral("Locales"), {QStringLiteral("id_local")});
    ado_local->permitir_edicion(true);

    data_locales = control<QTableView>(this, QStringLiteral("data_locales"), 240, 1020, 4335, 4335);
    data_locales->verticalHeader()->setVisible(false);
    data_locales->verticalHeader()->setDefaultSectionSize(twips(285));
    editar_al_teclear(data_locales);

    cmd_anterior = boton(this, QStringLiteral("cmd_anterior"), QStringLiteral("&Anterior"),
                         QStringLiteral("ant.jpg"), 240, 5520);
    cmd_siguiente = boton(this, QStringLiteral("cmd_siguiente"), QStringLiteral("&Siguiente"),
                          QStringLiteral("sgte.jpg"), 3120, 5520);

    // A typed load is kept in its room at once, as the grid leaves the cell.
    connect(ado_local, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& desde, const QModelIndex& hasta) {
                // Three conditions pick out a typed load: one single cell changed, something is
                // pending, and the column is `w_manual`. A notice covering several cells, such as
                // columns 0 to 5 of a row, has different corners and saves nothing. The column is
                // looked up at each notice because the connection is made before the query has
                // run.
                if (desde == hasta && ado_local->hay_cambios() &&
                    desde.column() == ado_local->indice_columna(QStringLiteral("w_manual")))
                    guardar_cargas();
            });
    connect(cmd_anterior, &QToolButton::clicked, this, &frm_cargasmanual::anterior);
    connect(cmd_siguiente, &QToolButton::clicked, this, &frm_cargasmanual::siguiente);
}

frm_cargasmanual::~frm_cargasmanual() = default;

// Rows are ordered by `planta` and then `local`, the first two columns shown, so `siguiente()`
// finds the first invalid load in the same order the user reads the grid.
void frm_cargasmanual::preparar_data_locales(const QString& num_proyecto) {
    ado_local->establecer_consulta(
        estado().cadena_conexion_datos,
        QStringLiteral("select * from Locales where num_proyecto = ? order by planta, local"),
        {num_proyecto});
    ado_local->reconsultar();
    // Every other column of Locales stays hidden.
    const std::vector<enlace::ColumnaRejilla> columnas = enlace::columnas_visibles(
        *ado_local,
        {
            {QStringLiteral("planta"), QStringLiteral("P"), 400},
            {QStringLiteral("local"), QStringLiteral("L"), 400},
            {QStringLiteral("denominacion"), QStringLiteral("Denom."), 2500},
            {QStringLiteral("w_manual"), QStringLiteral("W."), 800, true, enlace::Formato::numero},
        });
    enlace::enlazar_rejilla(data_locales, ado_local, columnas);
    // A load outside its range is refused as the cell is left, with the range the step checks.
    enlace::celdas_de_numero(
        data_locales, ado_local->indice_columna(QStringLiteral("w_manual")), carga_tecleada,
        [] {
            // Every refused text is told the same: the field and its range.
            avisar_rechazo(motivo_carga_tecleada({}));
        });
    // The loads column takes what the grid has left, so that a load with decimals is not
    // cut short.
    data_locales->horizontalHeader()->setStretchLastSection(true);
}

// With nothing pending it returns true without touching the database, so the buttons can call it
// even though the edit itself has normally saved already.
bool frm_cargasmanual::guardar_cargas() {
    if (!ado_local->hay_cambios()) return true;
    try {
        ado_local->guardar();
        return true;
    } catch (const bd::ErrorConcurrencia& err) {
        // The rows shown are the current ones again.
        avisar_error_bd(err, Icono::exclamacion, QStringLiteral("Advertencia"));
        // False although the grid is up to date again: the load just typed was not stored, and the
        // caller must not go on without it.
        return false;
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido guardar las cargas térmicas."), err);
        return false;
    }
}

// The rooms step is opened before this window closes, the reverse of `siguiente()`, because the
// opening can fail and then this one must remain.
void frm_cargasmanual::anterior() {
    if (!guardar_cargas()) return;
    // Without the rooms step to go back to, the user stays here rather than nowhere.
    if (!abrir_frm_local()) return;
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

void frm_cargasmanual::siguiente() {
    if (!guardar_cargas()) return;
    QString motivo;
    // Copied before the filling, which works on the session state and may change its city; the
    // notice further down needs the earlier name to compare with.
    const QString ciudad = estado().ciudad_proyecto;
    try {
        motivo = rellenar_tablatemporal_desde_manual(estado());
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido calcular las cargas térmicas."), err);
        return;
    }
    // Compared by its beginning, so the message is recognised even when more text follows the
    // fixed sentence.
    if (motivo.startsWith(mensaje_cargas_obligatorias())) {
        avisar_rechazo(motivo);
        // The user finds at once the room that still needs its load.
        const int w = ado_local->indice_columna(QStringLiteral("w_manual"));
        // Stops at the first invalid load. With rows valid, invalid, invalid, it passes row 0,
        // selects the load cell of row 1 and does not look at row 2.
        for (int f = 0; f < ado_local->num_filas(); ++f) {
            if (carga_manual_valida(ado_local->valor(f, QStringLiteral("w_manual")))) continue;
            ado_local->ir_a(f);
            data_locales->setCurrentIndex(ado_local->index(f, w));
            break;
        }
        return;
    }
    // Other refusals are not about a load to be typed, so they are told without moving the
    // selection.
    if (!motivo.isEmpty()) {
        avisar_rechazo(motivo);
        return;
    }
    avisar_ciudad_cambiada(ciudad);
    ado_local->primera();
    // Cleared before closing so that the close does not count as leaving the project. The results
    // step is opened afterwards without using any member of this window, which is to be deleted
    // once closed.
    sale_desde_x = false;
    cerrar_sin_preguntar();
    abrir_frm_calculando(LlegadaCalculando::manual);
}

frm_cargasmanual* frm_cargasmanual_abierta() {
    return instancia().data();
}

frm_cargasmanual* abrir_frm_cargasmanual() {
    frm_cargasmanual* w = instancia().data();
    if (w) {
        mostrar_ventana_hija(w, ancho_ventana, alto_ventana);
        return w;
    }
    w = new frm_cargasmanual;
    try {
        // Run before the window is registered or shown, so after a failed read it can be deleted
        // with nothing else pointing to it.
        w->preparar_data_locales(estado().num_proyecto_actual);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido leer los locales del proyecto."), err);
        delete w;
        return nullptr;
    }
    instancia() = w;
    // The border and the position belong to the enclosing MDI window, so they are set only when
    // there is one. An already open window returns earlier and keeps the place the user gave it.
    if (QMdiSubWindow* m = mostrar_ventana_hija(w, ancho_ventana, alto_ventana)) {
        fijar_borde(m, true);
        centrar_en_mdi(w);
    }
    return w;
}

}  // namespace calvidro
