#include "app/frm_conectar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

#include "app/frm_menuppal.h"
#include "app/mdi.h"
#include "data/bd.h"
#include "data/carpeta_conectada.h"
#include "data/esquema.h"
#include "data/estado.h"
#include "plataforma/instancia.h"
#include "plataforma/rutas.h"
#include "recorrido/paso_asistente.h"
#include "support/dialogos_guion.h"
#include "support/entorno.h"
#include "support/esquemas_antiguos.h"
#include "support/procesos_sqlite.h"

static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace calvidro {
namespace {

const QString aviso_cierre = "Para continuar, es necesario conectarse a una base de datos.";

// Another running program holding a folder's lock: a process of its own, as for the user.
class OtroPrograma {
  public:
    explicit OtroPrograma(const QString& carpeta) {
        int listo[2];
        if (pipe(listo) != 0 || pipe(fin_) != 0) return;
        const QString ruta = ruta_bloqueo_instancia(carpeta);
        pid_ = fork();
        if (pid_ == 0) {
            // A lock of its own; what the parent holds is left alone.
            QLockFile bloqueo(ruta);
            bloqueo.setStaleLockTime(0);
            const char r = bloqueo.tryLock(0) ? '1' : '0';
            [[maybe_unused]] auto n = write(listo[1], &r, 1);
            char c;
            n = read(fin_[0], &c, 1);
            if (r == '1') bloqueo.unlock();
            _exit(0);
        }
        char r = 0;
        if (pid_ > 0 && read(listo[0], &r, 1) == 1) bloqueado_ = r == '1';
        close(listo[0]);
        close(listo[1]);
    }
    ~OtroPrograma() { terminar(); }
    OtroPrograma(const OtroPrograma&) = delete;
    OtroPrograma& operator=(const OtroPrograma&) = delete;
    // Whether it could take the lock.
    bool bloqueado() const { return bloqueado_; }
    void terminar() {
        if (pid_ <= 0) return;
        [[maybe_unused]] auto n = write(fin_[1], "x", 1);
        int estado_hijo = 0;
        waitpid(pid_, &estado_hijo, 0);
        close(fin_[0]);
        close(fin_[1]);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int fin_[2] = {-1, -1};
    bool bloqueado_ = false;
};

// Whether another program could take the folder's lock now.
bool libre_para_otro(const QString& carpeta) {
    OtroPrograma otro(carpeta);
    return otro.bloqueado();
}

QByteArray huella(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The program started on its local data folder, with the main window; a network folder
// "Oficina" beside it holds a copy of both databases from an older build.
class Conectar : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(local.isValid() && usuario.isValid() && red.isValid());
        antes_usuario_ = carpeta_usuario();
        establecer_carpeta_usuario(usuario.path());
        prueba::reiniciar_estado();
        oficina = QDir(red.path()).filePath("Oficina");
        ASSERT_TRUE(QDir().mkpath(oficina));
        crear_bases(oficina, 9);
        bd::ejecutar(cadena_datos(oficina),
                     "insert into DatosProyecto (num_proyecto) values ('RED-1')");
        bd::cerrar_conexion(cadena_datos(oficina));

        ASSERT_TRUE(tomar_instancia(local.path()));
        preparar_bases_de_datos(local.path());
        bd::ejecutar(datos(), "insert into DatosProyecto (num_proyecto) values ('LOCAL-1')");
        mdi = std::make_unique<MDI>();
        mdi->show();
    }
    void TearDown() override {
        mdi.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& c : {local.path(), oficina})
            for (const QString& ruta : {cadena_datos(c), cadena_materiales(c)})
                bd::cerrar_conexion(ruta);
        soltar_instancia();
        establecer_carpeta_usuario(antes_usuario_);
        establecer_carpeta_datos_local({});
        prueba::reiniciar_estado();
    }

    // Both databases of a build that knew the datos migrations up to the number given.
    static void crear_bases(const QString& carpeta, int hasta) {
        migrar(cadena_datos(carpeta), prueba::migraciones_antes_de("datos", hasta + 1));
        migrar(cadena_materiales(carpeta), migraciones_de("materiales"));
        bd::cerrar_conexion(cadena_datos(carpeta));
        bd::cerrar_conexion(cadena_materiales(carpeta));
    }
    QString datos() const { return estado().cadena_conexion_datos; }
    // The file attached as the working database to the connection of datos.
    QString base_trabajo() const {
        return bd::valor(datos(), "select file from pragma_database_list where name = 'trabajo'")
            .toString();
    }
    frm_conectar* abrir() {
        mdi->conectar->trigger();
        return frm_conectar_abierta();
    }
    void procesar_cierres() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Connects through the window to the folder, expecting success.
    void conectar_red(const QString& carpeta) {
        frm_conectar* w = abrir();
        ASSERT_NE(w, nullptr);
        prueba::DialogosGuion guion;
        guion.responde_carpeta(carpeta);
        guion.espera_mensaje();
        w->cmd_red->click();
        procesar_cierres();
        ASSERT_EQ(frm_conectar_abierta(), nullptr) << guion.ultima().texto.toStdString();
    }
    // Clicks the network button choosing the folder and expects a refusal; the window
    // stays open. Returns the text told.
    QString rechazo_red(const QString& carpeta) {
        frm_conectar* w = frm_conectar_abierta();
        if (!w) w = abrir();
        prueba::DialogosGuion guion;
        guion.responde_carpeta(carpeta);
        guion.espera_mensaje();
        w->cmd_red->click();
        procesar_cierres();
        EXPECT_EQ(frm_conectar_abierta(), w);
        EXPECT_TRUE(w->sale_desde_x);
        EXPECT_EQ(guion.ultima().titulo, "Conexion");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
        return guion.ultima().texto;
    }
    // Leaves through the local button (always possible).
    void salir_por_local() {
        frm_conectar* w = frm_conectar_abierta();
        ASSERT_NE(w, nullptr);
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        w->cmd_local->click();
        procesar_cierres();
        EXPECT_EQ(frm_conectar_abierta(), nullptr);
    }

    QTemporaryDir local;
    QTemporaryDir usuario;
    QTemporaryDir red;
    QString oficina;
    std::unique_ptr<MDI> mdi;

  private:
    QString antes_usuario_;
};

TEST_F(Conectar, TheWindowAsTheUserFindsIt) {
    EXPECT_TRUE(mdi->conectar->isVisible());
    EXPECT_TRUE(mdi->conectar->isEnabled());
    frm_conectar* w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Elegir Base de datos");
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->cmd_red->text(), "Conectar a Base de Datos EN RED...");
    EXPECT_EQ(w->cmd_local->text(), "Conectar a TU Base de Datos LOCAL");
    EXPECT_TRUE(w->cmd_local->isVisible());
    EXPECT_FALSE(w->cmd_red->icon().isNull());
    EXPECT_EQ(w->lbl_atencion->text(), "ATENCIÓN");
    EXPECT_EQ(mdi->conectar->text(), "Conectar a...");
    EXPECT_EQ(abrir(), w);  // one window, brought to the front

    EXPECT_EQ(w->cmd_cancelar->text(), "Cancelar");
    EXPECT_TRUE(w->cmd_cancelar->isVisible());

    const QString antes = datos();
    {
        prueba::DialogosGuion guion;
        // A cancelled folder dialog chooses nothing and tells nothing.
        guion.responde_carpeta({});
        w->cmd_red->click();
    }
    procesar_cierres();
    EXPECT_EQ(frm_conectar_abierta(), w);
    EXPECT_EQ(datos(), antes);
    EXPECT_TRUE(mdi->texto_panel(6).isEmpty());

    salir_por_local();
    // A new opening refuses to close again until a choice.
    w = abrir();
    EXPECT_TRUE(w->sale_desde_x);
    salir_por_local();
}

