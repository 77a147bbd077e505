#include "plumbing/frm_infoherramientas.h"

#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "plataforma/controles.h"
#include "plataforma/frm_ayuda_presupuesto.h"
#include "plataforma/imagenes.h"
#include "plataforma/ventanas.h"

namespace calvidro {

namespace {

QLabel* texto(QWidget* padre, const QString& nombre, const QString& t, int izquierda, int arriba,
              int ancho, int alto) {
    QLabel* l = etiqueta(padre, nombre, t, izquierda, arriba, ancho, alto);
    l->setWordWrap(true);
    return l;
}

}  // namespace

frm_infoherramientas::frm_infoherramientas(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_infoherramientas"));
    setWindowTitle(QStringLiteral("Presupuesto"));
    setWindowIcon(cargar_icono(QStringLiteral("zorv.ico")));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    setFixedSize(twips(ancho_twips), twips(alto_twips));

    constexpr int x = 240, ancho = ancho_twips - 2 * 240;
    QFont negrita = font();
    negrita.setBold(true);

    Label1 = texto(this, QStringLiteral("Label1"), QStringLiteral("Nota importante:"), x, 180,
                   ancho, 285);
    Label1->setFont(negrita);
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = texto(this, QStringLiteral("Label2"),
                   QStringLiteral("El presupuesto que aparecerá a continuación no incluye "
                                  "material para la montante.           Si lo desea, añada "
                                  "partidas de tubo+accesorios manualmente en la siguiente "
                                  "pantalla."),
                   x, 540, ancho, 720);
    Label2->setFont(negrita);

    Label3 = texto(this, QStringLiteral("Label3"),
                   QStringLiteral("Encontrará todas las partidas disponibles pulsando en "
                                  "\"Añadir material al presupuesto\" y buscando referencias que "
                                  "comienzan por la letra \"P\"."),
                   x, 1410, ancho - 2400, 780);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setFrameShape(QFrame::Box);
    Label3->setAutoFillBackground(true);
    Label3->setStyleSheet(QStringLiteral("background-color: #ffffc0; padding: 4px;"));
    cmd_esqayuda =
        boton_con_imagen(this, QStringLiteral("cmd_esqayuda"), QStringLiteral("&Esquema de ayuda"),
                         QStringLiteral("bombilla.jpg"), x + ancho - 2250, 1410, 2250, 780);

    Label4 = texto(this, QStringLiteral("Label4"),
                   QStringLiteral("Para estimar el diámetro necesario en cada tramo de la "
                                  "Montante, puede usar la \"Calculadora de diámetros\" (pulse "
                                  "Control+D)."),
                   x, 2340, ancho, 540);
    Label4->setAlignment(Qt::AlignCenter);

    Line1 = control<QFrame>(this, QStringLiteral("Line1"), x, 3000, ancho, 30);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    Label5 = texto(this, QStringLiteral("Label5"),
                   QStringLiteral("Si lo desea, también puede añadir herramientas al "
                                  "presupuesto."),
                   x, 3150, ancho, 285);
    Label5->setAlignment(Qt::AlignCenter);
    const std::pair<const char*, const char*> herramientas[] = {
        {"Image1", "herr_cortatubos.jpg"},
        {"Image2", "herr_prensadora.jpg"},
        {"Image3", "herr_calibrador.jpg"},
    };
    QLabel** destinos[] = {&Image1, &Image2, &Image3};
    constexpr int ancho_img = 2520, hueco = (ancho - 3 * ancho_img) / 2;
    for (int i = 0; i < 3; ++i) {
        QLabel* img = imagen(this, QString::fromLatin1(herramientas[i].first),
                             QString::fromLatin1(herramientas[i].second),
                             x + i * (ancho_img + hueco), 3540, ancho_img, 1680);
        img->setFrameShape(QFrame::Box);
        *destinos[i] = img;
    }

    cmd_aceptar = control<QPushButton>(this, QStringLiteral("cmd_aceptar"),
                                       (ancho_twips - 2700) / 2, 5460, 2700, 690);
    cmd_aceptar->setText(QStringLiteral("&Ver presupuesto"));
    cmd_aceptar->setIcon(cargar_icono(QStringLiteral("ok.jpg")));
    cmd_aceptar->setIconSize(QSize(twips(450), twips(450)));
    cmd_aceptar->setDefault(true);
    cmd_aceptar->setAutoDefault(true);

    connect(cmd_esqayuda, &QToolButton::clicked, this,
            [] { mostrar_ayuda_presupuesto(QStringLiteral("ayudaesqfonta.jpg")); });
    connect(cmd_aceptar, &QPushButton::clicked, this, [this] {
        saliendo_ = true;
        accept();
    });
}

void frm_infoherramientas::reject() {}

void frm_infoherramientas::closeEvent(QCloseEvent* ev) {
    if (saliendo_)
        QDialog::closeEvent(ev);
    else
        ev->ignore();
}

}  // namespace calvidro
