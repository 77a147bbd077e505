#pragma once
// Message boxes, questions, the input box and the file dialogs go through this one
// layer, so that tests answer them without a display.

#include <QString>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace calvidro {

enum class Icono { ninguno, informacion, exclamacion, critico, pregunta };
enum class Respuesta { si, no, cancelar };

// The program's own title, shown by a box whose caller names none.
QString titulo_programa();

class Dialogos {
  public:
    virtual ~Dialogos() = default;
    virtual void mensaje(const QString& texto, Icono icono, const QString& titulo) = 0;
    // A message whose technical text (a driver's text, SQL) stays under its details; a
    // layer that does not show details shows the message alone.
    virtual void mensaje_con_detalles(const QString& texto, const QString& /*detalles*/,
                                      Icono icono, const QString& titulo) {
        mensaje(texto, icono, titulo);
    }
    virtual bool pregunta_si_no(const QString& texto, Icono icono, const QString& titulo) = 0;
    // The same question with No as the answer Enter gives, for a Yes that loses what is
    // open. A layer that makes no difference asks the plain question.
    virtual bool pregunta_si_no_defecto_no(const QString& texto, Icono icono,
                                           const QString& titulo) {
        return pregunta_si_no(texto, icono, titulo);
    }
    virtual Respuesta pregunta_si_no_cancelar(const QString& texto, Icono icono,
                                              const QString& titulo) = 0;
    // Reintentar and Salir: true for Reintentar. A layer that does not answer this
    // question answers Salir.
    virtual bool pregunta_reintentar(const QString& /*texto*/, Icono /*icono*/,
                                     const QString& /*titulo*/) {
        return false;
    }
    // Nothing when the user cancels.
    virtual std::optional<QString> entrada(const QString& texto, const QString& titulo,
                                           const QString& valor_inicial) = 0;
    // Empty when the user cancels.
    virtual QString abrir_archivo(const QString& titulo, const QString& filtro,
                                  const QString& carpeta) = 0;
    // Empty when the user cancels; a layer that does not answer this question cancels it.
    virtual QString guardar_archivo(const QString& /*titulo*/, const QString& /*filtro*/,
                                    const QString& /*ruta_inicial*/) {
        return {};
    }
    // The chosen folder; empty when the user cancels or the layer does not answer it.
    virtual QString elegir_carpeta(const QString& /*titulo*/, const QString& /*carpeta*/) {
        return {};
    }
};

// The layer in force; the base one unless a test installed its own.
Dialogos& dialogos();
// Installs d (not owned); nullptr returns to the base layer.
void establecer_dialogos(Dialogos* d);
// Replaces the base layer, the desktop one until then (not owned; nullptr: the desktop).
// Test programs put there a layer that fails at once on a box nobody expected.
void establecer_dialogos_base(Dialogos* d);

// Shorthands over dialogos(); an empty title means the program's title.
void mensaje(const QString& texto, Icono icono = Icono::ninguno, const QString& titulo = {});
void mensaje_con_detalles(const QString& texto, const QString& detalles,
                          Icono icono = Icono::ninguno, const QString& titulo = {});
// A refusal of what the user typed or asked for, or a caution before going on, with the one
// look all of them have: the title "Advertencia" and the warning icon.
void avisar_rechazo(const QString& texto);
bool pregunta_reintentar(const QString& texto, const QString& titulo = {},
                         Icono icono = Icono::exclamacion);
bool pregunta_si_no(const QString& texto, const QString& titulo = {},
                    Icono icono = Icono::pregunta);
bool pregunta_si_no_defecto_no(const QString& texto, const QString& titulo = {},
                               Icono icono = Icono::pregunta);
Respuesta pregunta_si_no_cancelar(const QString& texto, const QString& titulo = {},
                                  Icono icono = Icono::pregunta);
std::optional<QString> caja_entrada(const QString& texto, const QString& titulo = {},
                                    const QString& valor_inicial = {});
QString dialogo_abrir_archivo(const QString& titulo, const QString& filtro,
                              const QString& carpeta = {});
// Opens in the folder of the last file saved, when there is one, with the suggested name.
QString dialogo_guardar_archivo(const QString& titulo, const QString& filtro,
                                const QString& ruta_inicial = {});
QString dialogo_elegir_carpeta(const QString& titulo, const QString& carpeta = {});

// The width a box needs for its title bar to show the title whole: the text, in a title
// font, and room for the bar's icon and buttons; never wider than most of the screen.
int ancho_para_titulo(const QString& titulo);

// The file dialog of the desktop layer, its sizes and dates in Spanish: Qt's own dialog
// writes them in the session's language.
std::unique_ptr<QFileDialog> crear_dialogo_archivo(QWidget* padre, const QString& titulo,
                                                   const QString& carpeta, const QString& filtro);

}  // namespace calvidro
