#pragma once
// Copying a stored project under a new number, and repeating a project's rooms within
// the same project. Both only add rows: the source project, the open project and the
// working tables are never changed, and each copy is one transaction, so a failure
// leaves nothing half copied.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace calvidro::duplicacion {

// What a copy takes along.
enum class Datos {
    locales,              // project identity and rooms, without any design choice
    locales_y_circuitos,  // the whole design: settings, rooms, extended inputs, circuits
    todo,                 // the whole design and the budget lines
};

// Why a copy cannot be made.
enum class Rechazo {
    ninguno,
    numero_vacio,        // new number empty or "0"
    numero_existente,    // a project already has the new number
    origen_inexistente,  // the source project is no longer stored
    origen_fontaneria,   // plumbing projects are not copied
};

QString mensaje_rechazo(Rechazo r);

class CopiaRechazada : public std::runtime_error {
  public:
    explicit CopiaRechazada(Rechazo r);
    Rechazo rechazo() const { return rechazo_; }

  private:
    Rechazo rechazo_;
};

// Percentage (0 to 100) of the copy step under way; each step runs it from 0 to 100.
using Progreso = std::function<void(int)>;

struct ResultadoCopia {
    // One below the first new room id: the k-th room copied got base + k.
    long long id_local_inicio = 0;
    // (source room id, id of its copy), in copy order.
    std::vector<std::pair<long long, long long>> locales;
    int cargas = 0;
    int circuitos = 0;
    int lineas_presupuesto = 0;
    long long id_presupuesto = 0;  // the new budget's id; 0 when no line was copied
};

Rechazo comprobar_copia(const QString& cadena, const QString& origen, const QString& destino);

// Copies the source project under the new number (normalizar_numero_proyecto) with the given date,
// in one transaction. Tables not created yet are passed over. Throws CopiaRechazada (nothing
// written) or bd::ErrorBd (everything rolled back).
ResultadoCopia duplicar_proyecto(const QString& cadena, const QString& origen,
                                 const QString& destino, Datos datos, const QDate& hoy,
                                 const Progreso& progreso = {});

// The number of copies typed: a number from 1 to 999, counted by its whole part.
std::optional<int> leer_cantidad_copias(const QString& texto);
// Why a typed count is refused, naming the field and its range, or an empty text.
QString motivo_cantidad_copias(const QString& texto);

// The rooms of a project that a multiplication repeats, in the order they were created.
std::vector<long long> locales_a_multiplicar(const QString& cadena, const QString& num_proyecto);

// Adds `copias` copies of the given rooms to the same project, in one transaction. Every
// new room takes the next free room id and, on its source room's floor, the number after
// that floor's highest (numero_local_en_planta); it carries its source room's extended-load
// inputs, when it has them, but no hand-typed load or circuits. Returns the new ids in
// the order they were added.
std::vector<long long> multiplicar_locales(const QString& cadena, const QString& num_proyecto,
                                           const std::vector<long long>& locales, int copias,
                                           const Progreso& progreso = {});

}  // namespace calvidro::duplicacion
