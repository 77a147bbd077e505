#include "reports/vista_previa.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"
#include "reports/maquetacion.h"
#include "reports/pintor.h"

namespace calvidro::informes {

namespace {
constexpr int separacion = 16;  // pixels between pages and around them
constexpr double zoom_minimo = 0.25, zoom_maximo = 4.0;
const QString titulo_guardar = QStringLiteral("Guardar como PDF");
}  // namespace

QString nombre_archivo_pdf(const Documento& d) {
    // The report's name and the project's number say what the file holds; the window's
    // title is the same for every project.
    QStringList partes;
    for (const QString& p : {d.nombre.trimmed(), d.proyecto.trimmed()})
        if (!p.isEmpty()) partes << p;
    if (partes.isEmpty() && !d.titulo.trimmed().isEmpty()) partes << d.titulo.trimmed();
    QString n = partes.isEmpty() ? QStringLiteral("informe") : partes.join(QLatin1Char('_'));
    static const QString prohibidos = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : n)
        if (prohibidos.contains(c) || c.category() == QChar::Other_Control) c = QLatin1Char('_');
    return n + QStringLiteral(".pdf");
}

// The pages drawn one under the other on a grey desk, at the chosen zoom.
class LienzoPaginas : public QWidget {
  public:
    LienzoPaginas(const Documento& d, QWidget* parent) : QWidget(parent), doc_(d) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        recalcular();
    }

    double zoom() const { return zoom_; }
    void poner_zoom(double z) {
        zoom_ = std::clamp(z, zoom_minimo, zoom_maximo);
        recalcular();
        update();
    }
    // Pixels per twip at this zoom.
    double escala() const { return zoom_ * logicalDpiX() / twips_por_pulgada; }
    int arriba_de(size_t i) const { return i < arribas_.size() ? arribas_[i] : 0; }
    int ancho_mayor_twips() const {
        int w = a4_vertical_twips.width();
        for (const auto& p : doc_.paginas) w = std::max(w, p.tamano.width());
        return w;
    }
    // The page under a vertical position, 1-based.
    int pagina_en(int y) const {
        int n = 1;
        for (size_t i = 0; i < arribas_.size(); ++i)
            if (arribas_[i] <= y) n = static_cast<int>(i) + 1;
        return n;
    }

  protected:
    void paintEvent(QPaintEvent* ev) override {
        QPainter p(this);
        p.fillRect(ev->rect(), QColor(0x6e, 0x6e, 0x6e));
        const double s = escala();
        for (size_t i = 0; i < doc_.paginas.size(); ++i) {
            const Pagina& pag = doc_.paginas[i];
            const QRect r(izquierda(pag), arribas_[i], static_cast<int>(pag.tamano.width() * s),
                          static_cast<int>(pag.tamano.height() * s));
            if (!r.adjusted(0, 0, 4, 4).intersects(ev->rect())) continue;
            p.fillRect(r.translated(3, 3), QColor(0x3c, 0x3c, 0x3c));
            p.fillRect(r, Qt::white);
            p.save();
            p.setClipRect(r);
            p.translate(r.topLeft());
            p.scale(s, s);
            pintar_pagina(p, pag);
            p.restore();
        }
    }

  private:
    int izquierda(const Pagina& pag) const {
        return std::max(separacion,
                        (width() - static_cast<int>(pag.tamano.width() * escala())) / 2);
    }
    void recalcular() {
        const double s = escala();
        arribas_.clear();
        int y = separacion;
        for (const auto& p : doc_.paginas) {
            arribas_.push_back(y);
            y += static_cast<int>(p.tamano.height() * s) + separacion;
        }
        alto_ = std::max(y, separacion * 2);
        ajustar_a(ancho_visible_);
    }

  public:
    // As wide as the view (pages centred in it) or as the widest page, if wider.
    void ajustar_a(int ancho_visible) {
        ancho_visible_ = ancho_visible;
        resize(std::max(ancho_visible,
                        static_cast<int>(ancho_mayor_twips() * escala()) + 2 * separacion),
               alto_);
    }

  private:
    const Documento& doc_;
    double zoom_ = 1.0;
    int alto_ = 0, ancho_visible_ = 0;
    std::vector<int> arribas_;
};

