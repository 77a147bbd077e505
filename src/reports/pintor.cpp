#include "reports/pintor.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>
#include <memory>

#include "reports/fuentes.h"

namespace calvidro::informes {

namespace {

QPageSize tamano_papel(const Pagina& p) {
    const QSize vertical = p.tamano.width() <= p.tamano.height() ? p.tamano : p.tamano.transposed();
    if (vertical == a4_vertical_twips) return QPageSize(QPageSize::A4);
    return QPageSize(QSizeF(vertical) / twips_por_pulgada, QPageSize::Inch);
}

QPageLayout::Orientation orientacion(const Pagina& p) {
    return p.tamano.width() > p.tamano.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

Qt::Alignment alineacion_qt(Alineacion a) {
    switch (a) {
        case Alineacion::centro:
            return Qt::AlignHCenter;
        case Alineacion::derecha:
            return Qt::AlignRight;
        case Alineacion::izquierda:
            break;
    }
    return Qt::AlignLeft;
}

QPen pluma(const QColor& color, int grosor) {
    QPen p(color, std::max(1, grosor));
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

void pintar_forma(QPainter& p, const ElementoPagina& e, const QRectF& caja) {
    p.setPen(e.borde.isValid() ? pluma(e.borde, e.grosor) : QPen(Qt::NoPen));
    p.setBrush(e.fondo.isValid() ? QBrush(e.fondo) : QBrush(Qt::NoBrush));
    switch (e.forma) {
        case TipoForma::rectangulo:
            p.drawRect(caja);
            break;
        case TipoForma::rectangulo_redondeado: {
            const double r = std::min(caja.width(), caja.height()) / 8;
            p.drawRoundedRect(caja, r, r);
            break;
        }
        case TipoForma::elipse:
            p.drawEllipse(caja);
            break;
    }
}

// Draws the lines of the texts as QPainter::drawText(rectangle, alignment | Qt::AlignTop,
// line) does, and lays out once a line that comes again in the same font: a long report
// repeats its quantities, units, prices and articles on every page, and the laying out
// (shaping) costs as much as the drawing. Lines of plain characters that sit inside their
// box are drawn from a layout built as Qt builds it for a rectangle; any other line (a
// tab, another script, an underlined font, a text running out of its box, which Qt clips)
// is left to Qt itself.
class Renglones {
  public:
    // Counts which lines come more than once; only those are kept.
    explicit Renglones(const std::vector<Pagina>& paginas) {
        for (const Pagina& p : paginas) contar(p);
    }
    explicit Renglones(const Pagina& p) { contar(p); }

    void dibujar(QPainter& p, const ElementoPagina& e, const LineaTexto& l) {
        const QRectF r(l.caja);
        const Qt::Alignment a = alineacion_qt(e.alineacion);
        if (l.texto.isEmpty()) return;  // nothing, as Qt draws it
        if (e.fuente.subrayado || !sencillo(l.texto)) {
            p.drawText(r, a | Qt::AlignTop, l.texto);
            return;
        }
        Renglon& g = de(e.fuente).renglones[l.texto];
        std::shared_ptr<QTextLayout> tl = g.layout;
        if (!tl) {
            tl = disponer(p, l.texto);
            if (g.veces > 1) g.layout = tl;
        }
        const QTextLine linea = tl->lineAt(0);
        // Qt clips a text that does not fit the rectangle; that one it draws itself.
        const qreal ancho = linea.naturalTextWidth();
        const qreal x = a & Qt::AlignRight     ? r.width() - ancho
                        : a & Qt::AlignHCenter ? (r.width() - ancho) / 2
                                               : 0;
        if (!r.contains(QRectF(r.x() + x, r.y(), ancho, linea.ascent() + linea.descent()))) {
            p.drawText(r, a | Qt::AlignTop, l.texto);
            return;
        }
        const qreal avance = linea.horizontalAdvance();
        const qreal dx = a & Qt::AlignRight     ? r.width() - avance
                         : a & Qt::AlignHCenter ? (r.width() - avance) / 2
                                                : 0;
        linea.draw(&p, QPointF(r.x() + dx, r.y()));
    }

    // The font of a text, built once.
    const QFont& fuente(const Fuente& f) { return de(f).qt; }

  private:
    struct Renglon {
        int veces = 0;
        std::shared_ptr<QTextLayout> layout;
    };

    // Plain characters without blanks at the ends: what Qt lays out for a rectangle as
    // one run of the font, as given.
    static bool sencillo(const QString& s) {
        return !s.front().isSpace() && !s.back().isSpace() && caracteres_sencillos(s);
    }

    // The line as qt_format_text lays it out: the painter's font, its direction, left
    // aligned, one line as wide as Qt makes it.
    static std::shared_ptr<QTextLayout> disponer(QPainter& p, const QString& texto) {
        auto tl = std::make_shared<QTextLayout>(texto, p.font());
        QTextOption o;
        o.setTextDirection(p.layoutDirection());
        o.setAlignment(Qt::AlignLeft);
        tl->setTextOption(o);
        tl->setCacheEnabled(true);
        tl->beginLayout();
        QTextLine l = tl->createLine();
        l.setLineWidth(0x01000000);
        l.setPosition(QPointF(0, 0));
        tl->endLayout();
        return tl;
    }

    struct DeUnaFuente {
        Fuente fuente;
        QFont qt;
        QHash<QString, Renglon> renglones;
    };

    DeUnaFuente& de(const Fuente& f) {
        for (auto& d : por_fuente_)
            if (d.fuente == f) return d;
        por_fuente_.push_back({f, fuente_qt(f), {}});
        return por_fuente_.back();
    }

    void contar(const Pagina& p) {
        for (const auto& e : p.elementos)
            if (e.tipo == TipoElemento::texto)
                for (const auto& l : e.lineas) ++de(e.fuente).renglones[l.texto].veces;
    }

    std::vector<DeUnaFuente> por_fuente_;
};

// The painters scale so that one unit is one twip of the page.
void escalar(QPainter& p, double puntos_por_pulgada) {
    const double s = puntos_por_pulgada / twips_por_pulgada;
    p.scale(s, s);
}

void pintar(QPainter& p, const Pagina& pagina, Renglones& renglones) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& e : pagina.elementos) {
        switch (e.tipo) {
            case TipoElemento::texto: {
                if (e.fondo.isValid() || e.borde.isValid()) {
                    ElementoPagina marco = e;
                    marco.forma = TipoForma::rectangulo;
                    marco.grosor = 15;
                    pintar_forma(p, marco, QRectF(e.caja));
                }
                p.setFont(renglones.fuente(e.fuente));
                p.setPen(e.color_texto);
                p.save();
                p.setClipRect(e.caja);
                for (const auto& l : e.lineas) renglones.dibujar(p, e, l);
                p.restore();
                break;
            }
            case TipoElemento::imagen:
                p.save();
                p.setClipRect(e.caja);
                p.drawPixmap(QRectF(e.destino), e.imagen, QRectF(e.imagen.rect()));
                p.restore();
                break;
            case TipoElemento::linea:
                p.setPen(pluma(e.color_linea, e.grosor));
                p.drawLine(QPointF(e.caja.left(), e.caja.top()),
                           QPointF(e.caja.left() + e.caja.width(), e.caja.top() + e.caja.height()));
                break;
            case TipoElemento::forma:
                pintar_forma(p, e, QRectF(e.caja));
                break;
        }
    }
    p.restore();
}

}  // namespace

void pintar_pagina(QPainter& p, const Pagina& pagina) {
    Renglones renglones(pagina);
    pintar(p, pagina, renglones);
}

bool escribir_pdf(const std::vector<Pagina>& paginas, const QString& ruta, const QString& titulo,
                  QString* error) {
    auto fallo = [&](const QString& m) {
        if (error) *error = m;
        return false;
    };
    const QFileInfo info(ruta);
    if (ruta.trimmed().isEmpty() || !info.absoluteDir().exists())
        return fallo(QStringLiteral("No existe la carpeta donde guardar el PDF:\n%1")
                         .arg(QDir::toNativeSeparators(info.absolutePath())));
    {
        QPdfWriter pdf(ruta);
        pdf.setTitle(titulo);
        pdf.setCreator(QStringLiteral("Software Calvidro"));
        pdf.setResolution(twips_por_pulgada);
        if (!paginas.empty()) {
            pdf.setPageSize(tamano_papel(paginas.front()));
            pdf.setPageOrientation(orientacion(paginas.front()));
        }
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p;
        if (!p.begin(&pdf))
            return fallo(QStringLiteral("No se pudo escribir el PDF:\n%1")
                             .arg(QDir::toNativeSeparators(ruta)));
        Renglones renglones(paginas);
        for (size_t i = 0; i < paginas.size(); ++i) {
            if (i > 0) {
                pdf.setPageSize(tamano_papel(paginas[i]));
                pdf.setPageOrientation(orientacion(paginas[i]));
                pdf.newPage();
            }
            pintar(p, paginas[i], renglones);
        }
        if (!p.end())
            return fallo(QStringLiteral("No se pudo terminar el PDF:\n%1")
                             .arg(QDir::toNativeSeparators(ruta)));
    }
    if (QFileInfo(ruta).size() <= 0)
        return fallo(QStringLiteral("El PDF quedó vacío:\n%1").arg(QDir::toNativeSeparators(ruta)));
    return true;
}

bool imprimir_paginas(const std::vector<Pagina>& paginas, QPrinter& impresora) {
    impresora.setFullPage(true);
    if (!paginas.empty()) {
        impresora.setPageSize(tamano_papel(paginas.front()));
        impresora.setPageOrientation(orientacion(paginas.front()));
    }
    QPainter p;
    if (!p.begin(&impresora)) return false;
    int desde = impresora.fromPage(), hasta = impresora.toPage();
    if (desde <= 0) desde = 1;
    if (hasta <= 0 || hasta > static_cast<int>(paginas.size()))
        hasta = static_cast<int>(paginas.size());
    Renglones renglones(paginas);
    for (int n = desde; n <= hasta; ++n) {
        if (n > desde) impresora.newPage();
        p.save();
        escalar(p, impresora.resolution());
        pintar(p, paginas[static_cast<size_t>(n - 1)], renglones);
        p.restore();
    }
    return p.end();
}

}  // namespace calvidro::informes
