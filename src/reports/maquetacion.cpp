#include "reports/maquetacion.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "reports/formato.h"
#include "reports/fuentes.h"

namespace calvidro::informes {

namespace {

// Text inside a framed or filled box keeps off its edges.
constexpr int margen_celda = 30;
constexpr int twips_por_pixel_imagen = 15;

QString sin_blancos_finales(QString s) {
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}

// The lines of a text, as romper_lineas gives them, remembered by text, width and wrapping.
struct ClaveLineas {
    QString texto;
    int ancho;
    bool ajuste;
    bool operator==(const ClaveLineas&) const = default;
};
size_t qHash(const ClaveLineas& c, size_t semilla) {
    return qHashMulti(semilla, c.texto, c.ancho, c.ajuste);
}

// A report font built and measured once: building the font and finding its glyphs again
// for every text of a long report cost more than the measuring itself. A long budget
// repeats its quantities, units and articles, so their lines are remembered too.
struct Medidas {
    explicit Medidas(const Fuente& f)
        : fuente(f),
          qt(fuente_qt(f)),
          fm(qt),
          alto(static_cast<int>(std::ceil(fm.lineSpacing()))),
          vuelo(std::max(0.0, -fm.minRightBearing())) {}
    Fuente fuente;
    QFont qt;
    QFontMetricsF fm;
    int alto;     // of a line, in twips
    qreal vuelo;  // how far a glyph may reach past its advance
    QHash<ClaveLineas, QStringList> lineas;
};

// One set per thread, as Qt's fonts are; never destroyed, since a font must not outlive
// the application object. A report has a handful of fonts.
std::vector<std::unique_ptr<Medidas>>& todas_las_medidas() {
    thread_local auto* const todas = new std::vector<std::unique_ptr<Medidas>>;
    return *todas;
}

Medidas& medidas(const Fuente& f) {
    auto& todas = todas_las_medidas();
    for (const auto& m : todas)
        if (m->fuente == f) return *m;
    todas.push_back(std::make_unique<Medidas>(f));
    return *todas.back();
}

// A paragraph of plain characters whose whole advance, with the overhang of its last
// glyph, stays clear of the width: QTextLayout would give it one line.
bool cabe_en_una_linea(const QString& parrafo, const Medidas& m, int ancho) {
    return caracteres_sencillos(parrafo) && m.fm.horizontalAdvance(parrafo) + m.vuelo + 1 < ancho;
}

QStringList romper(const QString& texto, const Medidas& m, int ancho, bool ajuste) {
    static const QRegularExpression salto(QStringLiteral("\r\n|\r|\n"));
    const QStringList parrafos =
        texto.contains(QLatin1Char('\n')) || texto.contains(QLatin1Char('\r')) ? texto.split(salto)
                                                                               : QStringList{texto};
    QStringList r;
    for (const QString& parrafo : parrafos) {
        if (!ajuste || parrafo.isEmpty()) {
            r << parrafo;
            continue;
        }
        if (cabe_en_una_linea(parrafo, m, ancho)) {
            r << sin_blancos_finales(parrafo);
            continue;
        }
        QTextLayout tl(parrafo, m.qt);
        QTextOption o;
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        tl.setTextOption(o);
        tl.beginLayout();
        for (QTextLine l = tl.createLine(); l.isValid(); l = tl.createLine()) {
            l.setLineWidth(ancho);
            r << sin_blancos_finales(parrafo.mid(l.textStart(), l.textLength()));
        }
        tl.endLayout();
    }
    return r;
}

QString texto_de(const Control& c, const Ambito& a, const Informe& inf, int pagina,
                 bool& usa_total) {
    if (c.tipo == TipoControl::campo) {
        usa_total = false;
        const QVariant v = c.calculo ? c.calculo(a) : a.valor(c.campo);
        return formatear(v, c.formato);
    }
    QString t = c.caption;
    usa_total = t.contains(QLatin1String("%P"));
    t.replace(QLatin1String("%p"), QString::number(pagina));
    t.replace(QLatin1String("%d"), inf.fecha_actual.toString(QStringLiteral("dd/MM/yyyy")));
    return t;
}

// The width its lines take inside the control's box.
int ancho_texto(const ElementoPagina& e, const Control& c) {
    const int pad = (e.fondo.isValid() || e.borde.isValid()) ? margen_celda : 0;
    return std::max(1, c.ancho - 2 * pad);
}

// The text broken to its control's box, in the control's font.
QStringList romper_en(const ElementoPagina& e, const Control& c) {
    return romper_lineas(e.texto, c.fuente, ancho_texto(e, c), c.ajuste_linea);
}

qreal ancho_de(const QStringList& lineas, const Fuente& f) {
    const Medidas& m = medidas(f);
    qreal r = 0;
    for (const QString& l : lineas) r = std::max(r, m.fm.horizontalAdvance(l) + m.vuelo);
    return r;
}

// A figure that shrinks (encoger): the size it is set in and its lines. Smaller by the
// steps the window's total boxes take until it fits on one line, never below
// puntos_minimos_cifra; a figure too wide even then breaks after its thousands points
// (or spaces) into lines that fit, at that size.
QStringList lineas_cifra(const QString& texto, const Control& c, int ancho, Fuente& fuente) {
    fuente = c.fuente;
    const QStringList entera{texto};
    while (fuente.puntos - 0.25 >= puntos_minimos_cifra && ancho_de(entera, fuente) >= ancho)
        fuente.puntos -= 0.25;
    if (ancho_de(entera, fuente) < ancho) return entera;
    QStringList lineas;
    QString linea, trozo;
    const auto cerrar_trozo = [&] {
        if (!linea.isEmpty() && ancho_de({linea + trozo}, fuente) >= ancho) {
            lineas << linea;
            linea.clear();
        }
        linea += trozo;
        trozo.clear();
    };
    for (const QChar ch : texto) {
        trozo += ch;
        if (ch == QLatin1Char('.') || ch == QLatin1Char(' ')) cerrar_trozo();
    }
    cerrar_trozo();
    if (!linea.isEmpty()) lineas << linea;
    return lineas;
}

// Fills the lines of a text element inside a box of the given height. A text too long
// for a box that does not grow is first set a little smaller (texts drawn for a font that
// this system replaces may run slightly longer); what still does not fit ends its last
// line with an ellipsis rather than lose words silently. A control that shrinks (encoger)
// comes with its size and lines from lineas_cifra. lineas: the text as romper_en (or
// lineas_cifra) breaks it.
void poner_lineas(ElementoPagina& e, const Control& c, int alto_disponible, QStringList lineas,
                  const Fuente* fuente_cifra = nullptr) {
    const int pad = (e.fondo.isValid() || e.borde.isValid()) ? margen_celda : 0;
    const int ancho = ancho_texto(e, c);
    e.fuente = fuente_cifra ? *fuente_cifra : c.fuente;
    auto caben = [&](const Fuente& f) { return std::max(1, alto_disponible / alto_linea(f)); };
    if (c.ajuste_linea && lineas.size() > caben(e.fuente)) {
        for (const double factor : {0.95, 0.9, 0.85, 0.8, 0.75}) {
            Fuente menor = c.fuente;
            menor.puntos = c.fuente.puntos * factor;
            const QStringList l = romper_lineas(e.texto, menor, ancho, true);
            if (l.size() <= caben(menor)) {
                e.fuente = menor;
                lineas = l;
                break;
            }
        }
    }
    const int lh = alto_linea(e.fuente);
    const int n = caben(e.fuente);
    if (lineas.size() > n) {
        const QString resto = lineas.mid(n - 1).join(QLatin1Char(' '));
        lineas = lineas.mid(0, n - 1);
        lineas << medidas(e.fuente).fm.elidedText(resto, Qt::ElideRight, ancho);
    }
    // Framed or filled cells centre their text vertically; plain texts hang from the top.
    const int libre = alto_disponible - static_cast<int>(lineas.size()) * lh;
    int arriba = e.caja.top() + (pad && libre > 0 ? libre / 2 : 0);
    // A plain figure set smaller on one line keeps the baseline of its row, beside the
    // texts of the row's own size (the unit after a quantity).
    if (c.encoge && !pad && lineas.size() == 1 && e.fuente.puntos < c.fuente.puntos) {
        const int bajar =
            static_cast<int>(medidas(c.fuente).fm.ascent() - medidas(e.fuente).fm.ascent());
        arriba += std::clamp(bajar, 0, std::max(0, libre));
    }
    e.lineas.clear();
    for (int i = 0; i < lineas.size(); ++i)
        e.lineas.push_back({lineas[i], QRect(e.caja.left() + pad, arriba + i * lh, ancho, lh)});
}

QRect destino_imagen(const Control& c) {
    const QRect caja(c.izquierda, c.arriba, c.ancho, c.alto);
    const QSize natural = c.imagen.size() * twips_por_pixel_imagen;
    switch (c.ajuste_imagen) {
        case AjusteImagen::estirar:
            return caja;
        case AjusteImagen::recortar:
            return QRect(caja.topLeft(), natural);
        case AjusteImagen::zoom: {
            const QSize s = natural.scaled(caja.size(), Qt::KeepAspectRatio);
            return QRect(caja.left() + (caja.width() - s.width()) / 2,
                         caja.top() + (caja.height() - s.height()) / 2, s.width(), s.height());
        }
    }
    return caja;
}

// A section laid out on its own, at its own origin.
struct Bloque {
    int alto = 0;
    std::vector<ElementoPagina> elementos;
    std::vector<size_t> con_total;   // texts that wait for the page count
    std::vector<const Control*> de;  // the control of each element
    bool vacio() const { return alto == 0 && elementos.empty(); }
};

Bloque preparar(const Seccion& s, const Ambito& a, const Informe& inf, int pagina) {
    Bloque b;
    if (!s.visible) return b;
    struct Crecimiento {
        int arriba, abajo, extra;
    };
    std::vector<Crecimiento> crecen;
    for (const Control& c : s.controles()) {
        if (!c.visible) continue;
        ElementoPagina e;
        e.seccion = s.nombre;
        e.control = c.nombre;
        e.caja = QRect(c.izquierda, c.arriba, c.ancho, c.alto);
        e.fondo = c.fondo;
        e.borde = c.borde;
        switch (c.tipo) {
            case TipoControl::etiqueta:
            case TipoControl::campo: {
                bool usa_total = false;
                e.tipo = TipoElemento::texto;
                e.texto = texto_de(c, a, inf, pagina, usa_total);
                e.fuente = c.fuente;
                e.alineacion = c.alineacion;
                e.color_texto = c.color_texto;
                if (usa_total) b.con_total.push_back(b.elementos.size());
                Fuente fuente_cifra = c.fuente;
                QStringList lineas = c.encoge
                                         ? lineas_cifra(e.texto, c, ancho_texto(e, c), fuente_cifra)
                                         : romper_en(e, c);
                // A figure broken into lines grows its box as a growing field does.
                if (c.crece || (c.encoge && lineas.size() > 1)) {
                    const int necesita = static_cast<int>(lineas.size()) *
                                         alto_linea(c.encoge ? fuente_cifra : e.fuente);
                    if (necesita > c.alto) {
                        crecen.push_back({c.arriba, c.arriba + c.alto, necesita - c.alto});
                        e.caja.setHeight(necesita);
                    }
                }
                poner_lineas(e, c, e.caja.height(), std::move(lineas),
                             c.encoge ? &fuente_cifra : nullptr);
                break;
            }
            case TipoControl::imagen:
                if (c.imagen.isNull()) continue;  // a missing picture leaves its place empty
                e.tipo = TipoElemento::imagen;
                e.imagen = c.imagen;
                e.destino = destino_imagen(c);
                break;
            case TipoControl::linea:
                e.tipo = TipoElemento::linea;
                e.color_linea = c.color_linea;
                e.grosor = c.grosor;
                break;
            case TipoControl::forma:
                e.tipo = TipoElemento::forma;
                e.forma = c.forma;
                e.grosor = c.grosor;
                break;
        }
        b.elementos.push_back(std::move(e));
        b.de.push_back(&c);
    }

    // What lies wholly below a growing field moves down by its growth (and by the moves
    // of the fields above that one); the section grows by the largest move.
    std::sort(crecen.begin(), crecen.end(),
              [](const Crecimiento& x, const Crecimiento& y) { return x.arriba < y.arriba; });
    auto desplazamiento = [&](int arriba) {
        int d = 0;
        std::vector<int> propio(crecen.size(), 0);
        for (size_t i = 0; i < crecen.size(); ++i) {
            for (size_t j = 0; j < i; ++j)
                if (crecen[j].abajo <= crecen[i].arriba)
                    propio[i] = std::max(propio[i], propio[j] + crecen[j].extra);
            if (crecen[i].abajo <= arriba) d = std::max(d, propio[i] + crecen[i].extra);
        }
        return d;
    };
    int extra = 0;
    for (size_t i = 0; i < b.elementos.size(); ++i) {
        ElementoPagina& e = b.elementos[i];
        const Control& c = *b.de[i];
        const int d = desplazamiento(c.arriba);
        if (d) {
            e.caja.translate(0, d);
            e.destino.translate(0, d);
            for (auto& l : e.lineas) l.caja.translate(0, d);
        }
        const int fondo_original = c.arriba + std::max(c.alto, 0);
        const int fondo_nuevo = e.caja.top() + std::max(e.caja.height(), 0);
        extra = std::max(extra, fondo_nuevo - fondo_original);
    }
    b.alto = s.alto + extra;
    return b;
}

class Maquetador {
    struct Pendiente {
        size_t pagina, elemento;
        const Control* control;
    };
    // A body section laid on the open page: its first element there and its top.
    struct Colocada {
        size_t inicio;
        int arriba;
    };

