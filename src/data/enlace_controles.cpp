#include "data/enlace_controles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/ventanas.h"

namespace calvidro::enlace {

namespace {

QString mensaje_no_valido(Formato formato) {
    return formato == Formato::fecha ? kFechaNoValida : QStringLiteral("El número no es válido.");
}

bool foco_en_curso = false;

const char* const propiedad_salida = "calvidro_salida_sin_comprobar";

// Whether the focus goes from the box to another field of its own window. Another window
// (a child window behind, the budget under its quantity dialog), the window's own frame
// (its caption and close box) and a way out such as "Cancelar" are no field: going there
// checks nothing, so a wrong value never keeps the user in the window.
bool pasa_a_otro_campo(QWidget* caja, QWidget* nuevo) {
    if (nuevo->property(propiedad_salida).toBool()) return false;
    QWidget* ventana = marco_de(caja);
    if (!ventana) ventana = caja->window();
    return nuevo != ventana && ventana->isAncestorOf(nuevo);
}

class FiltroFoco final : public QObject {
  public:
    FiltroFoco(QWidget* w, QObject* dueno, std::function<bool()> al_salir)
        : QObject(dueno), w_(w), al_salir_(std::move(al_salir)) {
        w->installEventFilter(this);
    }
    ~FiltroFoco() override {
        if (w_) w_->removeEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == w_ && e->type() == QEvent::KeyPress) return al_pulsar_intro(e);
        if (o != w_ || e->type() != QEvent::FocusOut) return false;
        switch (static_cast<QFocusEvent*>(e)->reason()) {
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::MouseFocusReason:
            case Qt::ShortcutFocusReason:
            case Qt::OtherFocusReason:
                break;
            default:
                return false;  // the window lost the focus, or a menu opened
        }
        // A check already running moves the focus itself; that move is no leaving.
        if (foco_en_curso || !w_->isVisible()) return false;
        QWidget* nuevo = QApplication::focusWidget();
        // Only a move to another control of the same window checks: not the window's own
        // frame (its title bar, the close box among them), another window or a way out.
        if (!nuevo || nuevo == w_ || nuevo->isAncestorOf(w_) || !pasa_a_otro_campo(w_, nuevo))
            return false;
        const QPointer<QWidget> destino(nuevo);
        const bool devuelto = comprobar();
        // The user stays at the box: the click or key that moved the focus does nothing.
        if (devuelto) anular_accion_en_curso(destino.data());
        // The focus is back: the box must not run its own leaving (it would drop the
        // selection that the check has just made).
        return devuelto && QApplication::focusWidget() == w_;
    }

  private:
    // Enter runs the box's check first, as leaving it would: a refused value keeps the user
    // at the box and the key goes no further. Where Enter presses the window's default
    // button, that press leaves the box, and the check runs then.
    bool al_pulsar_intro(QEvent* e) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
        if (foco_en_curso || !w_->isVisible() || !w_->isEnabled() ||
            intro_va_al_boton_por_defecto(w_))
            return false;
        return comprobar();
    }

    // The check, during which the focus moves it makes are no leaving.
    bool comprobar() {
        foco_en_curso = true;
        bool devuelto = false;
        try {
            devuelto = al_salir_();
        } catch (...) {
            foco_en_curso = false;
            throw;
        }
        foco_en_curso = false;
        return devuelto;
    }

    QPointer<QWidget> w_;
    std::function<bool()> al_salir_;
};

