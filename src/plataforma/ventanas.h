#pragma once
// Sizes and places given in twips, and the centring of child windows in the main
// window's client area.

#include <QRect>

class QWidget;

namespace calvidro {

constexpr int twips_por_pixel = 15;

int twips(int valor_twips);  // to pixels, rounded
QRect rect_twips(int izquierda, int arriba, int ancho, int alto);
// Places a widget from a layout given in twips.
void colocar(QWidget* w, int izquierda, int arriba, int ancho, int alto);

// left = (client width − width) / 2, top = (client height − height) / 2; either may be
// negative when the client area is the smaller.
QPoint posicion_centrada(QSize cliente, QSize ventana);

}  // namespace calvidro

#include <functional>

class QAbstractButton;
class QKeyEvent;
class QMdiArea;
class QMdiSubWindow;

namespace calvidro {

// The main window's client area, where child windows live; none in tests that build a
// window on its own.
void establecer_area_mdi(QMdiArea* area);
QMdiArea* area_mdi();

// Shows w as a child window of the main window with the outer size given in twips,
// centred in the client area; when w is already shown it is brought to the front
// unchanged. Without a main window (tests) w is shown as a free window of that size.
// When the child window closes while active, the window active before it comes forward.
// Returns the child window frame, or nullptr without a main window.
QMdiSubWindow* mostrar_ventana_hija(QWidget* w, int ancho_twips, int alto_twips);

// The same with a fixed dialog border: no minimise, no maximise, no resizing.
QMdiSubWindow* mostrar_ventana_hija_fija(QWidget* w, int ancho_twips, int alto_twips);

// Escape in a child window does what its close box does: a dialog closes without storing,
// a window that asks or stores on closing asks or stores. Not in a window without a close
// box (its own buttons are the way out), nor in one marked here: the road's steps and the
// main menu, whose closing leaves the project or the program, are no dialog.
void escape_no_cierra(QWidget* w);
// A window whose closing drops what the user typed and has not stored: while `pendiente`
// is true Escape does nothing, so a stray key never throws typed work away. Replaces an
// earlier one.
void escape_no_cierra_si(QWidget* w, std::function<bool()> pendiente);

// A window opens with its focus where the user sees it: the focus frame is drawn from the
// start rather than after the first Tab, and a window that put the focus nowhere has it on
// its first control. Child windows get it from mostrar_ventana_hija; a dialog of its own
// calls it as it shows.
void foco_visible(QWidget* w);
// The first control of w that Tab reaches: enabled, in sight and taking Tab; nullptr when
// it has none.
QWidget* primer_control(QWidget* w);

// A window of its own over the main window, once shown, takes what mostrar_ventana_hija
// gives a child window: Enter as teclas_intro says, Escape as its close box, and its focus
// in sight.
void ventana_propia(QWidget* w);

// Closes w, its child-window frame included.
void cerrar_ventana(QWidget* w);

// The frame of w inside the client area, or nullptr.
QMdiSubWindow* marco_de(QWidget* w);

// Centres w's frame in the client area; a window of its own (a dialog) over it.
void centrar_en_mdi(QWidget* w);

// The buttons Enter presses when they have the focus: push and tool buttons. A check or
// radio box is no such button: Enter there is as Enter in a box, never a flip.
QAbstractButton* boton_de_intro(QWidget* w);

// A box (or grid cell) that refuses its value as the focus leaves it for `destino` (the
// control the focus went to; by default the one that has it) calls this once it has told
// why: the mouse press on that control or the Enter that moved the focus then does
// nothing, so the user stays at the box instead of the action going on behind the message.
void anular_accion_en_curso(QWidget* destino);
void anular_accion_en_curso();
// How many refusals so far: a caller that moves the focus itself compares it.
unsigned long acciones_anuladas();

// Presses a button for a key (its Alt+letter, Enter) as a click does: the focus goes to it
// first, so that the cell or box being typed is stored and checked, and a box that refuses
// its value (keeping the user there and saying why) stops it; then the work the window left
// for after the edit (tras_la_edicion) runs, and the button acts unless that refused. Every
// button's own Alt+letter goes through here once a window has been shown by
// mostrar_ventana_hija or given teclas_intro; from then on an Alt+letter that no button
// takes types nothing into a box or a grid. False when the button did not act.
bool pulsar_como_clic(QAbstractButton* boton);

// Work a window does once a grid has closed the cell being left (a store that reads the
// rows again may not run while the grid still writes). It runs on the next turn of the
// event loop, or, while a mouse button is down, as that button is released; a button of
// the window that acts first (its click's release, its key, Enter) runs it before its own
// action, and does not act when the work returns false (it refused and said why).
void tras_la_edicion(QWidget* ventana, std::function<bool()> trabajo);
// Runs at once the work w's window left for after the edit; false when some of it refused.
bool hacer_lo_pendiente(QWidget* w);

// Enter and Return in a window: the window's push or tool button that has the focus is
// pressed, as the space bar would; otherwise the window's default button, when it has one,
// once the box being left has let the focus go (a box that refuses its value keeps it, and
// nothing is pressed). Every child window shown by mostrar_ventana_hija takes them so; this gives w
// its default button as well.
void teclas_intro(QWidget* w, QAbstractButton* por_defecto = nullptr);

// Whether Enter in w goes to a default button given by teclas_intro, which leaves the box
// (and so runs its check) before pressing it.
bool intro_va_al_boton_por_defecto(QWidget* w);

// The keys of a choosing window: Enter presses the push or tool button of w that has the
// focus, or else aceptar; Escape presses cancelar. False for any other key, which w handles itself.
bool teclas_aceptar_cancelar(QWidget* w, QKeyEvent* ev, QAbstractButton* aceptar,
                             QAbstractButton* cancelar);

}  // namespace calvidro
