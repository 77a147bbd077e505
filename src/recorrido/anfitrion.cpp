#include "recorrido/anfitrion.h"

#include <type_traits>

namespace calvidro {

namespace {

Anfitrion& actual() {
    static Anfitrion a;
    return a;
}

template <class R, class... A, class... Args>
R llamar(const std::function<R(A...)>& f, Args&&... args) {
    if (f) return f(std::forward<Args>(args)...);
    if constexpr (!std::is_void_v<R>) return R{};
}

}  // namespace

void establecer_anfitrion(Anfitrion a) {
    actual() = std::move(a);
}

void menu_sin_pasos() {
    llamar(actual().menu_sin_pasos);
}

void ocultar_linea_proyecto() {
    llamar(actual().ocultar_linea_proyecto);
}

void refrescar_linea_proyecto() {
    llamar(actual().refrescar_linea_proyecto);
}

void mostrar_linea_proyecto() {
    llamar(actual().mostrar_linea_proyecto);
}

void menu_contextual() {
    llamar(actual().menu_contextual);
}

QWidget* ventana_datos_proyecto() {
    return llamar(actual().ventana_datos_proyecto);
}

bool ciudad_editable_en_datos_proyecto() {
    return llamar(actual().ciudad_editable_en_datos_proyecto);
}

QString num_proyecto_en_datos_proyecto() {
    return llamar(actual().num_proyecto_en_datos_proyecto);
}

void poner_ciudad_en_datos_proyecto(const QString& ciudad) {
    llamar(actual().poner_ciudad_en_datos_proyecto, ciudad);
}

}  // namespace calvidro