// The binding of one box; a child of the box, so it lives and dies with it.
class CajaEnlazada final : public QObject {
  public:
    CajaEnlazada(QWidget* caja, OrigenDatos* origen, const QString& columna, Formato formato,
                 std::function<QString()> leer, std::function<void(const QString&)> escribir)
        : QObject(caja),
          caja_(caja),
          origen_(origen),
          columna_(columna),
          formato_(formato),
          leer_(std::move(leer)),
          escribir_(std::move(escribir)) {
        setObjectName(QStringLiteral("enlace_caja"));
        connect(origen, &OrigenDatos::fila_actual_cambiada, this, [this] { mostrar(); });
        connect(origen, &QAbstractItemModel::modelReset, this, [this] { mostrar(); });
        connect(origen, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& a, const QModelIndex& b) {
                    if (volcando_ || !origen_) return;
                    const int f = origen_->fila_actual();
                    const int c = origen_->indice_columna(columna_);
                    if (f >= a.row() && f <= b.row() && c >= a.column() && c <= b.column())
                        mostrar();
                });
        if (formato_ != Formato::texto)
            new FiltroFoco(caja, this, [this] { return rechazar_si_no_valida(); });
        caja->installEventFilter(this);
        mostrar();
    }

    // The value the column held when the focus came in, or that the window last put there,
    // comes back after a refused one.
    void restaurar() {
        if (!origen_ || !origen_->hay_fila() || origen_->indice_columna(columna_) < 0) return;
        if (origen_->valor(columna_) != anterior_) origen_->establecer_valor(columna_, anterior_);
        mostrar();
    }

    // Called by the box on every change of its text, typed or written by code.
    void volcar() {
        if (mostrando_ || !origen_ || !origen_->hay_fila() || origen_->indice_columna(columna_) < 0)
            return;
        const QString texto = leer_();
        const auto v = texto_a_valor(texto, formato_);
        if (!v) {
            origen_->marcar_no_valido(columna_, true);
            return;
        }
        origen_->marcar_no_valido(columna_, false);
        // An untouched empty field stays empty rather than becoming an empty text.
        if (v->toString().isEmpty() && origen_->valor(columna_).isNull()) return;
        volcando_ = true;
        origen_->establecer_valor(columna_, *v);
        volcando_ = false;
    }

    bool valida() const {
        if (!origen_ || !origen_->hay_fila() || origen_->indice_columna(columna_) < 0) return true;
        return texto_a_valor(leer_(), formato_).has_value();
    }

    // Message and focus back; true when the box was refused.
    bool rechazar_si_no_valida() {
        if (valida() || !caja_->isEnabled()) return false;
        if (auto* le = qobject_cast<QLineEdit*>(caja_); le && le->isReadOnly()) return false;
        // A box is refused as every other: its value before comes back, selected.
        if (auto* le = qobject_cast<QLineEdit*>(caja_))
            return rechazar_valor(le, mensaje_no_valido(formato_));
        avisar_rechazo(mensaje_no_valido(formato_));
        caja_->setFocus(Qt::OtherFocusReason);
        return true;
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == caja_ && e->type() == QEvent::FocusIn) recordar();
        return false;
    }

  private:
    void recordar() {
        if (origen_ && origen_->hay_fila() && origen_->indice_columna(columna_) >= 0)
            anterior_ = origen_->valor(columna_);
    }

    void mostrar() {
        QString texto;
        if (origen_ && origen_->hay_fila() && origen_->indice_columna(columna_) >= 0) {
            texto = valor_a_texto(origen_->valor(columna_), formato_);
            origen_->marcar_no_valido(columna_, false);
            anterior_ = origen_->valor(columna_);
        }
        mostrando_ = true;
        escribir_(texto);
        mostrando_ = false;
    }

    QWidget* caja_;
    QPointer<OrigenDatos> origen_;
    QString columna_;
    Formato formato_;
    std::function<QString()> leer_;
    std::function<void(const QString&)> escribir_;
    QVariant anterior_;
    bool mostrando_ = false;
    bool volcando_ = false;
};

template <class T>
void quitar_hijos(QObject* o) {
    const QObjectList hijos = o->children();
    for (QObject* h : hijos)
        if (dynamic_cast<T*>(h)) delete h;
}

void quitar_enlace_anterior(QWidget* caja) {
    quitar_hijos<CajaEnlazada>(caja);
}

