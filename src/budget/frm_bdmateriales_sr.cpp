#include "budget/frm_bdmateriales_sr.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QToolButton>

#include "budget/cifras_rejilla.h"
#include "budget/frm_cantidad.h"
#include "budget/frm_detallematerial.h"
#include "budget/frm_presupuestar.h"
#include "budget/materiales.h"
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

constexpr int col_precio = 2;  // "Pvp UN."

// A filter locked while the other one is typed looks locked: grey, not the yellow of a box
// that takes input.
void gris_si_bloqueada(QLineEdit* caja) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Disabled, QPalette::Window));
    caja->setPalette(p);
}

const QString sin_seleccion =
    QStringLiteral("No se ha seleccionado ningún material de la base de datos");

QPointer<frm_bdmateriales_sr>& instancia() {
    static QPointer<frm_bdmateriales_sr> w;
    return w;
}

QString cadena() {
    return estado().cadena_conexion_materiales;
}

void avisar_sin_seleccion() {
    avisar_rechazo(sin_seleccion);
}

QToolButton* boton(QWidget* padre, const char* nombre, const QString& texto, const QString& imagen,
                   int l) {
    QToolButton* b =
        boton_con_imagen(padre, QLatin1String(nombre), texto, imagen, l, 5880, 1455, 1215);
    b->setIconSize(QSize(36, 36));
    return b;
}

}  // namespace

frm_bdmateriales_sr::frm_bdmateriales_sr(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_bdmateriales_sr"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tarifa 2024 válida desde 01.01.2024"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setFont(QFont(QStringLiteral("Tahoma"), 9));

    ado_materiales_sr = new enlace::OrigenDatos(this);
    ado_materiales_sr->setObjectName(QStringLiteral("ado_materiales_sr"));
    data_materiales_sr =
        control<QTableView>(this, QStringLiteral("data_materiales_sr"), 120, 120, 12945, 5535);
    data_materiales_sr->verticalHeader()->setVisible(false);
    data_materiales_sr->verticalHeader()->setDefaultSectionSize(twips(285));
    data_materiales_sr->setEditTriggers(QAbstractItemView::NoEditTriggers);

    fra_filtro = marco_titulado(this, QStringLiteral("fra_filtro"), QStringLiteral("Filtro"), 120,
                                5760, 6495, 1335);
    Label1 = etiqueta(fra_filtro, QStringLiteral("Label1"), QStringLiteral("Referencia Material:"),
                      240, 360, 2055);
    txt_filtroref = caja_entrada(fra_filtro, QStringLiteral("txt_filtroref"), 2400, 330, 3855, 315);
    Label2 = etiqueta(fra_filtro, QStringLiteral("Label2"), QStringLiteral("Descripción Material:"),
                      240, 840, 2055);
    txt_filtrodescripcion =
        caja_entrada(fra_filtro, QStringLiteral("txt_filtrodescripcion"), 2400, 810, 3855, 315);
    gris_si_bloqueada(txt_filtroref);
    gris_si_bloqueada(txt_filtrodescripcion);

    cmd_modificar = boton(this, "cmd_modificar", QStringLiteral("&Modificar..."),
                          QStringLiteral("notas.jpg"), 6840);
    cmd_anadir = boton(this, "cmd_anadir", QStringLiteral("&Nuevo..."),
                       QStringLiteral("nuevolocal.jpg"), 8400);
    cmd_eliminar = boton(this, "cmd_eliminar", QStringLiteral("&Eliminar"),
                         QStringLiteral("eliminar_bd_sr.jpg"), 9960);
    cmd_anadir_a_presup = boton(this, "cmd_anadir_a_presup", QStringLiteral("&Añadir a Presupuesto"),
                                QStringLiteral("anadir_a_presup.jpg"), 11640);
    // The caption reads whole on two lines.
    cmd_anadir_a_presup->setText(QStringLiteral("&Añadir a\nPresupuesto"));

    connect(cmd_modificar, &QToolButton::clicked, this, &frm_bdmateriales_sr::cmd_modificar_click);
    connect(cmd_anadir, &QToolButton::clicked, this, &frm_bdmateriales_sr::cmd_anadir_click);
    connect(cmd_eliminar, &QToolButton::clicked, this, &frm_bdmateriales_sr::cmd_eliminar_click);
    connect(cmd_anadir_a_presup, &QToolButton::clicked, this,
            &frm_bdmateriales_sr::cmd_anadir_a_presup_click);
    connect(txt_filtroref, &QLineEdit::textChanged, this, &frm_bdmateriales_sr::filtrar);
    connect(txt_filtrodescripcion, &QLineEdit::textChanged, this, &frm_bdmateriales_sr::filtrar);

    actualiza_dgrid();
    preparar_dgrid_materiales();
}

