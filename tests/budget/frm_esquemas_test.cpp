/*
 * Checks the window that turns a flow option, a room option and an optional separator into a
 * scheme code, and the opener that shows the PDF of that code. The fixture points the program
 * folder at a temporary one with empty PDFs and replaces the desktop by a recorder, so a test
 * compares paths and no viewer starts. Clicking a flow option resets the other two choices, so the
 * tests click flow, room, separator and then the button. The number chosen and the final code are
 * read from estado().
 */
#include "budget/frm_esquemas.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>
#include <tuple>

#include "data/estado.h"
#include "plataforma/escritorio.h"
#include "plataforma/imagenes.h"
#include "plataforma/rutas.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/escritorio_prueba.h"
#include "support/ventana_principal.h"

namespace calvidro {
namespace {

// Every code a combination can form has its file, in a folder whose path holds spaces.
class Esquemas : public ::testing::Test {
  protected:
    void SetUp() override {
        prueba::reiniciar_estado();
        // Kept before the first assertion: googletest runs TearDown even when SetUp fails, and it
        // must then have the right folder to restore.
        antes = carpeta_programa();
        ASSERT_TRUE(carpeta.isValid());
        programa = carpeta.path() + "/Mis programas/Calvidro";
        ASSERT_TRUE(QDir().mkpath(programa + "/esquemas"));
        // Makes 56 empty files, a plain one and one with S for each number, such as 7.pdf and
        // S7.pdf. Even 0.pdf exists, so the "not available" box for code 0 comes from the code
        // itself and not from a missing file.
        for (int n = 0; n <= 27; ++n)
            for (const QString& c : {QString::number(n), "S" + QString::number(n)}) {
                // Opening for writing creates the file; it is closed when f goes out of scope at
                // the end of the pass.
                QFile f(programa + "/esquemas/" + c + ".pdf");
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            }
        establecer_carpeta_programa(programa);
        establecer_escritorio(&escritorio);
        principal = std::make_unique<prueba::VentanaPrincipal>();
    }
    // The window goes first, then the main window, and last the global settings they may read. If
    // closing has already destroyed the window, w is null and the delete does nothing. The desktop
    // pointer is cleared here because the object is a member that dies with the fixture.
    void TearDown() override {
        if (w) w->close();
        delete w;
        principal.reset();
        establecer_escritorio(nullptr);
        establecer_carpeta_programa(antes);
        prueba::reiniciar_estado();
    }
    QString pdf(const QString& codigo) const { return programa + "/esquemas/" + codigo + ".pdf"; }

    // Removes itself and its contents when the fixture is destroyed.
    QTemporaryDir carpeta;
    QString programa;
    QString antes;
    prueba::EscritorioDePrueba escritorio;
    prueba::DialogosGuion dialogos;
    std::unique_ptr<prueba::VentanaPrincipal> principal;
    QPointer<frm_esquemas> w;
};

TEST_F(Esquemas, LoadsWithItsCaptionsSizeAndDefaults) {
    // The temporary folder holds nothing but the schemes, so the former folder is put back before
    // the window is created and loads its pictures.
    establecer_carpeta_programa(antes);  // the pictures
    w = mostrar_frm_esquemas();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Esquemas hidráulicos orientativos");
    EXPECT_TRUE(w->isWindow());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->size(), QSize(twips(12960), twips(10965)));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The window is top-level, so its position is in screen coordinates: the centred offset within
    // the main window's area is added to that area's corner on the screen.
    const QPoint origen = principal->area()->viewport()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(w->pos(),
              origen + posicion_centrada(principal->area()->viewport()->size(), w->size()));
    // The same window comes to the front when asked for again.
    EXPECT_EQ(mostrar_frm_esquemas(), w.data());

    EXPECT_EQ(w->fra_impulsion->title(), "1.- Seleccione control de TEMPERATURA DE IMPULSIÓN");
    EXPECT_EQ(w->fra_ambiente->title(), "2.- Seleccione control de TEMPERATURA AMBIENTE");
    EXPECT_EQ(w->fra_accesorios->title(), "3.- Añadir accesorios opcionales");
    // Compares the wording whatever the place of the line breaks. text() returns a copy, so the
    // button keeps its caption.
    auto texto = [](QAbstractButton* b) { return b->text().replace('\n', ' '); };
    EXPECT_EQ(texto(w->opt_gipf),
              "Calefacción, con grupo de impulsión y mezcla compacto BXH Horizontal (circuladora "
              "25/7,5)");
    EXPECT_EQ(texto(w->opt_tervalia), "Calefacción y REFRESCAMIENTO, con sistema Tervalia 365");
    // The runs of spaces that broke the line are line breaks.
    for (auto [b, primera, resto] :
         {std::tuple{w->opt_fdhc, "Sistema Fondara HC 24V.", "Termostato con cable por estancia."},
          std::tuple{w->opt_tto, "Sistema Fondara T 230V.", "Termostato con cable por estancia"},
          std::tuple{w->opt_fd_col, "Sistema Fondara T 230V.",
                     "Termostato con cable por colector"}}) {
        // The first line has to be the system alone. The rest may itself be broken over several
        // lines and is joined before comparing.
        const QStringList lineas = b->text().split('\n');
        EXPECT_EQ(lineas.first(), primera);
        EXPECT_EQ(lineas.mid(1).join(' '), resto);
    }
    EXPECT_EQ(texto(w->chk_sep),
              "Separador hidráulico (necesario en instalaciones con caldera mural)");
    EXPECT_EQ(w->lbl_refrespasivo1->text(), "Refrescamiento pasivo opcional");
    EXPECT_EQ(w->cmd_aceptar->text(), "&Ver esquema");