// Keeps a view's current line and the source's current row together.
class SeguirFila final : public QObject {
  public:
    SeguirFila(QAbstractItemView* vista, OrigenDatos* origen, std::function<int()> columna)
        : QObject(vista), vista_(vista), origen_(origen), columna_(std::move(columna)) {
        connect(vista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& i) {
                    if (moviendo_ || !origen_ || !i.isValid()) return;
                    origen_->ir_a(i.row());
                });
        connect(vista->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& i) {
                    if (i.isValid()) columna_usada_ = i.column();
                });
        connect(origen, &OrigenDatos::fila_actual_cambiada, this, [this] { mostrar(); });
        mostrar();
    }

    void mostrar() {
        if (!origen_ || vista_->model() != origen_) return;
        const int f = origen_->fila_actual();
        // A cell the user picked on the line stays current, so typing edits it.
        if (f >= 0 && vista_->currentIndex().row() == f) return;
        moviendo_ = true;
        if (f < 0) {
            vista_->selectionModel()->clear();
        } else {
            const QModelIndex i = origen_->index(f, columna());
            vista_->selectionModel()->setCurrentIndex(
                i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            vista_->scrollTo(i);
        }
        moviendo_ = false;
    }

  private:
    // The rows read again (a store, another user's change) keep the user in the column
    // they were in, while it is still shown.
    int columna() const {
        const auto* tabla = qobject_cast<const QTableView*>(vista_);
        if (columna_usada_ >= 0 && columna_usada_ < origen_->columnCount() &&
            !(tabla && tabla->isColumnHidden(columna_usada_)))
            return columna_usada_;
        return std::max(columna_(), 0);
    }

    QAbstractItemView* vista_;
    QPointer<OrigenDatos> origen_;
    std::function<int()> columna_;
    int columna_usada_ = -1;
    bool moviendo_ = false;
};

// The object that owns a control's binding connections; binding again drops the old one.
QObject* contexto_nuevo(QWidget* control) {
    const QString nombre = QStringLiteral("enlace_contexto");
    for (auto* h : control->findChildren<QObject*>(nombre, Qt::FindDirectChildrenOnly)) delete h;
    auto* ctx = new QObject(control);
    ctx->setObjectName(nombre);
    return ctx;
}

constexpr const char* propiedad_centrada = "calvidro_celdas_centradas";

// The grid asked for centred cells (centrar_celdas); the delegates' parent is the grid.
void centrar_si_pedido(QStyleOptionViewItem* o, const QObject* rejilla) {
    if (rejilla && rejilla->property(propiedad_centrada).toBool())
        o->displayAlignment = Qt::AlignCenter;
}

// Cells of dates and numbers are typed as shown; a text that is no value of its
// column leaves the cell as it was.
class DelegadoRejilla final : public QStyledItemDelegate {
  public:
    explicit DelegadoRejilla(QObject* padre) : QStyledItemDelegate(padre) {}

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion,
                          const QModelIndex& i) const override {
        switch (formato(i)) {
            case Formato::numero:
            case Formato::precio:
                return new CajaNumero(padre);
            case Formato::fecha:
                return new QLineEdit(padre);
            case Formato::texto:
                break;
        }
        return QStyledItemDelegate::createEditor(padre, opcion, i);
    }

    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        if (auto* le = qobject_cast<QLineEdit*>(editor); le && formato(i) != Formato::texto) {
            le->setText(valor_a_texto(i.data(Qt::EditRole), formato(i)));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, i);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* modelo,
                      const QModelIndex& i) const override {
        if (auto* le = qobject_cast<QLineEdit*>(editor); le && formato(i) != Formato::texto) {
            if (const auto v = texto_a_valor(le->text(), formato(i))) modelo->setData(i, *v);
            return;
        }
        QStyledItemDelegate::setModelData(editor, modelo, i);
    }

  protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        centrar_si_pedido(o, parent());
    }

  private:
    static Formato formato(const QModelIndex& i) {
        const auto* o = qobject_cast<const OrigenDatos*>(i.model());
        return o ? o->formato(i.column()) : Formato::texto;
    }
};