VistaPrevia::VistaPrevia(Documento documento, QWidget* parent)
    : QWidget(parent, Qt::Window), documento_(std::move(documento)) {
    setObjectName(QStringLiteral("vista_previa"));
    setWindowTitle(documento_.titulo.isEmpty() ? QStringLiteral("Vista previa")
                                               : documento_.titulo);
    setWindowIcon(cargar_icono(documento_.icono));

    auto* barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto accion = [&](const QString& nombre, const QString& texto, const QKeySequence& tecla,
                      auto&& hacer) {
        QAction* a = barra->addAction(texto);
        a->setObjectName(nombre);
        // Given as its button's caption, so that the button takes its Alt letter.
        a->setIconText(texto);
        if (!tecla.isEmpty()) a->setShortcut(tecla);
        connect(a, &QAction::triggered, this, hacer);
        return a;
    };
    accion(QStringLiteral("cmd_imprimir"), QStringLiteral("&Imprimir..."), QKeySequence::Print,
           [this] { imprimir(); });
    accion(QStringLiteral("cmd_guardar_pdf"), QStringLiteral("&Guardar como PDF..."),
           QKeySequence::Save, [this] { guardar_pdf(); });
    barra->addSeparator();
    accion(QStringLiteral("cmd_anterior"), QStringLiteral("< &Anterior"), QKeySequence(),
           [this] { ir_a_pagina(pagina_visible() - 1); });
    lbl_pagina_ = new QLabel(barra);
    lbl_pagina_->setObjectName(QStringLiteral("lbl_pagina"));
    lbl_pagina_->setContentsMargins(8, 0, 8, 0);
    barra->addWidget(lbl_pagina_);
    accion(QStringLiteral("cmd_siguiente"), QStringLiteral("&Siguiente >"), QKeySequence(),
           [this] { ir_a_pagina(pagina_visible() + 1); });
    barra->addSeparator();
    accion(QStringLiteral("cmd_alejar"), QStringLiteral("A&lejar"), QKeySequence::ZoomOut,
           [this] { poner_zoom(zoom() / 1.25); });
    accion(QStringLiteral("cmd_acercar"), QStringLiteral("A&cercar"), QKeySequence::ZoomIn,
           [this] { poner_zoom(zoom() * 1.25); });
    accion(QStringLiteral("cmd_ajustar"), QStringLiteral("A&justar al ancho"), QKeySequence(),
           [this] { ajustar_al_ancho(); });

    desplazamiento_ = new QScrollArea(this);
    desplazamiento_->setObjectName(QStringLiteral("paginas"));
    desplazamiento_->setBackgroundRole(QPalette::Dark);
    desplazamiento_->setWidgetResizable(false);
    // A bar that comes and goes would change the width the zoom is fitted to.
    desplazamiento_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lienzo_ = new LienzoPaginas(documento_, desplazamiento_);
    desplazamiento_->setWidget(lienzo_);
    desplazamiento_->viewport()->installEventFilter(this);
    connect(desplazamiento_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { actualizar_pagina(); });

    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    capas->addWidget(barra);
    capas->addWidget(desplazamiento_);

    // A page and a half of height, as wide as a page at true size, within the screen.
    QSize tam(static_cast<int>(lienzo_->ancho_mayor_twips() * lienzo_->escala()) + 60,
              static_cast<int>(a4_vertical_twips.height() * lienzo_->escala() * 0.9));
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        tam = tam.boundedTo(pantalla->availableGeometry().size() * 0.9);
    resize(tam);
    actualizar_pagina();
}

int VistaPrevia::pagina_visible() const {
    return lienzo_->pagina_en(desplazamiento_->verticalScrollBar()->value() + separacion);
}

double VistaPrevia::zoom() const {
    return lienzo_->zoom();
}