// Cancelar and the close box leave the connection in use as it is; only without any
// database does the window insist on a choice.
TEST_F(Conectar, CancelarAndTheCloseBoxKeepTheConnectionAndOnlyWithoutOneItInsists) {
    conectar_red(oficina);
    const struct {
        const char* como;
        std::function<void(frm_conectar*)> salir;
    } formas[] = {{"Cancelar", [](frm_conectar* w) { w->cmd_cancelar->click(); }},
                  {"close box", [](frm_conectar* w) { w->close(); }}};
    for (const auto& f : formas) {
        SCOPED_TRACE(f.como);
        frm_conectar* w = abrir();
        ASSERT_NE(w, nullptr);
        prueba::DialogosGuion guion;  // nothing to tell
        f.salir(w);
        procesar_cierres();
        EXPECT_EQ(frm_conectar_abierta(), nullptr);
        EXPECT_EQ(datos(), cadena_datos(oficina));
        EXPECT_EQ(estado().cadena_conexion_materiales, cadena_materiales(oficina));
        EXPECT_EQ(base_trabajo(), ruta_base_trabajo(oficina));
        EXPECT_EQ(mdi->texto_panel(6), "Conectado a Oficina (Red)");
        EXPECT_FALSE(libre_para_otro(oficina));
        EXPECT_TRUE(libre_para_otro(local.path()));
    }

    const QString conectada = datos();
    estado().cadena_conexion_datos.clear();
    frm_conectar* w = abrir();
    for (const auto& f : formas) {
        SCOPED_TRACE(f.como);
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        f.salir(w);
        procesar_cierres();
        EXPECT_EQ(frm_conectar_abierta(), w);
        EXPECT_EQ(guion.ultima().texto, aviso_cierre);
        EXPECT_EQ(guion.ultima().titulo, "Advertencia");
        EXPECT_EQ(guion.ultima().icono, Icono::exclamacion);
    }
    estado().cadena_conexion_datos = conectada;
    w->cmd_cancelar->click();
    procesar_cierres();
    EXPECT_EQ(frm_conectar_abierta(), nullptr);
}

