/*
 * Tests the climate data editor against a database, from its filter and grid to adding, changing,
 * cancelling and deleting cities. A test picks or filters a city, presses a button with the dialog
 * answers already queued, and then compares the boxes with the record read afresh from the table.
 * The fixture's helpers carry most of this, and they work through one shared window pointer, which
 * must be renewed whenever a test reopens the window. Triggers placed in the database make writes
 * fail on purpose. The last test opens the editor from the real main window's menu.
 */
#include "catalogues/frm_tablaciudades.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>
#include <memory>

#include "app/mdi.h"
#include "catalogues/clima.h"
#include "data/bd.h"
#include "data/enlace.h"
#include "data/estado.h"
#include "plataforma/numeros.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/ventana_principal.h"

// Readable texts in failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

// The text a box should show for a stored value: the number in Spanish form, with its decimal
// comma, or nothing when the database holds no value.
QString numero(const std::optional<double>& v) {
    return v ? numero_es(*v) : QString();
}

class FrmTablaCiudades : public prueba::ConBaseDeDatos {
  protected:
    // The base class comes first, since the window reads its cities from the database as it opens.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        w = mostrar_frm_tablaciudades();
        ASSERT_TRUE(w);
    }
    void TearDown() override {
        // Asks for the window now open instead of trusting the fixture's pointer, because several
        // tests close or replace the window. With none open this deletes a null pointer, which
        // does nothing.
        delete frm_tablaciudades_abierta();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }

    // The city names in the order of the model's rows, so both the filter's effect and the sorting
    // can be compared at once.
    QStringList lista() const {
        QStringList r;
        for (int i = 0; i < w->ado_ciudades->num_filas(); ++i)
            r << w->ado_ciudades->valor(i, "ciudad").toString();
        return r;
    }
    // A click on the city's line of the grid, as the user picks it.
    void pulsar(const QString& ciudad) {
        // The search gives a negative row when the city is not in the list as filtered now, so a
        // city outside the filter can't be picked.
        const int fila = w->ado_ciudades->buscar("ciudad", ciudad);
        ASSERT_GE(fila, 0) << ciudad.toStdString();
        const QModelIndex i = w->ado_ciudades->index(fila, 0);
        // A row scrolled out of view has its rectangle outside the viewport, and the click would
        // miss it.
        w->data_ciudades->scrollTo(i);
        QTest::mouseClick(w->data_ciudades->viewport(), Qt::LeftButton, {},
                          w->data_ciudades->visualRect(i).center());
    }
    // Picks a city and insists that the click took effect. A test that expects the click to be
    // ignored, as while a change is pending, must use the bare click instead.
    void elegir(const QString& ciudad) {
        pulsar(ciudad);
        ASSERT_EQ(w->ciudad_mostrada(), ciudad);
    }
    // The filter box's text changed at once (typing changes it once a key).
    void filtrar(const QString& texto) { w->txt_selec_ciudad->setText(texto); }
    // The boxes show the stored values of the city.
    void muestra(const QString& ciudad) {
        // Reads the record anew, so the boxes are compared with the table and not with anything
        // the window remembers. The base load is not among the boxes compared; tests that care
        // about it check it themselves.
        SCOPED_TRACE(ciudad.toStdString());
        const auto c = buscar_ciudad(datos(), ciudad);
        ASSERT_TRUE(c);
        EXPECT_EQ(w->txt_ciudad->text(), c->ciudad);
        EXPECT_EQ(w->txt_tinvierno->text(), numero(c->temp_invierno));
        EXPECT_EQ(w->txt_tverano->text(), numero(c->temp_verano));
        EXPECT_EQ(w->txt_humedad->text(), numero(c->humedad));
        EXPECT_EQ(w->txt_aguared->text(), numero(c->temp_aguared));
        EXPECT_EQ(w->txt_nivelmar->text(), numero(c->nivelmar));
        EXPECT_EQ(w->txt_zonaclim->text(), c->zona_climatica);
    }
    // Fills the boxes at once, without key presses, so a decimal point would not be turned into a
    // comma here. The brace lists in the tests run in this order: winter, summer, humidity, mains
    // water, height, zone. The base load is left as it is.
    void escribir(const CajasClima& c) {
        w->txt_tinvierno->setText(c.temp_invierno);
        w->txt_tverano->setText(c.temp_verano);
        w->txt_humedad->setText(c.humedad);
        w->txt_aguared->setText(c.temp_aguared);
        w->txt_nivelmar->setText(c.nivelmar);
        w->txt_zonaclim->setText(c.zona_climatica);
    }

    enum class Estado { navegando, anadiendo, modificando };
    // The add and modify buttons each serve twice: the first press opens the edit, and the same
    // button, now "&Actualizar", stores it. Meanwhile the other one is disabled, along with the
    // grid, the filter and the delete button, so the city being edited can't change underfoot.
    void en_estado(Estado e) {
        const bool navegando = e == Estado::navegando;
        EXPECT_EQ(w->cmd_nueva->text(), e == Estado::anadiendo ? "&Actualizar" : "&Nueva");
        EXPECT_EQ(w->cmd_guardar->text(), e == Estado::modificando ? "&Actualizar" : "&Modificar");
        EXPECT_EQ(w->cmd_nueva->isEnabled(), e != Estado::modificando);
        EXPECT_EQ(w->cmd_guardar->isEnabled(), e != Estado::anadiendo);
        EXPECT_EQ(w->cmd_eliminar_ciudad->isEnabled(), navegando);
        // While a change is pending the way out cancels it.
        EXPECT_TRUE(w->cmd_salir->isEnabled());
        EXPECT_EQ(w->cmd_salir->text(), navegando ? "&Salir" : "&Cancelar");
        EXPECT_EQ(w->data_ciudades->isEnabled(), navegando);
        EXPECT_EQ(w->txt_selec_ciudad->isEnabled(), navegando);
        for (QLineEdit* c : {w->txt_tinvierno, w->txt_tverano, w->txt_humedad, w->txt_aguared,
                             w->txt_nivelmar, w->txt_zonaclim, w->txt_wm2})
            EXPECT_EQ(c->isEnabled(), !navegando) << c->objectName().toStdString();
    }

    // Tests that reopen the window must assign this again before using a helper, and those that
    // close it for good set it to null.
    frm_tablaciudades* w = nullptr;
};

