// Writes a help document as PDF from its HTML text: generar_ayuda <entrada.html> <salida.pdf>.
// Run at build time, so the help beside the program always follows its text.

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) return 2;
    QFile entrada(QString::fromLocal8Bit(argv[1]));
    if (!entrada.open(QIODevice::ReadOnly)) return 1;
    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setTitle(QStringLiteral("Ayuda del cálculo ampliado de cargas térmicas"));
    pdf.setCreator(QStringLiteral("Calvidro"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    // One device unit a point, so the page and the text are measured alike.
    pdf.setResolution(72);
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    doc.setHtml(QString::fromUtf8(entrada.readAll()));
    doc.setPageSize(pdf.pageLayout().paintRectPoints().size());
    doc.print(&pdf);
    return 0;
}