  public:
    Maquetador(const Informe& inf, const DatosInforme& datos) : inf_(inf), datos_(datos) {}

    Documento ejecutar() {
        raiz_ = Ambito{&datos_.raiz.fila, nullptr};
        if (auto* rh = inf_.seccion_de(TipoSeccion::encabezado_informe))
            colocar(*rh, raiz_);
        else
            asegurar_pagina(raiz_);
        for (const Nodo& n : datos_.raiz.hijos) recorrer(n, 0, raiz_);
        if (auto* rf = inf_.seccion_de(TipoSeccion::pie_informe)) colocar(*rf, raiz_);
        asegurar_pagina(raiz_);
        cerrar_pagina();
        poner_total_paginas();
        Documento d;
        d.titulo = inf_.titulo;
        d.nombre = inf_.nombre;
        d.proyecto = inf_.proyecto;
        d.icono = inf_.icono;
        d.paginas = std::move(paginas_);
        return d;
    }

  private:
    void recorrer(const Nodo& n, int nivel, const Ambito& padre) {
        const Ambito a{&n.fila, &padre};
        if (n.detalle) {
            if (auto* d = inf_.seccion_de(TipoSeccion::detalle)) colocar(*d, a);
            return;
        }
        if (auto* gh = inf_.seccion_de(TipoSeccion::encabezado_grupo, nivel))
            colocar(*gh, a, gh->mantener_con_siguiente ? alto_siguiente(n, nivel + 1) : 0);
        for (const Nodo& h : n.hijos) recorrer(h, nivel + 1, a);
        if (auto* gf = inf_.seccion_de(TipoSeccion::pie_grupo, nivel)) colocar(*gf, a);
    }

