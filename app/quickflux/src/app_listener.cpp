/*
 * Connects a QML item to the application dispatcher and hands on the actions it receives. On
 * completion the item registers an internal QFListener, whose signal leads to onMessageReceived.
 * From there an action goes out through dispatched if the filters accept it, and to the callbacks
 * registered for its type whether they do or not. Changing the dispatcher replaces the internal
 * listener and its id.
 */
#include "app_listener.h"

#include <QDebug>

#include "app_dispatcher.h"

QFAppListener::QFAppListener(QQuickItem* parent) : QQuickItem(parent) {}

QFAppListener::~QFAppListener() {
    if (m_dispatcher)
        m_dispatcher->removeListener(m_listenerId);
}

void QFAppListener::componentComplete() {
    QQuickItem::componentComplete();
    QFAppDispatcher* dispatcher = QFAppDispatcher::instance(qmlEngine(this));
    if (dispatcher)
        setDispatcher(dispatcher);
    else
        qWarning() << "Unknown error: Unable to access AppDispatcher";
}

void QFAppListener::setDispatcher(QFDispatcher* dispatcher) {
    if (m_dispatcher) {
        m_dispatcher->removeListener(m_listenerId);
        // deleteLater keeps the old listener alive until the event loop runs, so it is cut off
        // first and can deliver nothing more here.
        disconnect(m_listener, nullptr, this, nullptr);
        m_listener->deleteLater();
        m_listener = nullptr;
        m_listenerId = 0;
        emit listenerIdChanged();
    }
    m_dispatcher = dispatcher;
    if (!m_dispatcher)
        return;
    m_listener = new QFListener(this);
    m_listenerId = m_dispatcher->addListener(m_listener);
    emit listenerIdChanged();
    // A wait list set before this point was only stored, as there was no listener to take it.
    m_listener->setWaitFor(m_waitFor);
    connect(m_listener, &QFListener::dispatched, this, &QFAppListener::onMessageReceived);
}

void QFAppListener::onMessageReceived(QString name, QJSValue message) {
    // A disabled item drops the action for both the signal and the callbacks.
    if (!isEnabled() && !m_alwaysOn)
        return;
    QStringList accepted = m_filters;
    if (!m_filter.isEmpty())
        accepted.append(m_filter);
    // With no filters at all every type passes; with filters a and b and filter c, just those
    // three do.
    if (accepted.isEmpty() || accepted.contains(name))
        emit dispatched(name, message);

    const auto it = m_mapping.constFind(name);
    if (it == m_mapping.constEnd())
        return;
    // The loop runs over a copy, so a callback may itself call on or removeListener.
    const QList<QJSValue> callbacks = it.value();
    for (const QJSValue& callback : callbacks) {
        if (callback.isCallable())
            callback.call({message});
    }
}

QFAppListener* QFAppListener::on(const QString& type, const QJSValue& callback) {
    m_mapping[type].append(callback);
    return this;
}

void QFAppListener::removeListener(const QString& type, const QJSValue& callback) {
    auto it = m_mapping.find(type);
    if (it == m_mapping.end())
        return;
    QList<QJSValue>& callbacks = it.value();
    for (int i = 0; i < callbacks.size(); ++i) {
        // Removes the first match and stops, so a callback registered twice for a type stays
        // registered once.
        if (callbacks[i].equals(callback)) {
            callbacks.removeAt(i);
            return;
        }
    }
}

void QFAppListener::removeAllListener(const QString& type) {
    if (type.isEmpty())
        m_mapping.clear();
    else
        m_mapping.remove(type);
}

void QFAppListener::removeAllListener() {
    m_mapping.clear();
}

void QFAppListener::setFilter(const QString& filter) {
    m_filter = filter;
    emit filterChanged();
}

void QFAppListener::setFilters(const QStringList& filters) {
    m_filters = filters;
    emit filtersChanged();
}

void QFAppListener::setAlwaysOn(bool alwaysOn) {
    m_alwaysOn = alwaysOn;
    emit alwaysOnChanged();
}

void QFAppListener::setListenerId(int id) {
    m_listenerId = id;
    emit listenerIdChanged();
}

void QFAppListener::setWaitFor(const QList<int>& ids) {
    m_waitFor = ids;
    if (m_listener)
        m_listener->setWaitFor(ids);
    emit waitForChanged();
}
