#include "floor_design/frm_distacolector.h"

#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <functional>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "floor_design/distancias_colector.h"
#include "floor_design/navegacion_diseno.h"
#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "recorrido/pasos.h"

namespace calvidro {

namespace {

const QString columna_distancia = QStringLiteral("d_a_colector");

void avisar_distancia_no_valida(const QString& texto) {
    avisar_rechazo(mensaje_distancia_no_valida(texto));
}

// The "Dist." cells are typed as numbers; a text that is no distance leaves the cell as
// it was and is told to the user once the editor has closed. Enter stores the cell and,
// when it was taken, goes on to the next room's.
class DelegadoDistancia final : public QStyledItemDelegate {
  public:
    DelegadoDistancia(QWidget* ventana, std::function<void()> siguiente_fila)
        : QStyledItemDelegate(ventana),
          siguiente_fila_(std::move(siguiente_fila)) {}

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        return new CajaNumero(padre);
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        static_cast<QLineEdit*>(editor)->setText(
            enlace::valor_a_texto(i.data(Qt::EditRole), enlace::Formato::numero));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo,
                      const QModelIndex& i) const override {
        const QString texto = static_cast<QLineEdit*>(editor)->text();
        const DistanciaTecleada d = leer_distancia(texto);
        rechazada_ = !d.valida;
        if (!d.valida) {
            enlace::rechazar_celda(editor, i, [texto] { avisar_distancia_no_valida(texto); });
            return;
        }
        modelo->setData(i, d.metros ? QVariant(*d.metros) : QVariant());
    }

