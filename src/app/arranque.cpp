#include "app/arranque.h"

#include <QDir>

#include "app/frm_nuevo.h"
#include "app/mdi.h"
#include "app/recorrido_programa.h"
#include "budget/entrada_presupuesto.h"
#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/compactacion.h"
#include "data/esquema.h"
#include "plataforma/dialogos.h"
#include "plataforma/instancia.h"
#include "plataforma/rutas.h"

namespace calvidro {

namespace {

// The projects stored beside the program would otherwise be missing without a word.
void avisar_carpeta_no_escribible(const QString& programa, const QString& datos) {
    avisar_rechazo(
        QStringLiteral(
            "La carpeta del programa %1 contiene bases de datos, pero no se puede escribir "
            "en ella.\n\nEl programa utilizará las bases de datos de la carpeta %2, y los "
            "proyectos guardados en la carpeta del programa no aparecerán. Para trabajar "
            "con ellos, dé permiso de escritura en la carpeta del programa (o pídalo a quien "
            "administre el equipo) y vuelva a abrir el programa.")
            .arg(QDir::toNativeSeparators(programa), QDir::toNativeSeparators(datos)));
}

// Both databases ready; a database another program holds locked is asked about again and
// again, until it is free or the user leaves. False when the start must end (told).
bool preparar_o_avisar(const QString& carpeta) {
    for (;;) {
        try {
            preparar_bases_de_datos(carpeta);
            return true;
        } catch (const bd::ErrorOcupada& e) {
            if (!pregunta_reintentar(e.aviso(), QStringLiteral("Advertencia"))) return false;
        } catch (const bd::ErrorBd& e) {
            avisar_error_bd(e);
            return false;
        }
    }
}

}  // namespace

bool arrancar() {
    const QString programa = carpeta_programa();
    const QString carpeta = elegir_carpeta_datos(programa);
    if (carpeta != programa && tiene_bases_de_datos(programa))
        avisar_carpeta_no_escribible(programa, carpeta);
    if (!tomar_instancia(carpeta)) {
        avisar_rechazo(
            QStringLiteral("El programa ya está abierto con los datos de la carpeta %1.\n\n"
                           "Utilice la ventana que ya está abierta.")
                .arg(QDir::toNativeSeparators(carpeta)));
        return false;
    }
    // Copies a compaction of an earlier build left when it was ended in the middle.
    compactacion::borrar_copias_sobrantes(carpeta);
    if (!preparar_o_avisar(carpeta)) {
        soltar_instancia();
        return false;
    }
    preparar_recorrido();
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
        avisar_error_bd(e);
    } catch (const std::exception& e) {
        mensaje_con_detalles(QStringLiteral("Se ha producido un error inesperado y la operación "
                                            "no se ha completado."),
                             QString::fromLocal8Bit(e.what()), Icono::critico,
                             QStringLiteral("Error"));
    }
    return false;
}

}  // namespace calvidro
