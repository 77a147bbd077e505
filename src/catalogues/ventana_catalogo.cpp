#include "catalogues/ventana_catalogo.h"

#include <QCloseEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QPushButton>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

const QString actualizar = QStringLiteral("Actualizar");
const QString nuevo = QStringLiteral("Nuevo");
const QString modificar = QStringLiteral("Modificar");

QHash<QString, QPointer<VentanaCatalogo>>& registro() {
    static QHash<QString, QPointer<VentanaCatalogo>> r;
    return r;
}

QString cadena() {
    return estado().cadena_conexion_datos;
}

template <class W>
W* hijo(QWidget* padre, const char* nombre) {
    auto* c = new W(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

}  // namespace

VentanaCatalogo::VentanaCatalogo(const char* nombre, const NombresCatalogo& nombres,
                                 TablaNombres tabla, TextosCatalogo textos, QWidget* parent)
    : QWidget(parent), tabla_(std::move(tabla)), textos_(std::move(textos)) {
    setObjectName(QString::fromLatin1(nombre));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    QFont letra(QStringLiteral("Tahoma"));
    letra.setPointSizeF(8.25);
    setFont(letra);

    ado_lista = new enlace::OrigenDatos(this);
    ado_lista->setObjectName(QStringLiteral("ado_lista"));
    ado_fila = new enlace::OrigenDatos(this);
    ado_fila->setObjectName(QString::fromLatin1(nombres.origen));

    lista = hijo<QListView>(this, nombres.lista);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A long name is cut with an ellipsis rather than scrolled sideways.
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    enlace::enlazar_lista(lista, ado_lista, tabla_.columna);

    txt_nombre = hijo<QLineEdit>(this, nombres.nombre);
    txt_nombre->setVisible(false);
    txt_nombre->setEnabled(false);
    enlace::enlazar_caja(txt_nombre, ado_fila, tabla_.columna);

    // Closing drops a pending change: Escape leaves it to "Actualizar" or the close box.
    escape_no_cierra_si(this, [this] { return anadiendo() || modificando(); });

    cmd_nuevo = hijo<QPushButton>(this, nombres.nuevo);
    cmd_nuevo->setText(nuevo);
    cmd_modificar = hijo<QPushButton>(this, nombres.modificar);
    cmd_modificar->setText(modificar);
    cmd_eliminar = hijo<QPushButton>(this, nombres.eliminar);
    cmd_eliminar->setText(QStringLiteral("Eliminar"));

    connect(cmd_nuevo, &QPushButton::clicked, this, [this] { nuevo_click(); });
    connect(cmd_modificar, &QPushButton::clicked, this, [this] { modificar_click(); });
    connect(cmd_eliminar, &QPushButton::clicked, this, [this] { eliminar_click(); });
    connect(ado_lista, &enlace::OrigenDatos::fila_actual_cambiada, this, [this] {
        if (!leyendo_) mostrar();
    });
}

VentanaCatalogo::~VentanaCatalogo() {
    auto& r = registro();
    if (r.value(objectName()) == this) r.remove(objectName());
}

void VentanaCatalogo::anadir_caja(QLineEdit* caja, const QString& columna) {
    estilo_caja_entrada(caja);
    // Closed boxes stay readable: they are where the values are read.
    QPalette p = caja->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x50, 0x50, 0x50));
    caja->setPalette(p);
    caja->setEnabled(false);
    cajas.push_back(caja);
    columnas_.push_back(columna);
}

bool VentanaCatalogo::anadiendo() const {
    return cmd_nuevo->text() == actualizar;
}

bool VentanaCatalogo::modificando() const {
    return cmd_modificar->text() == actualizar;
}

QString VentanaCatalogo::nombre_elegido() const {
    return ado_lista->hay_fila() ? ado_lista->texto(tabla_.columna) : QString();
}

QString VentanaCatalogo::nombre_mostrado() const {
    if (!ado_fila->hay_fila() || ado_fila->es_nueva(ado_fila->fila_actual())) return {};
    return ado_fila->texto(tabla_.columna);
}

