#pragma once
// Why a room cannot be designed, and the result type of the design arithmetic: a value,
// or the reason the window shows instead of storing nonsense.

#include <QString>
#include <optional>
#include <utility>

namespace calvidro {

enum class FalloDiseno {
    resistencia_fuera_de_rango,  // covering resistance outside the bands of the emission model
    paso_sin_coeficientes,       // pitch without a row in the emission tables
    paso_sin_longitud,           // pitch without metres of pipe per m²
    impulsion_insuficiente,      // supply - 5 K does not stay above the room temperature
    distancia_excesiva,          // supply and return runs alone reach the maximum length
    area_nula,                   // no free floor to heat
    circuitos_nulos,             // a typed count below 1
    demasiados_circuitos,        // more circuits than a room can store
    salto_termico_no_valido,     // thermal drop of 0 K or less
    sin_demanda,                 // no load to work out a supply temperature from
    carga_no_valida,             // a negative heat load
    datos_no_validos,            // a value that is not a number, or out of its sense
    placa_desconocida,           // the board is not in the catalogue
    limites_no_definidos,        // the defaults row holds no design limits
};

// The Spanish text the window shows for the reason.
QString mensaje_fallo(FalloDiseno fallo);

// A value or the reason there is none.
template <class T>
class Calculo {
  public:
    Calculo(T valor) : valor_(std::move(valor)) {}
    Calculo(FalloDiseno fallo) : fallo_(fallo) {}

    bool ok() const { return valor_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const { return *valor_; }
    T& operator*() { return *valor_; }
    const T* operator->() const { return &*valor_; }
    T* operator->() { return &*valor_; }
    // Meaningful only when there is no value.
    FalloDiseno fallo() const { return fallo_; }

  private:
    std::optional<T> valor_;
    FalloDiseno fallo_ = FalloDiseno::datos_no_validos;
};

}  // namespace calvidro
