#pragma once
// What the editors of the catalogues found by a type name share (U-values, room types,
// floor coverings): the list of names, the value boxes of the name on show, and the
// new / modify / delete cycle whose state the button captions carry ("Nuevo" or
// "Modificar" read "Actualizar" while a change is pending). Every accepted change is
// written at once; a change still pending when the window closes is dropped.
//
// Opened from another window's "..." button, an editor hands control back when it
// closes: its caption then ends in a point, and closing enables that window again,
// refills its lists and drops the point.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "catalogues/catalogos.h"
#include "data/bd.h"

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace calvidro {

namespace enlace {
class OrigenDatos;
}

// The messages of one editor.
struct TextosCatalogo {
    QString titulo_nuevo;
    QString pregunta_nombre;
    QString nombre_vacio;
    QString nombre_existente;
    QString anadido;
    QString titulo_modificar;
    QString titulo_eliminar;
    QString no_eliminable;
    QString pregunta_inicio;  // the delete question is inicio + name + fin
    QString pregunta_fin;
};

// The objectNames of one editor's controls.
struct NombresCatalogo {
    const char* lista;
    const char* nombre;  // the hidden box of the name on show
    const char* nuevo;
    const char* modificar;
    const char* eliminar;
    const char* origen;  // the data source of the row on show
};

class VentanaCatalogo : public QWidget {
    Q_OBJECT
  public:
    ~VentanaCatalogo() override;

    const TablaNombres& tabla() const { return tabla_; }
    const TextosCatalogo& textos() const { return textos_; }

    // The names, and the row of the name on show.
    enlace::OrigenDatos* ado_lista;
    enlace::OrigenDatos* ado_fila;

    QListView* lista;
    QLineEdit* txt_nombre;  // hidden
    QPushButton* cmd_nuevo;
    QPushButton* cmd_modificar;
    QPushButton* cmd_eliminar;
    // The value boxes, in the order the focus visits them.
    std::vector<QLineEdit*> cajas;

    // The name typed for a new type; kept until the next "Nuevo".
    QString nuevo_nombre;

    bool anadiendo() const;
    bool modificando() const;
    // The name in the list's current row, or empty.
    QString nombre_elegido() const;

    // Reads the names again with `seleccion` as the current one when listed (the first
    // name otherwise) and shows its row. False after a database error, reported.
    bool rellenar(const QString& seleccion = {});
    // The same with the name now at that line (the last one past the end) as current: after
    // a deletion, the name that took the deleted one's place.
    bool rellenar_en(int fila);
    // Shows the row of the list's current name in the value boxes.
    bool mostrar();

    // Opened from `abridor`, which is disabled meanwhile: the caption becomes
    // `titulo_devolucion` (the plain caption with a final point), and closing with that
    // caption enables the opener again and calls `devolver`, while the opener exists.
    void abrir_desde(QWidget* abridor, const QString& titulo_devolucion,
                     std::function<void()> devolver);

    void nuevo_click();
    void modificar_click();
    void eliminar_click();

  protected:
    VentanaCatalogo(const char* nombre, const NombresCatalogo& nombres, TablaNombres tabla,
                    TextosCatalogo textos, QWidget* parent);

    // A value box showing a column of the row on show (numbers with a decimal comma).
    // It is checked only when the change is stored.
    void anadir_caja(QLineEdit* caja, const QString& columna);

    // Whether the value boxes can be stored; when not, the message has been shown.
    virtual bool valores_correctos(bool anadiendo) = 0;
    // Write the boxes' values; a failing database throws bd::ErrorBd.
    virtual void guardar_nuevo(const QString& nombre) = 0;
    virtual bool guardar_cambio(const QString& nombre) = 0;  // false: the row has gone
    // Tests after the protected name and before the question; a refusal has been told.
    virtual bool puede_eliminarse(const QString& /*nombre*/) { return true; }
    // What follows a stored new type and a deletion (of the name at line `fila`): the
    // list read again.
    virtual void tras_anadir(const QString& nombre);
    virtual void tras_eliminar(int fila);
    // The focus back in the first value box after a refused value.
    void foco_en_caja();
    // The row on show as it was read, which a change compares with.
    bd::FilaLeida fila_leida() const;
    // The boxes back to what they held when the change began: the row as read, or empty
    // for a new type.
    void restaurar_valores() { mostrar_valores(); }
    // One box back to what it held when the change began.
    void restaurar_caja(QLineEdit* caja);

    void closeEvent(QCloseEvent* ev) override;

  private:
    bool rellenar_con(const std::function<int()>& fila_elegida);
    QString nombre_mostrado() const;
    void mostrar_valores();
    QString valor_mostrado(size_t caja) const;
    void modo_edicion(QPushButton* activo);
    void modo_navegacion();

    TablaNombres tabla_;
    TextosCatalogo textos_;
    QPointer<QWidget> abridor_;
    QString titulo_devolucion_;
    std::function<void()> devolver_;
    std::vector<QString> columnas_;  // of the value boxes
    bool leyendo_ = false;
};

// A label of the catalogue editors, placed in twips.
QLabel* etiqueta_catalogo(QWidget* padre, const char* nombre, const QString& texto, int l, int t,
                          int w, int h = 255);

// The editor of a given objectName that is open, or nullptr.
VentanaCatalogo* editor_abierto(const QString& nombre);
// Shows the editor of that objectName with its outer size in twips, building it with
// `crear` when it is not open, or brings the open one to the front as it is.
VentanaCatalogo* mostrar_editor(const QString& nombre, int ancho_twips, int alto_twips,
                                const std::function<VentanaCatalogo*()>& crear);

}  // namespace calvidro