TEST_F(FrmTablaCiudades, OpensOnTheWholeListAlphabeticallyWithItsFirstCityOnShow) {
    EXPECT_EQ(w->windowTitle(), "Base de datos climáticos");
    EXPECT_EQ(lista(), listar_ciudades(datos()));
    // The number of cities delivered. Other tests count from it, such as the 51 left after one
    // deletion.
    EXPECT_EQ(lista().size(), 52);
    EXPECT_EQ(lista().first(), "A Coruña");
    // Accents are set aside in the order. By bare character codes "Ávila" would come after every
    // name that starts with a plain letter.
    EXPECT_EQ(lista().indexOf("Ávila"), lista().indexOf("Almería") + 1);
    EXPECT_EQ(w->data_ciudades->model()->rowCount(), 52);
    EXPECT_EQ(w->data_ciudades->currentIndex().row(), 0);
    muestra("A Coruña");
    en_estado(Estado::navegando);
    EXPECT_EQ(w->fra_clima->title(), "Datos Climáticos");
    EXPECT_EQ(w->cmd_eliminar_ciudad->text(), "&Eliminar");
    EXPECT_EQ(w->cmd_salir->text(), "&Salir");
    // Visibility is asked relative to the window, so the answer doesn't depend on the window
    // itself being on screen.
    EXPECT_TRUE(w->txt_wm2->isVisibleTo(w));  // the base load, "26" for A Coruña
    EXPECT_EQ(w->txt_wm2->text(), "26");
    // The name box is filled but kept out of sight.
    EXPECT_FALSE(w->txt_ciudad->isVisibleTo(w));

    QStringList textos;
    // The labels are looked up by their text, which must match to the letter, double and leading
    // spaces included.
    for (QLabel* l : w->findChildren<QLabel*>()) textos << l->text();
    for (const char* t :
         {"Introduce el nombre de la ciudad", "Parámetros obligatorio", "Parámetros opcionales",
          "Tª Invierno:", "Tª  Verano:", "Humedad:", "Tª  Agua de Red:", " Altura Nivel Mar:",
          " Zona Climática:", "ºC", "%", "m.", " Carga base:", "W/m²"})
        EXPECT_TRUE(textos.contains(t)) << t;
}

TEST_F(FrmTablaCiudades, BrowsingShowsThePickedCityAndNeverTouchesTheProjectCity) {
    // None of the cities shown below is Teruel, so a window that wrote its own choice into the
    // project's state would be noticed.
    estado().ciudad_proyecto = "Teruel";
    delete w;  // opened again while a project is open
    w = mostrar_frm_tablaciudades();
    for (const char* ciudad : {"Soria", "Madrid", "Ceuta"}) {
        elegir(ciudad);
        muestra(ciudad);
    }
    // Filtering alone, with no click, puts the first city left in the list on show.
    filtrar("sev");
    muestra("Sevilla");
    EXPECT_EQ(estado().ciudad_proyecto, "Teruel");
}

TEST_F(FrmTablaCiudades, GridIsReadOnly) {
    const QModelIndex i = w->ado_ciudades->index(0, 0);
    EXPECT_FALSE(w->ado_ciudades->flags(i) & Qt::ItemIsEditable);
    // Double click and F2 are the usual ways to open an editor in a Qt view, and the editor is a
    // child of the viewport. An empty list of children therefore shows that neither opened one.
    // The Delete key must not take the row away either.
    QTest::mouseDClick(w->data_ciudades->viewport(), Qt::LeftButton, {},
                       w->data_ciudades->visualRect(i).center());
    QTest::keyClick(w->data_ciudades, Qt::Key_F2);
    QTest::keyClick(w->data_ciudades, Qt::Key_Delete);
    EXPECT_TRUE(w->data_ciudades->viewport()->findChildren<QWidget*>().isEmpty());  // no editor
    EXPECT_FALSE(w->ado_ciudades->hay_cambios());
    EXPECT_EQ(listar_ciudades(datos()).size(), 52);
}

