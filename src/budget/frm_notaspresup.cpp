/*
 * Lets the user pick the open project's footer note from a shared list of reusable notes.
 * abrir_frm_notaspresup keeps one window at a time and shows a new one only after cargar has read
 * the list and the project's note. Creating or deleting a note in the list is written at once,
 * while the project's note changes only in the text box until cmd_aceptar_click stores it. That
 * save compares the box with leida_, the text last read, both to skip needless writes and to
 * detect a change made elsewhere. The helpers let database errors pass, and the button handlers
 * and cargar report them.
 */
#include "budget/frm_notaspresup.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

#include "budget/notas_presupuesto.h"
#include "data/tablas_proyecto.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

// The pointer turns null by itself when the window is destroyed. As the window deletes itself on
// closing, a closed one counts as not open and the next opening builds another.
QPointer<frm_notaspresup>& instancia() {
    static QPointer<frm_notaspresup> w;
    return w;
}

QString cadena() {
    return estado().cadena_conexion_datos;
}

void informar(const bd::ErrorBd& e) {
    avisar_error_bd(e);
}

}  // namespace

// Builds and connects the controls but reads no data, so cargar must succeed before the window is
// of use. Positions are in twips, as ancho_twips is: the right-hand buttons end at 11520 + 1095 =
// 12615, inside the width of 12945.
frm_notaspresup::frm_notaspresup(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_notaspresup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Incluir notas en presupuesto"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    Label4 = etiqueta(this, QStringLiteral("Label4"),
                      QStringLiteral("Notas existentes. Seleccione una y pulse el botón "
                                     "\"Incluir\"."),
                      240, 120, 6735, 255);
    ado_bdnotas = new enlace::OrigenDatos(this);
    data_bdnotas = control<QTableView>(this, QStringLiteral("data_bdnotas"), 240, 480, 11055, 2055);
    cmd_crearnota =
        boton_con_imagen(this, QStringLiteral("cmd_crearnota"), QStringLiteral("&Crear nota"),
                         QStringLiteral("nuevolocal.jpg"), 11520, 480, 1095, 855);
    cmd_eliminarnota =
        boton_con_imagen(this, QStringLiteral("cmd_eliminarnota"), QStringLiteral("&Borrar nota"),
                         QStringLiteral("nook.jpg"), 11520, 1800, 1095, 855);
    cmd_anadir = boton_con_imagen(this, QStringLiteral("cmd_anadir"), QStringLiteral("&Incluir"),
                                  QStringLiteral("anadir_a_presup.jpg"), 5160, 2760, 1095, 855);
    cmd_quitar = boton_con_imagen(this, QStringLiteral("cmd_quitar"), QStringLiteral("&Quitar"),
                                  QStringLiteral("eliminar_bd_sr.jpg"), 6600, 2760, 1095, 855);
    Label1 = etiqueta(this, QStringLiteral("Label1"),
                      QStringLiteral("La siguiente nota se incluirá al final del presupuesto."),
                      1560, 3840, 9735, 255);
    Label1->setAlignment(Qt::AlignCenter);
    txt_nota1 = control<QTextEdit>(this, QStringLiteral("txt_nota1"), 240, 4200, 12375, 525);
    // Its text changes only through "Incluir" and "Quitar".
    txt_nota1->setReadOnly(true);
    txt_nota1->setStyleSheet(QStringLiteral("QTextEdit { background: #ffffe1; }"));
    cmd_aceptar = control<QPushButton>(this, QStringLiteral("cmd_aceptar"), 5160, 4920, 2535, 495);
    cmd_aceptar->setText(QStringLiteral("&Volver al presupuesto"));
    cmd_aceptar->setFont(QFont(QStringLiteral("Tahoma"), 9.75));

    connect(cmd_crearnota, &QToolButton::clicked, this, &frm_notaspresup::cmd_crearnota_click);
    connect(cmd_eliminarnota, &QToolButton::clicked, this,
            &frm_notaspresup::cmd_eliminarnota_click);
    connect(cmd_anadir, &QToolButton::clicked, this, &frm_notaspresup::cmd_anadir_click);
    connect(cmd_quitar, &QToolButton::clicked, this, &frm_notaspresup::cmd_quitar_click);
    connect(cmd_aceptar, &QPushButton::clicked, this, &frm_notaspresup::cmd_aceptar_click);
}

// Reads the notes again and binds the grid to them. Only the text column is named for display;
// id_nota is still read from the source when a note is deleted. Errors go to the caller.
void frm_notaspresup::listar() {
    ado_bdnotas->establecer_consulta(cadena(), sql_notas_presupuesto());
    ado_bdnotas->reconsultar();
    enlace::enlazar_rejilla(
        data_bdnotas, ado_bdnotas,
        enlace::columnas_visibles(*ado_bdnotas,
                                  {{QStringLiteral("nota"), QStringLiteral("Nota"), 10000}}));
}

// True only when a note was stored, so callers list again just then.
bool frm_notaspresup::pedir_nota() {
    const std::optional<QString> texto = caja_entrada(
        QStringLiteral("Introduce el texto de la nueva nota para incluir en los presupuestos"),
        QStringLiteral("Crear nota"));
    // Cancel or nothing typed stores no empty note.
    if (!texto || texto->trimmed().isEmpty()) return false;
    // The blank test uses a trimmed copy, but the text is stored as typed, with its outer spaces.
    crear_nota_presupuesto(cadena(), *texto);
    return true;
}

