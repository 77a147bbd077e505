#include "support/esquemas_antiguos.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <algorithm>

#include "data/bd.h"

namespace calvidro::prueba {

namespace {

// Today's file of that number in the base, under the number it had then.
Migracion de_hoy(const QString& base, int numero, int numero_entonces = 0) {
    for (const Migracion& m : migraciones_de(base))
        if (m.numero == numero) {
            Migracion r = m;
            if (numero_entonces != 0) r.numero = numero_entonces;
            return r;
        }
    ADD_FAILURE() << base.toStdString() << " " << numero;
    return {};
}

std::vector<Migracion> datos_de(const std::vector<int>& numeros) {
    std::vector<Migracion> r;
    for (int n : numeros) r.push_back(de_hoy(QStringLiteral("datos"), n));
    return r;
}

std::vector<Migracion> de(const QString& base, const std::vector<int>& numeros) {
    std::vector<Migracion> r;
    for (int n : numeros) r.push_back(de_hoy(base, n));
    return r;
}

}  // namespace

// Each file is today's file of its name byte for byte, but for two that a later change
// touched without changing their tables: 0005_clima differed in comments only, and
// 0009_circuitos delivered six pitches before 13:33 of the first day. The working tables
// 0001 and 0002 of trabajo were datos 0008 and 0015 until they moved out of datos.db.
std::vector<EsquemaAntiguo> esquemas_antiguos() {
    const QString t = QStringLiteral("trabajo");
    const QString m = QStringLiteral("materiales");
    Migracion circuitos_seis_pasos = de_hoy(QStringLiteral("datos"), 9);
    circuitos_seis_pasos.sql.replace(
        QRegularExpression(QStringLiteral("INSERT INTO Pasos \\(id, paso\\) VALUES[^;]*;")),
        QStringLiteral("INSERT INTO Pasos (id, paso) VALUES (1, 5), (2, 10), (3, 15), (4, 20), "
                       "(5, 25), (6, 30);"));
    auto con_trabajo_en_datos = [&](std::vector<int> numeros) {
        std::vector<Migracion> r = datos_de(numeros);
        r.push_back(de_hoy(t, 1, 8));
        r.push_back(de_hoy(t, 2, 15));
        std::sort(r.begin(), r.end(),
                  [](const Migracion& a, const Migracion& b) { return a.numero < b.numero; });
        return r;
    };
    std::vector<Migracion> f5cb83e = datos_de({1, 6});
    f5cb83e.push_back(circuitos_seis_pasos);
    return {
        {QStringLiteral("46e542c"), datos_de({1, 6}), de(m, {1}), {}},
        {QStringLiteral("f5cb83e"), f5cb83e, de(m, {1}), {}},
        {QStringLiteral("e8b0650"), con_trabajo_en_datos({1, 5, 6, 7, 9, 30}), de(m, {1}), {}},
        {QStringLiteral("1df1c68"), con_trabajo_en_datos({1, 5, 6, 7, 9, 30, 36}), de(m, {1}),
         {}},
        {QStringLiteral("320105a"), datos_de({1, 5, 6, 7, 9, 16, 30, 36}), de(m, {1}),
         de(t, {1, 2})},
        {QStringLiteral("4b44124"), datos_de({1, 5, 6, 7, 9, 16, 22, 30, 36, 39, 45}),
         de(m, {1, 2}), de(t, {1, 2, 3, 5})},
    };
}

std::vector<Migracion> migraciones_antes_de(const QString& base, int numero) {
    std::vector<Migracion> r;
    for (const Migracion& m : migraciones_de(base))
        if (m.numero < numero) r.push_back(m);
    return r;
}

void migrar_como_entonces(const QString& cadena, const std::vector<Migracion>& migraciones) {
    const int version = version_esquema(cadena);
    for (const Migracion& m : migraciones) {
        if (m.numero <= version) continue;
        try {
            bd::en_transaccion(cadena, [&] {
                for (const QString& s : dividir_sentencias(m.sql)) bd::ejecutar(cadena, s);
                bd::ejecutar(cadena, QStringLiteral("PRAGMA user_version = %1").arg(m.numero));
            });
        } catch (const bd::ErrorBd&) {
            return;
        }
    }
}

}  // namespace calvidro::prueba
