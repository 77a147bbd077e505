#include "plumbing/frm_tubofonta.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "data/aviso_error.h"
#include "data/bd.h"
#include "data/estado.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"
#include "plumbing/entrada_fontaneria.h"
#include "plumbing/tubo_fonta.h"

namespace calvidro {

namespace {

QPointer<frm_tubofonta>& instancia() {
    static QPointer<frm_tubofonta> w;
    return w;
}

QLineEdit* caja_oculta(QWidget* padre, const char* nombre) {
    auto* c = control<QLineEdit>(padre, QString::fromLatin1(nombre), 0, 0, 255, 285);
    c->setVisible(false);
    return c;
}

}  // namespace

frm_tubofonta::frm_tubofonta(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_tubofonta"));
    setWindowTitle(QStringLiteral("Seleccionar tipo de tubería para fontanería"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    // The close box alone, which leaves choosing nothing; minimise or maximise would do
    // nothing for a dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    setFixedSize(twips(ancho_twips), twips(alto_twips));

    Label1 = etiqueta(this, QStringLiteral("Label1"),
                      QStringLiteral("Seleccione el tipo de tubería a utilizar en la instalación "
                                     "de fontanería."),
                      240, 180, 8520);
    fr_tubo = marco_titulado(this, QStringLiteral("fr_tubo"), QStringLiteral("Tipo de tubería"),
                             240, 540, 8520, 4980);
    auto* grupo = new QButtonGroup(this);
    QLabel** imagenes[] = {&img_pexa, &img_pexabarra, &img_pertrollo, &img_pertbarra};
    QRadioButton** opciones[] = {&opt_pexarollo, &opt_pexabarra, &opt_pertrollo, &opt_pertbarra};
    const char* nombres_imagen[] = {"img_pexa", "img_pexabarra", "img_pertrollo", "img_pertbarra"};
    for (std::size_t i = 0; i < tubos_fonta().size(); ++i) {
        const TuboFonta& t = tubos_fonta()[i];
        const int izquierda = 180 + static_cast<int>(i % 2) * 4140;
        const int arriba = 330 + static_cast<int>(i / 2) * 2310;
        QLabel* img = imagen(fr_tubo, QString::fromLatin1(nombres_imagen[i]), t.imagen, izquierda,
                             arriba, 4020, 1650);
        img->setFrameShape(QFrame::Box);
        *imagenes[i] = img;
        auto* o = control<QRadioButton>(fr_tubo, QString::fromLatin1(t.opcion), izquierda,
                                        arriba + 1710, 4020, 285);
        o->setText(t.rotulo);
        grupo->addButton(o);
        *opciones[i] = o;
        const QString codigo = QString::fromLatin1(t.codigo);
        connect(o, &QRadioButton::toggled, this, [this, codigo](bool si) {
            if (si) txt_tipotubo->setText(codigo);
        });
    }

    fr_pie = marco_titulado(this, QStringLiteral("fr_pie"), {}, 240, 5640, 8520, 1200);
    img_logo = imagen(fr_pie, QStringLiteral("img_logo"), QStringLiteral("logozorv.jpg"), 180, 210,
                      2400, 800);
    cmd_sgte =
        boton_con_imagen(fr_pie, QStringLiteral("cmd_sgte"), QStringLiteral("&Siguiente Paso"),
                         QStringLiteral("sgte.jpg"), 8520 - 180 - 2250, 210, 2250, 800);
    cmd_sgte->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    txt_nproyecto = caja_oculta(this, "txt_nproyecto");
    txt_tipotubo = caja_oculta(this, "txt_tipotubo");

    connect(cmd_sgte, &QToolButton::clicked, this, [this] { cmd_sgte_click(); });
}

bool frm_tubofonta::cargar() {
    const EstadoAplicacion& e = estado();
    std::optional<QVariant> guardado;
    try {
        guardado = leer_tipo_tubo_proy(e.cadena_conexion_datos, e.num_proyecto_actual);
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido leer el proyecto."), err);
        return false;
    }
    if (!guardado) {
        mensaje(QStringLiteral("No se encuentra el proyecto %1.").arg(e.num_proyecto_actual),
                Icono::critico, QStringLiteral("Error"));
        return false;
    }
    leido_ = *guardado;
    txt_nproyecto->setText(e.num_proyecto_actual);
    const QString codigo = codigo_tubo_fonta(leido_);
    txt_tipotubo->setText(codigo);
    for (QRadioButton* o : {opt_pexarollo, opt_pexabarra, opt_pertrollo, opt_pertbarra}) {
        const auto& t = tubos_fonta();
        const auto it = std::find_if(t.begin(), t.end(), [o](const TuboFonta& x) {
            return o->objectName() == QLatin1String(x.opcion);
        });
        if (it != t.end() && codigo == QLatin1String(it->codigo)) o->setChecked(true);
    }
    return true;
}

void frm_tubofonta::cmd_sgte_click() {
    const QString codigo = txt_tipotubo->text();
    try {
        guardar_tipo_tubo_proy(estado().cadena_conexion_datos, txt_nproyecto->text(), leido_,
                               codigo);
    } catch (const bd::ErrorConcurrencia& err) {
        // Shown again as stored now, so that the choice is made over what is there.
        avisar_error_bd(err, Icono::exclamacion, QStringLiteral("Advertencia"));
        if (cargar()) return;
        saliendo_ = true;
        QDialog::reject();
        return;
    } catch (const bd::ErrorBd& err) {
        avisar_error_bd(QStringLiteral("No se ha podido guardar el tipo de tubería."), err);
        saliendo_ = true;
        QDialog::reject();
        return;
    }
    estado().tubo_proyecto = codigo;
    saliendo_ = true;
    accept();
}

void frm_tubofonta::reject() {}

void frm_tubofonta::closeEvent(QCloseEvent* ev) {
    if (!saliendo_) {
        saliendo_ = true;
        QDialog::reject();
    }
    ev->accept();
}

frm_tubofonta* abrir_frm_tubofonta() {
    if (frm_tubofonta* w = instancia().data()) {
        w->raise();
        w->activateWindow();
        return w;
    }
    // Owned by the main window: over it, and gone with it.
    QMdiArea* area = area_mdi();
    auto* w = new frm_tubofonta(area ? area->window() : nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (!w->cargar()) {
        delete w;
        return nullptr;
    }
    instancia() = w;
    centrar_en_mdi(w);
    w->show();
    foco_visible(w);
    return w;
}

frm_tubofonta* frm_tubofonta_abierta() {
    return instancia().data();
}

}  // namespace calvidro
