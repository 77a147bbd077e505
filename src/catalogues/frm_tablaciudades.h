#pragma once
// The climate table editor: the list of cities, a filter, and the add / modify / delete
// cycle whose state the button captions carry ("&Nueva" or "&Modificar" read
// "&Actualizar", and "&Salir" reads "&Cancelar", while a change is pending). Every
// accepted change is written at once; a cancelled one leaves the table as it was.
// Browsing here never touches the open project's city.

#include <QString>

#include "catalogues/ventana_clima.h"

class QGroupBox;
class QToolButton;

namespace calvidro {

class frm_tablaciudades : public VentanaClima {
    Q_OBJECT
  public:
    explicit frm_tablaciudades(QWidget* parent = nullptr);

    // Reads the list again from its start, as on opening: no filter, the first city on
    // show, browsing.
    void cargar();

    // Shows the list's current city in the value boxes.
    void seleccionar_ciudad();
    // The value boxes open for an edit; the list and the filter held still meanwhile.
    void activar_campos_clima();
    // Back to browsing: the value boxes closed, the list and the filter usable.
    void desactivar_campos_clima();
    // Whether a city named as nuevaciudad is stored (letter case aside).
    bool existe_ciudad() const;
    // Whether the value boxes hold what a city needs: the three required numbers, and a
    // number or nothing in the optional number boxes.
    bool clima_correcto() const;

    bool anadiendo() const;
    bool modificando() const;

    QGroupBox* fra_clima;
    QLabel* lbl_obligatorios;
    QLabel* lbl_opcionales;
    QLineEdit* txt_wm2;  // the base load of the tabulated method
    QToolButton* cmd_nueva;
    QToolButton* cmd_eliminar_ciudad;
    QToolButton* cmd_guardar;
    QToolButton* cmd_salir;

    // The name typed for a new city; kept until the next "&Nueva".
    QString nuevaciudad;

  private:
    bool w_tecleada_ = false;
    QString w_al_modificar_;  // the base load on show when the change began

  protected:
    void closeEvent(QCloseEvent* ev) override;

  private:
    void nueva_click();
    void salir_click();
    // Drops the pending new city or change and goes back to browsing, without a word.
    void cancelar_edicion();
    // A new city's base load follows its zone and winter until the user types one.
    void proponer_w();
    void guardar_click();
    // Warns, once a city is stored, that without a base load the tabulated method cannot
    // use it.
    void avisar_sin_carga_base(const QString& ciudad, const QString& titulo);
    // Out of the change, the city shown as stored.
    void mostrar_guardada();
    void eliminar_click();
    void botones_navegacion(bool habilitados);
};

// The open editor, or nullptr.
frm_tablaciudades* frm_tablaciudades_abierta();
// Ajustes → "Datos Climáticos": opens the editor, or brings the open one to the front.
frm_tablaciudades* mostrar_frm_tablaciudades();

}  // namespace calvidro