bool VentanaCatalogo::rellenar(const QString& seleccion) {
    return rellenar_con(
        [&] { return seleccion.isEmpty() ? -1 : ado_lista->buscar(tabla_.columna, seleccion); });
}

bool VentanaCatalogo::rellenar_en(int fila) {
    return rellenar_con([fila] { return fila; });
}

bool VentanaCatalogo::rellenar_con(const std::function<int()>& fila_elegida) {
    leyendo_ = true;
    try {
        ado_lista->establecer_consulta(cadena(), sql_nombres(tabla_));
        ado_lista->reconsultar();
    } catch (const bd::ErrorBd& e) {
        leyendo_ = false;
        avisar_error_bd(e);
        return false;
    }
    if (const int fila = fila_elegida(); fila >= 0) ado_lista->ir_a(fila);
    leyendo_ = false;
    return mostrar();
}

bool VentanaCatalogo::mostrar() {
    try {
        ado_fila->establecer_consulta(cadena(), sql_fila(tabla_), {nombre_elegido()});
        ado_fila->reconsultar();
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return false;
    }
    mostrar_valores();
    return true;
}

QString VentanaCatalogo::valor_mostrado(size_t caja) const {
    const bool hay = ado_fila->hay_fila() && ado_fila->indice_columna(columnas_[caja]) >= 0;
    return hay ? enlace::valor_a_texto(ado_fila->valor(columnas_[caja]), enlace::Formato::numero)
               : QString();
}

void VentanaCatalogo::mostrar_valores() {
    for (size_t i = 0; i < cajas.size(); ++i) cajas[i]->setText(valor_mostrado(i));
}

void VentanaCatalogo::restaurar_caja(QLineEdit* caja) {
    for (size_t i = 0; i < cajas.size(); ++i)
        if (cajas[i] == caja) caja->setText(valor_mostrado(i));
}

void VentanaCatalogo::abrir_desde(QWidget* abridor, const QString& titulo_devolucion,
                                  std::function<void()> devolver) {
    abridor_ = abridor;
    devolver_ = std::move(devolver);
    titulo_devolucion_ = titulo_devolucion;
    if (abridor) abridor->setEnabled(false);
    setWindowTitle(titulo_devolucion);
}

void VentanaCatalogo::modo_edicion(QPushButton* activo) {
    for (QPushButton* b : {cmd_nuevo, cmd_modificar, cmd_eliminar}) b->setEnabled(b == activo);
    activo->setText(actualizar);
    lista->setEnabled(false);
    for (QLineEdit* c : cajas) c->setEnabled(true);
}

void VentanaCatalogo::modo_navegacion() {
    cmd_nuevo->setText(nuevo);
    cmd_modificar->setText(modificar);
    for (QPushButton* b : {cmd_nuevo, cmd_modificar, cmd_eliminar}) b->setEnabled(true);
    lista->setEnabled(true);
    for (QLineEdit* c : cajas) c->setEnabled(false);
}

void VentanaCatalogo::foco_en_caja() {
    if (!cajas.empty()) enlace::devolver_foco(cajas.front());
}

void VentanaCatalogo::nuevo_click() {
    if (!anadiendo()) {
        nuevo_nombre =
            caja_entrada(textos_.pregunta_nombre, textos_.titulo_nuevo).value_or(QString());
        if (nuevo_nombre.isEmpty()) {
            mensaje(textos_.nombre_vacio, Icono::exclamacion, textos_.titulo_nuevo);
            return;
        }
        bool existe = false;
        try {
            existe = existe_nombre(cadena(), tabla_, nuevo_nombre);
        } catch (const bd::ErrorBd& e) {
            avisar_error_bd(e);
            return;
        }
        if (existe) {
            mensaje(textos_.nombre_existente, Icono::exclamacion, textos_.titulo_nuevo);
            return;
        }
        modo_edicion(cmd_nuevo);
        lista->clearSelection();  // the new type is not listed yet
        ado_fila->nueva_fila();
        txt_nombre->setText(nuevo_nombre);
        for (QLineEdit* c : cajas) c->clear();
        foco_en_caja();
        return;
    }

    if (!valores_correctos(true)) return;
    try {
        guardar_nuevo(nuevo_nombre);
    } catch (const bd::ErrorBd& e) {
        // Nothing was written: the new type stays open for another try.
        avisar_error_bd(e);
        return;
    }
    modo_navegacion();
    mensaje(textos_.anadido, Icono::informacion, textos_.titulo_nuevo);
    tras_anadir(nuevo_nombre);
}