TEST_F(FrmTablaCiudades, FilterNarrowsTheListAndClearingItKeepsTheCityOnShow) {
    QTest::keyClicks(w->txt_selec_ciudad, "ma");
    const QStringList ma = lista();
    // The text is found anywhere in the name, not just at its start: "ma" keeps Salamanca as well
    // as Madrid.
    EXPECT_EQ(ma, listar_ciudades(datos(), "ma"));
    EXPECT_TRUE(ma.contains("Madrid"));
    EXPECT_TRUE(ma.contains("Salamanca"));
    EXPECT_FALSE(ma.contains("Sevilla"));
    muestra(ma.first());

    filtrar("MÁLAGA");  // letter case aside, accented capitals included
    EXPECT_EQ(lista(), QStringList({"Málaga"}));
    muestra("Málaga");

    filtrar("avila");  // accents aside too
    EXPECT_EQ(lista(), QStringList({"Ávila"}));
    muestra("Ávila");
    // Puts Málaga back on show, as it is the city expected to return once the filter is cleared.
    filtrar("MÁLAGA");

    // Nothing matches: the list empties and no city is on show, nor can be changed.
    filtrar("zzz'");
    // The apostrophe in the filter is part of the text searched for and must not break the query.
    EXPECT_TRUE(lista().isEmpty());
    EXPECT_EQ(w->ciudad_mostrada(), "");
    for (QLineEdit* c : {w->txt_ciudad, w->txt_tinvierno, w->txt_tverano, w->txt_humedad,
                         w->txt_aguared, w->txt_nivelmar, w->txt_zonaclim})
        EXPECT_EQ(c->text(), "") << c->objectName().toStdString();
    // With no city on show the press must not open a change, so the caption stays as it was.
    w->cmd_guardar->click();
    EXPECT_EQ(w->cmd_guardar->text(), "&Modificar");

    // The whole list comes back with the city on show as its current row.
    w->txt_selec_ciudad->clear();
    EXPECT_EQ(lista().size(), 52);
    // The empty list blanked the boxes, yet the last city shown was remembered and is current
    // again when the list comes back.
    EXPECT_EQ(w->ciudad_actual(), "Málaga");
    EXPECT_EQ(w->data_ciudades->currentIndex().row(), lista().indexOf("Málaga"));
    muestra("Málaga");
}

TEST_F(FrmTablaCiudades, NewCityNameIsRefusedWhenMissingOrTaken) {
    const struct {
        // Empty optional: the user cancels the name's box. An empty text: the user accepts it
        // blank. Both get the same message. The names taken differ from the stored ones in letter
        // case, accented capitals included.
        std::optional<QString> respuesta;
        QString mensaje;
    } casos[] = {
        {std::nullopt, "El nombre de la ciudad es obligatorio."},
        {QString(), "El nombre de la ciudad es obligatorio."},
        {"MADRID", "La ciudad elegida ya existe"},
        {"ávila", "La ciudad elegida ya existe"},
        {"A CORUÑA", "La ciudad elegida ya existe"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta.value_or("(cancelada)").toStdString());
        prueba::DialogosGuion guion;
        guion.responde_entrada(c.respuesta);
        guion.espera_mensaje();
        w->cmd_nueva->click();
        // The name's box and then the refusal, in that order.
        ASSERT_EQ(guion.mostradas().size(), 2u);
        EXPECT_EQ(guion.mostradas()[0].texto, "Escribe el nombre de la ciudad a añadir");
        EXPECT_EQ(guion.mostradas()[0].titulo, "Nueva Ciudad");
        EXPECT_EQ(guion.ultima().texto, c.mensaje);
        EXPECT_EQ(guion.ultima().titulo, "Nueva Ciudad");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        en_estado(Estado::navegando);
        muestra("A Coruña");
    }
    EXPECT_EQ(listar_ciudades(datos()).size(), 52);
}

