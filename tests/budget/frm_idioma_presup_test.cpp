/*
 * Prints a small budget in Spanish, Portuguese and French and checks the texts on the first page
 * of the preview. The fixture stores a project with three lines and fills the client and date in
 * estado(). Printing first asks for the end of the validity period, so each test queues its
 * answers in a DialogosGuion before starting it. The Spanish preview is returned by the print
 * method; the others start from the language window and are looked up among the top-level widgets.
 */
#include "budget/frm_idioma_presup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "budget/frm_notaspresup.h"
#include "budget/frm_presupuestar.h"
#include "budget/informe_presupuesto.h"
#include "budget/notas_presupuesto.h"
#include "data/bd.h"
#include "data/estado.h"
#include "plataforma/ventanas.h"
#include "reports/vista_previa.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/ventana_principal.h"

namespace calvidro {
namespace {

class ImprimirPresupuesto : public prueba::ConBaseDeDatos {
  protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        principal = std::make_unique<prueba::VentanaPrincipal>();
        bd::ejecutar(datos(),
                     "insert into DatosProyecto (num_proyecto, tipoproyecto, "
                     "nota_presup1) values ('P', 'V', 'Oferta válida con montaje')");
        EstadoAplicacion& e = estado();
        // The printed heading is checked against these values: the client as it stands, and the
        // project date as the start of the validity period. The note comes from the project's row
        // instead.
        e.num_proyecto_actual = "P";
        e.fecha_proyecto = "03/02/2026";
        e.cliente_proyecto = "Cliente Uno";
        e.proyectista_proyecto = "Ana";
        e.referencia_proyecto = "Vivienda unifamiliar";
        const struct {
            const char* ref;
            const char* material;
            double cantidad, precio;
        } lineas[] = {
            {"581729002144", "ZORV GRAPA DE FIJACIÓN PARA TUBO SOBRE PLACA LISA", 1000, 0.045},
            {"581729002605", "ZORV CAJA EMPOTRABLE PARA COLECTOR 550 MM", 2, 58},
            {"583912052207", "TUBO ZORV K-DURA S5 16X1,8 MM ROLLO 200 M", 1400, 0.92}};
        // The lines get positions 10, 20 and 30. Their totals are stored ready multiplied: 1000 ×
        // 0.045 = 45, 2 × 58 = 116 and 1400 × 0.92 = 1288.
        int pos = 10;
        for (const auto& l : lineas) {
            bd::ejecutar(datos(),
                         "insert into Presupuestos (id_presupuesto, num_proyecto, pos, "
                         "referencia_material, material, cantidad, un_venta, precio_un, "
                         "total_pvp) values (1, 'P', ?, ?, ?, ?, 'UD', ?, ?)",
                         {pos, l.ref, l.material, l.cantidad, l.precio, l.cantidad * l.precio});
            pos += 10;
        }
    }
    // Previews are top-level widgets outside the main window's area, so they are closed separately
    // from the subwindows. Pending deletions then run while the main window and the database are
    // still there.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<informes::VistaPrevia*>(w)) w->close();
        for (QMdiSubWindow* s : principal->area()->subWindowList()) delete s;
        asentar();
        principal.reset();
        ConBaseDeDatos::TearDown();
    }
    // processEvents() alone does not carry out a deleteLater() asked for outside an event loop, so
    // the deferred deletions are sent explicitly. Handling one round can post further events,
    // hence the repetition.
    static void asentar() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Gives the first preview found, or null. With two open, which one comes first is not defined,
    // so a test that prints repeatedly has to close each preview and let it be deleted before the
    // next.
    static informes::VistaPrevia* vista() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<informes::VistaPrevia*>(w)) return v;
        return nullptr;
    }
    // Where a test keeps the PDF it writes: CALVIDRO_PDF_PRUEBAS when set, to look at.
    QString pdf(const QString& nombre) {
        // The temporary folder is the default only while the variable is not set at all, and it is
        // deleted with the fixture.
        const QString carpeta = qEnvironmentVariable("CALVIDRO_PDF_PRUEBAS", carpeta_.path());
        return QDir(carpeta).filePath(nombre);
    }
    std::unique_ptr<prueba::VentanaPrincipal> principal;
    QTemporaryDir carpeta_;
};

