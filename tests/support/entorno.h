#pragma once
// A fresh data folder with both databases created, for tests that touch the database.

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace calvidro::prueba {

class ConBaseDeDatos : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    QString datos() const;       // cadena_conexion_datos
    QString materiales() const;  // cadena_conexion_materiales
    QTemporaryDir carpeta;
};

// Resets the application state to its initial values.
void reiniciar_estado();

}  // namespace calvidro::prueba