// Alignment applies to the paragraphs in the selection, so the whole text is selected first;
// otherwise only the paragraph holding the cursor would be centred. Moving the cursor afterwards
// drops the selection and shows the note from its start.
void frm_notaspresup::poner_nota(const QString& texto) {
    txt_nota1->setPlainText(texto);
    txt_nota1->selectAll();
    txt_nota1->setAlignment(Qt::AlignCenter);
    txt_nota1->moveCursor(QTextCursor::Start);
}

QString frm_notaspresup::nota() const {
    return txt_nota1->toPlainText();
}

bool frm_notaspresup::cargar() {
    try {
        listar();
        // An empty text in the current row is taken as a list without notes. Declining the
        // question gives up the loading, but accepting it and then cancelling the text still opens
        // the window, with nothing to include.
        if (ado_bdnotas->texto(QStringLiteral("nota")).isEmpty()) {
            if (!pregunta_si_no(QStringLiteral("No hay notas creadas en la base de datos, ¿desea "
                                               "crear una nueva?"),
                                QStringLiteral("Notas"), Icono::informacion))
                return false;
            if (pedir_nota()) listar();
        }
        // Read after the dialogs, which can stay open for long, so that the text a save compares
        // with is recent.
        leida_ = nota_proyecto(cadena(), estado().num_proyecto_actual);
        poner_nota(leida_);
        // Only "Volver al presupuesto" stores the note: Escape never drops a changed one.
        escape_no_cierra_si(this, [this, leida = nota()] { return nota() != leida; });
        return true;
    } catch (const bd::ErrorBd& e) {
        informar(e);
        return false;
    }
}

void frm_notaspresup::cmd_crearnota_click() {
    try {
        if (!pedir_nota()) return;
        listar();
        // The move works on the rows just read, so it must follow listar.
        ado_bdnotas->ultima();
    } catch (const bd::ErrorBd& e) {
        informar(e);
    }
}

void frm_notaspresup::cmd_eliminarnota_click() {
    if (!ado_bdnotas->hay_fila()) return;
    if (!pregunta_si_no_defecto_no(
            QStringLiteral("Va a eliminar la nota seleccionada de la Base de Datos. ¿Continuar?"),
            QStringLiteral("Eliminar Nota"), Icono::exclamacion))
        return;
    try {
        // The row number is taken before the deletion because listar replaces the rows. With row 2
        // of 0 to 4 deleted, the note that was row 3 is now row 2, and the same number finds it.
        const int fila = ado_bdnotas->fila_actual();
        eliminar_nota_presupuesto(cadena(),
                                  ado_bdnotas->valor(QStringLiteral("id_nota")).toLongLong());
        listar();
        ado_bdnotas->ir_a(fila);  // the note in its place, or the last
    } catch (const bd::ErrorBd& e) {
        informar(e);
    }
}

// Replaces the whole text of the box instead of adding to it, and writes nothing. No current row
// and a row with an empty note get the same refusal.
void frm_notaspresup::cmd_anadir_click() {
    const QString texto = ado_bdnotas->texto(QStringLiteral("nota"));
    if (texto.isEmpty()) {
        avisar_rechazo(
            QStringLiteral("Debe crear una nueva nota para poder asignarla al presupuesto"));
        return;
    }
    poner_nota(texto);
}

// Only empties the box; the stored note stays until the window is accepted.
void frm_notaspresup::cmd_quitar_click() {
    poner_nota({});
}

void frm_notaspresup::cmd_aceptar_click() {
    // A note left as read is not stored again: another user may have changed it since.
    if (nota() != leida_) {
        try {
            // The text last read goes along with the new one, so the store can tell whether the
            // note changed in between. If it throws, the window stays open.
            guardar_nota_proyecto(cadena(), estado().num_proyecto_actual, leida_, nota());
        } catch (const ErrorProyectoCambiado& e) {
            // This handler must stand before the general one, which would catch the same error and
            // skip the rereading. Say "A" was read, "B" is in the box and another user stored "C":
            // the box and leida_ both become "C", the user's "B" is dropped, and a second press
            // closes without writing.
            informar(e);
            try {
                leida_ = nota_proyecto(cadena(), estado().num_proyecto_actual);
                poner_nota(leida_);
            } catch (const bd::ErrorBd&) {
            }
            return;
        } catch (const bd::ErrorBd& e) {
            informar(e);
            return;
        }
    }
    cerrar_ventana(this);
}

frm_notaspresup* frm_notaspresup_abierta() {
    return instancia().data();
}

frm_notaspresup* abrir_frm_notaspresup() {
    if (frm_notaspresup* w = instancia().data()) {
        mostrar_ventana_hija_fija(w, frm_notaspresup::ancho_twips, frm_notaspresup::alto_twips);
        w->activateWindow();
        return w;
    }
    auto* w = new frm_notaspresup;
    // Deleted by hand because it was never shown, so no closing will delete it. It is registered
    // in instancia only after loading, so a declined window never counts as open.
    if (!w->cargar()) {
        delete w;
        return nullptr;
    }
    instancia() = w;
    mostrar_ventana_hija_fija(w, frm_notaspresup::ancho_twips, frm_notaspresup::alto_twips);
    return w;
}

}  // namespace calvidro
