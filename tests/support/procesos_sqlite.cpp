#include "support/procesos_sqlite.h"

#include <sqlite3.h>
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

#include "data/bd.h"

namespace calvidro::prueba {

bool escritura_interrumpida(const QString& ruta) {
    const QByteArray archivo = ruta.toUtf8();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(archivo.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            _exit(1);
        // A small cache: the changed pages reach the file long before the commit.
        const int rc = sqlite3_exec(
            db,
            "PRAGMA cache_size = 10; BEGIN; CREATE TABLE escritura_interrumpida (x); "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO escritura_interrumpida SELECT randomblob(1000) FROM n;",
            nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) _exit(2);
        raise(SIGKILL);
        _exit(3);
    }
    int estado = 0;
    if (waitpid(pid, &estado, 0) != pid) return false;
    return WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL &&
           QFileInfo(ruta + QStringLiteral("-journal")).size() > 0;
}

namespace {

sqlite3_vfs vfs_que_muere;
int (*borrar_original)(sqlite3_vfs*, const char*, int) = nullptr;

// Deleting the super-journal is what commits a transaction over several files: the
// program dies just before.
int borrar_o_morir(sqlite3_vfs* vfs, const char* nombre, int sincronizar) {
    if (std::strstr(nombre, "-mj")) raise(SIGKILL);
    return borrar_original(vfs, nombre, sincronizar);
}

int (*abrir_original)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*) = nullptr;
sqlite3_io_methods metodos_superdiario;

int sincronizar_y_morir(sqlite3_file*, int) {
    raise(SIGKILL);
    return SQLITE_IOERR;
}

// The super-journal is synced once its list of journals is written, before the journals
// are told its name: the program dies there.
int abrir_o_morir(sqlite3_vfs* vfs, sqlite3_filename nombre, sqlite3_file* archivo, int flags,
                  int* salida) {
    const int rc = abrir_original(vfs, nombre, archivo, flags, salida);
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_SUPER_JOURNAL) && archivo->pMethods) {
        metodos_superdiario = *archivo->pMethods;
        metodos_superdiario.xSync = sincronizar_y_morir;
        archivo->pMethods = &metodos_superdiario;
    }
    return rc;
}

sqlite3_io_methods metodos_diario_adjunto;
QByteArray diario_adjunto;

// The attached file's journal dies at its first sync, which the commit makes once it has
// written the super-journal's name in it and before it marks its header.
int abrir_adjunto_o_morir(sqlite3_vfs* vfs, sqlite3_filename nombre, sqlite3_file* archivo,
                          int flags, int* salida) {
    const int rc = abrir_original(vfs, nombre, archivo, flags, salida);
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_JOURNAL) && nombre &&
        QByteArray(nombre).endsWith(diario_adjunto) && archivo->pMethods) {
        metodos_diario_adjunto = *archivo->pMethods;
        metodos_diario_adjunto.xSync = sincronizar_y_morir;
        archivo->pMethods = &metodos_diario_adjunto;
    }
    return rc;
}

}  // namespace

bool confirmacion_interrumpida(const QString& ruta, const QString& adjunta, const QString& sql,
                               Muerte cuando) {
    const QByteArray archivo = ruta.toUtf8();
    const QByteArray adjuntar = "ATTACH DATABASE '" + adjunta.toUtf8().replace('\'', "''") +
                                "' AS trabajo; BEGIN; " + sql.toUtf8() + "; COMMIT;";
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        vfs_que_muere = *sqlite3_vfs_find(nullptr);
        borrar_original = vfs_que_muere.xDelete;
        abrir_original = vfs_que_muere.xOpen;
        diario_adjunto = '/' + QFileInfo(adjunta).fileName().toUtf8() + "-journal";
        if (cuando == Muerte::al_confirmar)
            vfs_que_muere.xDelete = borrar_o_morir;
        else if (cuando == Muerte::antes_de_nombrarlo)
            vfs_que_muere.xOpen = abrir_o_morir;
        else
            vfs_que_muere.xOpen = abrir_adjunto_o_morir;
        vfs_que_muere.zName = "calvidro-muere";
        sqlite3* db = nullptr;
        if (sqlite3_vfs_register(&vfs_que_muere, 1) != SQLITE_OK ||
            sqlite3_open_v2(archivo.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            _exit(1);
        sqlite3_exec(db, adjuntar.constData(), nullptr, nullptr, nullptr);
        _exit(2);
    }
    int estado = 0;
    if (waitpid(pid, &estado, 0) != pid) return false;
    const QFileInfo info(ruta);
    return WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL &&
           QFileInfo(ruta + QStringLiteral("-journal")).size() > 0 &&
           QFileInfo(adjunta + QStringLiteral("-journal")).size() > 0 &&
           !info.dir().entryList({info.fileName() + QStringLiteral("-mj*")}).isEmpty();
}

ProgramaBloqueando::ProgramaBloqueando(const QString& ruta) {
    int listo[2];
    if (pipe(listo) != 0) return;
    if (pipe(fin_) != 0) {
        close(listo[0]);
        close(listo[1]);
        return;
    }
    const QByteArray archivo = ruta.toUtf8();
    pid_ = fork();
    if (pid_ == 0) {
        sqlite3* db = nullptr;
        const bool bloqueado =
            sqlite3_open_v2(archivo.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
                SQLITE_OK &&
            sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
        const char r = bloqueado ? '1' : '0';
        [[maybe_unused]] auto n = write(listo[1], &r, 1);
        char c;
        n = read(fin_[0], &c, 1);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    char r = 0;
    if (pid_ > 0 && read(listo[0], &r, 1) == 1) bloqueando_ = r == '1';
    close(listo[0]);
    close(listo[1]);
}

void ProgramaBloqueando::terminar() {
    if (pid_ > 0) {
        [[maybe_unused]] auto n = write(fin_[1], "x", 1);
        int estado = 0;
        waitpid(pid_, &estado, 0);
        pid_ = -1;
    }
    for (int& fd : fin_)
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    bloqueando_ = false;
}

EsperaCorta::EsperaCorta() {
    bd::establecer_espera_bloqueo(50);
}

EsperaCorta::~EsperaCorta() {
    bd::establecer_espera_bloqueo(bd::kEsperaBloqueoMs);
}

}  // namespace calvidro::prueba
