#include "loads/ayuda_paneles.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

#include "data/bd.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "plataforma/dialogos.h"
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

namespace {

// What a box held when the user went into it.
class ValorAlEntrar final : public QObject {
  public:
    explicit ValorAlEntrar(QLineEdit* caja) : QObject(caja), caja_(caja) {
        caja->installEventFilter(this);
    }
    const QString& valor() const { return valor_; }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == caja_ && e->type() == QEvent::FocusIn) valor_ = caja_->text();
        return false;
    }

  private:
    QLineEdit* caja_;
    QString valor_;
};

}  // namespace

void en_rango(QLineEdit* caja, EntradaCargas entrada, int muro, std::function<bool()> despues) {
    const auto* anterior = new ValorAlEntrar(caja);
    enlace::al_perder_foco(caja, [=] {
        if (!caja->isEnabled()) return false;
        const QString motivo = motivo_entrada(entrada, muro, caja->text());
        if (motivo.isEmpty()) return despues ? despues() : false;
        caja->setText(anterior->valor());
        mensaje(motivo, Icono::exclamacion, QStringLiteral("Advertencia"));
        return false;
    });
}

}  // namespace calvidro::paneles
