#pragma once
// The preview window of a report: its pages one under the other, with printing and
// saving as PDF.

#include <QWidget>

#include "reports/datos_informe.h"
#include "reports/informe.h"
#include "reports/pagina.h"

class QKeyEvent;
class QLabel;
class QScrollArea;

namespace calvidro::informes {

class LienzoPaginas;

class VistaPrevia : public QWidget {
    Q_OBJECT
  public:
    explicit VistaPrevia(Documento documento, QWidget* parent = nullptr);

    const Documento& documento() const { return documento_; }
    int pagina_visible() const;  // 1-based
    double zoom() const;         // 1 = true size on the screen

    void ir_a_pagina(int numero);
    void poner_zoom(double z);
    void ajustar_al_ancho();

    // Asks where through the dialog layer and writes the PDF; a failure is told to the
    // user. False when nothing was written.
    bool guardar_pdf();
    bool guardar_pdf_en(const QString& ruta);
    // The print dialog, then the printer.
    void imprimir();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void actualizar_pagina();

    Documento documento_;
    QScrollArea* desplazamiento_ = nullptr;
    LienzoPaginas* lienzo_ = nullptr;
    QLabel* lbl_pagina_ = nullptr;
    bool zoom_elegido_ = false;
};

// The file name offered when the report is saved as PDF: the report's name and the
// project's number.
QString nombre_archivo_pdf(const Documento& documento);

// Lays out the report and shows its preview, a window of its own that is not modal and
// frees itself when closed.
VistaPrevia* mostrar_informe(const Informe& informe, const DatosInforme& datos);
VistaPrevia* mostrar_documento(Documento documento);

}  // namespace calvidro::informes
