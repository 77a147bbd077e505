#include "summary/rollos.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "data/bd.h"
#include "plataforma/numeros.h"

namespace calvidro {

const QString kSinCircuitosParaRollos = QStringLiteral(
    "Vuelva a la pantalla de los circuitos de suelo radiante y pase por todos los locales "
    "para poder continuar");

namespace {

// A circuit no roll holds is cut from whole rolls and the rest of one more, so the pipe
// bought is never less than the circuit; none of them takes another circuit.
void cortar_de_rollos_propios(const CircuitoRollo& c, double largo, Empaquetado& e) {
    // Without a roll length there is nothing to cut from: the circuit keeps one roll.
    const int32_t n = largo > 0 ? static_cast<int32_t>(std::ceil(c.metros / largo)) : 1;
    for (int32_t i = 0; i < n; ++i) {
        CircuitoRollo tramo = c;
        tramo.metros = i + 1 < n ? largo : c.metros - (n - 1) * largo;
        e.lineas.push_back({++e.n_rollos, tramo});
    }
}

// The shortest circuit left in each stretch of the list (a tree of minimums), so that the
// first circuit shorter than a roll's rest is found without walking past every circuit
// that is not: thousands of circuits would otherwise be walked once per roll.
class MasCortos {
  public:
    explicit MasCortos(const std::vector<double>& metros) : n_(metros.size()) {
        while (hojas_ < n_) hojas_ *= 2;
        minimo_.assign(2 * hojas_, kNinguno);
        std::copy(metros.begin(), metros.end(), minimo_.begin() + static_cast<long>(hojas_));
        for (size_t i = hojas_ - 1; i >= 1; --i)
            minimo_[i] = std::min(minimo_[2 * i], minimo_[2 * i + 1]);
    }

    // The circuit is placed: it no longer counts.
    void quitar(size_t i) {
        size_t nodo = hojas_ + i;
        minimo_[nodo] = kNinguno;
        for (nodo /= 2; nodo >= 1; nodo /= 2)
            minimo_[nodo] = std::min(minimo_[2 * nodo], minimo_[2 * nodo + 1]);
    }

    // The first circuit left from desde on shorter than limite; the count of circuits when
    // there is none.
    size_t primero_mas_corto(size_t desde, double limite) const {
        const size_t i = buscar(1, 0, hojas_, desde, limite);
        return std::min(i, n_);
    }

  private:
    static constexpr double kNinguno = std::numeric_limits<double>::infinity();

    size_t buscar(size_t nodo, size_t inicio, size_t fin, size_t desde, double limite) const {
        if (fin <= desde || !(minimo_[nodo] < limite)) return n_;
        if (fin - inicio == 1) return inicio;
        const size_t mitad = (inicio + fin) / 2;
        const size_t i = buscar(2 * nodo, inicio, mitad, desde, limite);
        return i < n_ ? i : buscar(2 * nodo + 1, mitad, fin, desde, limite);
    }