    // The nominal height of what follows a group header down to its first row.
    int alto_siguiente(const Nodo& n, int nivel) const {
        if (n.hijos.empty()) return 0;
        const Nodo& h = n.hijos.front();
        if (h.detalle) {
            auto* d = inf_.seccion_de(TipoSeccion::detalle);
            return d && d->visible ? d->alto : 0;
        }
        auto* gh = inf_.seccion_de(TipoSeccion::encabezado_grupo, nivel);
        return (gh && gh->visible ? gh->alto : 0) + alto_siguiente(h, nivel + 1);
    }

    int pagina_actual() const { return static_cast<int>(paginas_.size()); }

    void colocar(const Seccion& s, const Ambito& a, int reservar = 0) {
        if (!s.visible) return;
        const bool es_portada = s.tipo == TipoSeccion::encabezado_informe &&
                                (s.salto == Salto::despues || s.salto == Salto::antes_y_despues);
        if (s.tipo == TipoSeccion::encabezado_informe) {
            abrir_pagina(a, !es_portada);
            if (!es_portada) {
                // The report header prints above the first page header.
                Bloque b = preparar(s, a, inf_, pagina_actual());
                const int alto_cabecera = cabecera_.alto;
                desplazar_cuerpo(b.alto);
                emitir(b, cuerpo_arriba_ - b.alto - alto_cabecera);
                return;
            }
            Bloque b = preparar(s, a, inf_, pagina_actual());
            emitir(b, y_);
            y_ += b.alto;
            salto_pendiente_ = true;
            return;
        }
        asegurar_pagina(a);
        Bloque b = preparar(s, a, inf_, pagina_actual());
        if (b.vacio()) return;
        const bool cuerpo_vacio = y_ == cuerpo_arriba_;
        bool nueva = false;
        // A break after the last group separates groups, not the report footer from them.
        const bool pendiente = salto_pendiente_ && (s.tipo != TipoSeccion::pie_informe || portada_);
        if (pendiente || s.salto == Salto::antes || s.salto == Salto::antes_y_despues)
            nueva = !cuerpo_vacio || portada_;
        const int disponible = limite_ - cuerpo_arriba_;
        const int pide = b.alto + (b.alto + reservar <= disponible ? reservar : 0);
        size_t llevar = 0;
        if (!nueva && !cuerpo_vacio && y_ + pide > limite_) {
            nueva = true;
            llevar = cuantas_llevar(s, b.alto, disponible);
        }
        salto_pendiente_ = false;
        if (nueva) {
            Llevadas l = quitar_ultimas(llevar);
            cerrar_pagina();
            abrir_pagina(a, true);
            poner_llevadas(std::move(l));
            b = preparar(s, a, inf_, pagina_actual());
        }
        colocadas_.push_back({paginas_.back().elementos.size(), y_});
        emitir(b, y_);
        y_ += b.alto;
        if (s.salto == Salto::despues || s.salto == Salto::antes_y_despues) salto_pendiente_ = true;
    }

