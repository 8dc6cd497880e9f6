/*
 * Receives actions from a dispatcher, bound directly or through an action creator, and hands each
 * one to nested stores, then redispatch targets, then its own handler methods, and last to the
 * dispatched signal. setup keeps the connections in step with the bound source and runs again when
 * the creator changes its dispatcher.
 */
#include "store.h"

#include <QMetaMethod>

QFStore::QFStore(QObject* parent) : QObject(parent) {}

void QFStore::setFilterFunctionEnabled(bool enabled) {
    if (m_filterFunctionEnabled == enabled)
        return;
    m_filterFunctionEnabled = enabled;
    emit filterFunctionEnabledChanged();
}

void QFStore::bind(QObject* source) {
    m_bindSource = source;
    setup();
    emit bindSourceChanged();
}

void QFStore::setup() {
    QFActionCreator* creator = qobject_cast<QFActionCreator*>(m_bindSource);
    QFDispatcher* dispatcher = creator ? creator->dispatcher() : qobject_cast<QFDispatcher*>(m_bindSource);
    if (creator == m_actionCreator && dispatcher == m_dispatcher)
        return;
    if (m_actionCreator && m_actionCreator != creator)
        disconnect(m_actionCreator, nullptr, this, nullptr);
    if (m_dispatcher && m_dispatcher != dispatcher)
        disconnect(m_dispatcher, nullptr, this, nullptr);
    m_actionCreator = creator;
    m_dispatcher = dispatcher;
    if (m_actionCreator)
        connect(m_actionCreator, &QFActionCreator::dispatcherChanged, this, &QFStore::setup, Qt::UniqueConnection);
    // If only the creator changed, the connection to the same dispatcher is still in place; the
    // unique connection keeps an action from arriving twice.
    if (m_dispatcher)
        connect(m_dispatcher, &QFDispatcher::dispatched, this, qOverload<QString, QJSValue>(&QFStore::dispatch),
                Qt::UniqueConnection);
}

void QFStore::dispatch(QString type, QJSValue message) {
    // Children first, so a parent's handlers see state its nested stores already updated.
    const QList<QObject*> children = m_children;
    for (QObject* child : children) {
        if (auto* store = qobject_cast<QFStore*>(child))
            store->dispatch(type, message);
    }
    // Like the children, the targets are walked in a copy, so a handler that edits the list does
    // not disturb the loop.
    const QList<QObject*> targets = m_redispatchTargets;
    for (QObject* target : targets) {
        if (auto* store = qobject_cast<QFStore*>(target))
            store->dispatch(type, message);
    }
    if (m_filterFunctionEnabled)
        callFilterFunctions(type, message);
    emit dispatched(type, message);
}

void QFStore::dispatch(QString type) {
    dispatch(type, QJSValue());
}

void QFStore::callFilterFunctions(const QString& type, const QJSValue& message) {
    const QMetaObject* meta = metaObject();
    // Finds handlers by name and signature: type "add" looks for add(QVariant) and then add(). The
    // lookups are independent, so a class with both gets both calls. An untyped parameter of a QML
    // function appears as QVariant.
    const int withMessage = meta->indexOfMethod(QMetaObject::normalizedSignature(qPrintable(type + "(QVariant)")));
    if (withMessage >= 0)
        meta->method(withMessage).invoke(this, Qt::DirectConnection, Q_ARG(QVariant, QVariant::fromValue(message)));
    const int withoutMessage = meta->indexOfMethod(QMetaObject::normalizedSignature(qPrintable(type + "()")));
    if (withoutMessage >= 0)
        meta->method(withoutMessage).invoke(this, Qt::AutoConnection);
}
