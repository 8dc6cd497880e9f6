/*
 * Runs a QML script whose steps wait for later actions. run evaluates the script, which registers
 * runnables through once and on; each delivered action then fires those of its type, and a fired
 * once-only runnable gives way to its next step. m_processing is set while the script or a
 * callback executes and blocks a nested run, whereas m_running stays set between actions until
 * exit.
 */
#include "app_script.h"

#include <QDebug>
#include <QQmlExpression>

void QFAppScript::componentComplete() {
    QQuickItem::componentComplete();
    m_dispatcher = QFAppDispatcher::instance(qmlEngine(this));
    if (!m_dispatcher)
        return;
    m_listener = new QFListener(this);
    m_listenerId = m_dispatcher->addListener(m_listener);
    emit listenerIdChanged();
    m_listener->setWaitFor(m_waitFor);
    connect(m_listener, &QFListener::dispatched, this, &QFAppScript::onDispatched);
}

void QFAppScript::run(QJSValue message) {
    if (m_processing) {
        qWarning() << "AppScript::run(): Don't call run() within script / wait callback";
        return;
    }
    m_processing = true;
    // Drops runnables left from an earlier run, so that a restart begins with none.
    clear();
    m_message = message;
    emit messageChanged();
    if (!m_dispatcher) {
        qWarning() << "AppScript::run() - Missing AppDispatcher. Aborted.";
        m_processing = false;
        return;
    }
    setRunning(true);
    // Raised before the script is evaluated, so a script group ends its other scripts before this
    // one registers anything.
    emit started();
    if (!m_script.isEmpty()) {
        QQmlExpression expression(m_script);
        expression.evaluate();
        if (expression.hasError())
            qWarning() << expression.error();
    }
    // With nothing to wait for, the script is over at once, whatever autoExit says.
    if (m_runnables.isEmpty())
        exit(0);
    m_processing = false;
}

void QFAppScript::run() {
    run(QJSValue());
}

void QFAppScript::exit(int returnCode) {
    clear();
    setRunning(false);
    emit finished(returnCode);
}

void QFAppScript::exit() {
    exit(0);
}

QFAppScriptRunnable* QFAppScript::once(QJSValue condition, QJSValue script) {
    auto* runnable = new QFAppScriptRunnable(this);
    // The script deletes its runnables itself, so the JavaScript engine must not collect one that
    // is returned to QML.
    QQmlEngine::setObjectOwnership(runnable, QQmlEngine::CppOwnership);
    // Must precede setCondition, which needs the engine to connect a signal condition.
    runnable->setEngine(qmlEngine(this));
    runnable->setCondition(condition);
    runnable->setScript(script);
    m_runnables.append(runnable);
    return runnable;
}

void QFAppScript::on(QJSValue condition, QJSValue script) {
    once(condition, script)->setIsOnceOnly(false);
}

void QFAppScript::onDispatched(QString type, QJSValue message) {
    // The start action ends a run in progress with code -1 and begins a new one. While
    // m_processing is set it counts as an ordinary action instead.
    if (!m_runWhen.isEmpty() && type == m_runWhen && !m_processing) {
        if (m_running)
            exit(-1);
        run(message);
        return;
    }
    if (!m_running)
        return;

    m_processing = true;
    QList<int> fired;
    // Callbacks registered while this action is handled are reached too.
    for (int i = 0; i < m_runnables.size(); ++i) {
        QFAppScriptRunnable* runnable = m_runnables[i];
        if (runnable->type() != type)
            continue;
        runnable->run(message);
        // The callback may have called exit, which empties m_runnables, so the indexes in fired
        // would no longer hold.
        if (!m_running) {
            m_processing = false;
            return;
        }
        if (runnable->isOnceOnly())
            fired.append(i);
    }
    // Goes backwards so that a removal leaves the smaller indexes valid: with 0 and 2 fired,
    // taking 2 first leaves 0 naming the same runnable.
    for (int k = fired.size() - 1; k >= 0; --k) {
        QFAppScriptRunnable* runnable = m_runnables.takeAt(fired[k]);
        if (QFAppScriptRunnable* step = runnable->next()) {
            // Moves the step away from the runnable that created it, which is deleted below.
            step->setParent(this);
            m_runnables.append(step);
        }
        runnable->release();
        runnable->deleteLater();
    }
    m_processing = false;
    if (m_runnables.isEmpty() && m_autoExit)
        exit(0);
}

void QFAppScript::clear() {
    for (QFAppScriptRunnable* runnable : std::as_const(m_runnables))
        runnable->deleteLater();
    m_runnables.clear();
}

void QFAppScript::setScript(const QQmlScriptString& script) {
    m_script = script;
    emit scriptChanged();
}

void QFAppScript::setRunning(bool running) {
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged();
}

void QFAppScript::setRunWhen(const QString& type) {
    m_runWhen = type;
    emit runWhenChanged();
}

void QFAppScript::setListenerId(int id) {
    m_listenerId = id;
    emit listenerIdChanged();
}

void QFAppScript::setWaitFor(const QList<int>& ids) {
    m_waitFor = ids;
    if (m_listener)
        m_listener->setWaitFor(ids);
    emit waitForChanged();
}

void QFAppScript::setAutoExit(bool autoExit) {
    m_autoExit = autoExit;
    emit autoExitChanged();
}
