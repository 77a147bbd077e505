#pragma once
// The one writer of take-off lines: every line of a computed budget goes through it, so
// they all carry the same budget id, positions 10, 20, 30 … without gaps, the catalogue's
// own name, price and unit, an empty variant and no discount. It writes inside the
// caller's transaction; a failure throws bd::ErrorBd and the caller's rollback undoes all.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

namespace calvidro {

// How a line's total is stored: rounded to cents (halves to the even cent), or as the
// plain product of price and quantity.
enum class TotalLinea { redondeado, producto };

class EscritorLineas {
  public:
    EscritorLineas(QString cadena_datos, QString cadena_materiales, QString num_proyecto,
                   int32_t id_presupuesto, int32_t primera_pos = 10);
    // A writer that writes nothing: run through the same lines before the real one, it
    // notes what they will lack, so that the user is told before anything is written.
    static EscritorLineas solo_anotar(QString cadena_materiales);

    // The article's line at the next position. A reference the catalogue lacks still
    // gives its line (reference and quantity, no price or total; the name and unit given
    // here, none when empty) and is noted in ausentes().
    void incluir(const QString& referencia, double cantidad,
                 TotalLinea total = TotalLinea::redondeado, const QString& nombre_si_falta = {},
                 const QString& unidad_si_falta = {});
    // A line with its quantity, the name of what it stands for and the unit of the
    // quantity (none when empty) and no article, at the next position; the name is noted
    // in sin_articulo().
    void incluir_sin_articulo(double cantidad, const QString& nombre, const QString& unidad = {});

    // The next line takes pos; the numbering goes on 10 apart from there.
    void situar(int32_t pos) { pos_ = pos; }

    int32_t id_presupuesto() const { return id_; }
    // The position the next line takes.
    int32_t siguiente_pos() const { return pos_; }
    // References not found in the catalogue, each once, in the order met.
    const QStringList& ausentes() const { return ausentes_; }
    // The names of the lines without article, each once, in the order met.
    const QStringList& sin_articulo() const { return sin_articulo_; }

  private:
    void escribir(const QVariantList& valores);

    bool solo_anotar_ = false;
    QString cadena_datos_;
    QString cadena_materiales_;
    QString num_proyecto_;
    int32_t id_;
    int32_t pos_;
    QStringList ausentes_;
    QStringList sin_articulo_;
};

}  // namespace calvidro
