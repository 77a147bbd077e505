#pragma once
// Scripted answers for the dialog layer. Each box a test expects is queued with its
// answer; every box shown is recorded. A box nobody expected fails the test at once
// and is answered with No / Cancel instead of waiting for a user.

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "plataforma/dialogos.h"

namespace calvidro::prueba {

enum class Tipo { mensaje, si_no, si_no_cancelar, entrada, archivo, guardar, carpeta, reintentar };

struct Caja {
    Tipo tipo;
    QString texto;
    QString titulo;
    Icono icono = Icono::ninguno;
    QString valor_inicial = {};   // of an input box; the path a save dialog suggests
    QString detalles = {};        // what a message holds under its details
    bool no_por_defecto = false;  // a Yes/No question whose Enter answers No
};

class DialogosGuion final : public Dialogos {
  public:
    DialogosGuion();  // installs itself
    ~DialogosGuion() override;

    // Queue the answer to the next box of that kind.
    // mientras runs while the message is shown (to see what the window shows behind it).
    void espera_mensaje(std::function<void()> mientras = {});
    // mientras runs while the question is shown (to see what the window shows behind it).
    void responde(Respuesta r, std::function<void()> mientras = {});
    void responde_entrada(std::optional<QString> texto);
    void responde_archivo(QString ruta);
    void responde_guardar(QString ruta);
    void responde_carpeta(QString ruta);  // empty: cancelled
    // Reintentar (true) or Salir; mientras runs while the box is shown (another program
    // lets go of the database, say).
    void responde_reintentar(bool reintentar, std::function<void()> mientras = {});

    const std::vector<Caja>& mostradas() const { return mostradas_; }
    const Caja& ultima() const;
    // True when every queued answer was used.
    bool agotado() const { return cola_.empty(); }
    void olvidar() { mostradas_.clear(); }
    // Drops the answers left unused: for a table whose cases show more or fewer boxes.
    void descartar_cola() { cola_.clear(); }

    void mensaje(const QString& texto, Icono icono, const QString& titulo) override;
    void mensaje_con_detalles(const QString& texto, const QString& detalles, Icono icono,
                              const QString& titulo) override;
    bool pregunta_reintentar(const QString& texto, Icono icono, const QString& titulo) override;
    bool pregunta_si_no(const QString& texto, Icono icono, const QString& titulo) override;
    bool pregunta_si_no_defecto_no(const QString& texto, Icono icono,
                                   const QString& titulo) override;
    Respuesta pregunta_si_no_cancelar(const QString& texto, Icono icono,
                                      const QString& titulo) override;
    std::optional<QString> entrada(const QString& texto, const QString& titulo,
                                   const QString& valor_inicial) override;
    QString abrir_archivo(const QString& titulo, const QString& filtro,
                          const QString& carpeta) override;
    QString guardar_archivo(const QString& titulo, const QString& filtro,
                            const QString& ruta_inicial) override;
    QString elegir_carpeta(const QString& titulo, const QString& carpeta) override;

  private:
    struct Respuestas {
        explicit Respuestas(Tipo t, Respuesta resp = Respuesta::cancelar,
                            std::optional<QString> txt = std::nullopt)
            : tipo(t), r(resp), hay_texto(txt.has_value()), texto(txt.value_or(QString())) {}
        Tipo tipo;
        Respuesta r;
        bool hay_texto;
        QString texto;
        std::function<void()> mientras;
    };
    std::optional<Respuestas> siguiente(Tipo tipo, const Caja& caja);

    std::deque<Respuestas> cola_;
    std::vector<Caja> mostradas_;
};

// What a test program answers when no script is installed: every box, document or web
// page fails the running test at once (a desktop box would wait for a user who never
// comes). Installed as the base layers by the test main().
void instalar_capas_estrictas();

}  // namespace calvidro::prueba
