#include "reports/datos_informe.h"

#include <algorithm>
#include <optional>

namespace calvidro::informes {

namespace {

bool es_numero(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Bool:
            return true;
        default:
            return false;
    }
}

bool es_entero(const QVariant& v) {
    return es_numero(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

bool falta(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// -1, 0, 1; a missing value before any other.
int comparar(const QVariant& a, const QVariant& b) {
    if (falta(a) || falta(b)) return falta(a) == falta(b) ? 0 : (falta(a) ? -1 : 1);
    if (es_numero(a) && es_numero(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c = QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void detalles_de(const Nodo& n, std::vector<const Fila*>& out) {
    for (const auto& h : n.hijos) {
        if (h.detalle)
            out.push_back(&h.fila);
        else
            detalles_de(h, out);
    }
}

QVariant calcular(const std::vector<const Fila*>& filas, const Agregado& a) {
    if (a.operacion == Operacion::cuenta) {
        qlonglong n = 0;
        for (const Fila* f : filas)
            if (!falta(f->valor(a.campo))) ++n;
        return n;
    }
    std::optional<QVariant> r;
    bool enteros = true;
    double suma = 0;
    for (const Fila* f : filas) {
        const QVariant v = f->valor(a.campo);
        if (falta(v)) continue;
        if (a.operacion == Operacion::suma) {
            enteros = enteros && es_entero(v);
            suma += v.toDouble();
            r = QVariant();
        } else if (!r ||
                   (a.operacion == Operacion::maximo ? comparar(v, *r) > 0 : comparar(v, *r) < 0)) {
            r = v;
        }
    }
    if (!r) return {};
    if (a.operacion == Operacion::suma)
        return enteros ? QVariant(static_cast<qlonglong>(suma)) : QVariant(suma);
    return *r;
}

bool mismas_claves(const Fila& a, const Fila& b, const QStringList& claves) {
    for (const auto& c : claves)
        if (!misma_clave(a.valor(c), b.valor(c))) return false;
    return true;
}

std::vector<Nodo> agrupar_desde(const std::vector<const Fila*>& filas,
                                const std::vector<Nivel>& niveles, size_t nivel) {
    std::vector<Nodo> r;
    if (nivel == niveles.size()) {
        for (const Fila* f : filas) r.push_back(Nodo{*f, {}, true});
        return r;
    }
    const Nivel& n = niveles[nivel];
    std::vector<std::vector<const Fila*>> miembros;
    std::vector<const Fila*> primeras;
    for (const Fila* f : filas) {
        size_t g = 0;
        while (g < primeras.size() && !mismas_claves(*primeras[g], *f, n.claves)) ++g;
        if (g == primeras.size()) {
            primeras.push_back(f);
            miembros.emplace_back();
        }
        miembros[g].push_back(f);
    }
    for (size_t g = 0; g < primeras.size(); ++g) {
        Nodo grupo;
        for (const auto& c : n.claves) grupo.fila.poner(c, primeras[g]->valor(c));
        for (const auto& a : n.agregados) grupo.fila.poner(a.nombre, calcular(miembros[g], a));
        grupo.hijos = agrupar_desde(miembros[g], niveles, nivel + 1);
        r.push_back(std::move(grupo));
    }
    return r;
}

}  // namespace

Fila::Fila(std::initializer_list<std::pair<QString, QVariant>> campos) {
    for (const auto& [n, v] : campos) poner(n, v);
}

Fila Fila::de_registro(const QSqlRecord& r) {
    Fila f;
    for (int i = 0; i < r.count(); ++i) f.poner(r.fieldName(i), r.value(i));
    return f;
}

qsizetype Fila::indice(const QString& nombre) const {
    for (size_t i = 0; i < campos_.size(); ++i)
        if (campos_[i].first.compare(nombre, Qt::CaseInsensitive) == 0)
            return static_cast<qsizetype>(i);
    return -1;
}

QVariant Fila::valor(const QString& nombre) const {
    const qsizetype i = indice(nombre);
    return i < 0 ? QVariant() : campos_[static_cast<size_t>(i)].second;
}

bool Fila::contiene(const QString& nombre) const {
    return indice(nombre) >= 0;
}

void Fila::poner(const QString& nombre, const QVariant& v) {
    const qsizetype i = indice(nombre);
    if (i < 0)
        campos_.emplace_back(nombre, v);
    else
        campos_[static_cast<size_t>(i)].second = v;
}

std::vector<Fila> filas_de(const std::vector<QSqlRecord>& registros) {
    std::vector<Fila> r;
    r.reserve(registros.size());
    for (const auto& reg : registros) r.push_back(Fila::de_registro(reg));
    return r;
}

void ordenar(std::vector<Fila>& filas, const QStringList& columnas) {
    std::stable_sort(filas.begin(), filas.end(), [&](const Fila& a, const Fila& b) {
        for (const auto& c : columnas) {
            const int r = comparar(a.valor(c), b.valor(c));
            if (r != 0) return r < 0;
        }
        return false;
    });
}

bool misma_clave(const QVariant& a, const QVariant& b) {
    return comparar(a, b) == 0;
}

DatosInforme DatosInforme::de_filas(std::vector<Fila> filas) {
    DatosInforme d;
    d.raiz.hijos = como_nodos(std::move(filas));
    return d;
}

DatosInforme DatosInforme::una_fila() {
    return de_filas({Fila{}});
}

std::vector<Nodo> como_nodos(std::vector<Fila> filas) {
    std::vector<Nodo> r;
    r.reserve(filas.size());
    for (auto& f : filas) r.push_back(Nodo{std::move(f), {}, true});
    return r;
}

std::vector<Nodo> agrupar(const std::vector<Fila>& filas, const std::vector<Nivel>& niveles) {
    std::vector<const Fila*> p;
    p.reserve(filas.size());
    for (const auto& f : filas) p.push_back(&f);
    return agrupar_desde(p, niveles, 0);
}

std::vector<Nodo> agrupar(const std::vector<Fila>& filas, const QStringList& claves,
                          const std::vector<Agregado>& agregados) {
    return agrupar(filas, std::vector<Nivel>{Nivel{claves, agregados}});
}

std::vector<Nodo> relacionar(const std::vector<Fila>& padres, const std::vector<Nodo>& hijos,
                             const QString& campo_padre, const QString& campo_hijo,
                             const std::vector<Agregado>& agregados) {
    std::vector<Nodo> r;
    r.reserve(padres.size());
    for (const auto& p : padres) {
        Nodo n;
        n.fila = p;
        const QVariant clave = p.valor(campo_padre);
        for (const auto& h : hijos)
            if (!falta(clave) && misma_clave(h.fila.valor(campo_hijo), clave)) n.hijos.push_back(h);
        agregar(n, agregados);
        r.push_back(std::move(n));
    }
    return r;
}

void agregar(Nodo& nodo, const std::vector<Agregado>& agregados) {
    if (agregados.empty()) return;
    std::vector<const Fila*> filas;
    detalles_de(nodo, filas);
    for (const auto& a : agregados) nodo.fila.poner(a.nombre, calcular(filas, a));
}

}  // namespace calvidro::informes
