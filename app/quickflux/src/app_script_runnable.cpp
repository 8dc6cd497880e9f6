/*
 * Implements one waiting step of a script. A string condition is itself the action type to wait
 * for, while a signal condition gets a private type that a connected JavaScript function
 * dispatches through a wrapper. Both kinds therefore reach run by way of the dispatcher. release
 * undoes the signal connection, and then creates the step that follows.
 */
#include "app_script_runnable.h"

#include <QDebug>
#include <QUuid>

#include "app_dispatcher.h"
#include "app_script_dispatcher_wrapper.h"
#include "support.h"

void QFAppScriptDispatcherWrapper::dispatch(QJSValue arguments) {
    if (m_dispatcher)
        m_dispatcher->dispatch(m_type, arguments);
    else
        qWarning() << "AppScript::Unexcepted condition: AppDispatcher is not present.";
}

QFAppScriptRunnable::~QFAppScriptRunnable() {
    release();
}

void QFAppScriptRunnable::setCondition(const QJSValue& condition) {
    m_condition = condition;
    if (condition.isString()) {
        m_type = condition.toString();
        m_isSignalCondition = false;
        return;
    }
    if (condition.isObject() && condition.hasProperty("connect") && m_engine) {
        // A fresh UUID for each signal condition keeps two runnables on the same signal apart.
        m_type = QStringLiteral("QuickFlux.AppScript.%1").arg(QUuid::createUuid().toString(QUuid::WithBraces));
        auto* wrapper = new QFAppScriptDispatcherWrapper();
        wrapper->setType(m_type);
        wrapper->setDispatcher(QFAppDispatcher::instance(m_engine));
        // The inner function passes on its whole arguments object, so a signal with several
        // parameters still arrives as one message.
        const QJSValue factory = m_engine->evaluate(
            "(function(dispatcher) { return function() {dispatcher.dispatch(arguments)}})", QString(), 1);
        // The wrapper has no parent, so newQObject leaves it to the engine, which keeps it alive
        // while the callback refers to it.
        m_signalCallback = factory.call({m_engine->newQObject(wrapper)});
        QJSValue connect = condition.property("connect");
        connect.callWithInstance(condition, {m_signalCallback});
        m_isSignalCondition = true;
        return;
    }
    qWarning() << "AppScript: Invalid condition type";
}

void QFAppScriptRunnable::run(const QJSValue& message) {
    QJSValueList arguments;
    if (m_isSignalCondition && message.hasProperty("length")) {
        const int length = message.property("length").toInt();
        // Unpacks the arguments object again: a signal emitted with 3 and 5 calls the callback
        // with two arguments, 3 and 5.
        for (int i = 0; i < length; ++i)
            arguments.append(message.property(i));
    } else {
        arguments.append(message);
    }
    QuickFlux::printException(m_callback.call(arguments));
}

void QFAppScriptRunnable::release() {
    if (m_condition.isObject() && m_condition.hasProperty("disconnect")) {
        QJSValue disconnect = m_condition.property("disconnect");
        // JavaScript disconnects by function identity, which is why the connected function was
        // kept.
        disconnect.callWithInstance(m_condition, {m_signalCallback});
    }
    // Once cleared, a second release, such as the one from the destructor, finds no object and
    // does nothing.
    m_condition = QJSValue();
    m_signalCallback = QJSValue();
}

QFAppScriptRunnable* QFAppScriptRunnable::then(QJSValue condition, QJSValue script) {
    auto* step = new QFAppScriptRunnable(this);
    QQmlEngine::setObjectOwnership(step, QQmlEngine::CppOwnership);
    if (m_engine)
        step->setEngine(m_engine);
    step->setCondition(condition);
    step->setScript(script);
    m_next = step;
    return step;
}
