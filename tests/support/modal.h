#pragma once
// Answering a modal window from a test: the window's exec() runs its own event loop, so
// the test's action is queued to run inside it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

namespace calvidro::prueba {

// Runs `accion` on the modal window of type T as soon as it is shown.
template <class T>
void al_abrirse(std::function<void(T*)> accion) {
    QTimer::singleShot(0, [accion] {
        T* w = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        accion(w);
    });
}

// Waits for the modal window of type T (another may show first), then runs `accion`.
template <class T>
void cuando_aparezca(std::function<void(T*)> accion, int intentos = 200) {
    QTimer::singleShot(5, [accion, intentos] {
        if (T* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            accion(w);
            return;
        }
        if (intentos > 0)
            cuando_aparezca<T>(accion, intentos - 1);
        else
            ADD_FAILURE() << "the modal window never showed";
    });
}

}  // namespace calvidro::prueba
