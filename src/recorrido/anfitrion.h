#pragma once
// What the steps and their choosers need of the shell above them: the main window's
// menu and status-bar line, and the project-data window. The shell fills it in at start;
// without a shell (a step driven alone) each need does nothing.

#include <QString>
#include <functional>

class QWidget;

namespace calvidro {

struct Anfitrion {
    // After a leave: the main menu comes back once no step is left open.
    std::function<void()> menu_sin_pasos;
    // The project line of the status bar: emptied, and shown again (when it is showing)
    // after the project took a new number.
    std::function<void()> ocultar_linea_proyecto;
    std::function<void()> refrescar_linea_proyecto;
    // Shown for the open project, as opening its first step from the project window does.
    std::function<void()> mostrar_linea_proyecto;
    // The rooms window's pop-up menu, at the cursor.
    std::function<void()> menu_contextual;
    // The project-data window, as the city chooser reaches it (nullptr when closed).
    std::function<QWidget*()> ventana_datos_proyecto;
    std::function<bool()> ciudad_editable_en_datos_proyecto;
    std::function<QString()> num_proyecto_en_datos_proyecto;
    std::function<void(const QString&)> poner_ciudad_en_datos_proyecto;
};

void establecer_anfitrion(Anfitrion a);

void menu_sin_pasos();
void ocultar_linea_proyecto();
void refrescar_linea_proyecto();
void mostrar_linea_proyecto();
void menu_contextual();
QWidget* ventana_datos_proyecto();
bool ciudad_editable_en_datos_proyecto();
QString num_proyecto_en_datos_proyecto();
void poner_ciudad_en_datos_proyecto(const QString& ciudad);

}  // namespace calvidro