// Number cells checked by the caller's rule.
class DelegadoNumero final : public QStyledItemDelegate {
  public:
    DelegadoNumero(QObject* padre, std::function<std::optional<double>(const QString&)> leer,
                   std::function<void()> al_rechazar)
        : QStyledItemDelegate(padre),
          leer_(std::move(leer)),
          al_rechazar_(std::move(al_rechazar)) {}

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        return new CajaNumero(padre);
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        static_cast<QLineEdit*>(editor)->setText(
            valor_a_texto(i.data(Qt::EditRole), Formato::numero));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo,
                      const QModelIndex& i) const override {
        const QString texto = static_cast<QLineEdit*>(editor)->text();
        if (texto.trimmed().isEmpty()) {
            modelo->setData(i, QVariant());
            return;
        }
        if (const auto x = leer_(texto)) {
            modelo->setData(i, *x);
            return;
        }
        rechazar_celda(editor, i, al_rechazar_);
    }

  protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        centrar_si_pedido(o, parent());
    }

  private:
    std::function<std::optional<double>(const QString&)> leer_;
    std::function<void()> al_rechazar_;
};

// Widths and hidden columns of a grid, applied again whenever its rows are read anew
// (the grid forgets them then).
class AjusteRejilla final : public QObject {
  public:
    AjusteRejilla(QTableView* rejilla, OrigenDatos* origen, std::vector<ColumnaRejilla> columnas)
        : QObject(rejilla), rejilla_(rejilla), columnas_(std::move(columnas)) {
        connect(origen, &QAbstractItemModel::modelReset, this, [this] { aplicar(); });
        aplicar();
    }
    void aplicar() {
        for (std::size_t i = 0; i < columnas_.size(); ++i) {
            const int c = static_cast<int>(i);
            if (columnas_[i].ancho_twips > 0)
                rejilla_->setColumnWidth(c, twips(columnas_[i].ancho_twips));
            rejilla_->setColumnHidden(c, columnas_[i].oculta);
        }
    }

  private:
    QTableView* rejilla_;
    std::vector<ColumnaRejilla> columnas_;
};

// The cell a line is shown at: the first column the user types in, else the first one
// shown. A hidden one would leave the grid with its focus nowhere in sight.
int columna_inicial(const QTableView* rejilla, const OrigenDatos* origen) {
    int primera = -1;
    for (int c = 0; c < origen->columnCount(); ++c) {
        if (rejilla->isColumnHidden(c)) continue;
        if (primera < 0) primera = c;
        if (origen->num_filas() > 0 && (origen->flags(origen->index(0, c)) & Qt::ItemIsEditable))
            return c;
    }
    return std::max(primera, 0);
}

}  // namespace

void enlazar_caja(QLineEdit* caja, OrigenDatos* origen, const QString& columna, Formato formato) {
    quitar_enlace_anterior(caja);
    auto* e = new CajaEnlazada(
        caja, origen, columna, formato, [caja] { return caja->text(); },
        [caja](const QString& t) {
            caja->setText(t);
            caja->setCursorPosition(0);
        });
    QObject::connect(caja, &QLineEdit::textChanged, e, [e] { e->volcar(); });
}

void enlazar_caja(QPlainTextEdit* caja, OrigenDatos* origen, const QString& columna) {
    quitar_enlace_anterior(caja);
    auto* e = new CajaEnlazada(
        caja, origen, columna, Formato::texto, [caja] { return caja->toPlainText(); },
        [caja](const QString& t) { caja->setPlainText(t); });
    QObject::connect(caja, &QPlainTextEdit::textChanged, e, [e] { e->volcar(); });
}

bool guardar_cambios(OrigenDatos* origen, const QString& que) {
    if (!origen->hay_cambios()) return true;
    try {
        origen->guardar();
        return true;
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido guardar %1.").arg(que), err);
        return false;
    }
}

bool validar_cajas(QWidget* ventana) {
    for (QObject* h : ventana->findChildren<QObject*>(QStringLiteral("enlace_caja")))
        if (auto* e = dynamic_cast<CajaEnlazada*>(h); e && e->rechazar_si_no_valida()) return false;
    return true;
}

