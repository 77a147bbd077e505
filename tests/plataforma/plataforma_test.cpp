#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringList>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <functional>
#include <map>

#include "plataforma/caja_numero.h"
#include "plataforma/controles.h"
#include "plataforma/dialogos.h"
#include "plataforma/escritorio.h"
#include "plataforma/ventanas.h"
#include "support/dialogos_guion.h"
#include "support/escritorio_prueba.h"
#include "support/ventana_principal.h"

namespace calvidro {
namespace {

TEST(Dialogos, ScriptedAnswersAndRecordedTitles) {
    prueba::DialogosGuion guion;
    guion.espera_mensaje();
    guion.responde(Respuesta::si);
    guion.responde(Respuesta::cancelar);
    guion.responde_entrada(QString("12"));
    mensaje("Hola", Icono::informacion);
    EXPECT_EQ(guion.ultima().titulo, "Software Calvidro");  // no title: the program's
    EXPECT_TRUE(pregunta_si_no("Has elegido Soria, ¿Deseas continuar?", "Confirmar Ciudad"));
    EXPECT_EQ(guion.ultima().titulo, "Confirmar Ciudad");
    EXPECT_EQ(pregunta_si_no_cancelar("¿Guardar?"), Respuesta::cancelar);
    EXPECT_EQ(caja_entrada("Cantidad"), QString("12"));
    EXPECT_EQ(guion.mostradas().size(), 4u);
    EXPECT_TRUE(guion.agotado());
}

TEST(Dialogos, FileDialogsAreScriptedToo) {
    prueba::DialogosGuion guion;
    guion.responde_archivo("/tmp/logo.jpg");
    guion.responde_guardar("/tmp/informe.pdf");
    EXPECT_EQ(dialogo_abrir_archivo("Logotipo", "Imágenes (*.jpg)"), "/tmp/logo.jpg");
    EXPECT_EQ(guion.ultima().titulo, "Logotipo");
    EXPECT_EQ(dialogo_guardar_archivo({}, "Documentos PDF (*.pdf)"), "/tmp/informe.pdf");
    EXPECT_EQ(guion.ultima().titulo, "Software Calvidro");
}

// Without a script no box may wait for a user: it fails the test and is answered at once.
TEST(Dialogos, AnUnexpectedBoxFailsAtOnceInsteadOfWaiting) {
    EXPECT_NONFATAL_FAILURE(mensaje("Hola"), "unexpected message box");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(pregunta_si_no("¿Seguro?")), "Yes/No question");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(caja_entrada("Cantidad")), "input box");
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(dialogo_abrir_archivo("Logotipo", "*.jpg").isEmpty()),
                            "file-open dialog");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(abrir_web("https://example.org")), "web page");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(abrir_documento("/tmp/ayuda.pdf")), "document");
}

// The desktop boxes themselves: which button Enter presses.
TEST(Dialogos, EnterAnswersTheDefaultOfTheQuestion) {
    Dialogos* antes = &dialogos();
    establecer_dialogos_base(nullptr);
    const struct {
        bool (*preguntar)(const QString&, const QString&, Icono);
        QString boton;
    } casos[] = {
        {pregunta_si_no, "&Sí"},
        {pregunta_si_no_defecto_no, "&No"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.boton.toStdString());
        QString por_defecto;
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja) {
                ADD_FAILURE() << "no box";
                return;
            }
            por_defecto = caja->defaultButton() ? caja->defaultButton()->text() : QString();
            caja->defaultButton() ? caja->defaultButton()->click() : caja->reject();
        });
        const bool si = c.preguntar("¿Seguro?", "Prueba", Icono::pregunta);
        EXPECT_EQ(por_defecto.toStdString(), c.boton.toStdString());
        EXPECT_EQ(si, c.boton == "&Sí");
    }
    establecer_dialogos_base(antes);
}

