/*
 * Stands in for the user in tests: each box the program opens is recorded, then answered from a
 * queue the test filled beforehand. Every dialog override builds a Caja and passes it to
 * siguiente(), which takes the front answer if its kind fits; otherwise the test fails and the
 * override returns a negative or empty result. Order matters, because only the front of the queue
 * is looked at. A second pair of classes, installed by instalar_capas_estrictas(), holds no queue
 * and fails the test on the boxes, documents and web pages it handles.
 */
#include "support/dialogos_guion.h"

#include <gtest/gtest.h>

#include "plataforma/escritorio.h"
#include "support/preguntas.h"

namespace calvidro::prueba {

DialogosGuion::DialogosGuion() {
    establecer_dialogos(this);
}

// Uninstalls first, so the dialog layer no longer points at this object once it is gone. Answers
// still queued then fail the test, unless descartar_cola() has emptied the queue.
DialogosGuion::~DialogosGuion() {
    establecer_dialogos(nullptr);
    EXPECT_TRUE(cola_.empty()) << cola_.size() << " expected dialog(s) never shown";
}

void DialogosGuion::espera_mensaje(std::function<void()> mientras) {
    Respuestas r(Tipo::mensaje);
    r.mientras = std::move(mientras);
    cola_.push_back(std::move(r));
}
// The kind is derived from the answer. Respuesta::cancelar can only suit a Yes/No/Cancel box, so
// it is queued as si_no_cancelar; si and no are queued as si_no, which siguiente() accepts for
// both kinds of question.
void DialogosGuion::responde(Respuesta r, std::function<void()> mientras) {
    cola_.emplace_back(r == Respuesta::cancelar ? Tipo::si_no_cancelar : Tipo::si_no, r);
    cola_.back().mientras = std::move(mientras);
}
// nullopt leaves hay_texto false and entrada() returns nullopt, while an empty string counts as
// text and is returned as such.
void DialogosGuion::responde_entrada(std::optional<QString> texto) {
    cola_.emplace_back(Tipo::entrada, Respuesta::si, std::move(texto));
}
void DialogosGuion::responde_archivo(QString ruta) {
    cola_.emplace_back(Tipo::archivo, Respuesta::si, std::move(ruta));
}
void DialogosGuion::responde_guardar(QString ruta) {
    cola_.emplace_back(Tipo::guardar, Respuesta::si, std::move(ruta));
}

void DialogosGuion::responde_carpeta(QString ruta) {
    cola_.emplace_back(Tipo::carpeta, Respuesta::si, std::move(ruta));
}

void DialogosGuion::responde_reintentar(bool reintentar, std::function<void()> mientras) {
    Respuestas r(Tipo::reintentar, reintentar ? Respuesta::si : Respuesta::no);
    r.mientras = std::move(mientras);
    cola_.push_back(std::move(r));
}

// The reference points into mostradas_, so the next box shown or a call to olvidar() can leave it
// dangling; copy the Caja to keep it longer.
const Caja& DialogosGuion::ultima() const {
    // Static because the function returns a reference, which must stay valid after the failure
    // path returns.
    static const Caja vacia{Tipo::mensaje, {}, {}, Icono::ninguno};
    if (mostradas_.empty()) {
        ADD_FAILURE() << "no dialog was shown";
        return vacia;
    }
    return mostradas_.back();
}

std::optional<DialogosGuion::Respuestas> DialogosGuion::siguiente(Tipo tipo, const Caja& caja) {
    // Recorded before the match is tried, so even an unexpected box can be read through
    // mostradas() and ultima().
    mostradas_.push_back(caja);
    // A Yes/No answer also serves a Yes/No/Cancel box.
    const bool sirve =
        !cola_.empty() && (cola_.front().tipo == tipo ||
                           (tipo == Tipo::si_no_cancelar && cola_.front().tipo == Tipo::si_no));
    // On a mismatch the front answer stays queued. With an entrada answer in front, a Yes/No box
    // fails here, and the unused answer fails again in the destructor if nothing takes it.
    if (!sirve) {
        ADD_FAILURE() << "unexpected dialog: \"" << caja.texto.toStdString() << "\" titled \""
                      << caja.titulo.toStdString() << "\"";
        return std::nullopt;
    }
    // Copied out before the pop destroys the element. The queue has already moved on when the
    // caller runs mientras, so a box opened from inside it takes the next answer.
    Respuestas r = cola_.front();
    cola_.pop_front();
    return r;
}

void DialogosGuion::mensaje(const QString& texto, Icono icono, const QString& titulo) {
    const auto r = siguiente(Tipo::mensaje, {Tipo::mensaje, texto, titulo, icono});
    if (r && r->mientras) r->mientras();
}

void DialogosGuion::mensaje_con_detalles(const QString& texto, const QString& detalles, Icono icono,
                                         const QString& titulo) {
    // Uses up the same kind of entry as a plain message, so espera_mensaje() serves both; the
    // details are kept only in the recorded Caja.
    siguiente(Tipo::mensaje, {.tipo = Tipo::mensaje,
                               .texto = texto,
                               .titulo = titulo,
                               .icono = icono,
                               .detalles = detalles});
}

bool DialogosGuion::pregunta_reintentar(const QString& texto, Icono icono, const QString& titulo) {
    auto r = siguiente(Tipo::reintentar, {Tipo::reintentar, texto, titulo, icono});
    if (!r) return false;
    if (r->mientras) r->mientras();
    return r->r == Respuesta::si;
}

namespace {

// The question must be in the program's table of questions, with the Enter answer it gives.
void comprobar_enter(const QString& texto, bool enter_si) {
    const auto filas = filas_de_pregunta(texto);
    if (filas.empty()) {
        ADD_FAILURE() << "question not in the table of questions (support/preguntas.cpp): \""
                      << texto.toStdString() << "\"";
        return;
    }
    for (const PreguntaPrograma* f : filas)
        if (f->enter_si != enter_si)
            ADD_FAILURE() << "Enter answers " << (enter_si ? "Sí" : "No") << " to \""
                          << texto.toStdString() << "\", the table says "
                          << (f->enter_si ? "Sí" : "No") << " (" << f->archivo << ")";
}

}  // namespace

bool DialogosGuion::pregunta_si_no(const QString& texto, Icono icono, const QString& titulo) {
    comprobar_enter(texto, true);
    auto r = siguiente(Tipo::si_no, {Tipo::si_no, texto, titulo, icono});
    if (r && r->mientras) r->mientras();
    return r && r->r == Respuesta::si;
}

bool DialogosGuion::pregunta_si_no_defecto_no(const QString& texto, Icono icono,
                                              const QString& titulo) {
    // The default only affects this check and the recorded no_por_defecto; the returned value
    // comes from the queue, so a scripted si still gives true.
    comprobar_enter(texto, false);
    Caja caja{Tipo::si_no, texto, titulo, icono};
    caja.no_por_defecto = true;
    auto r = siguiente(Tipo::si_no, caja);
    if (r && r->mientras) r->mientras();
    return r && r->r == Respuesta::si;
}

Respuesta DialogosGuion::pregunta_si_no_cancelar(const QString& texto, Icono icono,
                                                 const QString& titulo) {
    auto r = siguiente(Tipo::si_no_cancelar, {Tipo::si_no_cancelar, texto, titulo, icono});
    if (r && r->mientras) r->mientras();
    // With nothing suitable queued the result is cancelar, not no, so the caller sees the
    // operation abandoned.
    return r ? r->r : Respuesta::cancelar;
}

std::optional<QString> DialogosGuion::entrada(const QString& texto, const QString& titulo,
                                              const QString& valor_inicial) {
    auto r =
        siguiente(Tipo::entrada, {Tipo::entrada, texto, titulo, Icono::ninguno, valor_inicial});
    if (!r || !r->hay_texto) return std::nullopt;
    return r->texto;
}

QString DialogosGuion::abrir_archivo(const QString& titulo, const QString&, const QString&) {
    auto r = siguiente(Tipo::archivo, {Tipo::archivo, {}, titulo, Icono::ninguno});
    return r ? r->texto : QString();
}

QString DialogosGuion::guardar_archivo(const QString& titulo, const QString&,
                                       const QString& ruta_inicial) {
    // The suggested path is recorded in valor_inicial for the test to check; the path returned is
    // the scripted one, or an empty string if the box was unexpected.
    auto r = siguiente(Tipo::guardar, {Tipo::guardar, {}, titulo, Icono::ninguno, ruta_inicial});
    return r ? r->texto : QString();
}

QString DialogosGuion::elegir_carpeta(const QString& titulo, const QString&) {
    auto r = siguiente(Tipo::carpeta, {Tipo::carpeta, {}, titulo, Icono::ninguno});
    return r ? r->texto : QString();
}

namespace {

class DialogosNoEsperados final : public Dialogos {
  public:
    void mensaje(const QString& texto, Icono, const QString& titulo) override {
        fallo("message box", texto, titulo);
    }
    bool pregunta_si_no(const QString& texto, Icono, const QString& titulo) override {
        fallo("Yes/No question", texto, titulo);
        return false;
    }
    Respuesta pregunta_si_no_cancelar(const QString& texto, Icono, const QString& titulo) override {
        fallo("Yes/No/Cancel question", texto, titulo);
        return Respuesta::cancelar;
    }
    bool pregunta_reintentar(const QString& texto, Icono, const QString& titulo) override {
        fallo("Retry/Exit question", texto, titulo);
        return false;
    }
    std::optional<QString> entrada(const QString& texto, const QString& titulo,
                                   const QString&) override {
        fallo("input box", texto, titulo);
        return std::nullopt;
    }
    QString abrir_archivo(const QString& titulo, const QString&, const QString&) override {
        fallo("file-open dialog", {}, titulo);
        return {};
    }
    QString guardar_archivo(const QString& titulo, const QString&, const QString&) override {
        fallo("file-save dialog", {}, titulo);
        return {};
    }
    QString elegir_carpeta(const QString& titulo, const QString&) override {
        fallo("folder dialog", {}, titulo);
        return {};
    }

  private:
    // File and folder dialogs have no body text, so they pass an empty texto and the title alone
    // identifies them in the failure.
    static void fallo(const char* que, const QString& texto, const QString& titulo) {
        ADD_FAILURE() << "unexpected " << que << " without a script: \"" << texto.toStdString()
                      << "\" titled \"" << titulo.toStdString() << "\"";
    }
};

class EscritorioNoEsperado final : public Escritorio {
  public:
    bool abrir_documento(const QString& ruta) override {
        ADD_FAILURE() << "unexpected document opened: " << ruta.toStdString();
        return false;
    }
    bool abrir_web(const QString& direccion) override {
        ADD_FAILURE() << "unexpected web page opened: " << direccion.toStdString();
        return false;
    }
};

}  // namespace

void instalar_capas_estrictas() {
    // Static because the layers are handed bare pointers to these objects, which must outlive this
    // call. Calling it again installs the same two objects.
    static DialogosNoEsperados dialogos;
    static EscritorioNoEsperado escritorio;
    establecer_dialogos_base(&dialogos);
    establecer_escritorio_base(&escritorio);
}

}  // namespace calvidro::prueba