std::vector<ColumnaRejilla> columnas_visibles(const OrigenDatos& origen,
                                              const std::vector<ColumnaVisible>& visibles) {
    std::vector<ColumnaRejilla> columnas(static_cast<std::size_t>(origen.columnas().size()));
    for (ColumnaRejilla& c : columnas) {
        c.oculta = true;
        c.bloqueada = true;
    }
    for (const ColumnaVisible& v : visibles) {
        const int i = origen.indice_columna(v.columna);
        if (i < 0) continue;
        ColumnaRejilla& c = columnas[static_cast<std::size_t>(i)];
        c.titulo = v.titulo;
        c.ancho_twips = v.ancho_twips;
        c.oculta = false;
        c.bloqueada = !v.editable;
        c.formato = v.formato;
    }
    return columnas;
}

void enlazar_rejilla(QTableView* rejilla, OrigenDatos* origen,
                     const std::vector<ColumnaRejilla>& columnas) {
    quitar_hijos<AjusteRejilla>(rejilla);
    quitar_hijos<SeguirFila>(rejilla);
    if (rejilla->model() != origen) rejilla->setModel(origen);
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        const int c = static_cast<int>(i);
        if (!columnas[i].titulo.isEmpty()) origen->establecer_titulo(c, columnas[i].titulo);
        origen->bloquear_columna(c, columnas[i].bloqueada);
        origen->establecer_formato(c, columnas[i].formato, columnas[i].decimales);
    }
    if (!dynamic_cast<DelegadoRejilla*>(rejilla->itemDelegate()))
        rejilla->setItemDelegate(new DelegadoRejilla(rejilla));
    rejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    rejilla->setSelectionMode(QAbstractItemView::SingleSelection);
    // A selected row looks alike with the keys or without them: the frame tells.
    marco_de_foco(rejilla);
    // Tab and Shift+Tab go on to the window's next and previous controls, as from a box;
    // the arrows move between the cells.
    rejilla->setTabKeyNavigation(false);
    // A selected row would draw every caption bold and wider than its column.
    rejilla->horizontalHeader()->setHighlightSections(false);
    new AjusteRejilla(rejilla, origen, columnas);
    QPointer<OrigenDatos> o(origen);
    new SeguirFila(rejilla, origen, [rejilla, o] { return o ? columna_inicial(rejilla, o) : 0; });
}

void celdas_de_numero(QTableView* rejilla, int columna,
                      std::function<std::optional<double>(const QString&)> leer,
                      std::function<void()> al_rechazar) {
    QAbstractItemDelegate* antes = rejilla->itemDelegateForColumn(columna);
    rejilla->setItemDelegateForColumn(
        columna, new DelegadoNumero(rejilla, std::move(leer), std::move(al_rechazar)));
    if (antes && antes->parent() == rejilla) antes->deleteLater();
}

void centrar_celdas(QTableView* rejilla) {
    rejilla->setProperty(propiedad_centrada, true);
    rejilla->viewport()->update();
}

bool celdas_centradas(const QTableView* rejilla) {
    return rejilla->property(propiedad_centrada).toBool();
}

void enlazar_lista(QListView* lista, OrigenDatos* origen, const QString& columna) {
    quitar_hijos<SeguirFila>(lista);
    QObject* ctx = contexto_nuevo(lista);
    if (lista->model() != origen) lista->setModel(origen);
    QPointer<OrigenDatos> o(origen);
    auto columna_de = [o, columna] { return o ? o->indice_columna(columna) : -1; };
    auto poner_columna = [lista, columna_de] { lista->setModelColumn(std::max(columna_de(), 0)); };
    poner_columna();
    QObject::connect(origen, &QAbstractItemModel::modelReset, ctx, poner_columna);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    new SeguirFila(lista, origen, columna_de);
}

