/*
 * Delivers one action in a fixed order: first the listeners waited for, then the JavaScript
 * callback, then the dispatched signal.
 */
#include "listener.h"

#include "dispatcher.h"
#include "support.h"

QFListener::QFListener(QObject* parent) : QObject(parent) {}

void QFListener::dispatch(QFDispatcher* dispatcher, const QString& type, const QJSValue& message) {
    if (!m_waitFor.isEmpty())
        dispatcher->waitFor(m_waitFor);
    if (m_callback.isCallable())
        QuickFlux::printException(m_callback.call({QJSValue(type), message}));
    emit dispatched(type, message);
}
