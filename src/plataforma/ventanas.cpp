#include "plataforma/ventanas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <cmath>
#include <utility>
#include <vector>

namespace calvidro {

int twips(int valor_twips) {
    return static_cast<int>(std::lround(static_cast<double>(valor_twips) / twips_por_pixel));
}

QRect rect_twips(int izquierda, int arriba, int ancho, int alto) {
    return QRect(twips(izquierda), twips(arriba), twips(ancho), twips(alto));
}

void colocar(QWidget* w, int izquierda, int arriba, int ancho, int alto) {
    w->setGeometry(rect_twips(izquierda, arriba, ancho, alto));
}

QPoint posicion_centrada(QSize cliente, QSize ventana) {
    const float x = (static_cast<float>(cliente.width()) - static_cast<float>(ventana.width())) / 2;
    const float y =
        (static_cast<float>(cliente.height()) - static_cast<float>(ventana.height())) / 2;
    return QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

}  // namespace calvidro

namespace calvidro {

namespace {
QPointer<QMdiArea>& area_actual() {
    static QPointer<QMdiArea> a;
    return a;
}

// When the window of an active child window hides (it closes), the child window the user
// was in before comes forward. Left alone, the focus would go on to the next control of
// the main window's chain, and the window holding it (the first one opened, the main
// menu) would jump to the front. Watched on the window itself: it hides while its frame
// is still the active one, and only once its closing is accepted.
class VueltaALaAnterior final : public QObject {
  public:
    explicit VueltaALaAnterior(QMdiSubWindow* marco) : QObject(marco), marco_(marco) {}

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Hide) return false;
        QMdiArea* area = marco_->mdiArea();
        if (!area || area->activeSubWindow() != marco_) return false;
        const QList<QMdiSubWindow*> historia =
            area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = historia.crbegin(); it != historia.crend(); ++it) {
            if (*it != marco_ && (*it)->isVisible()) {
                area->setActiveSubWindow(*it);
                break;
            }
        }
        return false;
    }

  private:
    QMdiSubWindow* marco_;
};
}  // namespace

QAbstractButton* boton_de_intro(QWidget* w) {
    if (auto* b = qobject_cast<QPushButton*>(w)) return b;
    if (auto* b = qobject_cast<QToolButton*>(w)) return b;
    return nullptr;
}

namespace {

unsigned long anuladas = 0;

// Eats the mouse press that moved the focus out of a box that refused its value. Qt gives
// the focus on a press before it delivers the press to the widget, so the refusal comes
// first and the press is still on its way to the control that was to take the focus (or a
// part of it: a grid's cells). A posted zero timer disarms it afterwards, once that press
// (if any) has been delivered.
class AnularPulsacion final : public QObject {
  public:
    static AnularPulsacion& la() {
        static auto* f = [] {
            auto* a = new AnularPulsacion(qApp);
            qApp->installEventFilter(a);
            return a;
        }();
        return *f;
    }
    void armar(QWidget* destino) {
        destino_ = destino;
        if (armado_) return;
        armado_ = true;
        QTimer::singleShot(0, this, [this] {
            armado_ = false;
            destino_ = nullptr;
        });
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!armado_ || !destino_ || !o->isWidgetType()) return false;
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease: {
                auto* w = static_cast<QWidget*>(o);
                return w == destino_ || destino_->isAncestorOf(w);
            }
            default:
                return false;
        }
    }

  private:
    using QObject::QObject;
    bool armado_ = false;
    QPointer<QWidget> destino_;
};

}  // namespace

void anular_accion_en_curso(QWidget* destino) {
    ++anuladas;
    if (qApp && destino) AnularPulsacion::la().armar(destino);
}

void anular_accion_en_curso() {
    anular_accion_en_curso(QApplication::focusWidget());
}

unsigned long acciones_anuladas() {
    return anuladas;
}