// The input box's buttons by their Alt letters: Alt+A accepts what was typed, without an
// "a" added to it; Alt+C cancels.
TEST(Dialogos, TheInputBoxButtonsTakeTheirAltLetters) {
    Dialogos* antes = &dialogos();
    establecer_dialogos_base(nullptr);
    const struct {
        Qt::Key letra;
        std::optional<QString> respuesta;
    } casos[] = {{Qt::Key_A, QString("10")}, {Qt::Key_C, std::nullopt}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.letra);
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!caja) {
                ADD_FAILURE() << "no box";
                return;
            }
            if (!QTest::qWaitForWindowActive(caja)) ADD_FAILURE() << "box not active";
            auto* texto = caja->findChild<QLineEdit*>();
            if (!texto) {
                ADD_FAILURE() << "no text box";
                caja->reject();
                return;
            }
            texto->selectAll();
            QTest::keyClicks(texto, "10");
            QTest::keyClick(texto, c.letra, Qt::AltModifier);
            // Still open: the letter did not press its button (which clicks as it animates).
            if (!QTest::qWaitFor([caja] { return !caja->isVisible(); }, 2000)) {
                ADD_FAILURE() << "still open with " << texto->text().toStdString();
                caja->reject();
            }
        });
        EXPECT_EQ(caja_entrada("Número de termostatos", "Termostatos", "1"), c.respuesta);
    }
    establecer_dialogos_base(antes);
}

// The message boxes' "Aceptar" and "Cancelar" answer their Alt letters as "Sí" and "No" do.
TEST(Dialogos, TheMessageBoxButtonsTakeTheirAltLetters) {
    Dialogos* antes = &dialogos();
    establecer_dialogos_base(nullptr);
    const struct {
        const char* caso;
        Qt::Key letra;
        std::function<int()> abrir;
        int respuesta;
    } casos[] = {
        {"Aceptar", Qt::Key_A, [] { mensaje("Hecho.", Icono::informacion, "Prueba"); return 1; }, 1},
        {"Cancelar", Qt::Key_C,
         [] { return static_cast<int>(pregunta_si_no_cancelar("¿Guardar?", "Prueba")); },
         static_cast<int>(Respuesta::cancelar)},
        {"Sí", Qt::Key_S,
         [] { return static_cast<int>(pregunta_si_no_cancelar("¿Guardar?", "Prueba")); },
         static_cast<int>(Respuesta::si)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        bool cerrada_por_letra = false;
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja) {
                ADD_FAILURE() << "no box";
                return;
            }
            if (!QTest::qWaitForWindowActive(caja)) ADD_FAILURE() << "box not active";
            QTest::keyClick(caja, c.letra, Qt::AltModifier);
            cerrada_por_letra = QTest::qWaitFor([caja] { return !caja->isVisible(); }, 2000);
            if (!cerrada_por_letra) caja->reject();
        });
        const int respuesta = c.abrir();
        EXPECT_TRUE(cerrada_por_letra);
        if (cerrada_por_letra) {
            EXPECT_EQ(respuesta, c.respuesta);
        }
    }
    establecer_dialogos_base(antes);
}

// Every desktop box is as wide as its title asks, so that the title bar shows it whole; a
// title of absurd length still leaves the box on the screen.
TEST(Dialogos, EveryBoxIsWideEnoughForItsTitle) {
    Dialogos* antes = &dialogos();
    establecer_dialogos_base(nullptr);
    const std::pair<const char*, std::function<void(const QString&)>> cajas[] = {
        {"mensaje", [](const QString& t) { mensaje("Hecho.", Icono::informacion, t); }},
        {"detalles",
         [](const QString& t) { mensaje_con_detalles("Hecho.", "SQL", Icono::critico, t); }},
        {"si_no", [](const QString& t) { pregunta_si_no("¿Sí?", t); }},
        {"si_no_defecto_no", [](const QString& t) { pregunta_si_no_defecto_no("¿Sí?", t); }},
        {"si_no_cancelar", [](const QString& t) { pregunta_si_no_cancelar("¿Sí?", t); }},
        {"reintentar", [](const QString& t) { pregunta_reintentar("¿Otra vez?", t); }},
        {"entrada", [](const QString& t) { caja_entrada("Número", t); }},
    };
    const QString largo = QString("Nuevo Tipo de Ventana ").repeated(20);
    const int pantalla = QGuiApplication::primaryScreen()->availableGeometry().width();
    for (const auto& [nombre, mostrar] : cajas) {
        for (const QString& titulo :
             {QString("Cambiar número de proyecto"), QString("Nuevo Tipo de Ventana"), largo}) {
            SCOPED_TRACE(std::string(nombre) + ": " + titulo.left(30).toStdString());
            int ancho = 0;
            QTimer::singleShot(0, [&] {
                auto* caja = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!caja) {
                    ADD_FAILURE() << "no box";
                    return;
                }
                EXPECT_EQ(caja->windowTitle(), titulo);
                ancho = caja->width();
                caja->reject();
            });
            mostrar(titulo);
            const int texto =
                QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(titulo);
            EXPECT_GE(ancho, ancho_para_titulo(titulo));
            EXPECT_LE(ancho, pantalla);
            if (titulo != largo) {
                // The text, and room for the bar's icon and buttons beside it.
                EXPECT_GE(ancho, texto + 100);
            }
        }
    }
    establecer_dialogos_base(antes);
}

