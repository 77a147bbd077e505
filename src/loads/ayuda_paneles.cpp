#include "loads/ayuda_paneles.h"

#include <QComboBox>
#include <QLineEdit>

#include "catalogues/caja_en_rango.h"
#include "data/bd.h"
#include "data/estado.h"
#include "plataforma/numeros.h"

namespace calvidro::paneles {

std::optional<double> k_de(const TablaNombres& t, const QString& nombre) {
    if (nombre.isEmpty()) return std::nullopt;
    try {
        return valor_k(estado().cadena_conexion_datos, t, nombre);
    } catch (const bd::ErrorBd&) {
        return std::nullopt;
    }
}

QStringList nombres_de(const TablaNombres& t) {
    try {
        return nombres_en_orden(estado().cadena_conexion_datos, t);
    } catch (const bd::ErrorBd&) {
        return {};
    }
}

std::optional<por_defecto::Valores> defecto() {
    try {
        return por_defecto::leer(estado().cadena_conexion_datos);
    } catch (const bd::ErrorBd&) {
        return std::nullopt;
    }
}

void poner_numero(QLineEdit* caja, std::optional<double> v) {
    caja->setText(v ? numero_es(*v) : QString());
}

void seleccionar(QComboBox* c, const QString& nombre) {
    const QSignalBlocker b(c);
    c->setCurrentIndex(nombre.isEmpty() ? -1 : c->findText(nombre, Qt::MatchFixedString));
}

void rellenar(QComboBox* c, const QStringList& nombres) {
    const QSignalBlocker b(c);
    c->clear();
    c->addItems(nombres);
    c->setCurrentIndex(-1);
}

void en_rango(QLineEdit* caja, EntradaCargas entrada, int muro, std::function<bool()> despues) {
    comprobar_al_salir(
        caja, [=](const QString& texto) { return motivo_entrada(entrada, muro, texto); },
        std::move(despues));
}

}  // namespace calvidro::paneles