namespace {

const QString kNombreTrabajo = QStringLiteral("trabajo_tras_la_edicion");

// What a window left for after the edit (tras_la_edicion).
class TrabajoPendiente final : public QObject {
  public:
    explicit TrabajoPendiente(QWidget* ventana) : QObject(ventana) {
        setObjectName(kNombreTrabajo);
    }
    void anadir(std::function<bool()> t) {
        trabajos_.push_back(std::move(t));
        QTimer::singleShot(0, this, &TrabajoPendiente::a_su_tiempo);
    }
    bool hacer() {
        // Taken out first: the work may show a message, and its event loop comes back here.
        const std::vector<std::function<bool()>> t = std::exchange(trabajos_, {});
        bool hecho = true;
        for (const auto& f : t) hecho = f() && hecho;
        return hecho;
    }

  private:
    // The release of a mouse button still down comes first: the click it ends then acts
    // with the work done, and a message of the work does not swallow it.
    void a_su_tiempo() {
        if (trabajos_.empty()) return;
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            QTimer::singleShot(25, this, &TrabajoPendiente::a_su_tiempo);
            return;
        }
        hacer();
    }

    std::vector<std::function<bool()>> trabajos_;
};

TrabajoPendiente* trabajo_de(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* t = p->findChild<TrabajoPendiente*>(kNombreTrabajo, Qt::FindDirectChildrenOnly))
            return t;
        if (p->isWindow()) break;
    }
    return nullptr;
}

// An Alt+letter that reaches a box or a grid as a key no button took: a letter meant for a
// button, never text, so it types nothing. AltGr is no Alt: it types the letters it makes.
bool letra_alt_sin_boton(QObject* o, const QKeyEvent* k) {
    if ((k->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::AltModifier)
        return false;
    if (k->text().isEmpty() || !k->text().at(0).isPrint()) return false;
    return qobject_cast<QLineEdit*>(o) || qobject_cast<QTextEdit*>(o) ||
           qobject_cast<QPlainTextEdit*>(o) || qobject_cast<QAbstractSpinBox*>(o) ||
           qobject_cast<QComboBox*>(o) || qobject_cast<QAbstractItemView*>(o);
}

// A click that closes its window ends there. The window opened in its place is under the
// pointer: the second press of a double click (and its release) would land on whatever
// sits where the button was, a list dropping down or a cell taking it. So a press at the
// same place within the double-click time of a release that closed a window reaches
// nothing, not even the focus: it is stopped where the screen hands it to the program.
class ClicQueCierra final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonRelease:
                if (!o->isWindowType()) return false;
                if (mismo_clic(static_cast<QMouseEvent*>(e))) return true;
                momento_ = static_cast<QMouseEvent*>(e)->timestamp();
                lugar_ = static_cast<QMouseEvent*>(e)->globalPosition();
                en_liberacion_ = true;
                acabado_ = false;
                // Over once the release has been dealt with (a message it shows ends it too).
                QTimer::singleShot(0, this, [this] { en_liberacion_ = false; });
                return false;
            case QEvent::Hide:
                if (en_liberacion_ && o->isWidgetType() &&
                    (qobject_cast<QMdiSubWindow*>(o) || static_cast<QWidget*>(o)->isWindow()))
                    acabado_ = true;
                return false;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                return o->isWindowType() && mismo_clic(static_cast<QMouseEvent*>(e));
            default:
                return false;
        }
    }

  private:
    bool mismo_clic(const QMouseEvent* m) const {
        if (!acabado_) return false;
        const auto lejos = (m->globalPosition() - lugar_).manhattanLength();
        return m->timestamp() >= momento_ &&
               m->timestamp() - momento_ <=
                   static_cast<quint64>(QApplication::doubleClickInterval()) &&
               lejos <= QApplication::startDragDistance();
    }

    quint64 momento_ = 0;  // of the last release, as the events count time
    QPointF lugar_;
    bool en_liberacion_ = false;
    bool acabado_ = false;
};

