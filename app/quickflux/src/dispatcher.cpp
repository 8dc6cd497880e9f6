/*
 * Delivers each action to the listeners in ascending id order, then emits dispatched. dispatch
 * queues or delivers an action and drains the queue before it ends; deliver takes the way through
 * the hook if there is one, whose signal leads back to send. A listener may call waitFor, which
 * re-enters invokeListeners to run others ahead of their turn. The pending map shared by these
 * calls keeps a listener from running twice in one send.
 */
#include "dispatcher.h"

#include <QDebug>

QFDispatcher::QFDispatcher(QObject* parent) : QObject(parent) {}

void QFDispatcher::dispatch(QString type, QJSValue message) {
    // Actions raised while one is being delivered wait their turn, so every
    // listener sees the current action before any of its consequences.
    if (m_dispatching) {
        m_queue.append({type, message});
        return;
    }
    m_dispatching = true;
    deliver(type, message);
    // A delivery may append more actions. If A raises B and C, and B raises D, the order is A, B,
    // C, D.
    while (!m_queue.isEmpty()) {
        const auto next = m_queue.takeFirst();
        deliver(next.first, next.second);
    }
    m_dispatching = false;
}

void QFDispatcher::dispatch(QString type) {
    dispatch(type, QJSValue());
}

void QFDispatcher::deliver(const QString& type, const QJSValue& message) {
    if (m_hook)
        m_hook->dispatch(type, message);
    else
        send(type, message);
}

void QFDispatcher::send(QString type, QJSValue message) {
    // A middleware that passes an action on after dispatch returned delivers it
    // at once, possibly from inside a listener of another delivery: keep that
    // delivery's state so its remaining listeners still get their action.
    const DeliveryState outer{m_dispatchingMessage, m_dispatchingMessageType, m_pendingListeners, m_waitingListeners,
                              m_dispatchingListenerId};
    m_dispatchingMessage = message;
    m_dispatchingMessageType = type;
    m_pendingListeners.clear();
    m_waitingListeners.clear();
    QList<int> ids;
    for (auto it = m_listeners.cbegin(); it != m_listeners.cend(); ++it) {
        m_pendingListeners.insert(it.key(), true);
        ids.append(it.key());
    }
    invokeListeners(ids);
    emit dispatched(type, message);
    m_dispatchingMessage = outer.message;
    m_dispatchingMessageType = outer.type;
    m_pendingListeners = outer.pending;
    m_waitingListeners = outer.waiting;
    m_dispatchingListenerId = outer.listenerId;
}

void QFDispatcher::invokeListeners(const QList<int>& ids) {
    for (int id : ids) {
        // A waiting listener has already left the pending map, so a cycle gives this warning and
        // is then skipped below instead of recursing.
        if (m_waitingListeners.contains(id))
            qWarning() << "AppDispatcher: Cyclic dependency detected";
        if (!m_pendingListeners.contains(id))
            continue;
        // Removed before the call, so a waitFor made inside the listener cannot start it again.
        m_pendingListeners.remove(id);
        m_dispatchingListenerId = id;
        // Null if the listener was removed or destroyed after the ids were collected.
        QPointer<QFListener> listener = m_listeners.value(id);
        if (listener)
            listener->dispatch(this, m_dispatchingMessageType, m_dispatchingMessage);
    }
}

void QFDispatcher::waitFor(QList<int> ids) {
    if (!m_dispatching || ids.isEmpty())
        return;
    // The nested invokeListeners overwrites m_dispatchingListenerId, so the id is kept here for
    // the removal afterwards.
    const int waiting = m_dispatchingListenerId;
    m_waitingListeners.insert(waiting, true);
    invokeListeners(ids);
    m_waitingListeners.remove(waiting);
}

int QFDispatcher::addListener(QJSValue callback) {
    auto* listener = new QFListener(this);
    listener->setCallback(callback);
    return addListener(listener);
}

int QFDispatcher::addListener(QFListener* listener) {
    // Ids count up from 1 and are not handed out again after a removal, so an old id does not
    // reach a newer listener.
    const int id = m_nextListenerId++;
    m_listeners.insert(id, listener);
    listener->setListenerId(id);
    return id;
}

void QFDispatcher::removeListener(int id) {
    const auto it = m_listeners.find(id);
    if (it == m_listeners.end())
        return;
    QFListener* listener = it.value();
    // The callback overload makes the dispatcher the parent of its listener; one with another
    // parent is left to its owner.
    if (listener && listener->parent() == this)
        listener->deleteLater();
    m_listeners.erase(it);
}

void QFDispatcher::setHook(QFHook* hook) {
    // Otherwise the previous hook could still feed actions into send.
    if (m_hook)
        disconnect(m_hook, nullptr, this, nullptr);
    m_hook = hook;
    if (m_hook)
        connect(m_hook, &QFHook::dispatched, this, &QFDispatcher::send);
}
