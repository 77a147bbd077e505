#pragma once
// The main window: the menus that reach every window that is not a wizard step, the
// client area where all the other windows live, and the status bar.

#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "app/modos_proyecto.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;

namespace calvidro {

class frm_menuppal;

// The project entries of the Archivo menu and of the main menu open the project-data
// window in one of the modes above; that window registers how. Until it does, the
// entries stay disabled.
using EntradaProyecto = std::function<void(const QString& modo)>;
void establecer_entrada_proyecto(EntradaProyecto f);
bool hay_entrada_proyecto();
// Nothing when unregistered, or when the user keeps the steps of the open project.
void entrar_en_proyecto(const QString& modo);

// The materials catalogue opened for browsing only (its "Añadir a Presupuesto" disabled),
// from "Productos Suelo Radiante" and from the main menu; disabled until registered.
using MostrarVentana = std::function<void()>;
void establecer_catalogo_materiales(MostrarVentana f);
bool hay_catalogo_materiales();
void mostrar_catalogo_materiales();

// The hydraulic-schematic window, from the hidden "Esquemas Tipo"; disabled until
// registered.
void establecer_ventana_esquemas(MostrarVentana f);
bool hay_ventana_esquemas();
void mostrar_ventana_esquemas();

class MDI : public QMainWindow {
    Q_OBJECT
  public:
    explicit MDI(QWidget* parent = nullptr);
    ~MDI() override;

    // The main window of the process, or nullptr.
    static MDI* instancia();

    // Start-up: maximised, with the main menu centred in the client area.
    void arrancar();

    QMdiArea* area() const { return area_; }

    // Archivo → "Menú Principal": loads the main menu when it is not open, otherwise
    // brings it to the front as it is.
    frm_menuppal* mostrar_menu_principal();
    frm_menuppal* menu_principal() const;

    // Status-bar panels, numbered 1 to 6: date, time, caps lock, project line, the
    // companion of the project line, and the database-connection note.
    QLabel* panel(int n) const;
    QString texto_panel(int n) const;
    void texto_panel(int n, const QString& texto);
    bool panel_visible(int n) const;
    void panel_visible(int n, bool visible);

    // Enables the entries whose windows have been registered.
    void actualizar_accesos();

    // Menus and items, each under its own name (also its objectName). An item whose
    // window is not part of this build stays disabled.
    QMenu* archivo = nullptr;
    QAction* conectar = nullptr;
    QAction* menu = nullptr;
    QAction* nuevo = nullptr;
    QAction* cargar = nullptr;
    QAction* crearpresupuesto = nullptr;
    QAction* verpresupuesto = nullptr;
    QAction* salir = nullptr;

    QMenu* tablas = nullptr;
    QAction* clima = nullptr;
    QMenu* coeficientes = nullptr;
    QAction* k_muroext = nullptr;
    QAction* k_muroint = nullptr;
    QAction* k_suelos = nullptr;
    QAction* k_techos = nullptr;
    QAction* k_ventanas = nullptr;
    QAction* pavimentos = nullptr;
    QAction* tipolocales = nullptr;
    QAction* datos_usuario = nullptr;
    QAction* compactar = nullptr;

    QMenu* bd_productos = nullptr;
    QAction* bd_sr = nullptr;
    QAction* ver_esquemas = nullptr;

    QMenu* pordefecto = nullptr;
    QAction* coefpordefecto = nullptr;

    QMenu* util = nullptr;
    QAction* calc_r = nullptr;
    QAction* calc_d = nullptr;

    QMenu* ayuda = nullptr;
    QAction* acerca = nullptr;

    // Never in the menu bar: the rooms window pops it up over its floor and room boxes.
    QMenu* MnuContextual = nullptr;
    QAction* queesesto = nullptr;

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

  private:
    void crear_menus();
    void crear_barra_estado();
    void actualizar_reloj();
    void acerca_click();
    void queesesto_click();

    QMdiArea* area_ = nullptr;
    QPointer<frm_menuppal> menu_ppal_;
    QLabel* paneles_[6] = {};
    QTimer* reloj_ = nullptr;
    QSize tam_area_;  // last client size, to keep an untouched main menu centred
};

}  // namespace calvidro