// A button's Alt+letter: Qt presses it without moving the focus, so the box being typed
// would be neither stored nor checked first. An Alt+letter no button takes types nothing.
// And the release of a click runs what the window left for after the edit before the
// click acts.
class TeclasDeBoton final : public QObject {
  public:
    static void instalar() {
        static const bool hecho = [] {
            qApp->installEventFilter(new TeclasDeBoton(qApp));
            qApp->installEventFilter(new ClicQueCierra(qApp));
            return true;
        }();
        Q_UNUSED(hecho);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress)
            return letra_alt_sin_boton(o, static_cast<QKeyEvent*>(e));
        if (e->type() == QEvent::Shortcut) {
            auto* b = qobject_cast<QAbstractButton*>(o);
            if (!b) return false;
            const auto* se = static_cast<QShortcutEvent*>(e);
            if (se->isAmbiguous() || b->shortcut().isEmpty() || se->key() != b->shortcut() ||
                !b->isEnabled())
                return false;
            pulsar_como_clic(b);
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            TrabajoPendiente* t = trabajo_de(w);
            if (!t) return false;
            const QPointer<QAbstractButton> b(qobject_cast<QAbstractButton*>(w));
            const bool pulsado = b && b->isDown();
            if (!t->hacer()) {
                // Refused: the button pressed does not act.
                if (b) {
                    b->setDown(false);
                    return true;
                }
                return false;
            }
            if (!pulsado) return false;
            if (!b) return true;
            // A message of the work took the focus and with it the button's press: the press
            // is given back, so that the release over the button clicks it, once.
            const auto* raton = static_cast<QMouseEvent*>(e);
            if (!b->isDown() && raton->button() == Qt::LeftButton &&
                b->rect().contains(raton->position().toPoint()) && b->isEnabled() &&
                b->isVisible())
                b->setDown(true);
        }
        return false;
    }

  private:
    using QObject::QObject;
};

}  // namespace

void tras_la_edicion(QWidget* ventana, std::function<bool()> trabajo) {
    TeclasDeBoton::instalar();
    TrabajoPendiente* t =
        ventana->findChild<TrabajoPendiente*>(kNombreTrabajo, Qt::FindDirectChildrenOnly);
    if (!t) t = new TrabajoPendiente(ventana);
    t->anadir(std::move(trabajo));
}

bool hacer_lo_pendiente(QWidget* w) {
    TrabajoPendiente* t = trabajo_de(w);
    return !t || t->hacer();
}

bool pulsar_como_clic(QAbstractButton* boton) {
    const QPointer<QAbstractButton> b(boton);
    QWidget* foco = QApplication::focusWidget();
    if (foco != boton) {
        // Left as for a click on the button: a box that refuses its value keeps the user,
        // even while its message still holds the focus away from it.
        const unsigned long antes = acciones_anuladas();
        boton->setFocus(Qt::ShortcutFocusReason);
        if (acciones_anuladas() != antes) return false;
        if (foco && QApplication::focusWidget() == foco) return false;
    }
    if (!b || !hacer_lo_pendiente(b) || !b || !b->isEnabled() || !b->isVisible()) return false;
    b->click();
    return true;
}

namespace {

// Enter and Return of one window (teclas_intro). They reach the window when the control
// with the focus leaves them: a button other than in a dialog, a box, a list.
class TeclasIntro final : public QObject {
  public:
    explicit TeclasIntro(QWidget* ventana) : QObject(ventana), ventana_(ventana) {
        setObjectName(QStringLiteral("teclas_intro"));
        ventana->installEventFilter(this);
    }
    void establecer_por_defecto(QAbstractButton* b) { por_defecto_ = b; }
    bool pulsa_por_defecto() const {
        return por_defecto_ && por_defecto_->isVisible() && por_defecto_->isEnabled();
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != ventana_ || e->type() != QEvent::KeyPress) return false;
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
        QWidget* foco = QApplication::focusWidget();
        if (!foco || !ventana_->isAncestorOf(foco)) foco = ventana_->focusWidget();
        if (QAbstractButton* b = boton_de_intro(foco); b && ventana_->isAncestorOf(b)) {
            if (b->isEnabled()) pulsar_como_clic(b);
            return true;
        }
        if (!pulsa_por_defecto()) return false;
        pulsar_como_clic(por_defecto_);
        return true;
    }