bd::FilaLeida VentanaCatalogo::fila_leida() const {
    return [o = ado_fila](const QString& c) { return o->valor_leido(o->fila_actual(), c); };
}

void VentanaCatalogo::modificar_click() {
    const QString nombre = nombre_mostrado();
    if (!modificando()) {
        if (nombre.isEmpty()) return;
        // The change starts from the row as it stands now.
        if (!mostrar()) return;
        modo_edicion(cmd_modificar);
        foco_en_caja();
        return;
    }

    if (!valores_correctos(false)) return;
    bool guardado = false;
    try {
        guardado = guardar_cambio(nombre);
    } catch (const bd::ErrorConcurrencia& e) {
        // Another user changed the row since it was read: shown as stored now.
        avisar_error_bd(e);
        modo_navegacion();
        mostrar();
        return;
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return;
    }
    modo_navegacion();
    if (!guardado) {
        // Deleted meanwhile by someone else: nothing is left to change.
        mensaje(QStringLiteral("\"%1\" ya no está en la base de datos.").arg(nombre),
                Icono::exclamacion, textos_.titulo_modificar);
        rellenar();
        return;
    }
    mostrar();  // the row as stored
}

void VentanaCatalogo::eliminar_click() {
    const QString nombre = nombre_mostrado();
    if (nombre.isEmpty()) return;
    if (es_protegido(tabla_, nombre)) {
        mensaje(textos_.no_eliminable, Icono::exclamacion, textos_.titulo_eliminar);
        return;
    }
    if (!puede_eliminarse(nombre)) return;
    const int fila = ado_lista->fila_actual();
    if (!pregunta_si_no_defecto_no(textos_.pregunta_inicio + nombre + textos_.pregunta_fin,
                                   textos_.titulo_eliminar, Icono::exclamacion))
        return;
    try {
        eliminar_nombre(cadena(), tabla_, nombre);
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return;
    }
    tras_eliminar(fila);
}

void VentanaCatalogo::tras_anadir(const QString& nombre) {
    rellenar(nombre);
}

void VentanaCatalogo::tras_eliminar(int fila) {
    rellenar_en(fila);
}

void VentanaCatalogo::closeEvent(QCloseEvent* ev) {
    // A new type or a change still pending is dropped: nothing half-typed is stored.
    ado_fila->descartar();
    if (!titulo_devolucion_.isEmpty() && windowTitle() == titulo_devolucion_) {
        // An opener closed meanwhile is left alone.
        if (abridor_) {
            abridor_->setEnabled(true);
            if (devolver_) devolver_();
        }
        setWindowTitle(titulo_devolucion_.chopped(1));
    }
    abridor_ = nullptr;
    devolver_ = nullptr;
    auto& r = registro();
    if (r.value(objectName()) == this) r.remove(objectName());
    QWidget::closeEvent(ev);
}

QLabel* etiqueta_catalogo(QWidget* padre, const char* nombre, const QString& texto, int l, int t,
                          int w, int h) {
    return etiqueta(padre, QString::fromLatin1(nombre), texto, l, t, w, h);
}

VentanaCatalogo* editor_abierto(const QString& nombre) {
    return registro().value(nombre).data();
}

VentanaCatalogo* mostrar_editor(const QString& nombre, int ancho_twips, int alto_twips,
                                const std::function<VentanaCatalogo*()>& crear) {
    VentanaCatalogo* w = editor_abierto(nombre);
    const bool nueva = !w;
    if (nueva) registro()[nombre] = w = crear();
    QMdiSubWindow* marco = mostrar_ventana_hija(w, ancho_twips, alto_twips);
    if (nueva && marco) {
        fijar_borde(marco, true);
        centrar_en_mdi(w);
    }
    if (nueva) w->rellenar();
    return w;
}

}  // namespace calvidro
