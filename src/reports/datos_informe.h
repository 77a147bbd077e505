#pragma once
// The rows a report prints: a query's rows, or rows grouped by keys (and parents related
// to their children) into a tree with sums, counts and maxima per group, as the
// hierarchical commands of the layouts ask for.

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>
#include <vector>

namespace calvidro::informes {

// One row of named values; names are found without regard to case, as the database
// finds its columns.
class Fila {
  public:
    Fila() = default;
    Fila(std::initializer_list<std::pair<QString, QVariant>> campos);
    static Fila de_registro(const QSqlRecord& r);

    // An invalid QVariant when the row has no such column.
    QVariant valor(const QString& nombre) const;
    bool contiene(const QString& nombre) const;
    // Sets a column, adding it when it is new.
    void poner(const QString& nombre, const QVariant& v);
    const std::vector<std::pair<QString, QVariant>>& campos() const { return campos_; }

  private:
    qsizetype indice(const QString& nombre) const;
    std::vector<std::pair<QString, QVariant>> campos_;
};

std::vector<Fila> filas_de(const std::vector<QSqlRecord>& registros);

// Stable sort on the columns given, ascending: numbers by value, texts without regard to
// case, a missing value first (as a recordset's client-side sort does).
void ordenar(std::vector<Fila>& filas, const QStringList& columnas);

// A row of the tree. At the detail level it is a data row without children; above, a
// group whose row holds its keys (or the parent row) and its aggregates.
struct Nodo {
    Fila fila;
    std::vector<Nodo> hijos;
    bool detalle = false;  // a data row, printed by the detail section
};

enum class Operacion { suma, cuenta, maximo, minimo };

// An aggregate over the detail rows of a group, stored in the group's row under nombre.
// As in SQL, missing values are skipped: a sum, maximum or minimum of none is missing,
// a count of none is 0.
struct Agregado {
    QString nombre;
    Operacion operacion;
    QString campo;
};

// One level of grouping: the rows with equal keys form one group, in the order in which
// each key combination first appears.
struct Nivel {
    QStringList claves;
    std::vector<Agregado> agregados;
};

// The data of a report. The root row holds report-wide values (totals); its children are
// the groups of the outermost level, or the detail rows when the report has no groups.
struct DatosInforme {
    Nodo raiz;

    // Detail rows without groups.
    static DatosInforme de_filas(std::vector<Fila> filas);
    // One empty row: prints the detail once (fixed pages that only show captions).
    static DatosInforme una_fila();
};

// Rows as detail nodes.
std::vector<Nodo> como_nodos(std::vector<Fila> filas);

// Groups the rows level by level; every group's row holds its keys (taken from its first
// row) and its aggregates over the detail rows below it.
std::vector<Nodo> agrupar(const std::vector<Fila>& filas, const std::vector<Nivel>& niveles);
std::vector<Nodo> agrupar(const std::vector<Fila>& filas, const QStringList& claves,
                          const std::vector<Agregado>& agregados = {});

// Relates parent rows to child nodes: each parent gets, in their order, the children whose
// campo_hijo equals its campo_padre (a child may fall under no parent), and the
// aggregates over the detail rows below it.
std::vector<Nodo> relacionar(const std::vector<Fila>& padres, const std::vector<Nodo>& hijos,
                             const QString& campo_padre, const QString& campo_hijo,
                             const std::vector<Agregado>& agregados = {});

// Adds the aggregates over every detail row below the node to its own row (report-wide
// totals on the root).
void agregar(Nodo& nodo, const std::vector<Agregado>& agregados);

// Whether two values are equal as keys: numbers by value, texts without regard to case.
bool misma_clave(const QVariant& a, const QVariant& b);

}  // namespace calvidro::informes