    // How many of the sections last laid on the page go to the next one with s.
    size_t cuantas_llevar(const Seccion& s, int alto, int disponible) const {
        if (s.mantener_con_anteriores <= 0 || colocadas_.size() < 2) return 0;
        size_t n = std::min(static_cast<size_t>(s.mantener_con_anteriores), colocadas_.size() - 1);
        while (n > 0 && y_ - colocadas_[colocadas_.size() - n].arriba + alto > disponible) --n;
        return n;
    }

    // The last n sections of the open page, taken off it, their places kept relative to
    // the first of them.
    struct Llevadas {
        std::vector<ElementoPagina> elementos;
        std::vector<Colocada> colocadas;
        std::vector<Pendiente> pendientes;
        int arriba = 0, alto = 0;
    };
    Llevadas quitar_ultimas(size_t n) {
        Llevadas l;
        if (n == 0) return l;
        const Colocada primera = colocadas_[colocadas_.size() - n];
        auto& el = paginas_.back().elementos;
        const auto desde = el.begin() + static_cast<std::ptrdiff_t>(primera.inicio);
        l.elementos.assign(std::make_move_iterator(desde), std::make_move_iterator(el.end()));
        el.erase(desde, el.end());
        for (size_t i = colocadas_.size() - n; i < colocadas_.size(); ++i)
            l.colocadas.push_back({colocadas_[i].inicio - primera.inicio, colocadas_[i].arriba});
        colocadas_.resize(colocadas_.size() - n);
        const size_t pagina = paginas_.size() - 1;
        std::erase_if(pendientes_, [&](const Pendiente& p) {
            if (p.pagina != pagina || p.elemento < primera.inicio) return false;
            l.pendientes.push_back({0, p.elemento - primera.inicio, p.control});
            return true;
        });
        l.arriba = primera.arriba;
        l.alto = y_ - primera.arriba;
        return l;
    }

