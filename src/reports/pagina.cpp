#include "reports/pagina.h"

#include <algorithm>

namespace calvidro::informes {

const ElementoPagina* Pagina::buscar(const QString& control) const {
    for (const auto& e : elementos)
        if (e.control == control) return &e;
    return nullptr;
}

std::vector<const ElementoPagina*> Pagina::todos(const QString& control) const {
    std::vector<const ElementoPagina*> r;
    for (const auto& e : elementos)
        if (e.control == control) r.push_back(&e);
    return r;
}

QString Pagina::texto(const QString& control) const {
    for (const auto& e : elementos)
        if (e.control == control && e.tipo == TipoElemento::texto) return e.texto;
    return {};
}

QStringList Pagina::textos() const {
    std::vector<const ElementoPagina*> t;
    for (const auto& e : elementos)
        if (e.tipo == TipoElemento::texto) t.push_back(&e);
    std::stable_sort(t.begin(), t.end(), [](auto* a, auto* b) {
        return a->caja.top() != b->caja.top() ? a->caja.top() < b->caja.top()
                                              : a->caja.left() < b->caja.left();
    });
    QStringList r;
    for (auto* e : t) r << e->texto;
    return r;
}

}  // namespace calvidro::informes