TEST_F(FrmTablaCiudades, NewCityNeedsItsRequiredValuesAndIsStoredBeforeSuccessIsSaid) {
    prueba::DialogosGuion guion;
    guion.responde_entrada("Jaca");
    w->cmd_nueva->click();
    en_estado(Estado::anadiendo);
    // The name is kept aside while the values are typed; nothing is in the table until the second
    // press of the button.
    EXPECT_EQ(w->nuevaciudad, "Jaca");
    EXPECT_EQ(w->fra_clima->title(), "Jaca");
    EXPECT_EQ(w->txt_tinvierno->text(), "");
    EXPECT_EQ(w->focusWidget(), w->txt_tinvierno);

    // A typed point becomes a comma in the temperature and humidity boxes only.
    QTest::keyClicks(w->txt_tinvierno, "-8.5");
    QTest::keyClicks(w->txt_tverano, "29.1");
    QTest::keyClicks(w->txt_aguared, "6.5");
    QTest::keyClicks(w->txt_nivelmar, "820.5");
    EXPECT_EQ(w->txt_tinvierno->text(), "-8,5");
    EXPECT_EQ(w->txt_tverano->text(), "29,1");
    EXPECT_EQ(w->txt_aguared->text(), "6,5");
    // The height keeps its point, and is still read as 820,5 when the city is stored below.
    EXPECT_EQ(w->txt_nivelmar->text(), "820.5");

    // Humidity missing, then an optional box holding no number.
    const struct {
        // In the second row the humidity ends in the letter O, not in a zero. It is no number, and
        // is answered like an empty box.
        QString humedad, aguared, mensaje;
    } rechazos[] = {
        {"", "6,5", "El valor de «Humedad» debe estar entre 0 y 100 %."},
        {"7O", "6,5", "El valor de «Humedad» debe estar entre 0 y 100 %."},
        {"70", "seis", "La temperatura del agua de red debe ser un número o quedar en blanco."},
    };
    for (const auto& r : rechazos) {
        SCOPED_TRACE(r.mensaje.toStdString());
        w->txt_humedad->setText(r.humedad);
        w->txt_aguared->setText(r.aguared);
        guion.espera_mensaje();
        w->cmd_nueva->click();
        EXPECT_EQ(guion.ultima().texto, r.mensaje);
        EXPECT_EQ(guion.ultima().titulo, "Nueva Ciudad");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        en_estado(Estado::anadiendo);
        EXPECT_FALSE(existe_ciudad(datos(), "Jaca"));
    }
    w->txt_aguared->setText("6,5");

    // Without a zone or a base load the tabulated method is told lost, before the city is
    // stored. A write the database refuses is reported, and the new city stays open.
    const QString sin_carga_base =
        "Jaca no tiene zona climática ni carga base: el cálculo tabulado no podrá usar "
        "esta ciudad. Indique una de las dos para poder usarla.";
    // The trigger makes SQLite abort the insert, so the write fails after the checks on the boxes
    // have passed.
    bd::ejecutar(datos(),
                 "create trigger sin_altas before insert on DatosClimatologicos "
                 "begin select raise(abort, 'disco lleno'); end");
    // Clears the record of dialogs, so the count of two below covers this attempt alone: the
    // warning first, then the database's error.
    guion.olvidar();
    guion.espera_mensaje();
    guion.espera_mensaje();
    w->cmd_nueva->click();
    ASSERT_EQ(guion.mostradas().size(), 2u);
    EXPECT_EQ(guion.mostradas()[0].texto, sin_carga_base);
    EXPECT_EQ(guion.ultima().titulo, "Error");
    EXPECT_EQ(guion.ultima().icono, Icono::critico);
    en_estado(Estado::anadiendo);
    EXPECT_EQ(w->txt_tinvierno->text(), "-8,5");
    EXPECT_FALSE(existe_ciudad(datos(), "Jaca"));

    // With the trigger gone the same press succeeds. Nothing is typed again, which shows that the
    // failed attempt kept both the name and the values.
    bd::ejecutar(datos(), "drop trigger sin_altas");
    guion.olvidar();
    guion.espera_mensaje();
    guion.espera_mensaje();
    w->cmd_nueva->click();
    ASSERT_EQ(guion.mostradas().size(), 2u);
    EXPECT_EQ(guion.mostradas()[0].texto, sin_carga_base);
    EXPECT_EQ(guion.mostradas()[0].titulo, "Nueva Ciudad");
    EXPECT_EQ(guion.mostradas()[0].icono, Icono::exclamacion);
    // Stored all the same, and only then said so.
    EXPECT_EQ(guion.ultima().texto, "Ciudad añadida con éxito");
    EXPECT_EQ(guion.ultima().titulo, "Nueva Ciudad");
    EXPECT_EQ(guion.ultima().icono, Icono::informacion);

    // Opened anew: the list holds the city, the first city is on show.
    en_estado(Estado::navegando);
    EXPECT_EQ(w->fra_clima->title(), "Datos Climáticos");
    EXPECT_TRUE(lista().contains("Jaca"));
    muestra("A Coruña");
    const auto jaca = buscar_ciudad(datos(), "Jaca");
    ASSERT_TRUE(jaca);
    EXPECT_DOUBLE_EQ(*jaca->temp_invierno, -8.5);
    EXPECT_DOUBLE_EQ(*jaca->temp_verano, 29.1);
    EXPECT_DOUBLE_EQ(*jaca->humedad, 70);
    EXPECT_DOUBLE_EQ(*jaca->temp_aguared, 6.5);
    EXPECT_DOUBLE_EQ(*jaca->nivelmar, 820.5);
    // With neither a zone nor a typed load there is nothing to take the base load from, so it is
    // stored as missing and not as 0.
    EXPECT_FALSE(jaca->w);
    EXPECT_TRUE(guion.agotado());
}

