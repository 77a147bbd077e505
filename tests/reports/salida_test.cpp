/*
 * Checks the printed side of the reports on one sample document: the PDF written to disk, the
 * pixels the painter puts on an image, the choice of fonts and the preview window. muestra() fills
 * in a report and lays it out, and the resulting pages go either straight to escribir_pdf and
 * pintar_pagina or into a VistaPrevia. Painter output is judged against a second drawing made with
 * plain Qt calls, in pixels and in PDF bytes. Saving from the preview goes through the
 * application's dialog layer, which is global, so DialogosGuardar has to be alive while a preview
 * saves.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "muestra.h"
#include "plataforma/dialogos.h"
#include "reports/fuentes.h"
#include "reports/maquetacion.h"
#include "reports/pintor.h"
#include "reports/vista_previa.h"
#include "support/ventana_principal.h"

namespace calvidro::informes {
namespace {

Documento muestra() {
    auto inf = prueba::informe_por_plantas();
    // The project number is set twice because the two serve different ends: this field becomes
    // part of the suggested PDF file name (2024_017), while the caption below is only text on the
    // page.
    inf->proyecto = "2024/017";
    inf->control("lbl_nproyecto").caption = "2024/017";
    inf->control("lbl_cliente").caption = "Construcciones Ribera, S.L.";
    QPixmap logo(300, 120);
    // One flat colour survives scaling unchanged, so a test can compare the centre of the drawn
    // logo with this exact value.
    logo.fill(QColor(30, 90, 160));
    inf->control("img_logocliente").imagen = logo;
    return maquetar(*inf, prueba::datos_por_plantas(prueba::locales_muestra()));
}

// Gives an empty array when the file can't be opened, so a missing file fails the content checks.
// Comparing two files needs a size check as well, since two missing ones would be equal.
QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Pdf, WritesOnePdfPagePerLaidOutPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Documento d = muestra();
    const QString ruta = dir.filePath("cargas por planta.pdf");
    QString error;
    ASSERT_TRUE(escribir_pdf(d.paginas, ruta, d.titulo, &error)) << error.toStdString();
    const QByteArray pdf = leer(ruta);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_GT(pdf.size(), 5000);
    // The character after /Page is part of each pattern so that the page tree's "/Type /Pages"
    // entry is not counted as a page.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              static_cast<qsizetype>(d.paginas.size()));
}

TEST(Pdf, AFolderThatDoesNotExistIsReportedNotWritten) {
    QString error;
    // No folder is created on the way: the call returns false and leaves the reason in error, in
    // words meant for the user.
    EXPECT_FALSE(escribir_pdf(muestra().paginas, "/no/existe/informe.pdf", {}, &error));
    EXPECT_TRUE(error.startsWith("No existe la carpeta donde guardar el PDF"))
        << error.toStdString();
}

TEST(Pintor, DrawsTextsBoxesAndPicturesWhereTheLayoutPutsThem) {
    const Documento d = muestra();
    const Pagina& p = d.paginas.front();
    // 1/15 of a twip per pixel: 96 dpi.
    QImage img(p.tamano / 15, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the checks below for white paper need a known
    // background.
    img.fill(Qt::white);
    {
        // The inner block ends the painter before any pixel of the image is read.
        QPainter pintor(&img);
        pintor.scale(1.0 / 15, 1.0 / 15);
        pintar_pagina(pintor, p);
    }
    // Takes page coordinates in twips and reads the matching pixel: the point (6000, 12000) is
    // pixel (400, 800).
    auto pixel = [&](QPoint twips) { return img.pixelColor(twips / 15); };
    // destino is the rectangle the picture itself is drawn in; the text cells below are checked
    // through caja, the element's box.
    const QRect logo = p.buscar("img_logocliente")->destino;
    EXPECT_EQ(pixel(logo.center()), QColor(30, 90, 160));
    // A caption cell: grey background with white text somewhere inside.
    const QRect celda = p.buscar("Etiqueta2")->caja;
    // 60 twips are 4 pixels, enough to step in from the cell's edge and still be above and left of
    // the caption.
    EXPECT_EQ(pixel(celda.topLeft() + QPoint(60, 60)), QColor(0x80, 0x80, 0x80));
    bool hay_blanco = false;
    // Walks the middle row one pixel at a time. Antialiasing leaves many letter pixels grey, so a
    // single fully white one is enough.
    for (int x = celda.left(); x < celda.right(); x += 15)
        hay_blanco = hay_blanco || pixel(QPoint(x, celda.center().y())) == QColor(Qt::white);
    EXPECT_TRUE(hay_blanco);
    // Ink where the title is, none where the page is empty.
    const QRect titulo = p.buscar("Etiqueta1")->caja;
    // Counts dark pixels over the whole title box instead of testing fixed points, so the check
    // does not depend on the exact shape or place of the letters.
    int tinta = 0;
    for (int y = titulo.top(); y < titulo.bottom(); y += 15)
        for (int x = titulo.left(); x < titulo.right(); x += 15)
            if (qGray(img.pixel(QPoint(x, y) / 15)) < 128) ++tinta;
    EXPECT_GT(tinta, 100);
    EXPECT_EQ(pixel(QPoint(6000, 12000)), QColor(Qt::white));
}

// One-line texts set left, centred and right, fitting their boxes or running out of them,
// in several fonts and scripts, every one twice.
Pagina renglones() {
    Pagina p;
    const Fuente fuentes[] = {Fuente{}, Fuente{"Arial", 12, true},
                              Fuente{"Times New Roman", 10, false, true},
                              Fuente{"Verdana", 8, false, false, true}};
    const QString textos[] = {"Hola",      "12.345,67 €",  "Tubo de polietileno reticulado",
                              "  sangría", "fi fl ffi AV", "a\tb",
                              "Ελληνικά",  "עברית",        "a & b"};
    // n numbers the boxes and places them in a grid of 7 columns. 2 passes × 4 fonts × 3
    // alignments × 9 texts make 216 boxes in 31 rows, the last ending 9540 twips down. Steps of
    // 1600 by 300 leave gaps around boxes of 1500 by 240, so no text is drawn over another.
    int n = 0;
    // The second pass repeats each text at another place: box 0 comes back as box 108, in column 3
    // of row 15. A painter that reuses work from the first drawing is thus compared at a new
    // position too.
    for (int vez = 0; vez < 2; ++vez)
        for (const Fuente& f : fuentes)
            for (const Alineacion a :
                 {Alineacion::izquierda, Alineacion::centro, Alineacion::derecha})
                for (const QString& t : textos) {
                    ElementoPagina e;
                    e.caja = QRect(300 + (n % 7) * 1600, 300 + (n / 7) * 300, 1500, 240);
                    e.texto = t;
                    e.fuente = f;
                    e.alineacion = a;
                    // The element has a single line whose box is the element's own, so clipping
                    // and alignment work on the same rectangle.
                    e.lineas.push_back({t, e.caja});
                    p.elementos.push_back(e);
                    ++n;
                }
    return p;
}

// Every line as Qt draws a text in a rectangle, from its top.
void pintar_con_rectangulos(QPainter& p, const Pagina& pagina) {
    // Render hints change the pixels, so these have to agree with what pintar_pagina draws with,
    // or the image comparison fails.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& e : pagina.elementos) {
        p.setFont(fuente_qt(e.fuente));
        p.setPen(e.color_texto);
        p.save();
        // Texts wider than their box are cut at its edge; the restore below ends the clip with the
        // element.
        p.setClipRect(e.caja);
        const Qt::Alignment a = e.alineacion == Alineacion::centro    ? Qt::AlignHCenter
                                : e.alineacion == Alineacion::derecha ? Qt::AlignRight
                                                                      : Qt::AlignLeft;
        // No wrapping or mnemonic flag is passed, so the text stays on one line and the "&" of "a
        // & b" is drawn as a character.
        for (const auto& l : e.lineas) p.drawText(QRectF(l.caja), a | Qt::AlignTop, l.texto);
        p.restore();
    }
}

// Removes the creation date, which would make two PDFs written at different seconds differ. The
// trip through Latin-1 maps each byte to one character and back, so the binary streams in the file
// are kept intact.
QByteArray sin_fecha(QByteArray pdf) {
    static const QRegularExpression fecha(QStringLiteral("/CreationDate \\([^)]*\\)"));
    return QString::fromLatin1(pdf).remove(fecha).toLatin1();
}

// However the painter gets there, the pages show what Qt draws for each line in its box:
// the same pixels on screen and the same PDF.
TEST(Pintor, DrawsEveryLineAsQtDrawsATextInItsBox) {
    const Pagina p = renglones();
    // The second image takes its size and format from the first, since QImage's comparison needs
    // both to match. Dividing twips by 8 gives 180 dpi.
    QImage nuestra(p.tamano / 8, QImage::Format_RGB32), de_qt(nuestra.size(), nuestra.format());
    for (QImage* img : {&nuestra, &de_qt}) {
        img->fill(Qt::white);
        QPainter pintor(img);
        pintor.scale(1.0 / 8, 1.0 / 8);
        if (img == &nuestra)
            pintar_pagina(pintor, p);
        else
            pintar_con_rectangulos(pintor, p);
    }
    EXPECT_TRUE(nuestra == de_qt);

    QTemporaryDir dir;
    ASSERT_TRUE(escribir_pdf({p}, dir.filePath("nuestro.pdf"), "Renglones"));
    {
        // The settings repeat what escribir_pdf gives its file: title, creator, resolution, page
        // size and margins all end up in the bytes compared. The painter is declared after the
        // writer and so is destroyed first, and both are gone before the file is read.
        QPdfWriter pdf(dir.filePath("de_qt.pdf"));
        pdf.setTitle("Renglones");
        pdf.setCreator("Software Calvidro");
        // At this resolution one painter unit is one twip, so the layout's coordinates are used
        // without scaling.
        pdf.setResolution(twips_por_pulgada);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter pintor(&pdf);
        pintor.save();
        pintar_con_rectangulos(pintor, p);
        pintor.restore();
    }
    const QByteArray nuestro = sin_fecha(leer(dir.filePath("nuestro.pdf")));
    // Guards the comparison below, which two unreadable files would also pass.
    EXPECT_GT(nuestro.size(), 5000);
    EXPECT_TRUE(nuestro == sin_fecha(leer(dir.filePath("de_qt.pdf"))));
}

TEST(Fuentes, WindowsFontsOfTheLayoutsMapToInstalledFonts) {
    const QStringList instaladas = QFontDatabase::families();
    const struct {
        const char* pedida;
        const char* preferida;
    } casos[] = {{"Arial", "Liberation Sans"},
                 {"Times New Roman", "Liberation Serif"},
                 {"Courier New", "Liberation Mono"},
                 {"MS Sans Serif", "Liberation Sans"},
                 {"Tahoma", "DejaVu Sans Condensed"},
                 {"Verdana", "DejaVu Sans"},
                 {"Tipo Que No Existe", "Liberation Sans"}};
    for (const auto& c : casos) {
        const QString f = familia_instalada(c.pedida);
        SCOPED_TRACE(c.pedida);
        EXPECT_TRUE(instaladas.contains(f, Qt::CaseInsensitive)) << f.toStdString();
        if (instaladas.contains(c.preferida)) {
            EXPECT_EQ(f, c.preferida);
            // The font system draws the family asked for, not a substitute of its own.
            EXPECT_EQ(QFontInfo(fuente_qt(Fuente{c.pedida, 9.75})).family(), c.preferida);
            // Windows ask for these fonts by name and get the same stand-in (the test
            // main registers the table as the program's main does).
            if (QLatin1String(c.pedida) != QLatin1String("Tipo Que No Existe")) {
                EXPECT_EQ(QFontInfo(QFont(QLatin1String(c.pedida), 9)).family().toStdString(),
                          c.preferida);
            }
        }
    }
    // Sizes are in twips: 9.75 pt is 195 twips high.
    EXPECT_EQ(fuente_qt(Fuente{"Tahoma", 9.75, true}).pixelSize(), 195);
    EXPECT_TRUE(fuente_qt(Fuente{"Tahoma", 9.75, true}).bold());
}

// The layout measures texts of plain characters by themselves, trusting that the font of
// the table draws every one of them; any other text goes through Qt's line breaking.
TEST(Fuentes, PlainCharactersAreInEveryFontOfTheTable) {
    for (const char* familia :
         {"Tahoma", "Arial", "Verdana", "Times New Roman", "Courier New", "MS Sans Serif"})
        for (const bool negrita : {false, true})
            for (const bool cursiva : {false, true}) {
                // QRawFont answers for this one font, without the fallback to other fonts that
                // QFont applies when a character is missing; that fallback would hide a gap.
                const QRawFont f = QRawFont::fromFont(fuente_qt({familia, 9, negrita, cursiva}));
                // The counter is wider than 16 bits on purpose: a char16_t would wrap from 0xffff
                // to 0 and the loop would never end.
                for (uint u = 0; u <= 0xffff; ++u) {
                    const QChar c(static_cast<char16_t>(u));
                    if (!caracteres_sencillos(QStringView(&c, 1))) continue;
                    EXPECT_TRUE(f.supportsCharacter(u)) << familia << " " << std::hex << u;
                }
            }
    EXPECT_TRUE(caracteres_sencillos(u"Tubo 16x1,8 mm – «ZORV» 12,50 € m² œ…"));
    for (const char16_t* no : {u"a\tb", u"a\nb", u"soft\u00adhyphen", u"line\u2028sep", u"e\u0301",
                               u"Ελληνικά", u"中文", u"a\u200bb"})
        EXPECT_FALSE(caracteres_sencillos(no)) << QString::fromUtf16(no).toStdString();
}

// The dialog layer of these tests: answers the save question with a path, records messages.
class DialogosGuardar final : public Dialogos {
  public:
    // Installs itself as the application's dialog layer for as long as it lives. The destructor
    // leaves none installed instead of bringing back an earlier one, so two of these must not
    // overlap.
    DialogosGuardar() { establecer_dialogos(this); }
    ~DialogosGuardar() override { establecer_dialogos(nullptr); }
    // The answer to the next save question; empty means that the user cancelled.
    QString ruta;
    // titulos gathers the titles of save dialogs as well as of messages, so its positions do not
    // match those of mensajes.
    QStringList mensajes, titulos;
    QString ruta_sugerida;
    void mensaje(const QString& t, Icono, const QString& titulo) override {
        mensajes << t;
        titulos << titulo;
    }
    bool pregunta_si_no(const QString&, Icono, const QString&) override { return false; }
    Respuesta pregunta_si_no_cancelar(const QString&, Icono, const QString&) override {
        return Respuesta::cancelar;
    }
    std::optional<QString> entrada(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QString abrir_archivo(const QString&, const QString&, const QString&) override { return {}; }
    // Records the suggested path before answering, so a test can read the suggestion even when the
    // answer is a cancel.
    QString guardar_archivo(const QString& titulo, const QString& filtro,
                            const QString& inicial) override {
        titulos << titulo;
        EXPECT_TRUE(filtro.contains("*.pdf"));
        ruta_sugerida = inicial;
        return ruta;
    }
};

TEST(VistaPrevia, ShowsThePagesAndMovesBetweenThem) {
    VistaPrevia v(muestra());
    v.resize(900, 700);
    v.show();
    EXPECT_EQ(v.windowTitle(), "Cargas por planta");
    auto* lbl = v.findChild<QLabel*>("lbl_pagina");
    ASSERT_NE(lbl, nullptr);
    EXPECT_EQ(lbl->text(), "Página 1 de 3");
    v.ir_a_pagina(3);
    EXPECT_EQ(v.pagina_visible(), 3);
    EXPECT_EQ(lbl->text(), "Página 3 de 3");
    // A page number past the end stops at the last page, here 3.
    v.ir_a_pagina(99);
    EXPECT_EQ(v.pagina_visible(), 3);
    v.poner_zoom(2.0);
    EXPECT_DOUBLE_EQ(v.zoom(), 2.0);
    EXPECT_EQ(v.pagina_visible(), 3);  // zooming keeps the page in view
    // grab() renders the widget at once, so the painting code runs without an event loop.
    EXPECT_FALSE(v.grab().isNull());   // paints without failing
    // The actions are looked up by object name, so renaming one breaks this check and the save
    // test that triggers it.
    for (const char* a : {"cmd_imprimir", "cmd_guardar_pdf", "cmd_anterior", "cmd_siguiente"})
        EXPECT_NE(v.findChild<QAction*>(a), nullptr) << a;
}

// The save dialog opens where the user saved last, with the name of the report.
TEST(VistaPrevia, SaveDialogOpensInTheFolderLastUsed) {
    QTemporaryDir a, b;
    DialogosGuardar dlg;
    // Going back to the first folder shows that each save replaces the remembered one.
    for (QTemporaryDir* dir : {&a, &b, &a}) {
        VistaPrevia v(muestra());
        dlg.ruta = dir->filePath("informe.pdf");
        ASSERT_TRUE(v.guardar_pdf());
        // A second window asks, so the folder has to outlive the preview that saved. The suggested
        // name is again the report's own, not the "informe.pdf" chosen before.
        VistaPrevia otra(muestra());
        dlg.ruta.clear();
        EXPECT_FALSE(otra.guardar_pdf());
        EXPECT_EQ(dlg.ruta_sugerida, dir->filePath("locales_por_planta_2024_017.pdf"));
    }
}

TEST(VistaPrevia, SaveAsPdfThroughTheDialogLayer) {
    QTemporaryDir dir;
    DialogosGuardar dlg;
    VistaPrevia v(muestra());

    dlg.ruta = dir.filePath("resumen");  // the extension is added
    // Goes through the action so that its connection to saving is tested too; the later attempts
    // call guardar_pdf directly to see its result.
    v.findChild<QAction*>("cmd_guardar_pdf")->trigger();
    EXPECT_TRUE(leer(dir.filePath("resumen.pdf")).startsWith("%PDF-"));
    // The report and the project name the file, not the window's title.
    EXPECT_TRUE(dlg.ruta_sugerida.endsWith("/locales_por_planta_2024_017.pdf"))
        << dlg.ruta_sugerida.toStdString();
    EXPECT_EQ(dlg.titulos.value(0), "Guardar como PDF");
    EXPECT_TRUE(dlg.mensajes.isEmpty());

    dlg.ruta.clear();  // cancelled: nothing written, nothing said
    EXPECT_FALSE(v.guardar_pdf());
    EXPECT_TRUE(dlg.mensajes.isEmpty());

    dlg.ruta = "/no/existe/resumen.pdf";
    EXPECT_FALSE(v.guardar_pdf());
    ASSERT_EQ(dlg.mensajes.size(), 1);
    EXPECT_TRUE(dlg.mensajes[0].startsWith("No existe la carpeta"));
    // The save dialog recorded its title first, so the last entry belongs to the error message.
    EXPECT_EQ(dlg.titulos.last(), "Guardar como PDF");
}

// The name is the report's, then an underscore and the project when there is one. The project is
// trimmed and its "/" and ":" become underscores: " 2024/15:B " gives 2024_15_B. The title serves
// only when the report has no name, and "informe" when both are empty.
TEST(VistaPrevia, PdfFileNameFromTheReportAndTheProject) {
    const struct {
        const char *nombre, *proyecto, *titulo, *archivo;
    } casos[] = {
        {"cargastabulado", "2024-15", "Cálculo", "cargastabulado_2024-15.pdf"},
        {"cargastabulado", " 2024/15:B ", "Cálculo", "cargastabulado_2024_15_B.pdf"},
        {"cargastabulado", "", "Cálculo", "cargastabulado.pdf"},
        {"", "", "Cargas por planta", "Cargas por planta.pdf"},
        {"", "", "", "informe.pdf"},
    };
    for (const auto& c : casos) {
        Documento d;
        d.nombre = QString::fromUtf8(c.nombre);
        d.proyecto = QString::fromUtf8(c.proyecto);
        d.titulo = QString::fromUtf8(c.titulo);
        EXPECT_EQ(nombre_archivo_pdf(d), QString::fromUtf8(c.archivo)) << c.archivo;
    }
}

// Centred in the main window's client area like the child windows, clear of its menus.
TEST(VistaPrevia, OpensCentredInTheClientArea) {
    // The main window has to exist before the preview opens, since the preview is centred in its
    // area.
    calvidro::prueba::VentanaPrincipal principal;
    QPointer<VistaPrevia> v = mostrar_documento(muestra());
    ASSERT_FALSE(v.isNull());
    const QWidget* cliente = principal.area()->viewport();
    // A top-level window's geometry is in screen coordinates, so the client area is mapped to the
    // screen before comparing them.
    const QRect zona(cliente->mapToGlobal(QPoint(0, 0)), cliente->size());
    EXPECT_TRUE(zona.contains(v->geometry())) << v->geometry().x() << "," << v->geometry().y();
    // Within the few pixels a window frame may add.
    EXPECT_LE((v->geometry().center() - zona.center()).manhattanLength(), 8);
    v->close();
    // Closing only schedules the deletion, and no event loop runs here to carry it out. Sending
    // the pending DeferredDelete events destroys the window, and the QPointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(v.isNull());
}

TEST(VistaPrevia, ShowingAReportOpensAWindowThatFreesItself) {
    auto inf = prueba::informe_por_plantas();
    QPointer<VistaPrevia> v =
        mostrar_informe(*inf, prueba::datos_por_plantas(prueba::locales_muestra()));
    ASSERT_FALSE(v.isNull());
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->documento().paginas.size(), 3u);
    v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(v.isNull());
}

// Escape closes a preview as its close box does, wherever the focus is in it.
TEST(VistaPrevia, EscapeClosesThePreview) {
    auto inf = prueba::informe_por_plantas();
    QPointer<VistaPrevia> v =
        mostrar_informe(*inf, prueba::datos_por_plantas(prueba::locales_muestra()));
    ASSERT_FALSE(v.isNull());
    auto* paginas = v->findChild<QWidget*>(QStringLiteral("paginas"));
    ASSERT_TRUE(paginas);
    // Keys go to the inner pages widget, where the focus usually is, so Escape has to work from
    // there. Page Down and Ctrl+Escape come first to show that neither closes the window.
    QTest::keyClick(paginas, Qt::Key_PageDown);
    QTest::keyClick(paginas, Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_TRUE(v->isVisible());
    QTest::keyClick(paginas, Qt::Key_Escape);
    // The window is hidden but not yet destroyed at this point, so the pointer can still be used;
    // it turns null only after the pending deletion below.
    EXPECT_FALSE(v->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(v.isNull());
}

}  // namespace
}  // namespace calvidro::informes
