#include "loads/ayuda_paneles.h"

#include <QComboBox>
#include <QLineEdit>

#include "data/bd.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "loads/valores_paneles.h"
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

void solo_no_negativos(QLineEdit* caja) {
    enlace::al_perder_foco(caja, [caja] {
        if (!caja->isEnabled() || no_negativo(caja->text())) return false;
        enlace::devolver_foco(caja);
        return true;
    });
}

}  // namespace calvidro::paneles