// Every city shows its base load; a new one takes that of its zone and winter, as the
// delivered ones did, unless the user types one; a typed one stays within its range.
TEST_F(FrmTablaCiudades, TheBaseLoadIsShownAndANewCityTakesTheOneOfItsZone) {
    elegir("Madrid");
    EXPECT_TRUE(w->txt_wm2->isVisibleTo(w));
    EXPECT_EQ(w->txt_wm2->text(), "33");
    // The box must end within the frame, or its lower edge would be cut off.
    EXPECT_LE(w->txt_wm2->geometry().bottom(), w->fra_clima->contentsRect().bottom());

    const QString rango = "El valor de «Carga base» debe estar entre 0 y 200 W/m².";
    const struct {
        const char* ciudad;
        const char* tecleada;  // nullptr: left as proposed
        const char* rechazada;
        double guardada;
    } casos[] = {
        // Soria was delivered with E1 and -5,5 ºC: 36 W/m².
        {"Jaca", nullptr, "250", 36},
        {"Benasque", "41", "-1", 41},
    };
    prueba::DialogosGuion guion;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ciudad);
        guion.responde_entrada(QString::fromUtf8(c.ciudad));
        w->cmd_nueva->click();
        // The load of the city shown before must not carry over into the new one.
        EXPECT_EQ(w->txt_wm2->text(), "");
        QTest::keyClicks(w->txt_tverano, "29");
        QTest::keyClicks(w->txt_humedad, "70");
        QTest::keyClicks(w->txt_zonaclim, "E1");
        // The load proposed depends on zone and winter temperature together, so it is read after
        // the last of the two is typed: E1 with -5,5 gives 36.
        QTest::keyClicks(w->txt_tinvierno, "-5,5");
        EXPECT_EQ(w->txt_wm2->text(), "36");

        // Without this the keys would be added to the proposal: "36" followed by "250" would read
        // "36250".
        w->txt_wm2->clear();
        QTest::keyClicks(w->txt_wm2, c.rechazada);
        guion.espera_mensaje();
        w->cmd_nueva->click();
        EXPECT_EQ(guion.ultima().texto, rango);
        EXPECT_EQ(guion.ultima().titulo, "Nueva Ciudad");
        en_estado(Estado::anadiendo);

        // Nothing typed: the zone's value is stored all the same.
        w->txt_wm2->clear();
        // Jaca leaves the box empty and is stored with the 36 of its zone; Benasque types 41,
        // which wins over the proposal.
        if (c.tecleada) QTest::keyClicks(w->txt_wm2, c.tecleada);
        guion.espera_mensaje();
        w->cmd_nueva->click();
        EXPECT_EQ(guion.ultima().texto, "Ciudad añadida con éxito");
        const auto ciudad = buscar_ciudad(datos(), QString::fromUtf8(c.ciudad));
        ASSERT_TRUE(ciudad);
        EXPECT_EQ(ciudad->w, c.guardada);
        // The record also remembers whether the load was typed or derived.
        EXPECT_EQ(ciudad->w_introducida, c.tecleada != nullptr);
    }

    // Modifying writes the typed base load, the range checked the same way.
    elegir("Madrid");
    w->cmd_guardar->click();
    // Half a unit over the limit is enough to be refused, so the decimals count in the comparison.
    // The stored 33 must survive the refusal.
    w->txt_wm2->setText("200,5");
    guion.espera_mensaje();
    w->cmd_guardar->click();
    EXPECT_EQ(guion.ultima().texto, rango);
    EXPECT_EQ(guion.ultima().titulo, "Modificar Ciudad");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_EQ(buscar_ciudad(datos(), "Madrid")->w, 33);
    w->txt_wm2->setText("45");
    w->cmd_guardar->click();
    EXPECT_EQ(buscar_ciudad(datos(), "Madrid")->w, 45);
    EXPECT_TRUE(buscar_ciudad(datos(), "Madrid")->w_introducida);
    EXPECT_EQ(w->txt_wm2->text(), "45");
    EXPECT_TRUE(guion.agotado());

    // Left as it was, a base load keeps what it is, whatever else changes.
    w->cmd_guardar->click();
    // Winter temperature is one of the two values a load is derived from, so changing it is what
    // could wrongly replace the typed 45.
    w->txt_tinvierno->setText("-9");
    w->cmd_guardar->click();
    EXPECT_EQ(buscar_ciudad(datos(), "Madrid")->w, 45);
    EXPECT_TRUE(buscar_ciudad(datos(), "Madrid")->w_introducida);
    EXPECT_TRUE(guion.agotado());
}

// A box left holding no number, or a number out of its range, is told with its field and
// range, and gets back what it held; the base load box as the others.
TEST_F(FrmTablaCiudades, ABoxLeftWithABadValueNamesItsFieldAndGetsItsValueBack) {
    // The fixture's window was opened before there was a main window, so it is closed and opened
    // again inside this one. It must also be active, as the checks follow the focus from box to
    // box.
    prueba::VentanaPrincipal principal;
    delete frm_tablaciudades_abierta();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = mostrar_frm_tablaciudades();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // On its first opening too, the first city's numbers carry the decimal comma.
    EXPECT_EQ(w->txt_tinvierno->text(), "3,6");
    EXPECT_EQ(w->txt_tverano->text(), "24,8");
    elegir("Madrid");
    w->cmd_guardar->click();
    const QString carga = "El valor de «Carga base» debe estar entre 0 y 200 W/m².";
    // Built after the reopening, because the boxes of the first window died with it.
    const struct {
        QLineEdit* caja;
        const char* texto;
        QString mensaje;
    } casos[] = {
        {w->txt_wm2, "abc", carga},
        {w->txt_wm2, "250", carga},
        {w->txt_tinvierno, "frío",
         "El valor de «Temperatura de invierno» debe estar entre -60 y 40 ºC."},
        {w->txt_humedad, "160", "El valor de «Humedad» debe estar entre 0 y 100 %."},
        {w->txt_nivelmar, "650 m",
         "El valor de «Altura sobre el nivel del mar» debe estar entre -500 y 9000 m."},
    };
    prueba::DialogosGuion guion;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // The order matters: the box takes the focus, its text is noted, then it is spoiled. The
        // check runs when the focus moves on to the zone box, and the noted text is what must come
        // back.
        c.caja->setFocus(Qt::OtherFocusReason);
        const QString antes = c.caja->text();
        c.caja->setText(QString::fromUtf8(c.texto));
        guion.olvidar();
        guion.espera_mensaje();
        w->txt_zonaclim->setFocus(Qt::TabFocusReason);
        // Exactly one message: sending the focus back to the bad box must not set off a second
        // check.
        ASSERT_EQ(guion.mostradas().size(), 1u);
        EXPECT_EQ(guion.ultima().texto, c.mensaje);
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        EXPECT_EQ(c.caja->text(), antes);
        EXPECT_EQ(QApplication::focusWidget(), c.caja);  // the user stays there
    }
    // An empty optional box is no fault; the city stores as it was.
    guion.olvidar();
    w->txt_aguared->setFocus(Qt::OtherFocusReason);
    w->txt_aguared->setText("");
    w->txt_zonaclim->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(guion.mostradas().empty());
    w->cmd_guardar->click();
    EXPECT_TRUE(guion.mostradas().empty());
    EXPECT_EQ(buscar_ciudad(datos(), "Madrid")->w, 33);
    // The load box was spoiled twice and restored, which must not count as the user having typed a
    // load.
    EXPECT_FALSE(buscar_ciudad(datos(), "Madrid")->w_introducida);
    // Closed here because the main window, a local variable, goes at the end of this body, before
    // the fixture's clean-up. The pointer is cleared so that it doesn't dangle.
    delete frm_tablaciudades_abierta();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = nullptr;
}

