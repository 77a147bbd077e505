#include "plataforma/controles.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolButton>
#include <algorithm>

#include "plataforma/caja_numero.h"
#include "plataforma/imagenes.h"

namespace calvidro {

QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int izquierda,
                 int arriba, int ancho, int alto) {
    auto* e = control<QLabel>(padre, nombre, izquierda, arriba, ancho, alto);
    e->setText(texto);
    return e;
}

QGroupBox* marco_titulado(QWidget* padre, const QString& nombre, const QString& texto,
                          int izquierda, int arriba, int ancho, int alto) {
    auto* g = control<QGroupBox>(padre, nombre, izquierda, arriba, ancho, alto);
    g->setTitle(texto);
    return g;
}

QLineEdit* caja_entrada(QWidget* padre, const QString& nombre, int izquierda, int arriba, int ancho,
                        int alto) {
    auto* c = control<QLineEdit>(padre, nombre, izquierda, arriba, ancho, alto);
    estilo_caja_entrada(c);
    return c;
}

QLabel* imagen(QWidget* padre, const QString& nombre, const QString& archivo, int izquierda,
               int arriba, int ancho, int alto) {
    auto* i = control<QLabel>(padre, nombre, izquierda, arriba, ancho, alto);
    i->setPixmap(cargar_imagen(archivo));
    i->setScaledContents(true);
    return i;
}

QToolButton* boton_con_imagen(QWidget* padre, const QString& nombre, const QString& texto,
                              const QString& imagen, int izquierda, int arriba, int ancho,
                              int alto) {
    auto* b = control<QToolButton>(padre, nombre, izquierda, arriba, ancho, alto);
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIcon(cargar_icono(imagen));
    const int lado = std::max(twips(alto) - 26, 16);
    b->setIconSize(QSize(lado, lado));
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

void fijar_borde(QMdiSubWindow* marco, bool con_cierre) {
    Qt::WindowFlags f = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (con_cierre) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    marco->setWindowFlags(f);
    marco->setFixedSize(marco->size());
    marco->show();  // a change of flags hides the window
}

namespace {

constexpr const char* propiedad_vaciar_abierta = "calvidro_vaciar_para_teclear";

// Delete and Backspace on a cell not being typed empty it, as selecting its text and
// deleting it would: through the cell's own editor, so the grid's checks of what is typed
// run as for any other text.
class VaciarCelda final : public QObject {
  public:
    explicit VaciarCelda(QAbstractItemView* rejilla) : QObject(rejilla), rejilla_(rejilla) {
        setObjectName(QStringLiteral("vaciar_celda"));
        rejilla->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != rejilla_ || e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() != Qt::Key_Delete && k->key() != Qt::Key_Backspace) ||
            (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        const QModelIndex i = rejilla_->currentIndex();
        if (!i.isValid() || !(i.flags() & Qt::ItemIsEditable)) return false;
        // Keys reach the grid itself only while no cell is being typed.
        QWidget* antes = rejilla_->viewport()->focusWidget();
        rejilla_->edit(i);
        auto* editor = qobject_cast<QLineEdit*>(rejilla_->viewport()->focusWidget());
        QAbstractItemDelegate* delegado = rejilla_->itemDelegateForIndex(i);
        if (!editor || editor == antes || !delegado) return true;
        editor->clear();
        if (rejilla_->property(propiedad_vaciar_abierta).toList().contains(i.column()))
            return true;
        Q_EMIT delegado->commitData(editor);
        Q_EMIT delegado->closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }

  private:
    QAbstractItemView* rejilla_;
};

}  // namespace

void marco_de_foco(QAbstractItemView* rejilla) {
    rejilla->setStyleSheet(QStringLiteral("%1:focus { border: 2px solid palette(highlight); }")
                               .arg(QString::fromLatin1(rejilla->metaObject()->className())));
}

void editar_al_teclear(QAbstractItemView* rejilla) {
    rejilla->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    if (!rejilla->findChild<VaciarCelda*>(QStringLiteral("vaciar_celda"),
                                          Qt::FindDirectChildrenOnly))
        new VaciarCelda(rejilla);
}

void vaciar_para_teclear(QAbstractItemView* rejilla, int columna) {
    QVariantList columnas = rejilla->property(propiedad_vaciar_abierta).toList();
    if (!columnas.contains(columna)) columnas << columna;
    rejilla->setProperty(propiedad_vaciar_abierta, columnas);
}

}  // namespace calvidro