using prueba::EscritorioDePrueba;

TEST(Escritorio, EmptyAddressOpensNothing) {
    EscritorioDePrueba e;
    establecer_escritorio(&e);
    EXPECT_FALSE(abrir_web(""));
    EXPECT_TRUE(abrir_web("https://example.org"));
    EXPECT_TRUE(abrir_documento("/tmp/a b.pdf"));
    establecer_escritorio(nullptr);
    EXPECT_EQ(e.abiertos, QStringList({"https://example.org", "/tmp/a b.pdf"}));
}

TEST(Ventanas, TwipsAndCentring) {
    EXPECT_EQ(twips(8025), 535);
    EXPECT_EQ(twips(4275), 285);
    EXPECT_EQ(rect_twips(240, 600, 1455, 255), QRect(16, 40, 97, 17));
    EXPECT_EQ(posicion_centrada(QSize(1000, 600), QSize(500, 300)), QPoint(250, 150));
    EXPECT_EQ(posicion_centrada(QSize(300, 200), QSize(500, 300)), QPoint(-100, -50));
}

// Enter and Return press the focused push or tool button of a child window; from any other
// control (a box, a check or radio box, a combo, a grid) they go to the window's default
// button, when it has one, and never flip a check or radio box.
// A child window opens with its focus in sight: on the control it chose, or else on its
// first one, the focus frame drawn before any Tab.
TEST(Ventanas, AChildWindowOpensWithItsFocusInSight) {
    prueba::VentanaPrincipal principal;
    principal.area()->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.area()->window()));
    principal.area()->window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
    for (const bool elige : {false, true}) {
        SCOPED_TRACE(elige ? "the window chose" : "nothing chosen");
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        auto* etiqueta = new QLabel(QStringLiteral("Menú"), w);
        auto* apagado = new QToolButton(w);
        apagado->setEnabled(false);
        auto* primero = new QToolButton(w);
        primero->setFocusPolicy(Qt::TabFocus);
        auto* segundo = new QToolButton(w);
        auto* capas = new QVBoxLayout(w);
        for (QWidget* c : std::initializer_list<QWidget*>{etiqueta, apagado, primero, segundo})
            capas->addWidget(c);
        if (elige) segundo->setFocus(Qt::OtherFocusReason);
        mostrar_ventana_hija(w, 4000, 3000);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), elige ? segundo : primero);
        EXPECT_TRUE(principal.area()->window()->testAttribute(Qt::WA_KeyboardFocusChange));
        cerrar_ventana(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(Ventanas, EnterPressesTheFocusedButtonOrTheDefaultOne) {
    QWidget w;
    auto* herramienta = new QToolButton(&w);
    auto* pulsador = new QPushButton(&w);
    auto* caja = new QLineEdit(&w);
    auto* casilla = new QCheckBox(QStringLiteral("Con Barrera de oxígeno (EVOH)"), &w);
    auto* opcion = new QRadioButton(QStringLiteral("Claraboya Si"), &w);
    auto* combo = new QComboBox(&w);
    combo->addItems({QStringLiteral("A"), QStringLiteral("B")});
    auto* rejilla = new QTableWidget(2, 2, &w);
    auto* por_defecto = new QToolButton(&w);
    std::map<QAbstractButton*, int> pulsados;
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{herramienta, pulsador,
                                                                      casilla, opcion, por_defecto})
        QObject::connect(b, &QAbstractButton::clicked, [&pulsados, b] { ++pulsados[b]; });
    mostrar_ventana_hija(&w, 6000, 4000);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    casilla->setChecked(true);
    struct Caso {
        QWidget* foco;
        Qt::Key tecla;
        QAbstractButton* pulsado;  // nullptr: none
    };
    const auto probar = [&](const std::vector<Caso>& casos) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.foco->metaObject()->className());
            pulsados.clear();
            c.foco->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(c.foco, c.tecla);
            EXPECT_EQ(pulsados.size(), c.pulsado ? 1u : 0u);
            if (c.pulsado) {
                EXPECT_EQ(pulsados[c.pulsado], 1);
            }
            EXPECT_TRUE(casilla->isChecked());
            EXPECT_FALSE(opcion->isChecked());
        }
    };
    // No default button yet: only a focused push or tool button takes Enter.
    probar({
        {herramienta, Qt::Key_Return, herramienta},
        {pulsador, Qt::Key_Return, pulsador},
        {pulsador, Qt::Key_Enter, pulsador},
        {caja, Qt::Key_Return, nullptr},
        {casilla, Qt::Key_Return, nullptr},
        {opcion, Qt::Key_Enter, nullptr},
    });
    teclas_intro(&w, por_defecto);
    probar({
        {caja, Qt::Key_Return, por_defecto},
        {casilla, Qt::Key_Return, por_defecto},
        {casilla, Qt::Key_Enter, por_defecto},
        {opcion, Qt::Key_Return, por_defecto},
        {combo, Qt::Key_Return, por_defecto},
        {rejilla, Qt::Key_Return, por_defecto},
        {herramienta, Qt::Key_Return, herramienta},
        {pulsador, Qt::Key_Return, pulsador},
    });
    EXPECT_EQ(combo->currentIndex(), 0);
}