    EXPECT_TRUE(w->opt_w240->isChecked());
    EXPECT_TRUE(w->opt_sn->isChecked());
    EXPECT_FALSE(w->chk_sep->isChecked());
    EXPECT_FALSE(w->lbl_refrespasivo1->isVisible());
    EXPECT_FALSE(w->lbl_refrespasivo2->isVisible());
    // Every caption fits its place, every picture is there.
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        const QFontMetrics m(b->font());
        // The ampersand marks the shortcut letter and is not drawn, so it is left out of the
        // width. Each line is measured by itself, against the button's width less 20 pixels.
        for (const QString& l : b->text().remove('&').split('\n'))
            EXPECT_LE(m.horizontalAdvance(l), b->width() - 20) << b->objectName().toStdString();
    }
    for (QLabel* l : w->findChildren<QLabel*>()) {
        if (!l->objectName().startsWith("img_")) continue;
        EXPECT_FALSE(l->pixmap().isNull()) << l->objectName().toStdString();
    }
    EXPECT_FALSE(w->cmd_aceptar->icon().isNull());
}

TEST_F(Esquemas, TheTableOfCombinationsAndTheirCodes) {
    w = mostrar_frm_esquemas();
    ASSERT_TRUE(w);
    QRadioButton* impulsiones[] = {w->opt_w240,   w->opt_gimc, w->opt_tervalia,
                                   w->opt_sinimp, w->opt_qrx,  w->opt_gipf};
    QRadioButton* ambientes[] = {w->opt_sn, w->opt_fdhc, w->opt_tto, w->opt_fd_col, w->opt_sinamb};
    // Rows as the flow options above, columns as the room options; -1 cannot be chosen.
    const int tabla[6][5] = {
        {1, 4, 2, 3, 5},     {6, 9, 7, 8, 10},     {11, 27, -1, -1, 12},
        {13, 16, 14, 15, 0}, {17, 20, 18, 19, 21}, {22, 25, 23, 24, 26},
    };
    int celdas = 0;
    for (int i = 0; i < 6; ++i) {
        const bool tervalia = impulsiones[i] == w->opt_tervalia;
        for (int j = 0; j < 5; ++j) {
            for (bool separador : {false, true}) {
                // On the second pass of the inner loop this button is already checked, yet the
                // room option and the separator must go back to their defaults. A checked radio
                // button emits clicked() again but not toggled(), so the reset has to hang on the
                // click.
                impulsiones[i]->click();
                EXPECT_TRUE(w->opt_sn->isChecked());
                EXPECT_FALSE(w->chk_sep->isChecked());
                EXPECT_EQ(ambientes[j]->isEnabled(), tabla[i][j] >= 0);
                EXPECT_EQ(w->chk_sep->isEnabled(), !tervalia);
                if (tabla[i][j] < 0 || (separador && tervalia)) continue;
                ambientes[j]->click();
                if (separador) w->chk_sep->click();
                const bool sin_termostatos = ambientes[j] == w->opt_sinamb;
                // The last rule wins. W240 without thermostats and with a separator goes from "5"
                // to "S5" to "0", while the stored number stays 5. Tervalia without thermostats is
                // the exception and keeps its scheme 12.
                QString codigo = QString::number(tabla[i][j]);
                if (separador) codigo = "S" + codigo;
                if (sin_termostatos && !tervalia) codigo = "0";
                // Emptied for each combination, so the comparison below also fails when a document
                // is opened twice.
                escritorio.abiertos.clear();
                if (codigo == "0") dialogos.espera_mensaje();
                w->cmd_aceptar->click();
                SCOPED_TRACE(QString("%1 × %2 sep %3")
                                 .arg(impulsiones[i]->objectName(), ambientes[j]->objectName())
                                 .arg(separador)
                                 .toStdString());
                EXPECT_EQ(estado().tipo_regulacion_elegida, tabla[i][j]);
                EXPECT_EQ(estado().esquema_elegido, codigo);
                if (codigo == "0") {
                    EXPECT_TRUE(escritorio.abiertos.isEmpty());
                    EXPECT_EQ(dialogos.ultima().texto, "Esquema no disponible.");
                    EXPECT_EQ(dialogos.ultima().titulo, "Esquema");
                    EXPECT_EQ(dialogos.ultima().icono, Icono::informacion);
                } else {
                    EXPECT_EQ(escritorio.abiertos, QStringList{pdf(codigo)});
                }
                EXPECT_TRUE(w->isVisible());
                // Counted once per cell, without the separator: 6 × 5 cells less the 2 that cannot
                // be chosen are 28. The total guards against a loop that skips more than it
                // should.
                if (!separador) ++celdas;
            }
        }
    }
    EXPECT_EQ(celdas, 28);
    EXPECT_TRUE(dialogos.agotado());
}

