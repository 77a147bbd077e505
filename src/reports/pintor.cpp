#include "reports/pintor.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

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

// The painters scale so that one unit is one twip of the page.
void escalar(QPainter& p, double puntos_por_pulgada) {
    const double s = puntos_por_pulgada / twips_por_pulgada;
    p.scale(s, s);
}

}  // namespace

void pintar_pagina(QPainter& p, const Pagina& pagina) {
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
                p.setFont(fuente_qt(e.fuente));
                p.setPen(e.color_texto);
                p.save();
                p.setClipRect(e.caja);
                for (const auto& l : e.lineas)
                    p.drawText(QRectF(l.caja), alineacion_qt(e.alineacion) | Qt::AlignTop, l.texto);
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
        for (size_t i = 0; i < paginas.size(); ++i) {
            if (i > 0) {
                pdf.setPageSize(tamano_papel(paginas[i]));
                pdf.setPageOrientation(orientacion(paginas[i]));
                pdf.newPage();
            }
            pintar_pagina(p, paginas[i]);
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
    for (int n = desde; n <= hasta; ++n) {
        if (n > desde) impresora.newPage();
        p.save();
        escalar(p, impresora.resolution());
        pintar_pagina(p, paginas[static_cast<size_t>(n - 1)]);
        p.restore();
    }
    return p.end();
}

}  // namespace calvidro::informes