    // Lays taken sections at the top of the new page's body, one under the other as they were.
    void poner_llevadas(Llevadas l) {
        auto& el = paginas_.back().elementos;
        const size_t base = el.size();
        const int dy = y_ - l.arriba;
        for (ElementoPagina& e : l.elementos) {
            mover(e, dy);
            el.push_back(std::move(e));
        }
        for (const Colocada& c : l.colocadas)
            colocadas_.push_back({base + c.inicio, c.arriba + dy});
        for (Pendiente& p : l.pendientes) {
            p.pagina = paginas_.size() - 1;
            p.elemento += base;
            pendientes_.push_back(p);
        }
        y_ += l.alto;
    }

    void asegurar_pagina(const Ambito& a) {
        if (!abierta_) abrir_pagina(a, true);
    }

    // Opens a page; a cover page carries neither page header nor page footer.
    void abrir_pagina(const Ambito& a, bool con_cabecera) {
        Pagina p;
        p.numero = pagina_actual() + 1;
        p.tamano = inf_.tamano_pagina();
        paginas_.push_back(std::move(p));
        abierta_ = true;
        portada_ = !con_cabecera;
        y_ = inf_.margen_superior;
        pie_ = Bloque{};
        cabecera_ = Bloque{};
        colocadas_.clear();
        if (con_cabecera) {
            if (auto* pf = inf_.seccion_de(TipoSeccion::pie_pagina))
                pie_ = preparar(*pf, a, inf_, pagina_actual());
            if (auto* ph = inf_.seccion_de(TipoSeccion::encabezado_pagina)) {
                cabecera_ = preparar(*ph, a, inf_, pagina_actual());
                emitir(cabecera_, y_);
                y_ += cabecera_.alto;
            }
        }
        limite_ = p_alto() - inf_.margen_inferior - pie_.alto;
        cuerpo_arriba_ = y_;
    }

