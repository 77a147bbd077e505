#include "plataforma/dialogos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>

namespace calvidro {

QString titulo_programa() {
    return QStringLiteral("Software Calvidro");
}

namespace {

QMessageBox::Icon icono_qt(Icono i) {
    switch (i) {
        case Icono::informacion:
            return QMessageBox::Information;
        case Icono::exclamacion:
            return QMessageBox::Warning;
        case Icono::critico:
            return QMessageBox::Critical;
        case Icono::pregunta:
            return QMessageBox::Question;
        case Icono::ninguno:
            break;
    }
    return QMessageBox::NoIcon;
}

QWidget* padre() {
    return QApplication::activeWindow();
}

// Qt's file-system model writes sizes and dates in the session's language, whatever the
// program's; these two columns are written again in Spanish.
class ModeloArchivosEs final : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indice, int rol) const override {
        const auto* fs = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!fs || rol != Qt::DisplayRole) return QIdentityProxyModel::data(indice, rol);
        const QModelIndex origen = mapToSource(indice);
        const QLocale es(QLocale::Spanish, QLocale::Spain);
        switch (indice.column()) {
            case 1:
                if (fs->isDir(origen)) break;
                return es.formattedDataSize(fs->size(origen));
            case 3:
                return es.toString(fs->lastModified(origen), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(indice, rol);
    }
};

// The box grows to its title: Qt sizes it to its text, and the window manager cuts a
// longer title. Called once the box is complete (a detailed text lays it out anew).
void ajustar_al_titulo(QMessageBox& caja) {
    auto* rejilla = qobject_cast<QGridLayout*>(caja.layout());
    if (!rejilla) return;
    const QMargins m = rejilla->contentsMargins();
    const int ancho = ancho_para_titulo(caja.windowTitle()) - m.left() - m.right();
    rejilla->addItem(new QSpacerItem(ancho, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                     rejilla->rowCount(), 0, 1, rejilla->columnCount());
}

int exec_a_la_medida(QMessageBox& caja) {
    ajustar_al_titulo(caja);
    return caja.exec();
}

QString primero(QFileDialog& d) {
    if (d.exec() != QDialog::Accepted) return {};
    return d.selectedFiles().value(0);
}

class DialogosEscritorio final : public Dialogos {
  public:
    void mensaje(const QString& texto, Icono icono, const QString& titulo) override {
        QMessageBox caja(icono_qt(icono), titulo, texto, QMessageBox::Ok, padre());
        traducir(caja);
        exec_a_la_medida(caja);
    }
    void mensaje_con_detalles(const QString& texto, const QString& detalles, Icono icono,
                              const QString& titulo) override {
        QMessageBox caja(icono_qt(icono), titulo, texto, QMessageBox::Ok, padre());
        caja.setDetailedText(detalles);
        traducir(caja);
        exec_a_la_medida(caja);
    }
    bool pregunta_reintentar(const QString& texto, Icono icono, const QString& titulo) override {
        QMessageBox caja(icono_qt(icono), titulo, texto, QMessageBox::Retry | QMessageBox::Close,
                         padre());
        caja.button(QMessageBox::Retry)->setText(QStringLiteral("&Reintentar"));
        caja.button(QMessageBox::Close)->setText(QStringLiteral("&Salir"));
        caja.setDefaultButton(QMessageBox::Retry);
        return exec_a_la_medida(caja) == QMessageBox::Retry;
    }
    bool pregunta_si_no(const QString& texto, Icono icono, const QString& titulo) override {
        return si_no(texto, icono, titulo, QMessageBox::Yes);
    }
    bool pregunta_si_no_defecto_no(const QString& texto, Icono icono,
                                   const QString& titulo) override {
        return si_no(texto, icono, titulo, QMessageBox::No);
    }
    Respuesta pregunta_si_no_cancelar(const QString& texto, Icono icono,
                                      const QString& titulo) override {
        QMessageBox caja(icono_qt(icono), titulo, texto,
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, padre());
        traducir(caja);
        switch (exec_a_la_medida(caja)) {
            case QMessageBox::Yes:
                return Respuesta::si;
            case QMessageBox::No:
                return Respuesta::no;
            default:
                return Respuesta::cancelar;
        }
    }
    std::optional<QString> entrada(const QString& texto, const QString& titulo,
                                   const QString& valor_inicial) override {
        QInputDialog caja(padre());
        caja.setWindowTitle(titulo);
        caja.setLabelText(texto);
        caja.setTextValue(valor_inicial);
        // Spanish buttons, as in the message boxes, each with its Alt letter: an Alt+A
        // without one would reach the text box as a typed "a".
        caja.setOkButtonText(QStringLiteral("&Aceptar"));
        caja.setCancelButtonText(QStringLiteral("&Cancelar"));
        // Its text box spans the box: as wide as the title asks, the box is too.
        if (auto* texto = caja.findChild<QLineEdit*>()) {
            const QMargins m = caja.layout() ? caja.layout()->contentsMargins() : QMargins();
            texto->setMinimumWidth(ancho_para_titulo(titulo) - m.left() - m.right());
        }
        if (caja.exec() != QDialog::Accepted) return std::nullopt;
        return caja.textValue();
    }
    QString abrir_archivo(const QString& titulo, const QString& filtro,
                          const QString& carpeta) override {
        const auto d = crear_dialogo_archivo(padre(), titulo, carpeta, filtro);
        d->setFileMode(QFileDialog::ExistingFile);
        return primero(*d);
    }
    QString guardar_archivo(const QString& titulo, const QString& filtro,
                            const QString& ruta_inicial) override {
        const QFileInfo inicial(ruta_inicial);
        const bool es_carpeta = ruta_inicial.isEmpty() || inicial.isDir();
        const auto d = crear_dialogo_archivo(padre(), titulo,
                                             es_carpeta ? ruta_inicial : inicial.path(), filtro);
        d->setAcceptMode(QFileDialog::AcceptSave);
        if (!es_carpeta) d->selectFile(inicial.fileName());
        return primero(*d);
    }
    QString elegir_carpeta(const QString& titulo, const QString& carpeta) override {
        const auto d = crear_dialogo_archivo(padre(), titulo, carpeta, {});
        d->setFileMode(QFileDialog::Directory);
        d->setOption(QFileDialog::ShowDirsOnly);
        return primero(*d);
    }

  private:
    static bool si_no(const QString& texto, Icono icono, const QString& titulo,
                      QMessageBox::StandardButton por_defecto) {
        QMessageBox caja(icono_qt(icono), titulo, texto, QMessageBox::Yes | QMessageBox::No,
                         padre());
        caja.setDefaultButton(por_defecto);
        traducir(caja);
        return exec_a_la_medida(caja) == QMessageBox::Yes;
    }
    static void traducir(QMessageBox& caja) {
        if (auto* b = caja.button(QMessageBox::Ok)) b->setText(QStringLiteral("&Aceptar"));
        if (auto* b = caja.button(QMessageBox::Yes)) b->setText(QStringLiteral("&Sí"));
        if (auto* b = caja.button(QMessageBox::No)) b->setText(QStringLiteral("&No"));
        if (auto* b = caja.button(QMessageBox::Cancel)) b->setText(QStringLiteral("&Cancelar"));
    }
};

DialogosEscritorio escritorio;
Dialogos* base = nullptr;
Dialogos* actual = nullptr;

QString o_programa(const QString& titulo) {
    return titulo.isEmpty() ? titulo_programa() : titulo;
}

}  // namespace

Dialogos& dialogos() {
    if (actual) return *actual;
    return base ? *base : escritorio;
}
void establecer_dialogos(Dialogos* d) {
    actual = d;
}
void establecer_dialogos_base(Dialogos* d) {
    base = d;
}

void mensaje(const QString& texto, Icono icono, const QString& titulo) {
    dialogos().mensaje(texto, icono, o_programa(titulo));
}
void avisar_rechazo(const QString& texto) {
    mensaje(texto, Icono::exclamacion, QStringLiteral("Advertencia"));
}
void mensaje_con_detalles(const QString& texto, const QString& detalles, Icono icono,
                          const QString& titulo) {
    dialogos().mensaje_con_detalles(texto, detalles, icono, o_programa(titulo));
}
bool pregunta_reintentar(const QString& texto, const QString& titulo, Icono icono) {
    return dialogos().pregunta_reintentar(texto, icono, o_programa(titulo));
}
bool pregunta_si_no(const QString& texto, const QString& titulo, Icono icono) {
    return dialogos().pregunta_si_no(texto, icono, o_programa(titulo));
}
bool pregunta_si_no_defecto_no(const QString& texto, const QString& titulo, Icono icono) {
    return dialogos().pregunta_si_no_defecto_no(texto, icono, o_programa(titulo));
}
Respuesta pregunta_si_no_cancelar(const QString& texto, const QString& titulo, Icono icono) {
    return dialogos().pregunta_si_no_cancelar(texto, icono, o_programa(titulo));
}
std::optional<QString> caja_entrada(const QString& texto, const QString& titulo,
                                    const QString& valor_inicial) {
    return dialogos().entrada(texto, o_programa(titulo), valor_inicial);
}
QString dialogo_abrir_archivo(const QString& titulo, const QString& filtro,
                              const QString& carpeta) {
    return dialogos().abrir_archivo(o_programa(titulo), filtro, carpeta);
}
QString dialogo_guardar_archivo(const QString& titulo, const QString& filtro,
                                const QString& ruta_inicial) {
    // The folder of the last file saved is where the user will want the next one.
    static QString ultima_carpeta;
    QString inicial = ruta_inicial;
    if (!ultima_carpeta.isEmpty() && QFileInfo(ultima_carpeta).isDir()) {
        const QFileInfo sugerida(ruta_inicial);
        inicial = ruta_inicial.isEmpty() || sugerida.isDir()
                      ? ultima_carpeta
                      : QDir(ultima_carpeta).filePath(sugerida.fileName());
    }
    const QString ruta = dialogos().guardar_archivo(o_programa(titulo), filtro, inicial);
    if (!ruta.isEmpty()) ultima_carpeta = QFileInfo(ruta).absolutePath();
    return ruta;
}
QString dialogo_elegir_carpeta(const QString& titulo, const QString& carpeta) {
    return dialogos().elegir_carpeta(o_programa(titulo), carpeta);
}

int ancho_para_titulo(const QString& titulo) {
    // The window manager draws the title in a font of its own, often bold and larger than
    // the program's: measured so, and with room for its icon and buttons on either side.
    QFont letra = QApplication::font("QMdiSubWindowTitleBar");
    letra.setBold(true);
    const QFontMetrics fm(letra);
    const int ancho = fm.horizontalAdvance(titulo) * 6 / 5 + 8 * fm.height();
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    const int tope = pantalla ? pantalla->availableGeometry().width() * 9 / 10 : 1000;
    return std::min(ancho, tope);
}

std::unique_ptr<QFileDialog> crear_dialogo_archivo(QWidget* padre, const QString& titulo,
                                                   const QString& carpeta, const QString& filtro) {
    auto d = std::make_unique<QFileDialog>(padre, titulo, carpeta, filtro);
    d->setProxyModel(new ModeloArchivosEs(d.get()));
    return d;
}

}  // namespace calvidro
