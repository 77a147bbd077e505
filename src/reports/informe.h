#pragma once
// A banded report layout: sections (report header and footer, page header and footer,
// group headers and footers at several levels, detail) holding labels, bound fields,
// pictures, lines and shapes placed in twips. Captions, pictures and visibility are set
// at run time by control name:
//
//     informe.control("lbl_cliente").caption = estado().cliente_proyecto;
//     informe.seccion("PageHeader").control("img_logocliente").imagen = logo;
//
// maquetar() (maquetacion.h) turns a layout and its data into pages.

#include <QColor>
#include <QDate>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <deque>
#include <functional>

#include "reports/datos_informe.h"
#include "reports/pagina.h"

namespace calvidro::informes {

// The values a bound or calculated field can reach: its own row first, then the rows of
// the groups around it, last the report-wide row.
struct Ambito {
    const Fila* fila = nullptr;
    const Ambito* padre = nullptr;
    QVariant valor(const QString& campo) const;
};

enum class TipoControl { etiqueta, campo, imagen, linea, forma };
enum class AjusteImagen { recortar, estirar, zoom };

struct Control {
    QString nombre;
    TipoControl tipo = TipoControl::etiqueta;
    int izquierda = 0, arriba = 0, ancho = 0, alto = 0;  // twips within the section

    // Labels print caption. "%p" stands for the page number, "%P" for the page count and
    // "%d" for the current date.
    QString caption;
    // Fields print a column of their row (or of a group around it), or what calculo
    // returns, through formato (formato.h).
    QString campo;
    QString formato;
    std::function<QVariant(const Ambito&)> calculo;

    Fuente fuente;
    Alineacion alineacion = Alineacion::izquierda;
    QColor color_texto = Qt::black;
    QColor fondo;              // invalid: transparent
    QColor borde;              // invalid: none
    bool ajuste_linea = true;  // long texts wrap at words inside the box
    bool encoge = false;       // the text stays whole on one line, smaller if need be
    bool crece = false;        // the box grows down to hold the whole text
    bool visible = true;

    QPixmap imagen;  // an empty picture leaves its place empty
    AjusteImagen ajuste_imagen = AjusteImagen::zoom;

    // Lines run from (izquierda, arriba) to (izquierda + ancho, arriba + alto); shapes fill
    // their box with fondo and outline it with borde.
    QColor color_linea = Qt::black;
    int grosor = 15;
    TipoForma forma = TipoForma::rectangulo;

    // Chainable settings for laying out compactly.
    Control& puntos(double p);
    Control& negrita(bool b = true);
    Control& cursiva(bool b = true);
    Control& subrayado(bool b = true);
    Control& familia(const QString& f);
    Control& centrado();
    Control& a_la_derecha();
    Control& colores(QColor texto, QColor fondo_ = {}, QColor borde_ = {});
    Control& creciente();
    Control& sin_ajuste();
    // A figure reads whole or not at all: one line, set smaller when its box is too narrow,
    // never below puntos_minimos_cifra; a figure too wide even then breaks after its
    // thousands points and the box grows down to hold it.
    Control& encoger();
    Control& oculto();
    // A caption cell: centred bold white text on grey, framed; a value cell: centred
    // text on white, framed.
    Control& celda_titulo();
    Control& celda_valor();
};

// The smallest size a figure that shrinks to fit is set in: smaller does not read.
inline constexpr double puntos_minimos_cifra = 6;

enum class TipoSeccion {
    encabezado_informe,
    encabezado_pagina,
    encabezado_grupo,
    detalle,
    pie_grupo,
    pie_pagina,
    pie_informe
};

// Where a section forces a new page.
enum class Salto { ninguno, antes, despues, antes_y_despues };

class Informe;

class Seccion {
  public:
    Seccion(Informe* informe, QString nombre, TipoSeccion tipo, int nivel, int alto);

