#include "reports/informe.h"

#include <stdexcept>

namespace calvidro::informes {

QVariant Ambito::valor(const QString& campo) const {
    for (const Ambito* a = this; a; a = a->padre)
        if (a->fila && a->fila->contiene(campo)) return a->fila->valor(campo);
    return {};
}

Control& Control::puntos(double p) {
    fuente.puntos = p;
    return *this;
}
Control& Control::negrita(bool b) {
    fuente.negrita = b;
    return *this;
}
Control& Control::cursiva(bool b) {
    fuente.cursiva = b;
    return *this;
}
Control& Control::subrayado(bool b) {
    fuente.subrayado = b;
    return *this;
}
Control& Control::familia(const QString& f) {
    fuente.familia = f;
    return *this;
}
Control& Control::centrado() {
    alineacion = Alineacion::centro;
    return *this;
}
Control& Control::a_la_derecha() {
    alineacion = Alineacion::derecha;
    return *this;
}
Control& Control::colores(QColor texto, QColor fondo_, QColor borde_) {
    color_texto = texto;
    fondo = fondo_;
    borde = borde_;
    return *this;
}
Control& Control::creciente() {
    crece = true;
    return *this;
}
Control& Control::sin_ajuste() {
    ajuste_linea = false;
    return *this;
}
Control& Control::encoger() {
    ajuste_linea = false;
    encoge = true;
    return *this;
}
Control& Control::oculto() {
    visible = false;
    return *this;
}
Control& Control::celda_titulo() {
    colores(Qt::white, QColor(0x80, 0x80, 0x80), Qt::black);
    return negrita().centrado();
}
Control& Control::celda_valor() {
    colores(Qt::black, Qt::white, Qt::black);
    return centrado();
}

Seccion::Seccion(Informe* informe, QString nombre_, TipoSeccion tipo_, int nivel_, int alto_)
    : nombre(std::move(nombre_)), tipo(tipo_), nivel(nivel_), alto(alto_), informe_(informe) {}

Control& Seccion::nuevo(const QString& nombre_control, TipoControl tipo_control, int izquierda,
                        int arriba, int ancho, int alto_control) {
    if (!nombre_control.isEmpty() && informe_->buscar(nombre_control))
        throw std::invalid_argument("control repetido en el informe: " +
                                    nombre_control.toStdString());
    Control c;
    c.nombre = nombre_control;
    c.tipo = tipo_control;
    c.izquierda = izquierda;
    c.arriba = arriba;
    c.ancho = ancho;
    c.alto = alto_control;
    c.fuente = informe_->fuente;
    controles_.push_back(std::move(c));
    return controles_.back();
}

Control& Seccion::etiqueta(const QString& n, int izquierda, int arriba, int ancho, int alto_,
                           const QString& caption) {
    Control& c = nuevo(n, TipoControl::etiqueta, izquierda, arriba, ancho, alto_);
    c.caption = caption;
    return c;
}

Control& Seccion::campo(const QString& n, int izquierda, int arriba, int ancho, int alto_,
                        const QString& campo_, const QString& formato) {
    Control& c = nuevo(n, TipoControl::campo, izquierda, arriba, ancho, alto_);
    c.campo = campo_;
    c.formato = formato;
    return c;
}

Control& Seccion::calculado(const QString& n, int izquierda, int arriba, int ancho, int alto_,
                            std::function<QVariant(const Ambito&)> calculo,
                            const QString& formato) {
    Control& c = nuevo(n, TipoControl::campo, izquierda, arriba, ancho, alto_);
    c.calculo = std::move(calculo);
    c.formato = formato;
    return c;
}

Control& Seccion::imagen(const QString& n, int izquierda, int arriba, int ancho, int alto_,
                         const QPixmap& imagen_) {
    Control& c = nuevo(n, TipoControl::imagen, izquierda, arriba, ancho, alto_);
    c.imagen = imagen_;
    return c;
}

Control& Seccion::linea(const QString& n, int izquierda, int arriba, int ancho, int alto_) {
    return nuevo(n, TipoControl::linea, izquierda, arriba, ancho, alto_);
}

Control& Seccion::forma(const QString& n, int izquierda, int arriba, int ancho, int alto_,
                        QColor fondo, QColor borde) {
    Control& c = nuevo(n, TipoControl::forma, izquierda, arriba, ancho, alto_);
    c.fondo = fondo;
    c.borde = borde;
    return c;
}

Control* Seccion::buscar(const QString& n) {
    if (n.isEmpty()) return nullptr;
    for (auto& c : controles_)
        if (c.nombre == n) return &c;
    return nullptr;
}

Control& Seccion::control(const QString& n) {
    if (Control* c = buscar(n)) return *c;
    throw std::out_of_range("la sección " + nombre.toStdString() + " no tiene el control " +
                            n.toStdString());
}

Informe::Informe(QString nombre_, QString titulo_)
    : nombre(std::move(nombre_)), titulo(std::move(titulo_)) {}

Informe::Informe(Informe&& otro) noexcept {
    *this = std::move(otro);
}

Informe& Informe::operator=(Informe&& otro) noexcept {
    nombre = std::move(otro.nombre);
    titulo = std::move(otro.titulo);
    proyecto = std::move(otro.proyecto);
    icono = std::move(otro.icono);
    papel = otro.papel;
    horizontal = otro.horizontal;
    margen_izquierdo = otro.margen_izquierdo;
    margen_derecho = otro.margen_derecho;
    margen_superior = otro.margen_superior;
    margen_inferior = otro.margen_inferior;
    fuente = std::move(otro.fuente);
    fecha_actual = otro.fecha_actual;
    secciones_ = std::move(otro.secciones_);
    adoptar_secciones();
    return *this;
}

void Informe::adoptar_secciones() {
    for (auto& s : secciones_) s.informe_ = this;
}

Seccion& Informe::agregar(const QString& n, TipoSeccion tipo, int nivel, int alto) {
    for (const auto& s : secciones_)
        if (s.nombre == n)
            throw std::invalid_argument("sección repetida en el informe: " + n.toStdString());
    secciones_.emplace_back(this, n, tipo, nivel, alto);
    return secciones_.back();
}

Seccion& Informe::encabezado_informe(const QString& n, int alto) {
    return agregar(n, TipoSeccion::encabezado_informe, 0, alto);
}
Seccion& Informe::encabezado_pagina(const QString& n, int alto) {
    return agregar(n, TipoSeccion::encabezado_pagina, 0, alto);
}
Seccion& Informe::encabezado_grupo(const QString& n, int alto) {
    return agregar(n, TipoSeccion::encabezado_grupo, niveles_grupo(), alto);
}
Seccion& Informe::detalle(const QString& n, int alto) {
    return agregar(n, TipoSeccion::detalle, 0, alto);
}
Seccion& Informe::pie_grupo(const QString& n, int alto) {
    int pies = 0;
    for (const auto& s : secciones_)
        if (s.tipo == TipoSeccion::pie_grupo) ++pies;
    const int nivel = niveles_grupo() - 1 - pies;
    if (nivel < 0) throw std::invalid_argument("pie de grupo sin encabezado: " + n.toStdString());
    return agregar(n, TipoSeccion::pie_grupo, nivel, alto);
}
Seccion& Informe::pie_pagina(const QString& n, int alto) {
    return agregar(n, TipoSeccion::pie_pagina, 0, alto);
}
Seccion& Informe::pie_informe(const QString& n, int alto) {
    return agregar(n, TipoSeccion::pie_informe, 0, alto);
}

Seccion& Informe::seccion(const QString& n) {
    for (auto& s : secciones_)
        if (s.nombre == n) return s;
    throw std::out_of_range("el informe " + nombre.toStdString() + " no tiene la sección " +
                            n.toStdString());
}

Control* Informe::buscar(const QString& n) {
    for (auto& s : secciones_)
        if (Control* c = s.buscar(n)) return c;
    return nullptr;
}

Control& Informe::control(const QString& n) {
    if (Control* c = buscar(n)) return *c;
    throw std::out_of_range("el informe " + nombre.toStdString() + " no tiene el control " +
                            n.toStdString());
}

const Seccion* Informe::seccion_de(TipoSeccion tipo, int nivel) const {
    for (const auto& s : secciones_)
        if (s.tipo == tipo && s.nivel == nivel) return &s;
    return nullptr;
}

int Informe::niveles_grupo() const {
    int n = 0;
    for (const auto& s : secciones_)
        if (s.tipo == TipoSeccion::encabezado_grupo) ++n;
    return n;
}

QSize Informe::tamano_pagina() const {
    return horizontal ? papel.transposed() : papel;
}

}  // namespace calvidro::informes