frm_bdmateriales_sr::~frm_bdmateriales_sr() = default;

bool frm_bdmateriales_sr::consultar(const QString& sql, const QVariantList& valores) {
    try {
        ado_materiales_sr->establecer_consulta(cadena(), sql, valores);
        ado_materiales_sr->reconsultar();
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return false;
    }
    return true;
}

void frm_bdmateriales_sr::actualiza_dgrid() {
    const QString actual = ado_materiales_sr->hay_fila()
                               ? ado_materiales_sr->texto(QStringLiteral("ref_material"))
                               : QString();
    if (consultar_filtrado() && !actual.isEmpty()) ir_a_referencia(actual);
}

void frm_bdmateriales_sr::ir_a_referencia(const QString& ref) {
    const int fila = ado_materiales_sr->buscar(QStringLiteral("ref_material"), ref);
    if (fila >= 0) ado_materiales_sr->ir_a(fila);
}

void frm_bdmateriales_sr::preparar_dgrid_materiales() {
    using enlace::ColumnaRejilla;
    using enlace::Formato;
    const std::vector<ColumnaRejilla> columnas = {
        {QStringLiteral("Referencia"), 1700, false, true},
        {QStringLiteral("Material"), 7000, false, true},
        {QStringLiteral("Pvp UN."), 1000, false, true, Formato::precio},
        {{}, 0, true, true},
        {{}, 0, true, true},
        {{}, 0, true, true},
        {{}, 0, true, true},
        {QStringLiteral("Suministro"), 1200, false, true, Formato::numero},
        {QStringLiteral("UN.Venta"), 1200, false, true},
    };
    enlace::enlazar_rejilla(data_materiales_sr, ado_materiales_sr, columnas);
    enlace::centrar_celdas(data_materiales_sr);
    // The price reads whole, as the budget's figures do.
    if (!dynamic_cast<DelegadoCifras*>(data_materiales_sr->itemDelegate())) {
        data_materiales_sr->setItemDelegate(new DelegadoCifras(this, {col_precio}));
        sostener_columnas_de_cifras(data_materiales_sr, {col_precio});
    }
}

void frm_bdmateriales_sr::filtrar() {
    const QString ref = txt_filtroref->text();
    const QString desc = txt_filtrodescripcion->text();
    txt_filtrodescripcion->setEnabled(ref.isEmpty());
    txt_filtroref->setEnabled(!ref.isEmpty() || desc.isEmpty());
    consultar_filtrado();
}

bool frm_bdmateriales_sr::consultar_filtrado() {
    const QString ref = txt_filtroref->text();
    const QString desc = txt_filtrodescripcion->text();
    if (!ref.isEmpty()) return consultar(sql_catalogo(FiltroCatalogo::referencia), {ref});
    if (!desc.isEmpty()) return consultar(sql_catalogo(FiltroCatalogo::descripcion), {desc});
    return consultar(sql_catalogo(FiltroCatalogo::ninguno), {});
}

void frm_bdmateriales_sr::habilitar_anadir(bool desde_presupuesto) {
    frm_presupuestar* p = frm_presupuestar_abierta();
    cmd_anadir_a_presup->setEnabled(desde_presupuesto && p);
    // Without the budget there is nothing to add to.
    if (desde_presupuesto && p)
        connect(p, &QObject::destroyed, this, [this] { cmd_anadir_a_presup->setEnabled(false); });
}