TEST_F(ImprimirPresupuesto, ThePrintButtonPrintsTheSpanishBudget) {
    prueba::DialogosGuion guion;
    frm_presupuestar* w = mostrar_frm_presupuestar();
    ASSERT_TRUE(w);
    // Cancel goes back to the budget without a preview.
    guion.responde_entrada(std::nullopt);
    EXPECT_EQ(w->cmd_impresion_click(), nullptr);
    EXPECT_EQ(guion.ultima().titulo, "Validez Presupuesto");
    EXPECT_EQ(guion.ultima().texto, "Introduce la fecha final de validez del Presupuesto");
    // Events are run before looking, so a preview that was merely delayed would be found as well.
    asentar();
    EXPECT_EQ(vista(), nullptr);
    // An empty date accepted prints the period's start alone.
    guion.responde_entrada(QString());
    informes::VistaPrevia* v = w->cmd_impresion_click();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle().contains("Valoración Económica Suelo Radiante"), true);
    const informes::Pagina& p = v->documento().paginas.at(0);
    EXPECT_EQ(p.texto("lbl_validez"), "03/02/2026");
    EXPECT_EQ(p.texto("lbl_cliente"), "Cliente Uno");
    EXPECT_EQ(p.texto("lbl_nota1"), "Oferta válida con montaje");
    EXPECT_EQ(p.texto("lbl_subtotal"), total_impreso(w->txt_subtotal->text()));
    EXPECT_EQ(p.todos("txtpos").size(), 3u);
    // The Spanish print carries no tax line; the Portuguese and French ones below do.
    EXPECT_FALSE(p.textos().join("|").contains("Impuesto repercutido"));
    EXPECT_TRUE(v->guardar_pdf_en(pdf("presupuesto_sr.pdf")));
    EXPECT_GT(QFileInfo(pdf("presupuesto_sr.pdf")).size(), 1000);
}

// A validity that is no real date dd/mm/aaaa is told and asked again, the box showing
// the date it showed before.
TEST_F(ImprimirPresupuesto, TheValidityMustBeARealDate) {
    prueba::DialogosGuion guion;
    frm_presupuestar* w = mostrar_frm_presupuestar();
    ASSERT_TRUE(w);
    const QString por_defecto = validez_por_defecto(QDate::currentDate());
    // A day that does not exist, a year of two digits and a word. Each one uses up two boxes, the
    // input and the complaint.
    for (const char* mala : {"31/02/2026", "31/12/26", "mañana"}) {
        guion.responde_entrada(QString(mala));
        guion.espera_mensaje();
    }
    guion.responde_entrada(QString("31/03/2026"));
    informes::VistaPrevia* v = w->cmd_impresion_click();
    ASSERT_TRUE(v);
    EXPECT_TRUE(guion.agotado());
    const auto& cajas = guion.mostradas();
    // Three refused dates with two boxes each and the accepted one make 7. Even places are inputs
    // and odd ones complaints, and a single click on print goes through them in turn.
    ASSERT_EQ(cajas.size(), 7u);
    for (size_t i = 0; i < cajas.size(); ++i) {
        SCOPED_TRACE(i);
        if (i % 2 == 0) {
            EXPECT_EQ(cajas[i].tipo, prueba::Tipo::entrada);
            // The refused text is not offered again; the box starts from the default date each
            // time.
            EXPECT_EQ(cajas[i].valor_inicial, por_defecto);
        } else {
            EXPECT_EQ(cajas[i].texto, "La fecha no es válida. Escríbala como dd/mm/aaaa.");
            EXPECT_EQ(cajas[i].titulo, "Validez Presupuesto");
        }
    }
    EXPECT_EQ(v->documento().paginas.at(0).texto("lbl_validez"), "03/02/2026 - 31/03/2026");
}