// A button's Alt+letter, Enter on the default button and a click all leave the box being
// typed first: a box that refuses on leaving stops each of them, and what the window left
// for after the edit runs before the button acts (or stops it, refused).
TEST(Ventanas, AKeyPressesAButtonAsAClickDoes) {
    QWidget w;
    auto* caja = new QLineEdit(&w);
    auto* boton = new QToolButton(&w);
    boton->setText(QStringLiteral("&Siguiente"));
    boton->setFocusPolicy(Qt::StrongFocus);
    auto* otro = new QLineEdit(&w);
    otro->move(0, 60);
    boton->move(0, 30);
    QStringList hecho;
    bool rechaza_caja = false;
    bool rechaza_trabajo = false;
    // The box's check on leaving, as the data-bound layer's: refused, it keeps the focus.
    struct AlSalir final : QObject {
        std::function<bool(QObject*, QEvent*)> f;
        bool eventFilter(QObject* o, QEvent* e) override { return f(o, e); }
    } al_salir;
    al_salir.f = [&](QObject*, QEvent* e) {
        if (e->type() != QEvent::FocusOut) return false;
        hecho << QStringLiteral("caja");
        if (!rechaza_caja) {
            // A store that waits for the grid to let go, as a recalculated row does.
            tras_la_edicion(&w, [&] {
                hecho << QStringLiteral("trabajo");
                return !rechaza_trabajo;
            });
            return false;
        }
        anular_accion_en_curso();
        caja->setFocus(Qt::OtherFocusReason);
        return true;
    };
    caja->installEventFilter(&al_salir);
    QObject::connect(boton, &QAbstractButton::clicked, [&] { hecho << QStringLiteral("clic"); });
    mostrar_ventana_hija(&w, 6000, 4000);
    teclas_intro(&w, boton);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    const std::vector<std::pair<const char*, std::function<void()>>> pulsaciones = {
        {"Alt+S", [&] { QTest::keyClick(caja, Qt::Key_S, Qt::AltModifier); }},
        {"Intro", [&] { QTest::keyClick(caja, Qt::Key_Return); }},
        {"clic", [&] { QTest::mouseClick(boton, Qt::LeftButton); }},
    };
    const struct {
        bool caja, trabajo;
        QStringList hecho;
    } casos[] = {
        {false, false, {"caja", "trabajo", "clic"}},
        {true, false, {"caja"}},
        {false, true, {"caja", "trabajo"}},
    };
    for (const auto& [nombre, pulsar] : pulsaciones) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(nombre) + (c.caja ? " caja rechazada" : "") +
                         (c.trabajo ? " trabajo rechazado" : ""));
            rechaza_caja = c.caja;
            rechaza_trabajo = c.trabajo;
            caja->setFocus(Qt::OtherFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), caja);
            hecho.clear();
            pulsar();
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            EXPECT_EQ(hecho, c.hecho);
            EXPECT_FALSE(boton->isDown());
            EXPECT_EQ(QApplication::focusWidget(), c.caja ? caja : static_cast<QWidget*>(boton));
        }
    }
    // Left for another box, the work runs on its own.
    rechaza_caja = false;
    caja->setFocus(Qt::OtherFocusReason);
    hecho.clear();
    otro->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(hecho, QStringList({"caja", "trabajo"}));
    caja->removeEventFilter(&al_salir);
}