// A new city or a change can be left with "Cancelar": nothing stored, no message, the
// city on show as it was.
TEST_F(FrmTablaCiudades, CancelLeavesANewCityOrAChangeUnstored) {
    elegir("Soria");
    const auto antes = buscar_ciudad(datos(), "Soria");
    prueba::DialogosGuion guion;
    guion.responde_entrada("Jaca");
    w->cmd_nueva->click();
    en_estado(Estado::anadiendo);
    // These values would all be accepted, so it is the cancelling, and not a failed check, that
    // keeps Jaca out of the table.
    escribir({"-8", "29", "70", "", "", "E1"});
    w->cmd_salir->click();
    EXPECT_EQ(guion.mostradas().size(), 1u);  // the name's box alone
    en_estado(Estado::navegando);
    EXPECT_EQ(w->fra_clima->title(), "Datos Climáticos");
    EXPECT_FALSE(existe_ciudad(datos(), "Jaca"));
    // While an edit is pending the way out ends the edit and leaves the window open.
    EXPECT_EQ(frm_tablaciudades_abierta(), w);
    muestra("Soria");

    w->cmd_guardar->click();
    en_estado(Estado::modificando);
    escribir({"-9", "35", "50", "", "", "E1"});
    w->txt_wm2->setText("50");
    w->cmd_salir->click();
    en_estado(Estado::navegando);
    muestra("Soria");
    // Checked apart, since the comparison of the boxes leaves the base load out.
    EXPECT_EQ(w->txt_wm2->text(), "36");
    const auto despues = buscar_ciudad(datos(), "Soria");
    EXPECT_EQ(despues->temp_invierno, antes->temp_invierno);
    EXPECT_EQ(despues->w, antes->w);
    // Still the one dialog from the new city's name: cancelling the change asked nothing.
    EXPECT_EQ(guion.mostradas().size(), 1u);

    // Browsing again, "&Salir" closes the window.
    w->cmd_salir->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frm_tablaciudades_abierta());
    w = nullptr;
}

// "&Cancelar" is a way out: a box holding a value out of its range is not checked on the
// way there, so one click leaves the change, told nothing.
TEST_F(FrmTablaCiudades, CancelLeavesAtOnceWhateverABoxHolds) {
    prueba::VentanaPrincipal principal;
    delete frm_tablaciudades_abierta();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = mostrar_frm_tablaciudades();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    elegir("Madrid");
    const auto antes = buscar_ciudad(datos(), "Madrid");
    // 250 is out of range for both boxes, whose limits are 200 and 100.
    for (QLineEdit* caja : {w->txt_wm2, w->txt_humedad}) {
        SCOPED_TRACE(caja->objectName().toStdString());
        w->cmd_guardar->click();
        en_estado(Estado::modificando);
        caja->setFocus(Qt::OtherFocusReason);
        // With the old text selected, the typed digits replace it instead of being added to it.
        caja->selectAll();
        QTest::keyClicks(caja, "250");
        prueba::DialogosGuion guion;  // no message at all
        // A real mouse press and not a click by code, because the press can take the focus from
        // the box, and losing the focus is what normally starts the check.
        QTest::mouseClick(w->cmd_salir, Qt::LeftButton);
        EXPECT_TRUE(guion.mostradas().empty());
        en_estado(Estado::navegando);
        muestra("Madrid");
        EXPECT_EQ(buscar_ciudad(datos(), "Madrid")->w, antes->w);
        EXPECT_EQ(buscar_ciudad(datos(), "Madrid")->humedad, antes->humedad);
    }
    delete frm_tablaciudades_abierta();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = nullptr;
}