void enlazar_combo(QComboBox* combo, OrigenDatos* lista, const QString& columna_lista,
                   OrigenDatos* datos, const QString& columna_datos) {
    QObject* ctx = contexto_nuevo(combo);
    if (combo->model() != lista) combo->setModel(lista);
    QPointer<OrigenDatos> l(lista);
    auto poner_columna = [combo, l, columna_lista] {
        if (l) combo->setModelColumn(std::max(l->indice_columna(columna_lista), 0));
    };
    poner_columna();
    QObject::connect(lista, &QAbstractItemModel::modelReset, ctx, poner_columna);

    if (!datos) {
        // The combo's line is the list's current row, both ways.
        auto mostrar = [combo, l] {
            if (l && combo->currentIndex() != l->fila_actual())
                combo->setCurrentIndex(l->fila_actual());
        };
        QObject::connect(lista, &OrigenDatos::fila_actual_cambiada, ctx, mostrar);
        QObject::connect(lista, &QAbstractItemModel::modelReset, ctx, mostrar);
        QObject::connect(combo, &QComboBox::currentIndexChanged, ctx, [l](int i) {
            if (l && i >= 0 && i != l->fila_actual()) l->ir_a(i);
        });
        mostrar();
        return;
    }

    // The combo shows the stored name of the data row; only what the user picks or
    // types is written back (code sets the row, not the combo).
    QPointer<OrigenDatos> d(datos);
    auto mostrar = [combo, d, columna_datos] {
        QString texto;
        if (d && d->hay_fila() && d->indice_columna(columna_datos) >= 0)
            texto = d->valor(columna_datos).toString();
        if (combo->currentText() == texto && (combo->isEditable() || combo->currentIndex() >= 0))
            return;
        const QSignalBlocker b(combo);
        if (combo->isEditable())
            combo->setEditText(texto);
        else
            combo->setCurrentIndex(combo->findText(texto));
    };
    auto volcar = [d, columna_datos](const QString& texto) {
        if (d && d->hay_fila() && d->indice_columna(columna_datos) >= 0)
            d->establecer_valor(columna_datos, texto);
    };
    QObject::connect(datos, &OrigenDatos::fila_actual_cambiada, ctx, mostrar);
    QObject::connect(datos, &QAbstractItemModel::modelReset, ctx, mostrar);
    QObject::connect(datos, &QAbstractItemModel::dataChanged, ctx, mostrar);
    QObject::connect(lista, &QAbstractItemModel::modelReset, ctx, mostrar);
    QObject::connect(combo, &QComboBox::textActivated, ctx, volcar);
    if (combo->lineEdit()) QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, ctx, volcar);
    mostrar();
}

Navegador::Navegador(QWidget* parent) : QWidget(parent) {
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    auto boton = [this, capa](const char* nombre, const QString& texto, const QString& ayuda) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(texto);
        b->setToolTip(ayuda);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        capa->addWidget(b);
        return b;
    };
    primera_ = boton("primera", QStringLiteral("|◀"), QStringLiteral("Primero"));
    anterior_ = boton("anterior", QStringLiteral("◀"), QStringLiteral("Anterior"));
    texto_ = new QLabel(this);
    texto_->setAlignment(Qt::AlignCenter);
    texto_->setFrameShape(QFrame::Panel);
    texto_->setFrameShadow(QFrame::Sunken);
    texto_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    capa->addWidget(texto_);
    siguiente_ = boton("siguiente", QStringLiteral("▶"), QStringLiteral("Siguiente"));
    ultima_ = boton("ultima", QStringLiteral("▶|"), QStringLiteral("Último"));

    connect(primera_, &QToolButton::clicked, this, [this] {
        if (origen_) origen_->primera();
    });
    connect(anterior_, &QToolButton::clicked, this, [this] {
        if (origen_) origen_->anterior();
    });
    connect(siguiente_, &QToolButton::clicked, this, [this] {
        if (origen_) origen_->siguiente();
    });
    connect(ultima_, &QToolButton::clicked, this, [this] {
        if (origen_) origen_->ultima();
    });
    actualizar();
}

void Navegador::enlazar(OrigenDatos* origen) {
    for (const auto& c : conexiones_) disconnect(c);
    conexiones_.clear();
    origen_ = origen;
    if (origen) {
        auto a = [this] { actualizar(); };
        conexiones_ << connect(origen, &OrigenDatos::fila_actual_cambiada, this, a)
                    << connect(origen, &QAbstractItemModel::modelReset, this, a)
                    << connect(origen, &QAbstractItemModel::rowsInserted, this, a)
                    << connect(origen, &QAbstractItemModel::rowsRemoved, this, a);
    }
    actualizar();
}

