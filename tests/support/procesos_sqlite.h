#pragma once
// Another program on a database file, as a process of its own: one killed in the middle
// of a write, one holding the file locked. No connection of this process may be open on
// the file when either starts (a connection must not cross a fork).

#include <sys/types.h>
#include <QString>

namespace calvidro::prueba {

// Leaves the file as a program killed (kill -9) in the middle of a multi-row write leaves
// it: part of the write in the file and the journal of the rest beside it. The rows went
// to a new table, escritura_interrumpida, which the file holds no more once the journal
// is rolled back. False when the file was not left so.
bool escritura_interrumpida(const QString& ruta);

// Where in the commit over two files the program is killed.
enum class Muerte {
    // Just before the super-journal is deleted: the changes in both files, each journal
    // naming the super-journal.
    al_confirmar,
    // As the super-journal is first written to disk, before any journal names it: the
    // journals roll back on their own, and nothing removes the super-journal.
    antes_de_nombrarlo,
    // As the attached file's journal, the super-journal's name just written at its end, is
    // first synced: its header is still zero (not hot), the main file's journal is hot.
    al_sincronizar_el_adjunto,
};

// Leaves the files as a program killed in the middle of committing one transaction over
// the database at ruta and the one at adjunta (attached as "trabajo") leaves them: the
// journal of each beside it and the super-journal (<ruta>-mj…) that ties the journals
// together. False when they were not left so.
bool confirmacion_interrumpida(const QString& ruta, const QString& adjunta, const QString& sql,
                               Muerte cuando = Muerte::al_confirmar);

// Another program in the middle of a write that keeps everybody else out of the file,
// readers too, until it ends.
class ProgramaBloqueando {
  public:
    explicit ProgramaBloqueando(const QString& ruta);
    ~ProgramaBloqueando() { terminar(); }
    ProgramaBloqueando(const ProgramaBloqueando&) = delete;
    ProgramaBloqueando& operator=(const ProgramaBloqueando&) = delete;
    // Whether it holds the file locked.
    bool bloqueando() const { return bloqueando_; }
    // It lets go of the file and ends.
    void terminar();

  private:
    pid_t pid_ = -1;
    int fin_[2] = {-1, -1};
    bool bloqueando_ = false;
};

// While one lives, a statement waits only briefly for another program's lock, so a test
// meets a busy database at once.
class EsperaCorta {
  public:
    EsperaCorta();
    ~EsperaCorta();
    EsperaCorta(const EsperaCorta&) = delete;
    EsperaCorta& operator=(const EsperaCorta&) = delete;
};

}  // namespace calvidro::prueba
