#include "support/rejilla.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <QtTest/QTest>

namespace calvidro::prueba {

void asentar() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void teclear_celda(QTableView* rejilla, const QModelIndex& celda, const QString& texto) {
    rejilla->setCurrentIndex(celda);
    rejilla->edit(celda);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : rejilla->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    editor->setText(texto);
    QTest::keyClick(editor, Qt::Key_Return);
    // The grid commits the cell on its next turn, and a refusal is told on the one after.
    asentar();
    asentar();
}

}  // namespace calvidro::prueba
