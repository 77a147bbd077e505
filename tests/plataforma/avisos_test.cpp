#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "plataforma/dialogos.h"
#include "support/dialogos_guion.h"

namespace calvidro {
namespace {

struct Aviso {
    QString archivo;
    int linea;
    QString titulo;
    QString icono;
};

// Every message of src/ whose title is written "Advertencia" or "Error" beside its icon:
// as a call (icon, title), as a refusal held in a struct (title, icon), or through the
// one helper that gives a refusal its look.
std::vector<Aviso> avisos_en_fuentes() {
    const QDir raiz(QStringLiteral(CALVIDRO_FUENTES));
    const QRegularExpression icono_titulo(
        QStringLiteral(R"re(Icono::(\w+)\s*,\s*QStringLiteral\("(Advertencia|Error)"\))re"));
    const QRegularExpression titulo_icono(
        QStringLiteral(R"re(QStringLiteral\("(Advertencia|Error)"\)\s*,\s*Icono::(\w+)\s*\})re"));
    const QRegularExpression rechazo(QStringLiteral(R"re(\bavisar_rechazo\()re"));
    std::vector<Aviso> r;
    QDirIterator it(raiz.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = raiz.relativeFilePath(it.next());
        QFile f(raiz.filePath(ruta));
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << ruta.toStdString();
            continue;
        }
        const QString texto = QString::fromUtf8(f.readAll());
        const auto linea = [&](qsizetype pos) {
            return static_cast<int>(texto.left(pos).count(QLatin1Char('\n'))) + 1;
        };
        for (auto m = icono_titulo.globalMatch(texto); m.hasNext();) {
            const auto x = m.next();
            r.push_back({ruta, linea(x.capturedStart()), x.captured(2), x.captured(1)});
        }
        for (auto m = titulo_icono.globalMatch(texto); m.hasNext();) {
            const auto x = m.next();
            r.push_back({ruta, linea(x.capturedStart()), x.captured(1), x.captured(2)});
        }
        for (auto m = rechazo.globalMatch(texto); m.hasNext();) {
            const auto x = m.next();
            r.push_back({ruta, linea(x.capturedStart()), QStringLiteral("Advertencia"),
                         QStringLiteral("exclamacion")});
        }
    }
    return r;
}

// One look per kind: a refusal says "Advertencia" with the warning icon, a failure says
// "Error" with the error icon; a warning icon under "Error" or another icon under
// "Advertencia" mixes the two.
TEST(Avisos, EveryAdvertenciaHasTheWarningIconAndEveryErrorTheErrorIcon) {
    const std::vector<Aviso> avisos = avisos_en_fuentes();
    ASSERT_GT(avisos.size(), 20u);
    for (const Aviso& a : avisos) {
        const QString esperado = a.titulo == QLatin1String("Advertencia")
                                     ? QStringLiteral("exclamacion")
                                     : QStringLiteral("critico");
        EXPECT_EQ(a.icono, esperado)
            << a.archivo.toStdString() << ":" << a.linea << " \"" << a.titulo.toStdString()
            << "\"";
    }
}

TEST(Avisos, ARefusalHasTheTitleAdvertenciaAndTheWarningIcon) {
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    avisar_rechazo(QStringLiteral("Referencia no existente."));
    ASSERT_EQ(guion.mostradas().size(), 1u);
    EXPECT_EQ(guion.ultima().texto, "Referencia no existente.");
    EXPECT_EQ(guion.ultima().titulo, "Advertencia");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
}

}  // namespace
}  // namespace calvidro