    // Moves the page header (already placed) and the body down to make room above them.
    void desplazar_cuerpo(int alto) {
        for (auto& e : paginas_.back().elementos) mover(e, alto);
        y_ += alto;
        cuerpo_arriba_ += alto;
    }

    static void mover(ElementoPagina& e, int dy) {
        e.caja.translate(0, dy);
        e.destino.translate(0, dy);
        for (auto& l : e.lineas) l.caja.translate(0, dy);
    }

    int p_alto() const { return inf_.tamano_pagina().height(); }

    void cerrar_pagina() {
        if (!abierta_) return;
        if (!portada_) emitir(pie_, p_alto() - inf_.margen_inferior - pie_.alto);
        abierta_ = false;
    }

    void emitir(const Bloque& b, int arriba) {
        auto& elementos = paginas_.back().elementos;
        for (size_t i = 0; i < b.elementos.size(); ++i) {
            ElementoPagina e = b.elementos[i];
            e.caja.translate(inf_.margen_izquierdo, 0);
            e.destino.translate(inf_.margen_izquierdo, 0);
            for (auto& l : e.lineas) l.caja.translate(inf_.margen_izquierdo, 0);
            mover(e, arriba);
            if (std::find(b.con_total.begin(), b.con_total.end(), i) != b.con_total.end())
                pendientes_.push_back({paginas_.size() - 1, elementos.size(), b.de[i]});
            elementos.push_back(std::move(e));
        }
    }

    void poner_total_paginas() {
        const QString total = QString::number(paginas_.size());
        for (const auto& p : pendientes_) {
            ElementoPagina& e = paginas_[p.pagina].elementos[p.elemento];
            e.texto.replace(QLatin1String("%P"), total);
            poner_lineas(e, *p.control, e.caja.height(), romper_en(e, *p.control));
        }
    }

    const Informe& inf_;
    const DatosInforme& datos_;
    Ambito raiz_;
    std::vector<Pagina> paginas_;
    std::vector<Pendiente> pendientes_;
    std::vector<Colocada> colocadas_;
    Bloque pie_, cabecera_;
    bool abierta_ = false;
    bool portada_ = false;
    bool salto_pendiente_ = false;
    int y_ = 0, limite_ = 0, cuerpo_arriba_ = 0;
};

}  // namespace

int alto_linea(const Fuente& fuente) {
    return medidas(fuente).alto;
}

QStringList romper_lineas(const QString& texto, const Fuente& fuente, int ancho, bool ajuste) {
    Medidas& m = medidas(fuente);
    auto& ya = m.lineas;
    const ClaveLineas clave{texto, ancho, ajuste};
    if (const auto it = ya.constFind(clave); it != ya.constEnd()) return *it;
    // Only a bounded number of texts is kept per font.
    if (ya.size() >= 20000) ya.clear();
    const QStringList r = romper(texto, m, ancho, ajuste);
    ya.insert(clave, r);
    return r;
}

Documento maquetar(const Informe& informe, const DatosInforme& datos) {
    Documento d = Maquetador(informe, datos).ejecutar();
    // The lines remembered serve the texts a report repeats; they go with the report.
    for (const auto& m : todas_las_medidas()) m->lineas.clear();
    return d;
}

}  // namespace calvidro::informes