// A choosing window's keys: Enter presses its focused push button, or Aceptar from
// anything else, a check box included, which stays as it was.
// An Alt+letter no button takes is a letter meant for a button, not text: it types nothing
// into a box, a text area, a number box or a grid's cell, while the button's own letter
// still presses it. AltGr (Ctrl+Alt) still types.
TEST(Ventanas, AnAltLetterNoButtonTakesTypesNothing) {
    QWidget w;
    auto* caja = new QLineEdit(&w);
    auto* numero = new CajaNumero(&w);
    numero->move(0, 30);
    auto* area = new QPlainTextEdit(&w);
    area->setGeometry(0, 60, 200, 60);
    auto* rejilla = new QTableWidget(2, 2, &w);
    rejilla->setGeometry(0, 130, 300, 120);
    editar_al_teclear(rejilla);
    auto* boton = new QPushButton(QStringLiteral("&Guardar"), &w);
    boton->move(220, 0);
    int pulsado = 0;
    QObject::connect(boton, &QAbstractButton::clicked, [&] { ++pulsado; });
    mostrar_ventana_hija(&w, 6000, 4500);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    const auto texto_de = [](QWidget* c) {
        if (auto* l = qobject_cast<QLineEdit*>(c)) return l->text();
        return static_cast<QPlainTextEdit*>(c)->toPlainText();
    };
    for (QWidget* c : std::initializer_list<QWidget*>{caja, numero, area}) {
        SCOPED_TRACE(c->metaObject()->className());
        c->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(c, "4,5");
        QTest::keyClick(c, Qt::Key_X, Qt::AltModifier);
        QTest::keyClick(c, Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_EQ(texto_de(c), "4,5");
    }
    QTest::keyClick(caja, Qt::Key_E, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_EQ(caja->text(), "4,5e");
    // A grid: the letter neither starts the cell's editing nor goes into its editor.
    rejilla->setFocus(Qt::OtherFocusReason);
    rejilla->setCurrentCell(0, 0);
    QTest::keyClick(rejilla, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), rejilla);
    EXPECT_TRUE(rejilla->item(0, 0) == nullptr || rejilla->item(0, 0)->text().isEmpty());
    QTest::keyClick(rejilla, Qt::Key_7);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && rejilla->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(editor->text(), "7");

    EXPECT_EQ(pulsado, 0);
    QTest::keyClick(editor, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(pulsado, 1);
    EXPECT_EQ(rejilla->item(0, 0) ? rejilla->item(0, 0)->text() : QString(), "7");
}

TEST(Ventanas, ChoosingWindowEnterNeverFlipsACheckBox) {
    QWidget w;
    auto* aceptar = new QPushButton(&w);
    auto* cancelar = new QPushButton(&w);
    auto* otro = new QPushButton(&w);
    auto* casilla = new QCheckBox(&w);
    std::map<QAbstractButton*, int> pulsados;
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{aceptar, cancelar, otro, casilla})
        QObject::connect(b, &QAbstractButton::clicked, [&pulsados, b] { ++pulsados[b]; });
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const struct {
        QWidget* foco;
        Qt::Key tecla;
        QAbstractButton* pulsado;
    } casos[] = {
        {casilla, Qt::Key_Return, aceptar},
        {otro, Qt::Key_Return, otro},
        {casilla, Qt::Key_Escape, cancelar},
    };
    for (const auto& c : casos) {
        pulsados.clear();
        c.foco->setFocus(Qt::OtherFocusReason);
        QKeyEvent ev(QEvent::KeyPress, c.tecla, Qt::NoModifier);
        EXPECT_TRUE(teclas_aceptar_cancelar(&w, &ev, aceptar, cancelar));
        EXPECT_EQ(pulsados, (std::map<QAbstractButton*, int>{{c.pulsado, 1}}));
        EXPECT_FALSE(casilla->isChecked());
    }
}

// A typed-in grid: Delete and Backspace on the current cell empty it, as typing it away
// would; a locked cell keeps its text.
TEST(Controles, DeleteAndBackspaceEmptyATypedInCell) {
    QTableWidget rejilla(3, 2);
    for (int f = 0; f < 3; ++f) {
        rejilla.setItem(f, 0, new QTableWidgetItem(QStringLiteral("A")));
        auto* bloqueada = new QTableWidgetItem(QStringLiteral("Cocina"));
        bloqueada->setFlags(bloqueada->flags() & ~Qt::ItemIsEditable);
        rejilla.setItem(f, 1, bloqueada);
    }
    editar_al_teclear(&rejilla);
    editar_al_teclear(&rejilla);  // set twice, one filter
    rejilla.show();
    rejilla.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rejilla));
    const struct {
        int fila, columna;
        Qt::Key tecla;
        const char* queda;
    } casos[] = {
        {0, 0, Qt::Key_Delete, ""},
        {1, 0, Qt::Key_Backspace, ""},
        {2, 1, Qt::Key_Delete, "Cocina"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fila);
        rejilla.setCurrentCell(c.fila, c.columna);
        rejilla.setFocus();
        QTest::keyClick(&rejilla, c.tecla);
        EXPECT_EQ(rejilla.item(c.fila, c.columna)->text(), c.queda);
    }
    EXPECT_EQ(rejilla.item(2, 0)->text(), "A");
}