void frm_bdmateriales_sr::keyPressEvent(QKeyEvent* ev) {
    if ((ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter) &&
        cmd_anadir_a_presup->isEnabled()) {
        cmd_anadir_a_presup->click();
        return;
    }
    QWidget::keyPressEvent(ev);
}

void frm_bdmateriales_sr::cmd_modificar_click() {
    if (!ado_materiales_sr->hay_fila()) {
        avisar_sin_seleccion();
        return;
    }
    ref_material = ado_materiales_sr->texto(QStringLiteral("ref_material"));
    if (const auto a = articulo_actual()) abrir_frm_detallematerial(a);
}

std::optional<Articulo> frm_bdmateriales_sr::articulo_actual() {
    std::optional<Articulo> a;
    try {
        a = buscar_articulo(cadena(), ado_materiales_sr->texto(QStringLiteral("ref_material")));
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
        return std::nullopt;
    }
    // Another program may have deleted it since the list was read.
    if (!a) {
        avisar_rechazo(
            mensaje_articulo_ausente(ado_materiales_sr->texto(QStringLiteral("ref_material"))) +
            QLatin1Char('.'));
        actualiza_dgrid();
    }
    return a;
}

void frm_bdmateriales_sr::cmd_anadir_click() {
    abrir_frm_detallematerial(std::nullopt);
}

void frm_bdmateriales_sr::cmd_eliminar_click() {
    if (!ado_materiales_sr->hay_fila()) {
        avisar_sin_seleccion();
        return;
    }
    const QString ref = ado_materiales_sr->texto(QStringLiteral("ref_material"));
    const int fila = ado_materiales_sr->fila_actual();
    if (!pregunta_si_no_defecto_no(QStringLiteral("Va a eliminar ") +
                                       ado_materiales_sr->texto(QStringLiteral("material")) +
                                       QStringLiteral(". ¿Continuar?"),
                                   QStringLiteral("Eliminar Material"), Icono::exclamacion))
        return;
    try {
        eliminar_articulo(cadena(), ref);
    } catch (const bd::ErrorBd& e) {
        avisar_error_bd(e);
    }
    actualiza_dgrid();
    // The article that took its place (the last when it was last) is the current one.
    ado_materiales_sr->ir_a(fila);
    preparar_dgrid_materiales();
}

void frm_bdmateriales_sr::cmd_anadir_a_presup_click() {
    if (!cmd_anadir_a_presup->isEnabled() || !frm_presupuestar_abierta()) return;
    // One article at a time: a quantity still to be given comes forward instead.
    if (frm_cantidad* d = frm_cantidad_abierta(); d && d->anadiendo()) {
        abrir_frm_cantidad_anadir({});
        return;
    }
    if (!ado_materiales_sr->hay_fila()) {
        avisar_sin_seleccion();
        return;
    }
    const auto a = articulo_actual();
    if (!a) return;
    abrir_frm_cantidad_anadir(*a);
    cerrar_ventana(this);
}

frm_bdmateriales_sr* frm_bdmateriales_sr_abierta() {
    return instancia().data();
}

frm_bdmateriales_sr* mostrar_frm_bdmateriales_sr(bool desde_presupuesto) {
    frm_bdmateriales_sr* w = instancia().data();
    if (!w) {
        instancia() = w = new frm_bdmateriales_sr;
        if (QMdiSubWindow* m = mostrar_ventana_hija(w, frm_bdmateriales_sr::ancho_twips,
                                                    frm_bdmateriales_sr::alto_twips)) {
            fijar_borde(m, true);
            centrar_en_mdi(w);
        }
    } else {
        mostrar_ventana_hija(w, frm_bdmateriales_sr::ancho_twips, frm_bdmateriales_sr::alto_twips);
    }
    w->habilitar_anadir(desde_presupuesto);
    return w;
}

}  // namespace calvidro
