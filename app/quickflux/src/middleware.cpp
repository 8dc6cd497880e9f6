/*
 * Holds the callback that passes an action on from this middleware; next does nothing until a
 * callable one is set.
 */
#include "middleware.h"

#include "support.h"

void QFMiddleware::setFilterFunctionEnabled(bool enabled) {
    if (m_filterFunctionEnabled == enabled)
        return;
    m_filterFunctionEnabled = enabled;
    emit filterFunctionEnabledChanged();
}

void QFMiddleware::setNextCallback(const QJSValue& callback) {
    m_nextCallback = callback;
    emit _nextCallbackChanged();
}

void QFMiddleware::next(QString type, QJSValue message) {
    if (m_nextCallback.isCallable())
        QuickFlux::printException(m_nextCallback.call({QJSValue(type), message}));
}

// The message becomes undefined, the value of a default QJSValue.
void QFMiddleware::next(QString type) {
    next(type, QJSValue());
}
