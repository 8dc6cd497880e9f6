/*
 * Creates the AppDispatcher of an engine and finds it again through the singleton lookup, so C++
 * and QML share one object.
 */
#include "app_dispatcher.h"

#include <QDebug>

#include "app_dispatcher_singleton.h"
#include "support.h"

QFAppDispatcher* QFAppDispatcherSingleton::create(QQmlEngine* qmlEngine, QJSEngine*) {
    auto* dispatcher = new QFAppDispatcher();
    // The QVariant overload of dispatch refuses to work without this engine.
    dispatcher->setEngine(qmlEngine);
    return dispatcher;
}

QFAppDispatcher* QFAppDispatcher::instance(QQmlEngine* engine) {
    return qobject_cast<QFAppDispatcher*>(QuickFlux::singletonObject(engine, "QuickFlux", 1, 0, "AppDispatcher"));
}

void QFAppDispatcher::dispatch(const QString& type, const QVariant& message) {
    if (!m_engine) {
        qWarning() << "QFAppDispatcher::dispatch() - Unexpected error: engine is not available.";
        return;
    }
    dispatch(type, m_engine->toScriptValue(message));
}