  protected:
    bool eventFilter(QObject* o, QEvent* ev) override {
        auto* editor = qobject_cast<QWidget*>(o);
        if (!editor || ev->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(o, ev);
        const int tecla = static_cast<QKeyEvent*>(ev)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
            return QStyledItemDelegate::eventFilter(o, ev);
        rechazada_ = false;
        Q_EMIT commitData(editor);
        Q_EMIT closeEditor(editor);
        if (!rechazada_) siguiente_fila_();
        return true;
    }

  private:
    std::function<void()> siguiente_fila_;
    mutable bool rechazada_ = false;  // the last text committed was no distance
};

QString ayuda_distancias() {
    return QStringLiteral(
               "Esta distancia corresponde a los metros que habrá entre la ubicación del "
               "colector y el principio del circuito.") +
           QLatin1Char('\n') +
           QStringLiteral(
               "Los metros introducidos se sumarán (multiplicados por 2: ida y retorno) al total "
               "de metros resultantes del circuito. ") +
           QStringLiteral("\n\n") +
           QStringLiteral(
               "Puede asignar la misma distancia a todos los locales indicándola en el cuadro de "
               "texto bajo la lista y haciendo clic en 'Asignar'") +
           QStringLiteral("\n\n") +
           QStringLiteral(
               "Este dato es obligatorio en esta pantalla, pero podrá ser modificado en la "
               "pantalla de diseño de circuitos.");
}

QToolButton* boton_paso(QWidget* padre, const QString& nombre, const QString& texto,
                        const QString& archivo, int izquierda) {
    QToolButton* b = boton_con_imagen(padre, nombre, texto, archivo, izquierda, 7440, 1815, 615);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

}  // namespace

frm_distacolector::frm_distacolector(QWidget* parent)
    : PasoAsistente(GrupoPaso::sin_linea, parent) {
    setObjectName(QStringLiteral("frm_distacolector"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Definir distancia a colector"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    Label1 = etiqueta(this, QStringLiteral("Label1"),
                      QStringLiteral("Defina las distancias, en metros, desde el colector hasta el "
                                     "inicio del circuito en cada local."),
                      240, 120, 8160, 495);
    Label1->setWordWrap(true);

    ado_local = new enlace::OrigenDatos(this);
    ado_local->setObjectName(QStringLiteral("ado_local"));
    ado_local->establecer_tabla(QStringLiteral("Locales"), {QStringLiteral("id_local")});
    ado_local->permitir_edicion(true);

    data_locales = control<QTableView>(this, QStringLiteral("data_locales"), 240, 720, 3855, 5775);
    data_locales->verticalHeader()->setVisible(false);
    data_locales->verticalHeader()->setDefaultSectionSize(twips(285));
    editar_al_teclear(data_locales);

    img_dacolector = imagen(this, QStringLiteral("img_dacolector"),
                            QStringLiteral("dacolector.jpg"), 4335, 720, 4080, 5775);

    Label2 = etiqueta(this, QStringLiteral("Label2"), QStringLiteral("Distancia común a todos:"),
                      240, 6660, 2055);
    txt_dcomun = new CajaNumero(this);
    txt_dcomun->setObjectName(QStringLiteral("txt_dcomun"));
    colocar(txt_dcomun, 2340, 6615, 735, 285);
    txt_dcomun->setText(QStringLiteral("0"));
    cmd_dcomun = control<QPushButton>(this, QStringLiteral("cmd_dcomun"), 3180, 6585, 915, 345);
    cmd_dcomun->setText(QStringLiteral("&Asignar"));

    img_bombilla = imagen(this, QStringLiteral("img_bombilla"), QStringLiteral("bombilla.jpg"),
                          7920, 6510, 495, 495);
    img_bombilla->setToolTip(QStringLiteral("Ayuda"));
    img_bombilla->setCursor(Qt::PointingHandCursor);
    img_bombilla->installEventFilter(this);
    data_locales->installEventFilter(this);

    cmd_anterior = boton_paso(this, QStringLiteral("cmd_anterior"), QStringLiteral("&Paso Anterior"),
                              QStringLiteral("ant.jpg"), 240);
    cmd_siguiente = boton_paso(this, QStringLiteral("cmd_siguiente"),
                               QStringLiteral("&Siguiente Paso"), QStringLiteral("sgte.jpg"), 6600);

    // A typed distance is kept in its room as soon as the cell is left.
    connect(ado_local, &QAbstractItemModel::dataChanged, this, [this] { guardar_distancias(); });
    connect(cmd_dcomun, &QPushButton::clicked, this, &frm_distacolector::asignar);
    connect(cmd_siguiente, &QToolButton::clicked, this, &frm_distacolector::siguiente);
    connect(cmd_anterior, &QToolButton::clicked, this, &frm_distacolector::anterior);
}

frm_distacolector::~frm_distacolector() = default;

bool frm_distacolector::cargar() {
    const EstadoAplicacion& e = estado();
    try {
        comprobar_d_a_colector(e.cadena_conexion_datos, e.num_proyecto_actual);
        ado_local->establecer_consulta(
            e.cadena_conexion_datos,
            QStringLiteral("select * from Locales where num_proyecto = ? order by planta, local"),
            {e.num_proyecto_actual});
        ado_local->reconsultar();
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido leer los locales del proyecto."), err);
        return false;
    }
    preparar_data_locales();
    return true;
}

void frm_distacolector::preparar_data_locales() {
    enlace::enlazar_rejilla(
        data_locales, ado_local,
        enlace::columnas_visibles(
            *ado_local,
            {
                {QStringLiteral("planta"), QStringLiteral("P"), 500},
                {QStringLiteral("local"), QStringLiteral("L"), 500},
                {QStringLiteral("denominacion"), QStringLiteral("Denominación"), 1700},
                {columna_distancia, QStringLiteral("Dist."), 700, true, enlace::Formato::numero},
            }));
    const int c = ado_local->indice_columna(columna_distancia);
    if (c >= 0 && !data_locales->itemDelegateForColumn(c))
        data_locales->setItemDelegateForColumn(
            c, new DelegadoDistancia(this, [this] { siguiente_fila(); }));
}

void frm_distacolector::siguiente_fila() {
    const QModelIndex actual = data_locales->currentIndex();
    const QModelIndex abajo = actual.sibling(actual.row() + 1, actual.column());
    if (abajo.isValid()) data_locales->setCurrentIndex(abajo);
}

bool frm_distacolector::distancias_validadas() const {
    std::vector<std::optional<double>> distancias;
    for (int f = 0; f < ado_local->num_filas(); ++f) {
        // A blank or non-numeric value left by older data counts as no distance.
        const QVariant v = ado_local->valor(f, columna_distancia);
        distancias.push_back(v.isNull() ? std::nullopt : leer_distancia(v.toString()).metros);
    }
    return distancias_completas(distancias);
}

bool frm_distacolector::guardar_distancias() {
    return enlace::guardar_cambios(ado_local, QStringLiteral("las distancias"));
}

void frm_distacolector::asignar() {
    const DistanciaTecleada comun = leer_distancia(txt_dcomun->text());
    if (!comun.valida) {
        avisar_distancia_no_valida(txt_dcomun->text());
        txt_dcomun->setText(dcomun_anterior_);  // the last distance the box held
        enlace::devolver_foco(txt_dcomun);
        return;
    }
    dcomun_anterior_ = txt_dcomun->text();
    if (!guardar_distancias()) return;
    const EstadoAplicacion& e = estado();
    try {
        asignar_distancias(e.cadena_conexion_datos, e.num_proyecto_actual, comun.metros);
        ado_local->reconsultar();
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se han podido asignar las distancias."), err);
        return;
    }
    preparar_data_locales();
    mensaje(QStringLiteral("Si ya habia distancias definidas y las ha modificado, será necesario "
                           "recalcular cada local para tener en cuenta el cambio en cada circuito"),
            Icono::informacion, QStringLiteral("Aviso"));
}

void frm_distacolector::siguiente() {
    if (!guardar_distancias()) return;
    if (!distancias_validadas()) {
        avisar_rechazo(QStringLiteral("La distancia desde el colector hasta el inicio del "
                                      "circuito es un dato obligatorio"));
        return;
    }
    if (!abrir_frm_elegir_tiposr()) return;
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

void frm_distacolector::anterior() {
    if (!guardar_distancias()) return;
    if (!volver(Paso::resultados_cargas)) return;
    sale_desde_x = false;
    cerrar_sin_preguntar();
}

bool frm_distacolector::eventFilter(QObject* o, QEvent* ev) {
    // Enter on a cell not being typed goes on to the next room, as after typing one.
    if (o == data_locales && ev->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(ev)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            siguiente_fila();
            return true;
        }
    }
    if (o == img_bombilla && ev->type() == QEvent::MouseButtonRelease) {
        mensaje(ayuda_distancias(), Icono::informacion, QStringLiteral("Ayudas al cálculo"));
        return true;
    }
    return PasoAsistente::eventFilter(o, ev);
}

}  // namespace calvidro