// A good folder: both strings, the working database, the lock, panel 6 and the main menu
// follow; an older database is brought up to date as at start; "local" goes back.
TEST_F(Conectar, AGoodFolderSwitchesEverythingAndLocalGoesBack) {
    const QString trabajo_local = base_trabajo();
    bd::ejecutar(datos(), "insert into Temporal (id_local) values (1)");
    mdi->menu_principal();  // none open
    ASSERT_EQ(mdi->menu_principal(), nullptr);

    frm_conectar* w = abrir();
    {
        prueba::DialogosGuion guion;
        guion.responde_carpeta(oficina);
        guion.espera_mensaje();
        w->cmd_red->click();
        ASSERT_EQ(guion.mostradas().size(), 2u);
        EXPECT_EQ(guion.ultima().texto, "Se ha conectado a la base de datos de Oficina con éxito.");
        EXPECT_EQ(guion.ultima().titulo, "Conexion");
        EXPECT_EQ(guion.ultima().icono, Icono::informacion);
    }
    procesar_cierres();
    EXPECT_EQ(frm_conectar_abierta(), nullptr);
    EXPECT_EQ(datos(), cadena_datos(oficina));
    EXPECT_EQ(estado().cadena_conexion_materiales, cadena_materiales(oficina));
    EXPECT_EQ(mdi->texto_panel(6), "Conectado a Oficina (Red)");
    ASSERT_NE(mdi->menu_principal(), nullptr);
    EXPECT_TRUE(mdi->menu_principal()->isVisible());
    EXPECT_EQ(carpeta_datos_local(), local.path());

    EXPECT_EQ(bd::valor(datos(), "select num_proyecto from DatosProyecto").toString(), "RED-1");
    EXPECT_EQ(version_esquema(datos()), migraciones_de("datos").back().numero);
    // The folder's own working tables, attached and empty of the local ones' rows.
    EXPECT_EQ(base_trabajo(), ruta_base_trabajo(oficina));
    EXPECT_NE(base_trabajo(), trabajo_local);
    EXPECT_EQ(bd::valor(datos(), "select count(*) from Temporal").toInt(), 0);
    bd::ejecutar(datos(), "insert into Temporal (id_local) values (2)");
    // The lock went with the connection.
    EXPECT_FALSE(libre_para_otro(oficina));
    EXPECT_TRUE(libre_para_otro(local.path()));

    // Choosing the same folder again gives the same strings and text.
    conectar_red(oficina);
    EXPECT_EQ(datos(), cadena_datos(oficina));
    EXPECT_EQ(mdi->texto_panel(6), "Conectado a Oficina (Red)");

    abrir();
    {
        prueba::DialogosGuion guion;
        guion.espera_mensaje();
        frm_conectar_abierta()->cmd_local->click();
        EXPECT_EQ(guion.ultima().texto, "Se ha conectado a tu base de datos LOCAL con éxito.");
        EXPECT_EQ(guion.ultima().titulo, "Conexion");
    }
    procesar_cierres();
    EXPECT_EQ(datos(), cadena_datos(local.path()));
    EXPECT_EQ(estado().cadena_conexion_materiales, cadena_materiales(local.path()));
    EXPECT_EQ(mdi->texto_panel(6), "Conectado a tu BD LOCAL");
    EXPECT_EQ(base_trabajo(), trabajo_local);
    EXPECT_EQ(bd::valor(datos(), "select group_concat(id_local) from Temporal").toString(), "1");
    EXPECT_EQ(bd::valor(datos(), "select num_proyecto from DatosProyecto").toString(), "LOCAL-1");
    EXPECT_TRUE(libre_para_otro(oficina));
    EXPECT_FALSE(libre_para_otro(local.path()));
}

