#pragma once
// A wizard step: a child window that, closed other than through its own buttons, asks
// whether to leave the current project. The steps open at one time all belong to the
// open project: another project is started or opened only after they are closed.

#include <QWidget>
#include <vector>

#include "data/estado.h"

namespace calvidro {

// Asks "¿Desea abandonar el proyecto actual?"; on Yes applies the group's leave rule
// (and clears the status-bar line where the rule says so) and returns true. Once no step
// is left open, the main menu comes back.
bool confirmar_abandono(GrupoPaso grupo);
// The two halves of it, for a step that saves between the answer and the leaving.
bool preguntar_abandono();
void aplicar_abandono(GrupoPaso grupo);

class PasoAsistente : public QWidget {
    Q_OBJECT
  public:
    explicit PasoAsistente(GrupoPaso grupo, QWidget* parent = nullptr);

    GrupoPaso grupo() const { return grupo_; }
    // Not yet closed.
    bool abierto() const { return !cerrado_; }

    // Moving on through the step's own buttons: closes without the question.
    void cerrar_sin_preguntar();

    // The open project took a new number; a step that keeps the number itself takes it.
    virtual void proyecto_renumerado(const QString& numero) { Q_UNUSED(numero); }

  protected:
    void closeEvent(QCloseEvent* ev) override;
    // A step that closes without the question (still one of the project's open steps).
    void no_preguntar_al_cerrar() { preguntar_ = false; }
    // Whether closing now would ask the question (not closed through the step's buttons).
    bool preguntara_al_cerrar() const { return preguntar_; }

  private:
    GrupoPaso grupo_;
    bool preguntar_ = true;
    bool cerrado_ = false;
};

// The steps not yet closed, oldest first.
std::vector<PasoAsistente*> pasos_abiertos();

// Closes every open step without asking and then applies their leave rules, so that no
// window of the project left behind can act on the data of the next one.
void cerrar_pasos_abiertos();

// Before another project is started or opened: with a step open, asks the leave question
// once; Yes closes every open step, No keeps them and returns false. True when no step is
// open.
bool dejar_pasos_abiertos();

// The open project took a new number: the state and every open step take it, and the
// status-bar line shows it when it was showing the project.
void renumerar_proyecto_abierto(const QString& numero);

}  // namespace calvidro
