#include "app/proyectos.h"

#include <gtest/gtest.h>

#include "data/bd.h"
#include "support/entorno.h"

namespace calvidro::proyectos {
namespace {

class Proyectos : public prueba::ConBaseDeDatos {
  protected:
    void guardar(const QString& num, const QVariant& fecha, const QVariant& tipo) {
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, fecha, referencia, tipoproyecto) "
                     "values (?, ?, ?, ?)",
                     {num, fecha, "Ref " + num, tipo});
    }
    QStringList numeros(const QString& sql) {
        QStringList r;
        for (const auto& f : bd::filas(datos(), sql)) r << f.value("num_proyecto").toString();
        return r;
    }
};

TEST(CaminoDeProyecto, TypeDecidesTheRoad) {
    const std::vector<std::pair<QString, Camino>> casos = {
        {"PSR", Camino::locales},   {"PVQ", Camino::locales}, {"PFONTA", Camino::fontaneria},
        {"V", Camino::presupuesto}, {"", Camino::ninguno},    {"psr", Camino::ninguno},
        {"PSR ", Camino::ninguno},
    };
    for (const auto& [tipo, camino] : casos)
        EXPECT_EQ(camino_del_tipo(tipo), camino) << tipo.toStdString();
}

// The delete question names the project; a blank reference adds nothing.
TEST(PreguntaEliminar, NamesTheProjectByNumberAndReference) {
    const struct {
        const char *num, *ref, *texto;
    } casos[] = {
        {"2024-017", "Vivienda en Villanúa",
         "El proyecto 2024-017 (Vivienda en Villanúa) se va a eliminar, ¿Continuar?"},
        {"7", "  Nave  ", "El proyecto 7 (Nave) se va a eliminar, ¿Continuar?"},
        {"7", "", "El proyecto 7 se va a eliminar, ¿Continuar?"},
        {"7", " ", "El proyecto 7 se va a eliminar, ¿Continuar?"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(pregunta_eliminar(c.num, QString::fromUtf8(c.ref)), QString::fromUtf8(c.texto));
}

TEST_F(Proyectos, RoadReadFromTheStoredType) {
    guardar("1", "2024-01-01", "PVQ");
    guardar("2", "2024-01-01", "PFONTA");
    guardar("3", "2024-01-01", QVariant());
    EXPECT_EQ(tipo_de_proyecto(datos(), "1"), "PVQ");
    EXPECT_EQ(camino_del_proyecto(datos(), "2"), Camino::fontaneria);
    EXPECT_EQ(camino_del_proyecto(datos(), "3"), Camino::ninguno);
    EXPECT_EQ(tipo_de_proyecto(datos(), "no existe"), "");
}

TEST_F(Proyectos, NumberIsTakenOnlyByARowWithADate) {
    guardar("7", "2024-05-01", "PSR");
    guardar("sin fecha", QVariant(), "PSR");
    guardar("fecha vacía", "", "PSR");
    guardar("O'Neill", "2024-05-01", "V");
    guardar("año-1", "2024-05-01", "PSR");
    const std::vector<std::pair<QString, bool>> casos = {
        {"7", true},
        {"007", false},
        {"7 ", true},  // spaces no list shows make no other number
        {" 7", true},
        {"sin fecha", false},
        {"fecha vacía", false},
        {"O'Neill", true},
        {"o'neill", true},
        {"Año-1", true},
        {"AÑO-1", true},
        {"8", false},
        {"", false},
    };
    for (const auto& [num, existe] : casos)
        EXPECT_EQ(existe_num_proyecto(datos(), num), existe) << num.toStdString();
}

TEST_F(Proyectos, ListsOldestFirstAndCalculationListLeavesBudgetsOut) {
    guardar("B", "2024-03-10", "PSR");
    guardar("A", "2023-11-02", "V");
    guardar("D", "2024-03-10", "PFONTA");  // same day as B, stored after it
    guardar("C", "2024-01-20", "PVQ");
    guardar("E", "2022-06-30", "V");
    guardar("F", "2025-01-01", QVariant());  // no type: not a calculation project
    EXPECT_EQ(numeros(sql_todos_los_proyectos()), QStringList({"E", "A", "C", "B", "D", "F"}));
    EXPECT_EQ(numeros(sql_proyectos_de_calculo()), QStringList({"C", "B", "D"}));
}

}  // namespace
}  // namespace calvidro::proyectos