    QString nombre;
    TipoSeccion tipo;
    int nivel;  // of a group header or footer: 0 the outermost
    int alto;   // twips, before any field grows
    Salto salto = Salto::ninguno;
    bool visible = true;
    // A group header moves to the next page rather than stand alone at a page's foot.
    bool mantener_con_siguiente = true;
    // A section that does not fit at a page's foot takes up to this many of the sections
    // laid just before it to the new page, rather than stand alone under the page header:
    // as many as fit there with it, and never every one of the page it leaves.
    int mantener_con_anteriores = 0;

    Control& etiqueta(const QString& nombre, int izquierda, int arriba, int ancho, int alto,
                      const QString& caption);
    Control& campo(const QString& nombre, int izquierda, int arriba, int ancho, int alto,
                   const QString& campo, const QString& formato = {});
    Control& calculado(const QString& nombre, int izquierda, int arriba, int ancho, int alto,
                       std::function<QVariant(const Ambito&)> calculo, const QString& formato = {});
    Control& imagen(const QString& nombre, int izquierda, int arriba, int ancho, int alto,
                    const QPixmap& imagen = {});
    Control& linea(const QString& nombre, int izquierda, int arriba, int ancho, int alto = 0);
    Control& forma(const QString& nombre, int izquierda, int arriba, int ancho, int alto,
                   QColor fondo, QColor borde = {});

    // The control of that name; throws std::out_of_range when there is none, so that a
    // misspelt name fails its test instead of silently printing nothing.
    Control& control(const QString& nombre);
    Control* buscar(const QString& nombre);
    const std::deque<Control>& controles() const { return controles_; }

  private:
    friend class Informe;
    Control& nuevo(const QString& nombre, TipoControl tipo, int izquierda, int arriba, int ancho,
                   int alto);
    Informe* informe_;
    std::deque<Control> controles_;
};

class Informe {
  public:
    explicit Informe(QString nombre, QString titulo = {});
    Informe(const Informe&) = delete;
    Informe& operator=(const Informe&) = delete;
    // A layout built by a function can be returned; its sections and controls keep their
    // places, so references taken to them stay good.
    Informe(Informe&& otro) noexcept;
    Informe& operator=(Informe&& otro) noexcept;

    QString nombre;
    QString titulo;    // of the preview window
    QString proyecto;  // the project number the report is about, if any
    QString icono = QStringLiteral("zorv.ico");
    QSize papel = a4_vertical_twips;  // portrait size; horizontal turns it
    bool horizontal = false;
    int margen_izquierdo = 500, margen_derecho = 500;
    int margen_superior = 500, margen_inferior = 500;
    Fuente fuente;  // taken by every control added afterwards
    QDate fecha_actual = QDate::currentDate();

    // Sections are added in print order. Group headers take levels 0, 1, … as they come;
    // group footers close the innermost open level first, as they are printed.
    Seccion& encabezado_informe(const QString& nombre, int alto);
    Seccion& encabezado_pagina(const QString& nombre, int alto);
    Seccion& encabezado_grupo(const QString& nombre, int alto);
    Seccion& detalle(const QString& nombre, int alto);
    Seccion& pie_grupo(const QString& nombre, int alto);
    Seccion& pie_pagina(const QString& nombre, int alto);
    Seccion& pie_informe(const QString& nombre, int alto);

    // Throw std::out_of_range for an unknown name.
    Seccion& seccion(const QString& nombre);
    Control& control(const QString& nombre);
    Control* buscar(const QString& nombre);

    // nullptr when the layout has no such section.
    const Seccion* seccion_de(TipoSeccion tipo, int nivel = 0) const;
    const std::deque<Seccion>& secciones() const { return secciones_; }
    int niveles_grupo() const;
    QSize tamano_pagina() const;

  private:
    friend class Seccion;
    void adoptar_secciones();
    Seccion& agregar(const QString& nombre, TipoSeccion tipo, int nivel, int alto);
    std::deque<Seccion> secciones_;
};

}  // namespace calvidro::informes
