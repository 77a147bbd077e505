#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <utility>

#include "plataforma/dialogos.h"
#include "support/dialogos_guion.h"
#include "support/preguntas.h"

namespace calvidro {
namespace {

// How many questions each file of src/ asks whose Enter answers Sí, and No.
using Cuenta = std::map<QString, std::pair<int, int>>;

Cuenta preguntas_en_fuentes() {
    const QDir raiz(QStringLiteral(CALVIDRO_FUENTES));
    // The call, not the declaration nor the shorthand of the dialog layer itself.
    const QRegularExpression con_si(QStringLiteral(R"((?<![\w>.])pregunta_si_no\s*\()"));
    const QRegularExpression con_no(QStringLiteral(R"((?<![\w>.])pregunta_si_no_defecto_no\s*\()"));
    const QRegularExpression comentario(QStringLiteral("//[^\n]*"));
    Cuenta r;
    QDirIterator it(raiz.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = raiz.relativeFilePath(it.next());
        if (ruta.startsWith(QLatin1String("plataforma/dialogos."))) continue;
        QFile f(raiz.filePath(ruta));
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << ruta.toStdString();
            continue;
        }
        QString texto = QString::fromUtf8(f.readAll());
        texto.remove(comentario);
        const int si = static_cast<int>(texto.count(con_si));
        const int no = static_cast<int>(texto.count(con_no));
        if (si + no > 0) r[ruta] = {si, no};
    }
    return r;
}

TEST(Preguntas, EveryQuestionOfTheProgramHasItsEnterAnswerInTheTable) {
    Cuenta en_tabla;
    for (const prueba::PreguntaPrograma& p : prueba::preguntas_programa()) {
        auto& c = en_tabla[QString::fromUtf8(p.archivo)];
        if (!p.con_la_anterior) (p.enter_si ? c.first : c.second)++;
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(p.patron)).isValid()) << p.patron;
    }
    const Cuenta en_fuentes = preguntas_en_fuentes();
    ASSERT_FALSE(en_fuentes.empty());
    for (const auto& [archivo, c] : en_fuentes) {
        SCOPED_TRACE(archivo.toStdString());
        const auto t = en_tabla.find(archivo);
        ASSERT_NE(t, en_tabla.end()) << "questions asked here are not in the table";
        EXPECT_EQ(c.first, t->second.first) << "questions whose Enter answers Sí";
        EXPECT_EQ(c.second, t->second.second) << "questions whose Enter answers No";
    }
    for (const auto& [archivo, c] : en_tabla)
        EXPECT_TRUE(en_fuentes.count(archivo)) << archivo.toStdString() << " asks no question";
}

TEST(Preguntas, TheScriptedDialogsHoldEveryQuestionToTheTable) {
    struct Caso {
        QString texto;
        bool defecto_no;
        bool falla;
    };
    const std::vector<Caso> casos = {
        {"El proyecto seleccionado tiene 6 locales. ¿Continuar?", true, false},
        {"El proyecto seleccionado tiene 6 locales. ¿Continuar?", false, true},
        {"El circuito 1 de este local, ya está anulado por paso de tubos. ¿Desea mantenerlo "
         "anulado?",
         false, false},
        {"El circuito 1 de este local, ya está anulado por paso de tubos. ¿Desea mantenerlo "
         "anulado?",
         true, true},
        {"Va a eliminar Tubo 16. ¿Continuar?", true, false},
        {"¿Seguro?", false, true},  // a question nobody put in the table
        {"¿Seguro?", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        auto preguntar = [&] {
            prueba::DialogosGuion guion;
            guion.responde(Respuesta::no);
            if (c.defecto_no)
                pregunta_si_no_defecto_no(c.texto);
            else
                pregunta_si_no(c.texto);
        };
        if (c.falla)
            EXPECT_NONFATAL_FAILURE(preguntar(), "");
        else
            preguntar();
    }
}

}  // namespace
}  // namespace calvidro
