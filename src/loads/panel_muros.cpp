#include "loads/panel_muros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "catalogues/catalogos.h"
#include "data/bd.h"
#include "data/enlace_controles.h"
#include "data/estado.h"
#include "loads/ayuda_paneles.h"
#include "loads/valores_paneles.h"
#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/numeros.h"

namespace calvidro {

namespace {

QString cadena() {
    return estado().cadena_conexion_datos;
}

std::optional<double> k_de(CatalogoK c, const QString& nombre) {
    return paneles::k_de(tabla_k(c), nombre);
}

QStringList nombres_de(CatalogoK c) {
    return paneles::nombres_de(tabla_k(c));
}

using paneles::defecto;
using paneles::poner_numero;
using paneles::rellenar;
using paneles::seleccionar;

QLabel* rotulo(QWidget* padre, const QString& texto, int x, int y, int w, int h = 255) {
    QLabel* l = etiqueta(padre, {}, texto, x, y, w, h);
    return l;
}

}  // namespace

PanelMuros::PanelMuros(frm_cargas* ventana) : QObject(ventana), ventana_(ventana) {
    for (int i = 0; i < 4; ++i) crear_fila(i);
    for (int i = 0; i < 4; ++i) {
        // Orientation lists are filled once, each wall on its own letter.
        QStringList lista;
        try {
            lista = orientaciones(cadena());
        } catch (const bd::ErrorBd&) {
        }
        rellenar(cmb_orientacion_m[i], lista);
        orientacion_[i] = orientacion_por_defecto(i + 1);
        seleccionar(cmb_orientacion_m[i], orientacion_[i]);
        poner_modo(i, muro_sin_perdidas);
    }
    ventana->anadir_panel(this);
}

void PanelMuros::crear_fila(int i) {
    const QString n = QString::number(i + 1);
    auto nombre = [&n](const char* base) { return QString::fromLatin1(base) + n; };
    QGroupBox* f = control<QGroupBox>(ventana_->frm_muros, nombre("fra_muro"), 120, 360 + 1560 * i,
                                      9975, 1575);
    fila[i] = f;
    f->setFont(QFont(QStringLiteral("Arial"), 8));

    cmb_orientacion_m[i] = control<QComboBox>(f, nombre("cmb_orientacion_m"), 120, 195, 620, 300);
    chk_muroext[i] = control<QCheckBox>(f, nombre("chk_muroext"), 840, 240, 255, 255);
    // The captions run from their tick up to the type list, so that they show whole.
    lbl_texto_muroext[i] =
        etiqueta(f, nombre("lbl_texto_muroext"), QStringLiteral("Muro Exterior"), 1140, 240, 1230);
    chk_muroint[i] = control<QCheckBox>(f, nombre("chk_muroint"), 840, 720, 255, 255);
    lbl_texto_muroint[i] = etiqueta(f, nombre("lbl_texto_muroint"),
                                    QStringLiteral("Cerramiento Interior"), 1140, 720, 2070);
    cmb_tipo_muro[i] = control<QComboBox>(f, nombre("cmb_tipo_muro"), 2400, 195, 2280, 330);
    cmb_tipo_muro[i]->setPlaceholderText(kSinPerdidas);
    cmd_nuevocerramiento[i] =
        control<QToolButton>(f, nombre("cmd_nuevocerramiento"), 4800, 270, 255, 255);
    cmd_nuevocerramiento[i]->setText(QStringLiteral("..."));
    // The wall catalogues are edited from the main menu.
    cmd_nuevocerramiento[i]->hide();
    rotulo(f, QStringLiteral("U Muro") + n + QStringLiteral(":"), 3240, 750, 735);
    txt_kmuro[i] = control<CajaNumero>(f, nombre("txt_kmuro"), 4000, 720, 615, 315);
    rotulo(f, QStringLiteral("Wm²K"), 4680, 750, 495);

    chk_ventana_muro[i] = control<QCheckBox>(f, nombre("chk_ventana_muro"), 5160, 280, 255, 255);
    rotulo(f, QStringLiteral("Ventana Si/No"), 5450, 285, 1095);
    cmb_tipo_vmuro[i] = control<QComboBox>(f, nombre("cmb_tipo_vmuro"), 6600, 240, 2895, 330);
    cmb_tipo_vmuro[i]->setPlaceholderText(kSinVentana);
    cmd_nuevaventana[i] = control<QToolButton>(f, nombre("cmd_nuevaventana"), 9600, 270, 255, 255);
    cmd_nuevaventana[i]->setText(QStringLiteral("..."));
    rotulo(f, QStringLiteral("Sup. Ventana"), 5570, 660, 1095);
    txt_sup_vmuro[i] = control<CajaNumero>(f, nombre("txt_sup_vmuro"), 6600, 600, 735, 315);
    rotulo(f, QStringLiteral("m²"), 7440, 650, 255);
    lbl_k_vmuro[i] = etiqueta(f, nombre("lbl_k_vmuro"), QStringLiteral("-"), 7920, 640, 735);
    QPalette resalte = lbl_k_vmuro[i]->palette();
    resalte.setColor(QPalette::WindowText, resalte.color(QPalette::Highlight));
    lbl_k_vmuro[i]->setPalette(resalte);

    rotulo(f, QStringLiteral("L. Muro") + n + QStringLiteral(":"), 120, 1125, 735);
    txt_lmuro[i] = control<CajaNumero>(f, nombre("txt_lmuro"), 840, 1080, 495, 315);
    rotulo(f, QStringLiteral("m."), 1440, 1125, 135);
    lbl_altura[i] =
        etiqueta(f, nombre("lbl_altura"), QStringLiteral("x   h. (2,5m) ="), 1750, 1125, 1095);
    rotulo(f, QStringLiteral("m² Muro") + n + QStringLiteral(":"), 3130, 1125, 735);
    txt_sup_muro[i] = control<QLineEdit>(f, nombre("txt_sup_muro"), 4000, 1080, 615, 315);
    estilo_caja_entrada(txt_sup_muro[i]);
    txt_sup_muro[i]->setEnabled(false);
    lbl_tlocalcont[i] = etiqueta(f, nombre("lbl_tlocalcont"),
                                 QStringLiteral("Temp. Local Contiguo"), 4800, 1125, 1695);
    lbl_tlocalcont[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txt_tlocalcont[i] = control<QLineEdit>(f, nombre("txt_tlocalcont"), 6600, 1080, 735, 315);
    estilo_caja_entrada(txt_tlocalcont[i]);
    txt_tlocalcont[i]->setEnabled(false);
    lbl_C[i] = etiqueta(f, nombre("lbl_C"), QStringLiteral("ºC"), 7440, 1125, 255);

    QGroupBox* suplem = control<QGroupBox>(f, nombre("fra_suplem"), 7920, 840, 2055, 735);
    QLabel* t = rotulo(suplem, QStringLiteral("Suplem. Carga Térmica"), 120, 120, 1815);
    t->setAlignment(Qt::AlignCenter);
    txt_suplem[i] = control<CajaNumero>(suplem, nombre("txt_suplem"), 600, 360, 615, 255);
    QPalette naranja = txt_suplem[i]->palette();
    naranja.setColor(QPalette::Base, QColor(0xFF, 0xE0, 0xC0));  // &H00C0E0FF& in BGR
    txt_suplem[i]->setPalette(naranja);
    txt_suplem[i]->setText(QStringLiteral("0"));
    rotulo(suplem, QStringLiteral("%"), 1320, 390, 255);

    connect(chk_muroext[i], &QCheckBox::toggled, this, [this, i](bool on) {
        if (on)
            poner_modo(i, muro_exterior);
        else if (!chk_muroint[i]->isChecked())
            poner_modo(i, muro_sin_perdidas);
    });
    connect(chk_muroint[i], &QCheckBox::toggled, this, [this, i](bool on) {
        if (on)
            poner_modo(i, muro_interior);
        else if (!chk_muroext[i]->isChecked())
            poner_modo(i, muro_sin_perdidas);
    });
    connect(cmb_tipo_muro[i], &QComboBox::activated, this, [this, i] { tipo_muro_elegido(i); });
    connect(cmb_orientacion_m[i], &QComboBox::activated, this,
            [this, i] { orientacion_[i] = cmb_orientacion_m[i]->currentText(); });
    connect(chk_ventana_muro[i], &QCheckBox::toggled, this,
            [this, i](bool on) { poner_ventana(i, on); });
    connect(cmb_tipo_vmuro[i], &QComboBox::activated, this, [this, i] { tipo_ventana_elegido(i); });
    connect(cmd_nuevaventana[i], &QToolButton::clicked, this,
            [this] { abrir_coeficientes_ventana(this); });
    connect(cmd_nuevocerramiento[i], &QToolButton::clicked, this,
            [this, i] { abrir_coeficientes_muro(this, i + 1); });

    paneles::en_rango(txt_kmuro[i], EntradaCargas::k_muro, i + 1);
    paneles::en_rango(txt_suplem[i], EntradaCargas::suplem_m, i + 1);
    paneles::en_rango(txt_lmuro[i], EntradaCargas::l_muro, i + 1,
                      [this, i] { return al_salir_largo(i); });
    paneles::en_rango(txt_sup_vmuro[i], EntradaCargas::sup_vmuro, i + 1,
                      [this, i] { return al_salir_sup_ventana(i); });
}

void PanelMuros::poner_modo(int i, int modo) {
    modo_[i] = modo;
    {
        const QSignalBlocker a(chk_muroext[i]), b(chk_muroint[i]);
        chk_muroext[i]->setChecked(modo == muro_exterior);
        chk_muroint[i]->setChecked(modo == muro_interior);
    }
    const bool con_perdidas = modo != muro_sin_perdidas;
    cmb_tipo_muro[i]->setEnabled(con_perdidas);
    cmb_orientacion_m[i]->setEnabled(con_perdidas);
    txt_kmuro[i]->setEnabled(con_perdidas);
    chk_ventana_muro[i]->setEnabled(modo == muro_exterior);
    // Only an exterior wall has a window.
    if (modo != muro_exterior && chk_ventana_muro[i]->isChecked())
        chk_ventana_muro[i]->setChecked(false);
    else if (modo != muro_exterior)
        poner_ventana(i, false);

    if (!con_perdidas) {
        cmb_tipo_muro[i]->setCurrentIndex(-1);
        tipo_muro_[i] = kSinPerdidas;
        txt_kmuro[i]->setText(QStringLiteral("0"));
        lbl_tlocalcont[i]->setText(QStringLiteral("-"));
        txt_tlocalcont[i]->setText(QStringLiteral("0"));
        txt_tlocalcont[i]->hide();
        lbl_C[i]->setText(QStringLiteral("-"));
        return;
    }
    const bool exterior = modo == muro_exterior;
    desenlazar_cmb_tipo_muro(i + 1);
    rellenar_tipos(i, exterior);
    if (!cargado_) {
        const auto d = defecto();
        tipo_muro_[i] = d ? (exterior ? d->muroext_pd : d->muroint_pd) : QString();
        orientacion_[i] = orientacion_por_defecto(i + 1);
        poner_numero(txt_kmuro[i],
                     k_de(exterior ? CatalogoK::muros_exteriores : CatalogoK::muros_interiores,
                          tipo_muro_[i]));
    }
    seleccionar(cmb_orientacion_m[i], orientacion_[i]);
    seleccionar(cmb_tipo_muro[i], tipo_muro_[i]);

    // The temperature beyond follows the mode on every showing, stored or not.
    std::optional<double> t;
    if (exterior) {
        try {
            t = temp_invierno_de(cadena(), estado().ciudad_proyecto);
        } catch (const bd::ErrorBd&) {
        }
    } else if (const auto d = defecto()) {
        t = d->tlocalcont_pd;
    }
    lbl_tlocalcont[i]->setText(exterior ? QStringLiteral("Temp. Exterior")
                                        : QStringLiteral("Temp. Local Contiguo"));
    poner_numero(txt_tlocalcont[i], t);
    txt_tlocalcont[i]->show();
    lbl_C[i]->setText(QStringLiteral("ºC"));
}

void PanelMuros::rellenar_tipos(int i, bool exteriores) {
    rellenar(cmb_tipo_muro[i],
             nombres_de(exteriores ? CatalogoK::muros_exteriores : CatalogoK::muros_interiores));
}

void PanelMuros::tipo_muro_elegido(int i) {
    if (modo_[i] == muro_sin_perdidas) return;
    tipo_muro_[i] = cmb_tipo_muro[i]->currentText();
    // A new choice always brings the catalogue's U, over one typed by hand.
    poner_numero(txt_kmuro[i], k_de(modo_[i] == muro_exterior ? CatalogoK::muros_exteriores
                                                              : CatalogoK::muros_interiores,
                                    tipo_muro_[i]));
}

void PanelMuros::poner_ventana(int i, bool con_ventana) {
    cmb_tipo_vmuro[i]->setEnabled(con_ventana);
    txt_sup_vmuro[i]->setEnabled(con_ventana);
    cmd_nuevaventana[i]->setEnabled(con_ventana);
    if (!con_ventana) {
        const QSignalBlocker b(cmb_tipo_vmuro[i]);
        cmb_tipo_vmuro[i]->setCurrentIndex(-1);
        tipo_vmuro_[i] = kSinVentana;
        txt_sup_vmuro[i]->setText(QStringLiteral("0"));
        lbl_k_vmuro[i]->setText(QStringLiteral("-"));
        return;
    }
    rellenar_cmb_tipo_ventana(i + 1);
    if (!cargado_) {
        const auto d = defecto();
        tipo_vmuro_[i] = d ? d->tipo_ventana_pd : QString();
        seleccionar(cmb_tipo_vmuro[i], tipo_vmuro_[i]);
    }
    mostrar_k_ventana(i);
}

void PanelMuros::tipo_ventana_elegido(int i) {
    if (!chk_ventana_muro[i]->isChecked()) return;
    tipo_vmuro_[i] = cmb_tipo_vmuro[i]->currentText();
    mostrar_k_ventana(i);
}

void PanelMuros::mostrar_k_ventana(int i) {
    // Shown only: the calculation looks the window's U up again by its type.
    lbl_k_vmuro[i]->setText(chk_ventana_muro[i]->isChecked()
                                ? texto_k_ventana(k_de(CatalogoK::ventanas, tipo_vmuro_[i]))
                                : QStringLiteral("-"));
}

bool PanelMuros::al_salir_largo(int i) {
    QLineEdit* c = txt_lmuro[i];
    const std::optional<double> largo = leer_numero_es(c->text());
    if (!largo) return false;
    const double a = area_muro(*largo, ventana_->altura_local());
    if (a < leer_numero_es(txt_sup_vmuro[i]->text()).value_or(0)) {
        avisar_rechazo(QStringLiteral(
            "La superfice del muro no puede ser inferior a la superficie del la ventana."));
        enlace::devolver_foco(c);
        return true;
    }
    txt_sup_muro[i]->setText(numero_es(a, 2));
    return false;
}

bool PanelMuros::al_salir_sup_ventana(int i) {
    QLineEdit* c = txt_sup_vmuro[i];
    const std::optional<double> sup = leer_numero_es(c->text());
    if (!sup) return false;
    if (leer_numero_es(txt_sup_muro[i]->text()).value_or(0) < *sup) {
        avisar_rechazo(QStringLiteral(
            "La superfice del acristalamiento no puede ser superior a la superficie del muro."));
        enlace::devolver_foco(c);
        return true;
    }
    return false;
}

void PanelMuros::mostrar_registro(const CargasLocal& r, bool) {
    // Stored and new records alike keep their names and values: defaults come only from
    // a tick by the user.
    cargado_ = true;
    const QString alto =
        QStringLiteral("x   h. (") + numero_es(ventana_->altura_local()) + QStringLiteral("m) =");
    for (int i = 0; i < 4; ++i) {
        const MuroCargas& m = r.muros[i];
        tipo_muro_[i] = m.tipo_muro;
        orientacion_[i] = m.orientacion_m;
        tipo_vmuro_[i] = m.tipo_vmuro;
        {
            const QSignalBlocker b(chk_ventana_muro[i]);
            chk_ventana_muro[i]->setChecked(m.muro == muro_exterior && m.ventana_muro == 1);
        }
        const int modo =
            m.muro == muro_exterior || m.muro == muro_interior ? m.muro : muro_sin_perdidas;
        poner_modo(i, modo);
        if (modo == muro_sin_perdidas) seleccionar(cmb_orientacion_m[i], orientacion_[i]);
        poner_ventana(i, chk_ventana_muro[i]->isChecked());
        poner_numero(txt_kmuro[i], m.k_muro);
        poner_numero(txt_lmuro[i], m.l_muro);
        poner_numero(txt_sup_muro[i], m.sup_muro);
        poner_numero(txt_suplem[i], m.suplem_m);
        if (chk_ventana_muro[i]->isChecked()) poner_numero(txt_sup_vmuro[i], m.sup_vmuro);
        lbl_altura[i]->setText(alto);
    }
    cargado_ = false;
}

void PanelMuros::recoger_registro(CargasLocal& r) {
    for (int i = 0; i < 4; ++i) {
        MuroCargas& m = r.muros[i];
        m.muro = modo_[i];
        m.tipo_muro = modo_[i] == muro_sin_perdidas ? kSinPerdidas : tipo_muro_[i];
        m.k_muro = leer_numero_es(txt_kmuro[i]->text());
        m.l_muro = leer_numero_es(txt_lmuro[i]->text());
        m.sup_muro = leer_numero_es(txt_sup_muro[i]->text());
        const bool ventana = chk_ventana_muro[i]->isChecked();
        m.ventana_muro = ventana ? 1 : 0;
        m.tipo_vmuro = ventana ? tipo_vmuro_[i] : kSinVentana;
        m.sup_vmuro = ventana ? leer_numero_es(txt_sup_vmuro[i]->text()) : 0.0;
        m.tlocalcont_muro = leer_numero_es(txt_tlocalcont[i]->text());
        m.orientacion_m = orientacion_[i];
        m.suplem_m = leer_numero_es(txt_suplem[i]->text());
    }
}

QWidget* PanelMuros::ventana_cargas() {
    return ventana_;
}

ClaseMuro PanelMuros::clase_muro(int muro) const {
    switch (modo(muro)) {
        case muro_exterior:
            return ClaseMuro::exterior;
        case muro_interior:
            return ClaseMuro::interior;
        default:
            return ClaseMuro::sin_perdidas;
    }
}

void PanelMuros::desenlazar_cmb_tipo_muro(int muro) {
    rellenar(cmb_tipo_muro[muro - 1], {});
}

void PanelMuros::rellenar_con_muroext(int muro) {
    rellenar_tipos(muro - 1, true);
    seleccionar(cmb_tipo_muro[muro - 1], tipo_muro_[muro - 1]);
}

void PanelMuros::rellenar_con_muroint(int muro) {
    rellenar_tipos(muro - 1, false);
    seleccionar(cmb_tipo_muro[muro - 1], tipo_muro_[muro - 1]);
}

void PanelMuros::desenlazar_cmb_tipo_vmuro(int muro) {
    rellenar(cmb_tipo_vmuro[muro - 1], {});
}

void PanelMuros::rellenar_cmb_tipo_ventana(int muro) {
    const int i = muro - 1;
    rellenar(cmb_tipo_vmuro[i], nombres_de(CatalogoK::ventanas));
    if (chk_ventana_muro[i]->isChecked()) {
        seleccionar(cmb_tipo_vmuro[i], tipo_vmuro_[i]);
        // The editor may have changed the type's U.
        mostrar_k_ventana(i);
    }
}

}  // namespace calvidro
