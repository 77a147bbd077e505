#include "budget/dialogo_eleccion.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QMouseEvent>

#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"

namespace calvidro {

DialogoEleccion::DialogoEleccion(QWidget* parent, const QString& titulo, int ancho_twips,
                                 int alto_twips)
    : QDialog(parent) {
    setWindowTitle(titulo);
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    setFixedSize(twips(ancho_twips), twips(alto_twips));
    setModal(true);
}

void DialogoEleccion::reject() {}

void DialogoEleccion::salir() {
    saliendo_ = true;
    accept();
}

void DialogoEleccion::salida_por(QAbstractButton* boton) {
    boton_salida_ = boton;
    teclas_intro(this, boton);
}

void DialogoEleccion::showEvent(QShowEvent* ev) {
    QDialog::showEvent(ev);
    foco_visible(this);
}

void DialogoEleccion::closeEvent(QCloseEvent* ev) {
    if (!saliendo_ && boton_salida_) boton_salida_->click();
    if (saliendo_)
        QDialog::closeEvent(ev);
    else
        ev->ignore();
}

Bombilla::Bombilla(QWidget* padre, const QString& nombre, int izquierda, int arriba,
                   const QString& texto_ayuda, const QString& titulo_ayuda)
    : QLabel(padre), texto(texto_ayuda), titulo(titulo_ayuda) {
    setObjectName(nombre);
    colocar(this, izquierda, arriba, 375, 495);
    setScaledContents(true);
    setPixmap(cargar_imagen(QStringLiteral("bombilla.jpg")));
    setToolTip(QStringLiteral("Ayuda"));
    setCursor(Qt::PointingHandCursor);
}

void Bombilla::mouseReleaseEvent(QMouseEvent* ev) {
    if (ev->button() == Qt::LeftButton && rect().contains(ev->position().toPoint()))
        mensaje(texto, Icono::informacion, titulo);
    QLabel::mouseReleaseEvent(ev);
}

QString ajustar_a_ancho(const QString& texto, const QFont& fuente, int ancho) {
    const QFontMetrics m(fuente);
    QStringList lineas;
    for (const QString& parrafo : texto.split(QLatin1Char('\n'))) {
        QString linea;
        for (const QString& palabra : parrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString prueba = linea.isEmpty() ? palabra : linea + QLatin1Char(' ') + palabra;
            if (!linea.isEmpty() && m.horizontalAdvance(prueba) > ancho) {
                lineas << linea;
                linea = palabra;
            } else {
                linea = prueba;
            }
        }
        lineas << linea;
    }
    return lineas.join(QLatin1Char('\n'));
}

void ejecutar_centrado(QDialog& d) {
    centrar_en_mdi(&d);
    d.exec();
}

}  // namespace calvidro