// A folder that cannot serve is refused naming the folder and the problem; the strings,
// panel 6, the lock and the files stay as they were.
// The databases of a build of a moment when migrations had been added out of number
// order (the working tables still in datos.db, the U-value catalogues never made) are
// ours: the switch connects to them with every row and makes what they lack.
TEST_F(Conectar, AFolderOfABuildWhoseMigrationsCameOutOfOrderConnects) {
    const QString vieja = QDir(red.path()).filePath("Vieja");
    ASSERT_TRUE(QDir().mkpath(vieja));
    for (const prueba::EsquemaAntiguo& m : prueba::esquemas_antiguos())
        if (m.commit == "1df1c68") {
            prueba::migrar_como_entonces(cadena_datos(vieja), m.datos);
            prueba::migrar_como_entonces(cadena_materiales(vieja), m.materiales);
        }
    ASSERT_EQ(version_esquema(cadena_datos(vieja)), 36);
    bd::ejecutar(cadena_datos(vieja),
                 "insert into DatosProyecto (num_proyecto) values ('VIEJA-1')");
    for (const QString& ruta : {cadena_datos(vieja), cadena_materiales(vieja)})
        bd::cerrar_conexion(ruta);

    conectar_red(vieja);
    EXPECT_EQ(datos(), cadena_datos(vieja));
    EXPECT_TRUE(bd::existe(datos(), "select 1 from DatosProyecto where num_proyecto = 'VIEJA-1'"));
    EXPECT_GT(bd::valor(datos(), "select count(*) from k_MurosExteriores").toInt(), 0);
    EXPECT_FALSE(bd::existe(datos(), "select 1 from main.sqlite_master where name = 'Temporal'"));
    EXPECT_EQ(version_esquema(datos()), migraciones_de("datos").back().numero);
    abrir();
    salir_por_local();
    EXPECT_EQ(datos(), cadena_datos(local.path()));
    for (const QString& ruta : {cadena_datos(vieja), cadena_materiales(vieja)})
        bd::cerrar_conexion(ruta);
}