TEST_F(Esquemas, TheDoneWhenCases) {
    w = mostrar_frm_esquemas();
    ASSERT_TRUE(w);
    // At once: W240 and the wireless system.
    w->cmd_aceptar->click();
    EXPECT_EQ(estado().tipo_regulacion_elegida, 1);
    EXPECT_EQ(estado().esquema_elegido, "1");
    EXPECT_EQ(escritorio.abiertos, QStringList{pdf("1")});

    w->opt_tervalia->click();
    w->opt_sinamb->click();
    w->cmd_aceptar->click();
    EXPECT_EQ(estado().tipo_regulacion_elegida, 12);
    EXPECT_EQ(escritorio.abiertos.last(), pdf("12"));
    w->opt_fdhc->click();
    w->cmd_aceptar->click();
    EXPECT_EQ(estado().tipo_regulacion_elegida, 27);

    w->opt_gipf->click();
    w->opt_fd_col->click();
    w->chk_sep->click();
    w->cmd_aceptar->click();
    // The stored number does not show the separator; the S appears in the code alone.
    EXPECT_EQ(estado().tipo_regulacion_elegida, 24);
    EXPECT_EQ(estado().esquema_elegido, "S24");
    EXPECT_EQ(escritorio.abiertos.last(), pdf("S24"));
}

TEST_F(Esquemas, FlowOptionsSetTheLabelsAndTheWiredOptions) {
    w = mostrar_frm_esquemas();
    ASSERT_TRUE(w);
    // The two labels must be shown or hidden together, so one answer stands for both.
    auto etiquetas = [&] {
        EXPECT_EQ(w->lbl_refrespasivo1->isVisible(), w->lbl_refrespasivo2->isVisible());
        return w->lbl_refrespasivo1->isVisible();
    };
    w->opt_sinimp->click();
    EXPECT_TRUE(etiquetas());
    w->opt_gipf->click();  // unchanged
    EXPECT_TRUE(etiquetas());
    w->opt_qrx->click();
    EXPECT_TRUE(etiquetas());
    w->opt_tervalia->click();
    EXPECT_TRUE(etiquetas());
    EXPECT_FALSE(w->opt_tto->isEnabled());
    EXPECT_FALSE(w->opt_fd_col->isEnabled());
    EXPECT_TRUE(w->opt_fdhc->isEnabled());
    EXPECT_TRUE(w->opt_sinamb->isEnabled());
    EXPECT_FALSE(w->chk_sep->isEnabled());
    w->opt_gimc->click();
    EXPECT_FALSE(etiquetas());
    EXPECT_TRUE(w->opt_tto->isEnabled());
    EXPECT_TRUE(w->chk_sep->isEnabled());
    // Shows the labels again first, so that W240 is seen to hide them and not merely to leave them
    // hidden.
    w->opt_sinimp->click();
    w->opt_w240->click();
    EXPECT_FALSE(etiquetas());
    // "Sin termostatos" and then another flow option: back to the wireless system.
    w->opt_sinamb->click();
    w->chk_sep->click();
    w->opt_qrx->click();
    EXPECT_TRUE(w->opt_sn->isChecked());
    EXPECT_FALSE(w->chk_sep->isChecked());
}

TEST_F(Esquemas, TheOpenerSaysWhatIsNotThere) {
    // An empty code counts as "0"; a code without its file, or that is no code, the same.
    QFile::remove(pdf("7"));
    // The files 0.pdf and 1.pdf are there. Code 0 is still refused, and neither "../1" nor "1 "
    // may be tidied up into the valid code 1.
    for (const QString& c :
         {QString(), QString("0"), QString("7"), QString("../1"), QString("1 ")}) {
        dialogos.espera_mensaje();
        ver_esquema(c);
        EXPECT_EQ(dialogos.ultima().texto, "Esquema no disponible.") << c.toStdString();
    }
    EXPECT_TRUE(escritorio.abiertos.isEmpty());
    EXPECT_TRUE(dialogos.agotado());
    // A desktop without a PDF program is told.
    class SinPrograma final : public Escritorio {
      public:
        bool abrir_documento(const QString&) override { return false; }
        bool abrir_web(const QString&) override { return false; }
    } sin_programa;
    establecer_escritorio(&sin_programa);
    dialogos.espera_mensaje();
    ver_esquema("S3");
    EXPECT_TRUE(dialogos.ultima().texto.startsWith("No se ha podido abrir el esquema"));
    EXPECT_EQ(dialogos.ultima().icono, Icono::exclamacion);
}

}  // namespace
}  // namespace calvidro