  private:
    QWidget* ventana_;
    QPointer<QAbstractButton> por_defecto_;
};

}  // namespace

void teclas_intro(QWidget* w, QAbstractButton* por_defecto) {
    TeclasDeBoton::instalar();
    TeclasIntro* t = nullptr;
    for (QObject* h :
         w->findChildren<QObject*>(QStringLiteral("teclas_intro"), Qt::FindDirectChildrenOnly))
        if (auto* e = dynamic_cast<TeclasIntro*>(h)) t = e;
    if (!t) t = new TeclasIntro(w);
    if (por_defecto) t->establecer_por_defecto(por_defecto);
}

bool intro_va_al_boton_por_defecto(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        for (QObject* h :
             p->findChildren<QObject*>(QStringLiteral("teclas_intro"), Qt::FindDirectChildrenOnly))
            if (auto* t = dynamic_cast<TeclasIntro*>(h)) return t->pulsa_por_defecto();
        if (p->isWindow()) break;
    }
    return false;
}

void establecer_area_mdi(QMdiArea* area) {
    area_actual() = area;
}
QMdiArea* area_mdi() {
    return area_actual().data();
}

QMdiSubWindow* marco_de(QWidget* w) {
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub;
    return nullptr;
}

void centrar_en_mdi(QWidget* w) {
    QMdiArea* area = area_mdi();
    if (!area) return;
    if (QWidget* marco = marco_de(w)) {
        marco->move(posicion_centrada(area->viewport()->size(), marco->size()));
        return;
    }
    // A window of its own (a dialog) is placed in screen coordinates.
    if (w->isWindow()) {
        const QPoint origen = area->viewport()->mapToGlobal(QPoint(0, 0));
        w->move(origen + posicion_centrada(area->viewport()->size(), w->size()));
    }
}

QWidget* primer_control(QWidget* w) {
    for (QWidget* c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain())
        if (w->isAncestorOf(c) && (c->focusPolicy() & Qt::TabFocus) && c->isEnabled() &&
            c->isVisibleTo(w))
            return c;
    return nullptr;
}

void foco_visible(QWidget* w) {
    if (QWidget* v = w->window()) v->setAttribute(Qt::WA_KeyboardFocusChange);
    // Once the window's own opening is over: the focus it chose wins.
    QTimer::singleShot(0, w, [w] {
        // The window chose a control (its own window may not be active yet).
        if (const QWidget* elegido = w->focusWidget(); elegido && w->isAncestorOf(elegido)) return;
        const QWidget* f = QApplication::focusWidget();
        // On one of its controls already, or the user is elsewhere.
        if (f && (w->isAncestorOf(f) || (f != w && f != marco_de(w)))) return;
        if (QWidget* c = primer_control(w)) c->setFocus(Qt::OtherFocusReason);
    });
}

namespace {

constexpr const char* propiedad_sin_escape = "calvidro_sin_escape";

// What keeps Escape from closing a window while typed work would be lost.
class PendienteEscape final : public QObject {
  public:
    PendienteEscape(QWidget* w, std::function<bool()> pendiente)
        : QObject(w), pendiente_(std::move(pendiente)) {
        setObjectName(QStringLiteral("pendiente_escape"));
    }
    bool pendiente() const { return pendiente_ && pendiente_(); }