TEST_F(Conectar, AFolderThatCannotServeIsRefusedAndNothingChanges) {
    struct Caso {
        const char* nombre;
        std::function<void(const QString&)> preparar;
        QString dice;
    };
    const auto copiar = [&](const QString& c, const QString& archivo) {
        ASSERT_TRUE(QFile::copy(QDir(oficina).filePath(archivo), QDir(c).filePath(archivo)));
    };
    const Caso casos[] = {
        {"sin datos.db", [&](const QString& c) { copiar(c, "materiales.db"); },
         "Falta el archivo datos.db"},
        {"sin materiales.db", [&](const QString& c) { copiar(c, "datos.db"); },
         "Falta el archivo materiales.db"},
        {"vacía", [](const QString&) {}, "Faltan los archivos datos.db y materiales.db"},
        {"datos.db de otro programa",
         [&](const QString& c) {
             copiar(c, "materiales.db");
             bd::ejecutar(cadena_datos(c), "create table Clientes (nombre text)");
             bd::cerrar_conexion(cadena_datos(c));
         },
         "no es una base de datos de este programa"},
        {"materiales.db en lugar de datos.db",
         [&](const QString& c) {
             copiar(c, "materiales.db");
             ASSERT_TRUE(QFile::copy(cadena_materiales(oficina), cadena_datos(c)));
         },
         "no es una base de datos de este programa"},
        {"datos.db de una versión más reciente",
         [&](const QString& c) {
             copiar(c, "materiales.db");
             copiar(c, "datos.db");
             bd::ejecutar(cadena_datos(c), "pragma user_version = 999");
             bd::cerrar_conexion(cadena_datos(c));
         },
         "más reciente"},
        {"datos.db dañada",
         [&](const QString& c) {
             copiar(c, "materiales.db");
             QFile f(cadena_datos(c));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(4096, 'x'));
         },
         "está dañada"},
    };
    abrir();
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString carpeta = QDir(red.path()).filePath(QString("caso%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(carpeta));
        c.preparar(carpeta);
        QStringList antes;
        for (const QString& f : QDir(carpeta).entryList(QDir::Files))
            antes << f + huella(QDir(carpeta).filePath(f)).toHex();

        const QString texto = rechazo_red(carpeta);
        EXPECT_TRUE(texto.contains(QDir::toNativeSeparators(carpeta))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(c.dice)) << texto.toStdString();

        EXPECT_EQ(datos(), cadena_datos(local.path()));
        EXPECT_EQ(estado().cadena_conexion_materiales, cadena_materiales(local.path()));
        EXPECT_TRUE(mdi->texto_panel(6).isEmpty());
        EXPECT_EQ(base_trabajo(), ruta_base_trabajo(local.path()));
        for (const QString& ruta : {cadena_datos(carpeta), cadena_materiales(carpeta)})
            bd::cerrar_conexion(ruta);
        QStringList despues;
        for (const QString& f : QDir(carpeta).entryList(QDir::Files))
            despues << f + huella(QDir(carpeta).filePath(f)).toHex();
        EXPECT_EQ(despues, antes);
    }
    EXPECT_TRUE(libre_para_otro(oficina));
    EXPECT_FALSE(libre_para_otro(local.path()));
    salir_por_local();
}

// A program killed in the middle of a write to the folder's databases left them healthy,
// with their journals: the switch rolls the writes back and connects.
TEST_F(Conectar, AFolderWithWritesLeftHalfDoneIsRecoveredAndConnected) {
    for (const QString& ruta : {cadena_datos(oficina), cadena_materiales(oficina)})
        ASSERT_TRUE(prueba::escritura_interrumpida(ruta));
    conectar_red(oficina);
    EXPECT_EQ(datos(), cadena_datos(oficina));
    EXPECT_EQ(bd::valor(datos(), "select num_proyecto from DatosProyecto").toString(), "RED-1");
    for (const QString& ruta : {cadena_datos(oficina), cadena_materiales(oficina)}) {
        EXPECT_FALSE(QFile::exists(ruta + "-journal"));
        EXPECT_FALSE(bd::existe_tabla(ruta, "escritura_interrumpida"));
    }
}

TEST_F(Conectar, AFolderOpenInAnotherProgramIsRefusedKeepingTheOldConnection) {
    {
        OtroPrograma otro(oficina);
        ASSERT_TRUE(otro.bloqueado());
        const QString texto = rechazo_red(oficina);
        EXPECT_TRUE(texto.contains("ya está abierto")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QDir::toNativeSeparators(oficina)));
        EXPECT_EQ(datos(), cadena_datos(local.path()));
        EXPECT_TRUE(mdi->texto_panel(6).isEmpty());
        // Nothing of the folder was prepared: no working database was made for it.
        EXPECT_FALSE(QFile::exists(ruta_base_trabajo(oficina)));
        EXPECT_EQ(version_esquema(cadena_datos(oficina)), 9);
        bd::cerrar_conexion(cadena_datos(oficina));
        EXPECT_FALSE(libre_para_otro(local.path()));  // still ours
    }
    // Once the other program has ended, the same choice works.
    prueba::DialogosGuion guion;
    guion.responde_carpeta(oficina);
    guion.espera_mensaje();
    frm_conectar_abierta()->cmd_red->click();
    procesar_cierres();
    EXPECT_EQ(datos(), cadena_datos(oficina));
}

