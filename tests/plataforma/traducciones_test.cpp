#include "plataforma/traducciones.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "plataforma/dialogos.h"

namespace calvidro {
namespace {

// Qt's own dialogs in Spanish also for a session that speaks no Spanish (LANG=C gives
// the C locale).
TEST(TraduccionesQt, QtDialogsSpeakSpanishWhateverTheLocale) {
    const QLocale antes;
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(instalar_traducciones_qt());
    EXPECT_TRUE(instalar_traducciones_qt());  // once is enough; a second call keeps it

    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Ver en:"));
    QFileDialog archivo;
    archivo.setOption(QFileDialog::DontUseNativeDialog);
    auto* buscar_en = archivo.findChild<QLabel*>("lookInLabel");
    ASSERT_NE(buscar_en, nullptr);
    EXPECT_EQ(buscar_en->text(), QString("Ver en:"));

    QPrintPreviewDialog vista;
    EXPECT_EQ(vista.windowTitle(), QString("Previsualizar impresión"));
    QLocale::setDefault(antes);
}

// The list of the program's file dialog in Spanish too, where Qt's file-system model
// writes in the session's language or its Spanish file lacks the text.
TEST(TraduccionesQt, FileDialogListInSpanish) {
    ASSERT_TRUE(instalar_traducciones_qt());
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    ASSERT_TRUE(QDir(carpeta.path()).mkdir("Planos"));
    QFile logo(carpeta.filePath("logo.png"));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write(QByteArray(1536, 'x'));
    ASSERT_TRUE(logo.flush());  // a later write would set the time again
    // December: its short name is not the same in English and Spanish.
    ASSERT_TRUE(logo.setFileTime(QDateTime(QDate(2025, 12, 13), QTime(10, 30)),
                                 QFileDevice::FileModificationTime));
    logo.close();

    const auto d = crear_dialogo_archivo(nullptr, "Logotipo", carpeta.path(), {});
    auto* vista = d->findChild<QTreeView*>("treeView");
    ASSERT_NE(vista, nullptr);
    const QAbstractItemModel* m = vista->model();
    const auto celda = [&](const QString& nombre, int columna) {
        for (int f = 0; f < m->rowCount(vista->rootIndex()); ++f)
            if (m->index(f, 0, vista->rootIndex()).data().toString() == nombre)
                return m->index(f, columna, vista->rootIndex()).data().toString();
        return QString();
    };
    // The model reads the folder in a thread of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !celda("logo.png", 3).isEmpty(); }, 10000));
    QStringList cabeceras;
    for (int c = 0; c < 4; ++c) cabeceras << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(cabeceras.join('|'), QString("Nombre|Tamaño|Tipo|Última modificación"));
    EXPECT_EQ(celda("logo.png", 3), QString("13/12/25 10:30"));
    EXPECT_EQ(celda("logo.png", 1), QString("1,50 KiB"));
    EXPECT_EQ(celda("Planos", 2), QString("Carpeta"));
}

}  // namespace
}  // namespace calvidro
