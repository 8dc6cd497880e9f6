/*
 * Turns the signals that a QML type adds to an action creator into actions. On completion each
 * such signal gets a proxy bound to its method index, the engine and the current dispatcher, and a
 * later change of dispatcher is passed on to the proxies. The same walk over the meta-object also
 * generates the text of a KeyTable.
 */
#include "action_creator.h"

#include <QMetaMethod>
#include <QStringList>

#include "app_dispatcher.h"
#include "signal_proxy.h"

namespace {

// The creator's own change signal is plumbing, never an action.
bool isActionSignal(const QMetaMethod& method) {
    return method.methodType() == QMetaMethod::Signal && method.name() != "dispatcherChanged";
}

} // namespace

QFActionCreator::QFActionCreator(QObject* parent) : QObject(parent) {}

void QFActionCreator::componentComplete() {
    QQmlEngine* engine = qmlEngine(this);
    // A dispatcher set beforehand wins over the application's. The choice comes before the loop
    // because each proxy is bound to the result.
    if (!m_dispatcher && engine)
        setDispatcher(QFAppDispatcher::instance(engine));

    const QMetaObject* meta = metaObject();
    // Starts behind QObject's own methods, so destroyed and objectNameChanged do not become
    // actions.
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        if (!isActionSignal(meta->method(i)))
            continue;
        auto* proxy = new QFSignalProxy(this);
        proxy->bind(this, i, engine, m_dispatcher);
        m_proxies.append(proxy);
    }
}

void QFActionCreator::setDispatcher(QFDispatcher* dispatcher) {
    m_dispatcher = dispatcher;
    for (QFSignalProxy* proxy : std::as_const(m_proxies))
        proxy->setDispatcher(dispatcher);
    emit dispatcherChanged();
}

void QFActionCreator::dispatch(QString type, QJSValue message) {
    if (m_dispatcher)
        m_dispatcher->dispatch(type, message);
}

void QFActionCreator::dispatch(QString type) {
    dispatch(type, QJSValue());
}

QString QFActionCreator::genKeyTable() {
    QStringList pieces{"pragma Singleton", "import QtQuick 2.0", "import QuickFlux 1.0\n", "KeyTable {\n"};
    const QMetaObject* meta = metaObject();
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (isActionSignal(method))
            pieces.append(QStringLiteral("    property string %1;\n").arg(QString::fromUtf8(method.name())));
    }
    pieces.append("}");
    return pieces.join("\n");
}