  private:
    std::function<bool()> pendiente_;
};

bool con_cierre(const QWidget* marco) {
    const Qt::WindowFlags f = marco->windowFlags();
    return !(f & Qt::CustomizeWindowHint) || (f & Qt::WindowCloseButtonHint);
}

// Watched on the frame: Escape reaches it only once the window and the control with the
// focus have let it go (a cell being typed, an open list or the window's own Escape keep it).
// A window of its own is its own frame.
class EscapeCierra final : public QObject {
  public:
    EscapeCierra(QWidget* marco, QWidget* w) : QObject(marco), marco_(marco), w_(w) {
        setObjectName(QStringLiteral("escape_cierra"));
        marco->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != marco_ || e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Escape || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!w_ || w_->property(propiedad_sin_escape).toBool() || !con_cierre(marco_)) return false;
        if (const auto* p = w_->findChild<PendienteEscape*>(QStringLiteral("pendiente_escape"),
                                                            Qt::FindDirectChildrenOnly);
            p && p->pendiente())
            return true;
        cerrar_ventana(w_);
        return true;
    }

  private:
    QWidget* marco_;
    QPointer<QWidget> w_;
};

}  // namespace

void ventana_propia(QWidget* w) {
    teclas_intro(w);
    if (!w->findChild<EscapeCierra*>(QStringLiteral("escape_cierra"), Qt::FindDirectChildrenOnly))
        new EscapeCierra(w, w);
    foco_visible(w);
}

void escape_no_cierra(QWidget* w) {
    w->setProperty(propiedad_sin_escape, true);
}

void escape_no_cierra_si(QWidget* w, std::function<bool()> pendiente) {
    qDeleteAll(w->findChildren<PendienteEscape*>(QStringLiteral("pendiente_escape"),
                                                 Qt::FindDirectChildrenOnly));
    new PendienteEscape(w, std::move(pendiente));
}

QMdiSubWindow* mostrar_ventana_hija(QWidget* w, int ancho_twips, int alto_twips) {
    QMdiArea* area = area_mdi();
    if (QMdiSubWindow* marco = marco_de(w)) {
        marco->show();
        w->show();
        if (area) area->setActiveSubWindow(marco);
        return marco;
    }
    teclas_intro(w);
    const QSize tam(twips(ancho_twips), twips(alto_twips));
    if (!area) {
        w->resize(tam);
        w->show();
        return nullptr;
    }
    QMdiSubWindow* marco = area->addSubWindow(w);
    marco->setAttribute(Qt::WA_DeleteOnClose);
    w->installEventFilter(new VueltaALaAnterior(marco));
    new EscapeCierra(marco, w);
    marco->resize(tam);
    centrar_en_mdi(w);
    marco->show();
    w->show();
    area->setActiveSubWindow(marco);
    foco_visible(w);
    return marco;
}

void cerrar_ventana(QWidget* w) {
    if (QMdiSubWindow* marco = marco_de(w))
        marco->close();
    else
        w->close();
}

QMdiSubWindow* mostrar_ventana_hija_fija(QWidget* w, int ancho_twips, int alto_twips) {
    QMdiSubWindow* marco = mostrar_ventana_hija(w, ancho_twips, alto_twips);
    if (!marco || marco->property("borde_fijo").toBool()) return marco;
    marco->setProperty("borde_fijo", true);
    marco->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    marco->setFixedSize(marco->size());
    marco->show();
    if (QMdiArea* area = area_mdi()) area->setActiveSubWindow(marco);
    return marco;
}

bool teclas_aceptar_cancelar(QWidget* w, QKeyEvent* ev, QAbstractButton* aceptar,
                             QAbstractButton* cancelar) {
    switch (ev->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A button with the focus takes Enter for itself.
            if (QAbstractButton* b = boton_de_intro(QApplication::focusWidget());
                b && w->isAncestorOf(b))
                b->click();
            else
                aceptar->click();
            return true;
        case Qt::Key_Escape:
            cancelar->click();
            return true;
        default:
            return false;
    }
}

}  // namespace calvidro
