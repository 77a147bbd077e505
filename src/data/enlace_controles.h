#pragma once
// Controls bound to a data source (enlace.h): text boxes that show a column of the
// current row and hand what the user types back to it, the navigator, grids, lists and
// combos. Binding only ever changes the source in memory; the window saves explicitly.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "data/enlace.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QTableView;
class QToolButton;

namespace calvidro::enlace {

// Binds the box to a column of the source's current row. Binding a box again replaces
// its previous binding. A date box whose text is no date keeps the row's value, marks
// the column as not valid and, when the user leaves it, is refused as rechazar_valor
// does: the message, and the focus kept with the value before back, selected.
void enlazar_caja(QLineEdit* caja, OrigenDatos* origen, const QString& columna,
                  Formato formato = Formato::texto);
void enlazar_caja(QPlainTextEdit* caja, OrigenDatos* origen, const QString& columna);

// Checks the bound boxes of a window before a save: the first one holding text that is
// no value of its column is refused so (the message, its value before, the focus). True
// when all are valid.
bool validar_cajas(QWidget* ventana);

// Saves the pending changes of a grid's rows; a failure is told as "No se han podido
// guardar <que>." with the reason, and the changes stay pending. True when nothing was
// pending or all was written.
bool guardar_cambios(OrigenDatos* origen, const QString& que);

// A grid column by position: caption, width in twips (0 keeps the grid's own), hidden,
// locked against editing, and how its values are shown.
struct ColumnaRejilla {
    QString titulo;
    int ancho_twips = 0;
    bool oculta = false;
    bool bloqueada = false;
    Formato formato = Formato::texto;
    int decimales = -1;  // numbers: fixed decimals, or -1 for as many as needed
};

// A grid column named by its field, for columnas_visibles.
struct ColumnaVisible {
    QString columna;
    QString titulo;
    int ancho_twips = 0;
    bool editable = false;
    Formato formato = Formato::texto;
};

// The settings of every column of the source for a grid that shows only the named fields,
// as given; every other field is hidden and locked. Fields the rows lack are skipped.
std::vector<ColumnaRejilla> columnas_visibles(const OrigenDatos& origen,
                                              const std::vector<ColumnaVisible>& visibles);

// Binds the grid to the source: one line per row, the selected line is the current
// row. Settings are kept across requeries; columns beyond the list keep their defaults.
void enlazar_rejilla(QTableView* rejilla, OrigenDatos* origen,
                     const std::vector<ColumnaRejilla>& columnas);

// The cells of a number column take only the texts `leer` gives a value for, and the
// empty text, which clears the cell; any other text is refused as rechazar_celda does,
// al_rechazar telling why. Replaces an earlier setting of the column.
void celdas_de_numero(QTableView* rejilla, int columna,
                      std::function<std::optional<double>(const QString&)> leer,
                      std::function<void()> al_rechazar);

// Every cell of the grid shown centred, number cells included.
void centrar_celdas(QTableView* rejilla);
bool celdas_centradas(const QTableView* rejilla);

// A list showing one column of the source's rows; its selection is the current row.
void enlazar_lista(QListView* lista, OrigenDatos* origen, const QString& columna);

// A combo offering one column of `lista`'s rows. Without `datos` its selection is the
// current row of `lista`; with it, the combo shows and sets `columna_datos` of the
// current row of `datos` (the choice of a stored name).
void enlazar_combo(QComboBox* combo, OrigenDatos* lista, const QString& columna_lista,
                   OrigenDatos* datos = nullptr, const QString& columna_datos = {});

// First, previous, next and last over the rows of a source, with an optional caption
// between the buttons. The buttons are disabled while the source has no row.
class Navegador : public QWidget {
    Q_OBJECT
  public:
    explicit Navegador(QWidget* parent = nullptr);
    void enlazar(OrigenDatos* origen);
    void establecer_texto(const QString& texto);
    OrigenDatos* origen() const { return origen_.data(); }

  private:
    void actualizar();

    QPointer<OrigenDatos> origen_;
    QList<QMetaObject::Connection> conexiones_;
    QToolButton* primera_;
    QToolButton* anterior_;
    QToolButton* siguiente_;
    QToolButton* ultima_;
    QLabel* texto_;
};

// Runs `al_salir` when the focus leaves the widget for another control of its window (not
// when the window loses the focus, another child window is clicked, the window's frame or
// a way out of salida_sin_comprobar is pressed, or the window closes). `al_salir` returns
// true when it put the focus back on the widget; the widget then keeps its selection as
// if it had never lost it.
void al_perder_foco(QWidget* w, std::function<bool()> al_salir);

// Marks a button that leaves the window without storing anything ("Cancelar"): the focus
// moving onto it checks no box, so the user can always leave.
void salida_sin_comprobar(QAbstractButton* boton);

// Gives the focus back to a box with its whole text selected, after a refused value.
void devolver_foco(QLineEdit* caja);

// A grid cell refuses what was typed in `editor` (called from the delegate's setModelData;
// the cell keeps its value before). When the focus left the cell for another control of the
// grid's window, or did not leave it (Enter, Tab), the click or key that moved it does
// nothing; once the editor has closed, the grid takes the focus back on that cell and
// `avisar` tells why, the cell staying current for the next key. When the focus went to the
// window's frame (its close box), another window or a way out, the typed text is dropped
// without a word and nothing is stopped, so the user can always leave.
void rechazar_celda(QWidget* editor, const QModelIndex& celda, std::function<void()> avisar);

// A box not bound to a data source remembers the text it held when the user went into it,
// or that the window last put there while the user was elsewhere. Once is enough; a bound
// box gets its value back from its binding instead.
void recordar_valor_anterior(QLineEdit* caja);
// Puts the remembered text back in the box after a refused one; nothing when the box
// remembers none.
void volver_al_valor_anterior(QLineEdit* caja);

// Refuses what was typed into a box, bound or remembering its value before: the message,
// which names the field and what it takes, then the value the box held when the focus
// came in (or that the window last put there) comes back, and the box keeps the focus
// with it selected. Returns true, as a check that gave the focus back does (al_perder_foco).
bool rechazar_valor(QLineEdit* caja, const QString& motivo);

}  // namespace calvidro::enlace
