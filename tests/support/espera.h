#pragma once
// Waiting for what a window does a few event-loop turns later (a box shown from a zero
// timer after its editor closed), without depending on how loaded the machine is.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace calvidro::prueba {

// Turns the event loop until cond holds or ms pass; returns cond.
inline bool esperar_hasta(const std::function<bool()>& cond, int ms = 10000) {
    QDeadlineTimer limite(ms);
    while (!cond() && !limite.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return cond();
}

}  // namespace calvidro::prueba