void VistaPrevia::ir_a_pagina(int numero) {
    const int total = static_cast<int>(documento_.paginas.size());
    if (total == 0) return;
    numero = std::clamp(numero, 1, total);
    desplazamiento_->verticalScrollBar()->setValue(
        lienzo_->arriba_de(static_cast<size_t>(numero - 1)) - separacion / 2);
    actualizar_pagina();
}

void VistaPrevia::poner_zoom(double z) {
    zoom_elegido_ = true;
    const int pagina = pagina_visible();
    lienzo_->poner_zoom(z);
    ir_a_pagina(pagina);
}

void VistaPrevia::ajustar_al_ancho() {
    const int ancho = desplazamiento_->viewport()->width() - 2 * separacion;
    const double por_zoom = lienzo_->ancho_mayor_twips() * lienzo_->escala() / lienzo_->zoom();
    if (ancho > 0 && por_zoom > 0) {
        const int pagina = pagina_visible();
        lienzo_->poner_zoom(ancho / por_zoom);
        ir_a_pagina(pagina);
    }
    zoom_elegido_ = false;
}

bool VistaPrevia::eventFilter(QObject* o, QEvent* e) {
    // The view's own size, once the window has laid it out, decides the fitted zoom.
    if (o == desplazamiento_->viewport() && e->type() == QEvent::Resize) {
        if (!zoom_elegido_) ajustar_al_ancho();
        lienzo_->ajustar_a(desplazamiento_->viewport()->width());
    }
    return QWidget::eventFilter(o, e);
}

void VistaPrevia::keyPressEvent(QKeyEvent* e) {
    // Escape closes the preview, as its close box does.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void VistaPrevia::actualizar_pagina() {
    lbl_pagina_->setText(QStringLiteral("Página %1 de %2")
                             .arg(documento_.paginas.empty() ? 0 : pagina_visible())
                             .arg(documento_.paginas.size()));
}

bool VistaPrevia::guardar_pdf() {
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString sugerido = QDir(carpeta).filePath(nombre_archivo_pdf(documento_));
    QString ruta =
        dialogo_guardar_archivo(titulo_guardar, QStringLiteral("Documentos PDF (*.pdf)"), sugerido);
    if (ruta.isEmpty()) return false;
    if (!ruta.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) ruta += QStringLiteral(".pdf");
    return guardar_pdf_en(ruta);
}

bool VistaPrevia::guardar_pdf_en(const QString& ruta) {
    QString error;
    if (escribir_pdf(documento_.paginas, ruta, documento_.titulo, &error)) return true;
    mensaje(error, Icono::critico, titulo_guardar);
    return false;
}

void VistaPrevia::imprimir() {
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setDocName(windowTitle());
    QPrintDialog dialogo(&impresora, this);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    dialogo.setMinMax(1, std::max(1, static_cast<int>(documento_.paginas.size())));
    if (dialogo.exec() != QDialog::Accepted) return;
    if (!imprimir_paginas(documento_.paginas, impresora))
        mensaje(QStringLiteral("No se pudo imprimir el informe."), Icono::critico,
                QStringLiteral("Imprimir"));
}

VistaPrevia* mostrar_documento(Documento documento) {
    QMdiArea* area = area_mdi();
    auto* v = new VistaPrevia(std::move(documento), area ? area->window() : nullptr);
    v->setAttribute(Qt::WA_DeleteOnClose);
    if (area) {
        // Centred in the client area like every child window, never over the menus.
        const QWidget* cliente = area->viewport();
        const QRect zona(cliente->mapToGlobal(QPoint(0, 0)), cliente->size());
        v->resize(v->size().boundedTo(zona.size()));
        v->move(zona.topLeft() + posicion_centrada(zona.size(), v->size()));
    }
    v->show();
    v->raise();
    v->activateWindow();
    return v;
}

VistaPrevia* mostrar_informe(const Informe& informe, const DatosInforme& datos) {
    return mostrar_documento(maquetar(informe, datos));
}

}  // namespace calvidro::informes