TEST_F(FrmTablaCiudades, ModifyingChecksLikeAddingAndChangesOnlyTheCityOnShow) {
    elegir("Soria");
    const auto antes = buscar_ciudad(datos(), "Soria");
    w->cmd_guardar->click();
    en_estado(Estado::modificando);

    prueba::DialogosGuion guion;
    // Each row spoils one box and leaves the others acceptable, so the message can only be about
    // that box. The first two are required values; the height may be blank, but not hold "984 m".
    const struct {
        CajasClima cajas;
        QString mensaje;
    } rechazos[] = {
        {{"", "31,4", "68", "5", "984", "E1"},
         "El valor de «Temperatura de invierno» debe estar entre -60 y 40 ºC."},
        {{"-5,5", "treinta", "68", "5", "984", "E1"},
         "El valor de «Temperatura de verano» debe estar entre -30 y 60 ºC."},
        {{"-5,5", "31,4", "68", "5", "984 m", "E1"},
         "La altura sobre el nivel del mar debe ser un número o quedar en blanco."},
    };
    for (const auto& r : rechazos) {
        SCOPED_TRACE(r.mensaje.toStdString());
        escribir(r.cajas);
        guion.espera_mensaje();
        w->cmd_guardar->click();
        EXPECT_EQ(guion.ultima().texto, r.mensaje);
        EXPECT_EQ(guion.ultima().titulo, "Modificar Ciudad");
        en_estado(Estado::modificando);
        EXPECT_EQ(buscar_ciudad(datos(), "Soria")->temp_invierno, antes->temp_invierno);
    }

    // A failed write is reported and the change stays pending.
    escribir({"-6,1", "31,4", "68", "", "990", "E1"});
    pulsar("Segovia");  // the list is held still meanwhile
    // The grid is disabled while the change is pending, so the click on Segovia must leave Soria
    // current.
    EXPECT_EQ(w->ciudad_actual(), "Soria");
    EXPECT_EQ(w->txt_ciudad->text(), "Soria");
    // The update is made to fail as the insert was, after the checks. The typed values must still
    // be in the boxes afterwards, so the user can try again once the trigger is dropped.
    bd::ejecutar(datos(),
                 "create trigger sin_cambios before update on DatosClimatologicos "
                 "begin select raise(abort, 'bloqueada'); end");
    guion.espera_mensaje();
    w->cmd_guardar->click();
    EXPECT_EQ(guion.ultima().titulo, "Error");
    en_estado(Estado::modificando);
    EXPECT_EQ(w->txt_tinvierno->text(), "-6,1");
    bd::ejecutar(datos(), "drop trigger sin_cambios");

    guion.olvidar();
    w->cmd_guardar->click();  // no message on success
    EXPECT_TRUE(guion.mostradas().empty());
    en_estado(Estado::navegando);
    muestra("Soria");
    EXPECT_EQ(w->ciudad_actual(), "Soria");
    const auto despues = buscar_ciudad(datos(), "Soria");
    EXPECT_DOUBLE_EQ(*despues->temp_invierno, -6.1);
    // An optional box left blank is stored as no value, not as 0.
    EXPECT_FALSE(despues->temp_aguared);
    EXPECT_DOUBLE_EQ(*despues->nivelmar, 990);
    // The winter goes from -5,5 to -6,1, yet the load stays as it was and is still marked as not
    // typed: changing a city doesn't derive it again.
    EXPECT_EQ(despues->w, antes->w);
    EXPECT_FALSE(despues->w_introducida);
    // The update must reach one row alone, and not the city clicked in between.
    EXPECT_DOUBLE_EQ(*buscar_ciudad(datos(), "Segovia")->temp_invierno, -4.6);
    EXPECT_TRUE(guion.agotado());
}

TEST_F(FrmTablaCiudades, DeletingNamesTheCityOnShowAndLeavesProjectsAlone) {
    // A project that names the city by its text, to show that deleting the city leaves the
    // project's row alone.
    bd::ejecutar(datos(), "insert into DatosProyecto (num_proyecto, situacion) values (?, ?)",
                 {"P-1", "Teruel"});
    elegir("Teruel");
    prueba::DialogosGuion guion;
    // The answer No comes first, and must leave both the table and the boxes as they were.
    guion.responde(Respuesta::no);
    w->cmd_eliminar_ciudad->click();
    EXPECT_EQ(guion.ultima().texto, "Va a eliminar Teruel. ¿Continuar?");
    EXPECT_TRUE(guion.ultima().no_por_defecto);  // Enter answers No
    EXPECT_EQ(guion.ultima().titulo, "Eliminar Ciudad");
    EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    EXPECT_TRUE(existe_ciudad(datos(), "Teruel"));
    muestra("Teruel");
    const QStringList antes = lista();
    // Taken before the deletion, since afterwards Teruel's place in the list can't be looked up.
    const QString siguiente = antes.at(antes.indexOf("Teruel") + 1);

    guion.responde(Respuesta::si);
    w->cmd_eliminar_ciudad->click();
    EXPECT_FALSE(existe_ciudad(datos(), "Teruel"));
    EXPECT_EQ(bd::valor(datos(), "select situacion from DatosProyecto where num_proyecto = 'P-1'"),
              "Teruel");
    EXPECT_FALSE(lista().contains("Teruel"));
    EXPECT_EQ(lista().size(), 51);
    muestra(siguiente);  // the city that took its place

    // Within a filter, the next city shown there; the last one gives way to the one before.
    filtrar("Val");
    const QStringList filtradas = lista();
    // Two are needed: the last is deleted, and the one before it must then be on show.
    ASSERT_GE(filtradas.size(), 2);
    elegir(filtradas.last());
    guion.responde(Respuesta::si);
    w->cmd_eliminar_ciudad->click();
    EXPECT_FALSE(existe_ciudad(datos(), filtradas.last()));
    muestra(filtradas.at(filtradas.size() - 2));

    // After a filter that matched nothing no city is on show, and none can be deleted.
    filtrar("Segov");
    // "Segov" has put Segovia on show, and one more letter empties the list. The button must
    // neither ask about Segovia nor delete it.
    filtrar("Segovx");
    const size_t preguntas = guion.mostradas().size();
    w->cmd_eliminar_ciudad->click();
    EXPECT_EQ(guion.mostradas().size(), preguntas);
    EXPECT_TRUE(existe_ciudad(datos(), "Segovia"));
    EXPECT_TRUE(guion.agotado());
}

