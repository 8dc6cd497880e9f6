/*
 * Connects a filter to its parent's dispatched signal and re-emits the actions whose type is in
 * the list. The parent may carry messages as QJSValue or QVariant; each form has its own slot, but
 * a QJSValue goes out in both cases. Without a parent or a matching signal the filter stays idle
 * and logs a debug line.
 */
#include "filter.h"

#include <QDebug>

QFFilter::QFFilter(QObject* parent) : QObject(parent) {}

void QFFilter::componentComplete() {
    QObject* owner = parent();
    m_engine = qmlEngine(this);
    if (!owner) {
        qDebug() << "Filter - Disabled due to missing parent.";
        return;
    }
    const QMetaObject* meta = owner->metaObject();
    if (meta->indexOfSignal("dispatched(QString,QJSValue)") >= 0)
        connect(owner, SIGNAL(dispatched(QString, QJSValue)), this, SLOT(filter(QString, QJSValue)));
    else if (meta->indexOfSignal("dispatched(QString,QVariant)") >= 0)
        connect(owner, SIGNAL(dispatched(QString, QVariant)), this, SLOT(filter(QString, QVariant)));
    else
        qDebug() << "Filter - Disabled due to missing dispatched signal in parent object.";
}

void QFFilter::setType(const QString& type) {
    m_types = QStringList{type};
    emit typeChanged();
    emit typesChanged();
}

void QFFilter::setTypes(const QStringList& types) {
    m_types = types;
    emit typeChanged();
    emit typesChanged();
}

void QFFilter::filter(QString type, QJSValue message) {
    if (m_types.contains(type))
        emit dispatched(type, message);
}

void QFFilter::filter(QString type, QVariant message) {
    if (!m_types.contains(type))
        return;
    // Stays undefined when the message is not a QJSValue and there is no engine to convert it.
    QJSValue value;
    if (message.metaType() == QMetaType::fromType<QJSValue>())
        value = message.value<QJSValue>();
    else if (m_engine)
        value = m_engine->toScriptValue(message);
    emit dispatched(type, value);
}
