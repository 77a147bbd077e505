#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "plataforma/frm_ayuda_presupuesto.h"
#include "plataforma/ventanas.h"
#include "support/ventana_principal.h"

namespace calvidro {
namespace {

struct Visto {
    QString titulo;
    QSize tam, imagen;
    bool modal = false;
};

// Opens the help window as a caller does and reads it while it waits for the user.
Visto mostrar(const QString& imagen) {
    Visto v;
    QTimer::singleShot(0, [&v] {
        auto* w = qobject_cast<frm_ayuda_presupuesto*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        v.titulo = w->windowTitle();
        v.tam = w->size();
        v.imagen = w->img_ayuda->pixmap().size();
        v.modal = w->isModal();
        w->close();
    });
    mostrar_ayuda_presupuesto(imagen);
    return v;
}

// The window keeps its size whatever the picture; each opening shows its own picture; a
// missing one opens the window empty.
TEST(FrmAyudaPresupuesto, EachOpeningShowsItsPictureAtItsOwnSize) {
    prueba::VentanaPrincipal principal;
    const QSize tam(twips(frm_ayuda_presupuesto::ancho_twips),
                    twips(frm_ayuda_presupuesto::alto_twips));
    // The main window's background is larger than the window: it is cut at the edges.
    const struct {
        const char* imagen;
        QSize visto;
    } casos[] = {{"ayudahs4.jpg", QSize(819, 560)},
                 {"ayudacajas.jpg", QSize(819, 560)},
                 {"img_mdi.jpg", QSize(1280, 720)},
                 {"no_existe.jpg", QSize(0, 0)},
                 {"ayudahs4.jpg", QSize(819, 560)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.imagen);
        const Visto v = mostrar(QString::fromLatin1(c.imagen));
        EXPECT_EQ(v.titulo, "Ayuda");
        EXPECT_EQ(v.tam, tam);
        EXPECT_TRUE(v.modal);
        EXPECT_EQ(v.imagen, c.visto);
    }
}

}  // namespace
}  // namespace calvidro
