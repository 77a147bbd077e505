#include "app/arranque.h"

#include <QDir>

#include "app/frm_nuevo.h"
#include "app/mdi.h"
#include "budget/entrada_presupuesto.h"
#include "data/bd.h"
#include "data/esquema.h"
#include "plataforma/dialogos.h"
#include "plataforma/instancia.h"
#include "plataforma/rutas.h"

namespace calvidro {

namespace {

// The projects stored beside the program would otherwise be missing without a word.
void avisar_carpeta_no_escribible(const QString& programa, const QString& datos) {
    mensaje(QStringLiteral(
                "La carpeta del programa %1 contiene bases de datos, pero no se puede escribir "
                "en ella.\n\nEl programa utilizará las bases de datos de la carpeta %2, y los "
                "proyectos guardados en la carpeta del programa no aparecerán. Para trabajar "
                "con ellos, dé permiso de escritura en la carpeta del programa (o pídalo a quien "
                "administre el equipo) y vuelva a abrir el programa.")
                .arg(QDir::toNativeSeparators(programa), QDir::toNativeSeparators(datos)),
            Icono::exclamacion, QStringLiteral("Advertencia"));
}

}  // namespace

bool arrancar() {
    const QString programa = carpeta_programa();
    const QString carpeta = elegir_carpeta_datos(programa);
    if (carpeta != programa && tiene_bases_de_datos(programa))
        avisar_carpeta_no_escribible(programa, carpeta);
    if (!tomar_instancia(carpeta)) {
        mensaje(QStringLiteral("El programa ya está abierto con los datos de la carpeta %1.\n\n"
                               "Utilice la ventana que ya está abierta.")
                    .arg(QDir::toNativeSeparators(carpeta)),
                Icono::exclamacion, QStringLiteral("Advertencia"));
        return false;
    }
    try {
        preparar_bases_de_datos(carpeta);
    } catch (const bd::ErrorBd& e) {
        mensaje(e.mensaje_usuario(), Icono::critico, QStringLiteral("Error"));
        soltar_instancia();
        return false;
    }
    establecer_entrada_proyecto(entrada_proyecto);
    establecer_catalogo_materiales(abrir_frm_bdmateriales_sr);
    establecer_ventana_esquemas(abrir_frm_esquemas);
    auto* ventana = new MDI;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->arrancar();
    return true;
}

bool entregar_evento(const std::function<bool()>& entregar) {
    try {
        return entregar();
    } catch (const bd::ErrorBd& e) {
        mensaje(e.mensaje_usuario(), Icono::critico, QStringLiteral("Error"));
    } catch (const std::exception& e) {
        mensaje(QStringLiteral("Se ha producido un error inesperado y la operación no se ha "
                               "completado.\n\n%1")
                    .arg(QString::fromLocal8Bit(e.what())),
                Icono::critico, QStringLiteral("Error"));
    }
    return false;
}

}  // namespace calvidro
