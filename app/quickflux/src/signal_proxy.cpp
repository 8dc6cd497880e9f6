/*
 * Turns a signal of any signature into an action. The signal is connected to a method index that
 * qt_metacall answers by hand; there the raw arguments are packed into a map by parameter name,
 * which is sent as a JavaScript object under the signal's name.
 */
#include "signal_proxy.h"

#include <QDebug>
#include <QMetaMethod>

void QFSignalProxy::bind(QObject* source, int signalIndex, QQmlEngine* engine, QFDispatcher* dispatcher) {
    const QMetaMethod method = source->metaObject()->method(signalIndex);
    const int count = method.parameterCount();
    m_parameterTypes.resize(count);
    m_parameterNames.resize(count);
    m_type = QString::fromUtf8(method.name());
    m_engine = engine;
    m_dispatcher = dispatcher;
    const QList<QByteArray> names = method.parameterNames();
    for (int j = 0; j < count; ++j) {
        m_parameterTypes[j] = method.parameterType(j);
        m_parameterNames[j] = QString::fromUtf8(names.value(j));
    }
    // QObject's method count is the first index after its own methods. QObject::qt_metacall
    // subtracts that count, so the connected signal arrives below as id 0.
    const int slotIndex = QObject::staticMetaObject.methodCount();
    if (!QMetaObject::connect(source, signalIndex, this, slotIndex))
        qWarning() << "Failed to bind signal";
}

int QFSignalProxy::qt_metacall(QMetaObject::Call call, int id, void** arguments) {
    id = QObject::qt_metacall(call, id, arguments);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod)
        return id;
    if (id != 0)
        return id - 1;

    QVariantMap message;
    // Slot 0 of arguments is reserved for the return value, so parameter i is found at i + 1.
    for (int i = 0; i < m_parameterTypes.size(); ++i) {
        QVariant value;
        if (m_parameterTypes[i] == QMetaType::QVariant) {
            value = *static_cast<QVariant*>(arguments[i + 1]);
            qDebug() << "IF_VALUS:--------------------" << value;
        } else {
            value = QVariant(QMetaType(m_parameterTypes[i]), arguments[i + 1]);
            qDebug() << "VALUS:--------------------" << value;
        }
        message[m_parameterNames[i]] = value;
    }
    dispatch(message);
    return -1;
}

void QFSignalProxy::dispatch(const QVariantMap& message) {
    // Both are QPointers and turn null when their object is destroyed; the action is then dropped.
    if (!m_engine || !m_dispatcher)
        return;
    QJSValue object = m_engine->newObject();
    for (auto it = message.cbegin(); it != message.cend(); ++it)
        object.setProperty(it.key(), m_engine->toScriptValue(it.value()));
    m_dispatcher->dispatch(m_type, object);
}
