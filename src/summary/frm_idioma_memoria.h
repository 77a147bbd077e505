#pragma once
// The choice of language for the technical report, and the showing of the report that the
// results step and this window share.

#include <QWidget>
#include <functional>

#include "summary/memoria.h"

class QLabel;
class QToolButton;

namespace calvidro {

namespace informes {
class VistaPrevia;
}

class frm_idioma_memoria : public QWidget {
    Q_OBJECT
  public:
    explicit frm_idioma_memoria(QWidget* parent = nullptr);

    static constexpr int ancho_twips = 5340;
    static constexpr int alto_twips = 2430;

    QLabel* Label1;
    QToolButton* cmd_esp;
    QToolButton* cmd_portu;
    QToolButton* cmd_fr;
};

// Shows the language window, or brings it forward when it is open.
frm_idioma_memoria* abrir_frm_idioma_memoria();
// The open language window, or nullptr.
frm_idioma_memoria* frm_idioma_memoria_abierta();
// Closes the language window when it is open.
void cerrar_frm_idioma_memoria();

// Closes the language window when it is open, builds the open project's technical report
// in that language (the thin system's own for a "PVQ" project) and shows it, storing the language
// in idioma_memoria_elegido. Without the project's row (or with the database unreadable) the user
// is told and nothing is shown. nullptr when nothing was shown.
informes::VistaPrevia* mostrar_memoria(Idioma idioma);

// The thin system's technical report, which its folder registers (it sits above this one).
using MemoriaVq = std::function<informes::VistaPrevia*(Idioma)>;
void establecer_memoria_vq(MemoriaVq mostrar);

}  // namespace calvidro
