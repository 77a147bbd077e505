#pragma once
// The tables whose rows hang on a project, directly by its number or through its rooms.
// Deleting a project and changing its number walk this one list; a table that starts
// hanging on a project is added here.

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "data/bd.h"

namespace calvidro {

enum class Enlace {
    por_numero,  // has its own num_proyecto column
    por_local,   // hangs on a room through id_local (Locales.id_local)
};

struct TablaDeProyecto {
    QString tabla;
    Enlace enlace;
};

// In deletion order: tables reached through rooms come before Locales itself.
const std::vector<TablaDeProyecto>& tablas_de_proyecto();

// Stores a row that hangs on the project by its number only while the project's row
// exists, checked by the insert itself: sql is "insert into … (…) select …" without a
// WHERE, valores its bound values. Another user may have deleted or renumbered the project
// since it was opened: then bd::ErrorBd with mensaje_proyecto_ausente, and nothing is
// written.
QSqlQuery insertar_en_proyecto(const QString& cadena, const QString& num_proyecto,
                               const QString& sql, QVariantList valores);
// "El proyecto «P1» ha sido eliminado o renumerado por otro usuario", the opening of every
// sentence that tells it.
QString proyecto_eliminado(const QString& num_proyecto);
// "El proyecto «P1» ha sido eliminado o renumerado por otro usuario: no se ha guardado nada."
QString mensaje_proyecto_ausente(const QString& num_proyecto);
// The refusal of a write for a project no longer stored under that number.
bd::ErrorEliminada proyecto_ausente(const QString& num_proyecto);
// Whether a project is stored under that number (another user may have deleted or
// renumbered the one this user has open).
bool existe_proyecto(const QString& cadena, const QString& num_proyecto);
// What a step tells when it finds the open project gone, before doing anything, with the
// way on: "El proyecto «P1» ha sido eliminado o renumerado por otro usuario. Para seguir,
// abra el proyecto desde Archivo → Cargar Proyecto."
QString aviso_proyecto_ausente(const QString& num_proyecto);

// A value of the project's row as a window shows it: as stored when the window read it,
// and what the window stores now (the same when its user left it alone).
struct DatoDeProyecto {
    QString columna;  // the caller's own name, never the user's
    QString nombre;   // how the user knows it, for the refusal: "placa aislante"
    QVariant leido;
    QVariant nuevo;
};
// A write refused because another user changed, since the window read them, values of the
// project it shows: nothing is written, and the text names them.
class ErrorProyectoCambiado : public bd::ErrorConcurrencia {
  public:
    explicit ErrorProyectoCambiado(const QStringList& cambiados);
    QStringList cambiados;  // their names, in the order given
};
// Writes in the project's row only the values the window changed, and only while every
// value it shows is stored as it read it, changed or not: a window never stores again a
// value it only read over another user's. With nothing changed it only checks. Throws
// ErrorProyectoCambiado; proyecto_ausente for a project no longer stored; bd::ErrorBd.
void guardar_datos_proyecto(const QString& cadena, const QString& num_proyecto,
                            const std::vector<DatoDeProyecto>& datos);

// Stores a row that hangs on a room only while the room exists in that project (in any
// project when num_proyecto is null), checked by the insert itself, as insertar_en_proyecto
// does for the project: sql is "insert into … (…) select …" without a WHERE. Another user may have
// deleted the room since this user's step read it: then bd::ErrorBd with
// mensaje_local_ausente (mensaje_proyecto_ausente when the whole project went), and nothing
// is written. `nombre` names the room in the message.
QSqlQuery insertar_en_local(const QString& cadena, const QString& num_proyecto, long long id_local,
                            const QString& nombre, const QString& sql, QVariantList valores);
// Whether the room is stored (in that project, when num_proyecto is not null).
bool existe_local(const QString& cadena, long long id_local, const QString& num_proyecto = {});
// The refusal of a row for a room no longer stored: the error's text is
// mensaje_local_ausente, or mensaje_proyecto_ausente when the project given is gone too.
bd::ErrorEliminada local_ausente(const QString& cadena, const QString& num_proyecto,
                                 const QString& nombre);
// "El local «Salón» ha sido eliminado por otro usuario: no se ha guardado nada."
QString mensaje_local_ausente(const QString& nombre);
// What a step tells when it finds rooms it was showing gone: each on its line,
// "El local «Salón» ha sido eliminado por otro usuario: se quita de los cálculos y los
// informes del proyecto."
QString aviso_locales_eliminados(const QStringList& nombres);

}  // namespace calvidro
