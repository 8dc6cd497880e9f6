/*
 * Compares a key press with four keys and emits the matching signal; every path returns false, so
 * the event travels on.
 */
#include "lumora/registration/filter_event.h"

#include <QDebug>
#include <QKeyEvent>

bool FilterEvent::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab) {
        qDebug() << "pressed Key_Tab";
        emit myTab();
    }
    if (key->key() == Qt::Key_Return) {
        qDebug() << "pressed Key_Return";
        emit myReturn();
    }
    if (key->key() == Qt::Key_Enter) {
        qDebug() << "pressed Key_Enter";
        emit myEnter();
    }
    // Compares the whole combination: Ctrl+Shift+Tab emits nothing, whereas the three checks above
    // ignore modifiers.
    if (key->keyCombination() == QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab)) {
        qDebug() << "pressed Key_Backtab";
        emit myBackTab();
    }
    return false;
}