// With a step of a project open, another database is refused; the copy in use is not.
TEST_F(Conectar, AnOpenProjectRefusesTheSwitchButNotTheCopyInUse) {
    estado().num_proyecto_actual = "LOCAL-1";
    PasoAsistente paso(GrupoPaso::principal);
    paso.show();
    ASSERT_FALSE(pasos_abiertos().empty());

    const QString texto = rechazo_red(oficina);
    EXPECT_TRUE(texto.startsWith("Hay un proyecto abierto")) << texto.toStdString();
    EXPECT_EQ(datos(), cadena_datos(local.path()));
    EXPECT_EQ(estado().num_proyecto_actual, "LOCAL-1");
    EXPECT_TRUE(libre_para_otro(oficina));

    salir_por_local();
    EXPECT_EQ(mdi->texto_panel(6), "Conectado a tu BD LOCAL");
    EXPECT_TRUE(paso.isVisible());
    EXPECT_EQ(estado().num_proyecto_actual, "LOCAL-1");
    paso.cerrar_sin_preguntar();

    conectar_red(oficina);  // once the project is closed
    EXPECT_EQ(datos(), cadena_datos(oficina));
}

// Compaction keeps to the program's own data folder (a shared copy may be open in other
// programs) and keeps working after a switch, in both directions.
TEST_F(Conectar, CompactionAfterASwitchCompactsTheLocalCopyAndLeavesTheSharedOneAlone) {
    conectar_red(oficina);
    const QByteArray red_antes = huella(cadena_datos(oficina));
    auto compactar = [&] {
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        guion.espera_mensaje();
        mdi->compactar->trigger();
        EXPECT_EQ(guion.ultima().titulo, "Compactar Base de Datos")
            << guion.ultima().texto.toStdString();
        EXPECT_EQ(guion.ultima().icono, Icono::informacion);
    };
    auto sin_copias = [](const QString& carpeta) {
        return QDir(carpeta).entryList({"DBT_*"}, QDir::Files | QDir::Hidden).isEmpty();
    };

    compactar();
    EXPECT_TRUE(sin_copias(local.path()));
    EXPECT_TRUE(sin_copias(oficina));
    EXPECT_EQ(
        bd::valor(cadena_datos(local.path()), "select num_proyecto from DatosProyecto").toString(),
        "LOCAL-1");
    // The connected copy goes on working, its working tables attached.
    EXPECT_EQ(datos(), cadena_datos(oficina));
    EXPECT_EQ(bd::valor(datos(), "select num_proyecto from DatosProyecto").toString(), "RED-1");
    EXPECT_EQ(base_trabajo(), ruta_base_trabajo(oficina));
    bd::cerrar_hasta_nuevo_uso(datos());
    EXPECT_EQ(huella(cadena_datos(oficina)), red_antes);
    // The compaction let the local lock go again.
    EXPECT_TRUE(libre_para_otro(local.path()));
    EXPECT_FALSE(libre_para_otro(oficina));

    {
        // Another program working on the local folder meanwhile: its file is not replaced.
        OtroPrograma otro(local.path());
        ASSERT_TRUE(otro.bloqueado());
        const QByteArray local_antes = huella(cadena_datos(local.path()));
        prueba::DialogosGuion guion;
        guion.responde(Respuesta::si);
        guion.espera_mensaje();
        mdi->compactar->trigger();
        EXPECT_TRUE(guion.ultima().texto.contains("ya está abierto"))
            << guion.ultima().texto.toStdString();
        EXPECT_EQ(huella(cadena_datos(local.path())), local_antes);
    }

    abrir();
    salir_por_local();
    compactar();
    EXPECT_TRUE(sin_copias(local.path()));
    EXPECT_EQ(bd::valor(datos(), "select num_proyecto from DatosProyecto").toString(), "LOCAL-1");
    EXPECT_EQ(base_trabajo(), ruta_base_trabajo(local.path()));
}

}  // namespace
}  // namespace calvidro
