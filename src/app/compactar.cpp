#include "app/compactar.h"

#include <QDir>

#include "data/aviso_error.h"
#include "data/carpeta_conectada.h"
#include "data/compactacion.h"
#include "plataforma/dialogos.h"
#include "plataforma/instancia.h"
#include "plataforma/rutas.h"

namespace calvidro {

namespace {

// While connected to another folder this program holds no lock of its own data folder:
// another program of the user may have opened it since, and its datos.db must not be
// replaced under it. The lock is held for the compaction.
class BloqueoLocal {
  public:
    explicit BloqueoLocal(const QString& carpeta) : reservado_(!es_carpeta_conectada(carpeta)) {
        if (reservado_) libre_ = reservar_instancia(carpeta);
    }
    ~BloqueoLocal() {
        if (reservado_) anular_reserva_instancia();
    }
    BloqueoLocal(const BloqueoLocal&) = delete;
    BloqueoLocal& operator=(const BloqueoLocal&) = delete;
    bool libre() const { return libre_; }

  private:
    bool reservado_;
    bool libre_ = true;
};

}  // namespace

void compactar_click() {
    if (!pregunta_si_no(QStringLiteral("La Base de Datos de Proyectos va a ser compactada y "
                                       "reparada con el fin de evitar errores en la gestión de "
                                       "los datos. ¿Continuar?."),
                        QStringLiteral("Información"), Icono::informacion))
        return;
    const QString carpeta = carpeta_datos_local();
    {
        BloqueoLocal bloqueo(carpeta);
        if (!bloqueo.libre()) {
            mensaje(QStringLiteral("El programa ya está abierto con los datos de la carpeta %1 "
                                   "en otra ventana, y su base de datos no se puede compactar "
                                   "ahora.\n\nCierre esa ventana y vuelva a intentarlo.")
                        .arg(QDir::toNativeSeparators(carpeta)),
                    Icono::exclamacion, QStringLiteral("Compactar Base de Datos"));
            return;
        }
        try {
            compactacion::compactar_datos(carpeta);
        } catch (const compactacion::Fallo& e) {
            avisar_error_bd(e.error(), Icono::exclamacion);
            return;
        }
    }
    mensaje(QStringLiteral("Base de datos compactada con éxito. Puede continuar trabajando con "
                           "normalidad."),
            Icono::informacion, QStringLiteral("Compactar Base de Datos"));
}

}  // namespace calvidro
