#pragma once
// A thin project with typed loads, for the tests of its steps on two programs.

#include <QString>
#include <QTemporaryDir>

#include "data/estado.h"
#include "support/entorno.h"

namespace calvidro::prueba {

// Project "P-1" ("Casa", Villa Prueba, -5 ºC), thin system, loads typed by hand: Salón 20 m²
// at 1.380 W and Cocina 12 m² at 600 W on floor 0, R 0,02, 7,5 cm, 5 m from the collector,
// 20 ºC. The application state opens it; nothing is computed.
void proyecto_vq_tecleado(const QString& cadena);

// That project on this program and another one on the same file (another user, `otra`, with
// its state `del_otro`): each has computed the loads in its own working table.
class ProyectoVqDosUsuarios : public ConBaseDeDatos {
  protected:
    void SetUp() override;
    void TearDown() override;
    QTemporaryDir carpeta_otro;
    QString otra;
    EstadoAplicacion del_otro;
};

}  // namespace calvidro::prueba