TEST_F(ImprimirPresupuesto, TheLanguageWindowPrintsPortugueseAndFrench) {
    prueba::DialogosGuion guion;
    frm_presupuestar* w = mostrar_frm_presupuestar();
    ASSERT_TRUE(w);
    const struct {
        const char* boton;
        const char* titulo;
        const char* total;
        const char* archivo;
    } casos[] = {{"cmd_portu", "Validade", "Total posições", "presupuesto_sr_portu.pdf"},
                 {"cmd_fr", "Limite de validité", "Total des positions", "presupuesto_sr_fr.pdf"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.boton);
        // The window deletes itself once a language is chosen, so it is held by a QPointer that
        // can be seen to turn null.
        QPointer<frm_idioma_presup> idioma = abrir_frm_idioma_presup();
        EXPECT_EQ(idioma->windowTitle(), "Seleccionar idioma para Valoración");
        EXPECT_EQ(idioma->size(), QSize(twips(5400), twips(2430)));
        EXPECT_FALSE(idioma->windowFlags() & Qt::WindowCloseButtonHint);
        guion.responde_entrada("31/03/2026");
        idioma->findChild<QToolButton*>(c.boton)->click();
        asentar();
        EXPECT_TRUE(idioma.isNull());
        EXPECT_EQ(guion.ultima().titulo, c.titulo);
        // The click returns nothing, so the preview has to be searched for.
        informes::VistaPrevia* v = vista();
        ASSERT_TRUE(v);
        const informes::Pagina& p = v->documento().paginas.at(0);
        EXPECT_EQ(p.texto("lbl_validez"), "03/02/2026 - 31/03/2026");
        EXPECT_EQ(p.texto("Etiqueta16"), c.total);
        // Expected in Spanish for both languages, unlike the caption of the total.
        EXPECT_EQ(p.texto("lbl_impuesto"), "Impuesto repercutido (21%):");
        EXPECT_EQ(p.texto("lbl_total"), total_impreso(w->txt_total->text()));
        EXPECT_TRUE(v->guardar_pdf_en(pdf(c.archivo)));
        // Closed and deleted here, or the search in the next pass could find this preview again.
        v->close();
        asentar();
    }
}

TEST_F(ImprimirPresupuesto, APlumbingBudgetIsNotTitledAsARadiantFloor) {
    // Needs no condition, as the table holds the fixture's project alone. It runs before the
    // window opens, so the window sees the new type from the start.
    bd::ejecutar(datos(), "update DatosProyecto set tipoproyecto = 'PFONTA'");
    prueba::DialogosGuion guion;
    frm_presupuestar* w = mostrar_frm_presupuestar();
    ASSERT_TRUE(w);
    guion.responde_entrada(QString());
    informes::VistaPrevia* v = w->cmd_impresion_click();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->windowTitle().contains("Valoración Económica Fontanería"));
    EXPECT_FALSE(v->windowTitle().contains("Suelo Radiante"));
    EXPECT_TRUE(v->guardar_pdf_en(pdf("presupuesto_fontaneria.pdf")));
}

// The box help shows its own picture; the notes button opens the notes window.
TEST_F(ImprimirPresupuesto, TheBoxHelpAndTheNotes) {
    prueba::DialogosGuion guion;
    frm_presupuestar* w = mostrar_frm_presupuestar();
    ASSERT_TRUE(w);
    QSize imagen;
    // The click on the help button does not return until the help is closed, so the work is queued
    // beforehand and runs inside the modal loop. Closing the help there lets the click return. If
    // the timer never finds it, imagen keeps its invalid size and the comparison fails.
    QTimer::singleShot(0, [&imagen] {
        QWidget* ayuda = QApplication::activeModalWidget();
        ASSERT_TRUE(ayuda);
        imagen = ayuda->findChild<QLabel*>("img_ayuda")->pixmap().size();
        ayuda->close();
    });
    w->cmd_ayuda_cajas->click();
    EXPECT_EQ(imagen, QSize(819, 560));

    crear_nota_presupuesto(datos(), "Una nota");
    w->cmd_notas->click();
    ASSERT_TRUE(frm_notaspresup_abierta());
    // The picture and the notes appear in windows of their own, not in message boxes.
    EXPECT_TRUE(guion.mostradas().empty());
}

}  // namespace
}  // namespace calvidro
