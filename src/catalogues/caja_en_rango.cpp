#include "catalogues/caja_en_rango.h"

#include <QEvent>
#include <QLineEdit>

#include "data/enlace_controles.h"
#include "plataforma/dialogos.h"

namespace calvidro {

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

void comprobar_al_salir(QLineEdit* caja, std::function<QString(const QString&)> motivo,
                        std::function<bool()> despues) {
    const auto* anterior = new ValorAlEntrar(caja);
    enlace::al_perder_foco(caja, [=] {
        if (!caja->isEnabled()) return false;
        const QString m = motivo(caja->text());
        if (m.isEmpty()) return despues ? despues() : false;
        caja->setText(anterior->valor());
        mensaje(m, Icono::exclamacion, QStringLiteral("Advertencia"));
        enlace::devolver_foco(caja);
        return true;
    });
}

}  // namespace calvidro