// A city found through the filter and deleted: the list the user sees stays filtered, with
// the deleted city's neighbour there on show and current; the only city of a filter leaves
// nothing on show, never the city shown before the filter was typed.
TEST_F(FrmTablaCiudades, DeletingACityFoundThroughTheFilterShowsItsNeighbourThere) {
    const struct {
        const char* filtro;
        int borrada;  // its place in the filtered list; -1 the last
    } casos[] = {{"ma", 0}, {"ma", -1}, {"Segov", 0}};
    prueba::DialogosGuion guion;
    // The rows share one database, so the second "ma" starts from a list already one city shorter.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.filtro) + " " + std::to_string(c.borrada));
        filtrar("");
        // Badajoz matches none of the filters. It is the city shown before filtering, the one that
        // must not reappear or be deleted.
        elegir("Badajoz");
        filtrar(c.filtro);
        const QStringList antes = lista();
        ASSERT_FALSE(antes.contains("Badajoz"));
        // -1 becomes the last row: in a list of five, row 4.
        const int borrada = c.borrada < 0 ? static_cast<int>(antes.size()) - 1 : c.borrada;
        elegir(antes.at(borrada));
        guion.responde(Respuesta::si);
        w->cmd_eliminar_ciudad->click();
        EXPECT_FALSE(existe_ciudad(datos(), antes.at(borrada)));
        EXPECT_EQ(w->txt_selec_ciudad->text(), c.filtro);
        QStringList quedan = antes;
        // The expected list is the old one without the deleted row, so the filter must still apply
        // and the order must hold.
        quedan.removeAt(borrada);
        EXPECT_EQ(lista(), quedan);
        if (quedan.isEmpty()) {
            EXPECT_EQ(w->ciudad_mostrada(), "");
            // Nothing on show: the button pressed again asks nothing.
            const size_t preguntas = guion.mostradas().size();
            w->cmd_eliminar_ciudad->click();
            EXPECT_EQ(guion.mostradas().size(), preguntas);
            continue;
        }
        // The next city takes the place, or the one before if the last was deleted. Of three
        // cities, deleting row 0 or row 2 leaves the middle one on show. A list of one has
        // neither, and has already left the loop's body above.
        const QString vecina =
            borrada + 1 < antes.size() ? antes.at(borrada + 1) : antes.at(borrada - 1);
        muestra(vecina);
        EXPECT_EQ(w->ciudad_actual(), vecina);
        EXPECT_EQ(w->data_ciudades->currentIndex().row(), lista().indexOf(vecina));
    }
    EXPECT_TRUE(existe_ciudad(datos(), "Badajoz"));
    EXPECT_TRUE(guion.agotado());
}

TEST_F(FrmTablaCiudades, EmptyTableLeavesNothingToModifyOrDelete) {
    bd::ejecutar(datos(), "delete from DatosClimatologicos");
    // The rows were deleted behind the window's back, so it has to be told to read the table
    // again.
    w->cargar();
    EXPECT_TRUE(lista().isEmpty());
    EXPECT_EQ(w->txt_tinvierno->text(), "");
    prueba::DialogosGuion guion;  // no box may appear
    w->cmd_eliminar_ciudad->click();
    w->cmd_guardar->click();
    en_estado(Estado::navegando);
    EXPECT_TRUE(guion.mostradas().empty());

    guion.responde_entrada("Jaca");
    w->cmd_nueva->click();
    escribir({"-8", "29", "70", "", "", "E1"});
    // One message is enough here: the zone E1 is given, so the warning about a missing zone and
    // base load doesn't come before the success.
    guion.espera_mensaje();
    w->cmd_nueva->click();
    EXPECT_EQ(lista(), QStringList({"Jaca"}));
    muestra("Jaca");
}

// Uses the application's own main window, so the editor is opened by the menu action and not by a
// direct call.
class FrmTablaCiudadesMdi : public prueba::ConBaseDeDatos {
  protected:
    void TearDown() override {
        // The main window goes before the base class's clean-up, and the deletions it has put off
        // are then carried out while the database is still there.
        mdi.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConBaseDeDatos::TearDown();
    }
    std::unique_ptr<MDI> mdi = std::make_unique<MDI>();
};

TEST_F(FrmTablaCiudadesMdi, AjustesOpensOneEditorWithoutCloseBox) {
    // Triggering a disabled action does nothing, so this is settled before the action is used.
    ASSERT_TRUE(mdi->clima->isEnabled());
    mdi->clima->trigger();
    frm_tablaciudades* w = frm_tablaciudades_abierta();
    ASSERT_TRUE(w);
    QMdiSubWindow* marco = marco_de(w);
    ASSERT_TRUE(marco);
    prueba::comprobar_marco_fijo(marco, 11820, 5900, false);
    // A second trigger must bring back the same editor, in the same single frame, and not open
    // another.
    mdi->clima->trigger();
    EXPECT_EQ(frm_tablaciudades_abierta(), w);
    EXPECT_EQ(mdi->area()->subWindowList().count(marco), 1);

    w->cmd_salir->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frm_tablaciudades_abierta());
    // The frame may be gone by now: its pointer is compared with those in the list, never
    // followed.
    EXPECT_FALSE(mdi->area()->subWindowList().contains(marco));
}

}  // namespace
}  // namespace calvidro