// A box shows a selection only while it has the focus: a box whose text a window selected
// for later is painted as if nothing were selected, without a text cursor, and the
// selection is made once the focus comes.
TEST(Controles, OnlyTheFocusedBoxShowsASelection) {
    QWidget ventana;
    auto* planta = new CajaNumero(&ventana);
    auto* igual = new CajaNumero(&ventana);  // the same, never selected
    QLineEdit* nombre = caja_entrada(&ventana, QStringLiteral("nombre"), 0, 900, 1500);
    planta->setGeometry(0, 0, 100, 24);
    igual->setGeometry(0, 30, 100, 24);
    for (QLineEdit* c : {static_cast<QLineEdit*>(planta), static_cast<QLineEdit*>(igual)})
        c->setText(QStringLiteral("0"));
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));

    nombre->setFocus(Qt::OtherFocusReason);
    planta->selectAll();
    EXPECT_FALSE(planta->hasSelectedText());
    EXPECT_EQ(planta->grab().toImage(), igual->grab().toImage());

    planta->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(planta->selectedText(), "0");  // kept for the user who comes to it
    EXPECT_NE(planta->grab().toImage(), igual->grab().toImage());

    // Not over a text the window has changed meanwhile.
    nombre->setFocus(Qt::OtherFocusReason);
    planta->selectAll();
    planta->setText(QStringLiteral("1"));
    planta->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(planta->hasSelectedText());

    // A box its window gives the focus back to keeps its selection while another window
    // is in front.
    nombre->setText(QStringLiteral("Salón"));
    nombre->setFocus(Qt::OtherFocusReason);
    QWidget otra;
    otra.show();
    otra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
    nombre->selectAll();
    EXPECT_EQ(nombre->selectedText(), "Salón");
}

}  // namespace
}  // namespace calvidro