    size_t n_;
    size_t hojas_ = 1;
    std::vector<double> minimo_;
};

}  // namespace

Empaquetado empaquetar_rollos(const std::vector<CircuitoRollo>& circuitos, int32_t longitud_rollo) {
    Empaquetado e;
    std::vector<const CircuitoRollo*> quedan;
    quedan.reserve(circuitos.size());
    for (const CircuitoRollo& c : circuitos)
        if (c.metros > 0) quedan.push_back(&c);
    e.lineas.reserve(quedan.size());  // one line each, more only for the longest

    const double largo = longitud_rollo;
    std::vector<double> metros;
    metros.reserve(quedan.size());
    for (const CircuitoRollo* c : quedan) metros.push_back(c->metros);
    MasCortos libres(metros);
    size_t primero = 0;  // first circuit not yet placed
    std::vector<char> puesto(quedan.size(), 0);
    while (primero < quedan.size()) {
        const CircuitoRollo& abre = *quedan[primero];
        puesto[primero] = 1;
        libres.quitar(primero);
        if (abre.metros >= largo) {
            e.mas_largos.push_back(abre);
            cortar_de_rollos_propios(abre, largo, e);
        } else {
            const int32_t rollo = ++e.n_rollos;
            e.lineas.push_back({rollo, abre});
            double resto = redondeo_par(largo - abre.metros);
            // First fit: the next circuit still left that leaves some pipe over (shorter
            // than the rest, so the rest minus it is above 0). Each placed circuit frees
            // space only further on, so the search goes on from where it is.
            for (size_t i = libres.primero_mas_corto(primero + 1, resto); i < quedan.size();
                 i = libres.primero_mas_corto(i + 1, resto)) {
                puesto[i] = 1;
                libres.quitar(i);
                resto = redondeo_par(resto - quedan[i]->metros);
                e.lineas.push_back({rollo, *quedan[i]});
            }
        }
        while (primero < quedan.size() && puesto[primero]) ++primero;
    }
    return e;
}

std::vector<TotalRollo> totales_rollos(const Empaquetado& e, int32_t longitud_rollo) {
    std::vector<TotalRollo> t(static_cast<size_t>(e.n_rollos));
    for (const LineaRollo& l : e.lineas)
        t[static_cast<size_t>(l.n_rollo - 1)].usada += l.circuito.metros;
    for (TotalRollo& r : t) r.resto = longitud_rollo - r.usada;
    return t;
}

std::vector<CircuitoRollo> circuitos_para_rollos(const QString& cadena) {
    std::vector<CircuitoRollo> v;
    bd::Lectura r(cadena, QStringLiteral("select id_circuito, planta, local, denom, l_circuito "
                                         "from Temporal_DatosSR_Local "
                                         "where nada = '0' and anulado = 1 order by orden"));
    while (r.siguiente())
        anadir_circuito_rollo(v, r.valor(0), r.valor(1), r.valor(2), r.valor(3), r.valor(4));
    return v;
}

void anadir_circuito_rollo(std::vector<CircuitoRollo>& circuitos, const QVariant& id_circuito,
                           const QVariant& planta, const QVariant& local, const QVariant& denom,
                           const QVariant& l_circuito) {
    CircuitoRollo c;
    c.id_circuito = id_circuito.toInt();
    const QString p = planta.toString();
    const QString l = local.toString();
    c.denom_local = denom.toString();
    c.metros = bd::numero(l_circuito).value_or(0);
    if (!circuitos.empty()) {
        // The circuits of a room follow one another: its "planta-local" is made once.
        const CircuitoRollo& anterior = circuitos.back();
        const QString& a = anterior.localizador;
        if (a.size() == p.size() + 1 + l.size() && a.startsWith(p) && a.at(p.size()) == u'-' &&
            QStringView(a).sliced(p.size() + 1) == l)
            c.localizador = a;
        if (c.denom_local == anterior.denom_local) c.denom_local = anterior.denom_local;
    }
    if (c.localizador.isNull()) c.localizador = p + QStringLiteral("-") + l;
    circuitos.push_back(std::move(c));
}

Empaquetado cuadrar_tubo_necesario(const QString& cadena, int32_t longitud_rollo) {
    return cuadrar_tubo_necesario(cadena, longitud_rollo, circuitos_para_rollos(cadena));
}

Empaquetado cuadrar_tubo_necesario(const QString& cadena, int32_t longitud_rollo,
                                   const std::vector<CircuitoRollo>& circuitos) {
    Empaquetado e = empaquetar_rollos(circuitos, longitud_rollo);
    const std::vector<TotalRollo> totales = totales_rollos(e, longitud_rollo);
    bd::en_transaccion(cadena, [&] {
        bd::ejecutar(cadena, QStringLiteral("delete from MetrosCircuitos"));
        bd::ejecutar(cadena, QStringLiteral("delete from Rollos_Tubo"));
        bd::Sentencia metros(
            cadena, QStringLiteral("insert into MetrosCircuitos (id, metros, id_cto, localizador, "
                                   "denom_local) values (?, ?, ?, ?, ?)"));
        // The values bound as they are: a list of them made per row costs more than its write.
        int32_t id = 0;
        for (const CircuitoRollo& c : circuitos)
            metros.ejecutar_fila(++id, c.metros, c.id_circuito, c.localizador, c.denom_local);
        bd::Sentencia rollos(
            cadena,
            QStringLiteral("insert into Rollos_Tubo (n_rollo, id_circuitos, localizador, "
                           "denom_local, longitudes, "
                           "suma_longitudes, resto, orden) values (?, ?, ?, ?, ?, ?, ?, ?)"));
        int32_t orden = 0;
        for (const LineaRollo& l : e.lineas) {
            const TotalRollo& t = totales[static_cast<size_t>(l.n_rollo - 1)];
            rollos.ejecutar_fila(l.n_rollo, l.circuito.id_circuito, l.circuito.localizador,
                                 l.circuito.denom_local, l.circuito.metros, t.usada, t.resto,
                                 ++orden);
        }
    });
    return e;
}

QString aviso_circuitos_mas_largos(const Empaquetado& e, int32_t longitud_rollo) {
    if (e.mas_largos.empty()) return {};
    QStringList lineas;
    // Equal circuits of one room are named once.
    for (const CircuitoRollo& c : e.mas_largos) {
        const QString linea =
            QStringLiteral("%1 %2: %3 m").arg(c.localizador, c.denom_local, numero_es(c.metros));
        if (!lineas.contains(linea)) lineas << linea;
    }
    return QStringLiteral(
               "Estos circuitos son tan largos como el rollo de %1 m o más; cada uno "
               "ocupa rollos propios, tantos como necesita:\n%2")
        .arg(longitud_rollo)
        .arg(lineas.join(QLatin1Char('\n')));
}

}  // namespace calvidro