void Navegador::establecer_texto(const QString& texto) {
    texto_->setText(texto);
}

void Navegador::actualizar() {
    const bool hay = origen_ && origen_->num_filas() > 0;
    for (QToolButton* b : {primera_, anterior_, siguiente_, ultima_}) b->setEnabled(hay);
}

void al_perder_foco(QWidget* w, std::function<bool()> al_salir) {
    new FiltroFoco(w, w, std::move(al_salir));
}

void salida_sin_comprobar(QAbstractButton* boton) {
    boton->setProperty(propiedad_salida, true);
}

void devolver_foco(QLineEdit* caja) {
    caja->setFocus(Qt::OtherFocusReason);
    caja->selectAll();
    // On a screen the window may take the focus back only once the message box has gone,
    // and the box's own leaving then drops the selection: it is made again after that.
    QTimer::singleShot(0, caja, [caja] {
        if (caja->window()->focusWidget() == caja) caja->selectAll();
    });
}

namespace {

const QString kNombreMemoria = QStringLiteral("valor_anterior");

// What a box held when the user went into it, or the window last put there.
class ValorAnterior final : public QObject {
  public:
    explicit ValorAnterior(QLineEdit* caja) : QObject(caja), caja_(caja), valor_(caja->text()) {
        setObjectName(kNombreMemoria);
        caja->installEventFilter(this);
        // Typing happens with the focus in the box; any other change is the window's.
        connect(caja, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (!caja_->hasFocus()) valor_ = t;
        });
    }
    const QString& valor() const { return valor_; }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == caja_ && e->type() == QEvent::FocusIn) valor_ = caja_->text();
        return false;
    }

  private:
    QLineEdit* caja_;
    QString valor_;
};

ValorAnterior* memoria_de(QLineEdit* caja) {
    return caja->findChild<ValorAnterior*>(kNombreMemoria, Qt::FindDirectChildrenOnly);
}

}  // namespace

void recordar_valor_anterior(QLineEdit* caja) {
    if (!memoria_de(caja)) new ValorAnterior(caja);
}

void volver_al_valor_anterior(QLineEdit* caja) {
    if (const ValorAnterior* m = memoria_de(caja)) caja->setText(m->valor());
}

void rechazar_celda(QWidget* editor, const QModelIndex& celda, std::function<void()> avisar) {
    QWidget* rejilla = editor;
    while (rejilla && !qobject_cast<QAbstractItemView*>(rejilla)) rejilla = rejilla->parentWidget();
    if (!rejilla) {
        if (avisar) avisar();
        return;
    }
    QWidget* destino = QApplication::focusWidget();
    const bool sigue_en_la_ventana = !destino || destino == editor || destino == rejilla ||
                                     rejilla->isAncestorOf(destino) ||
                                     pasa_a_otro_campo(rejilla, destino);
    if (!sigue_en_la_ventana) return;
    anular_accion_en_curso(destino);
    const QPersistentModelIndex i(celda);
    QPointer<QAbstractItemView> r(static_cast<QAbstractItemView*>(rejilla));
    auto volver = [r, i] {
        if (!r || !i.isValid() || !r->isVisible()) return;
        r->setCurrentIndex(i);
        r->setFocus(Qt::OtherFocusReason);
    };
    // Once the grid has closed the editor that was left; the message after it, so that the
    // focus it gives back on closing is the cell's.
    QTimer::singleShot(0, rejilla, [volver, avisar = std::move(avisar)] {
        volver();
        if (avisar) avisar();
        volver();
    });
}

bool rechazar_valor(QLineEdit* caja, const QString& motivo) {
    avisar_rechazo(motivo);
    bool enlazada = false;
    for (QObject* h :
         caja->findChildren<QObject*>(QStringLiteral("enlace_caja"), Qt::FindDirectChildrenOnly))
        if (auto* e = dynamic_cast<CajaEnlazada*>(h)) {
            e->restaurar();
            enlazada = true;
        }
    if (!enlazada) volver_al_valor_anterior(caja);
    devolver_foco(caja);
    return true;
}

}  // namespace calvidro::enlace
