/*
 * Makes the AppListeners below this item wait for one listener that the group registers for
 * itself. On completion the group adds that listener, gives it the group's own wait list, then
 * searches the item tree for the others. The ids found are published as listenerIds.
 */
#include "app_listener_group.h"

#include "app_dispatcher.h"
#include "app_listener.h"

void QFAppListenerGroup::componentComplete() {
    QQuickItem::componentComplete();
    QFAppDispatcher* dispatcher = QFAppDispatcher::instance(qmlEngine(this));
    // Without a dispatcher there is nothing to register at; the members stay as they are.
    if (!dispatcher)
        return;
    m_listener = new QFListener(this);
    m_ownListenerId = dispatcher->addListener(m_listener);
    m_listener->setWaitFor(m_waitFor);
    // The search hands out m_ownListenerId, so the registration has to come first.
    m_listenerIds = search(this);
    emit listenerIdsChanged();
}

QList<int> QFAppListenerGroup::search(QQuickItem* item) {
    QList<int> ids;
    if (auto* listener = qobject_cast<QFAppListener*>(item)) {
        ids.append(listener->listenerId());
        // Replaces whatever wait list the listener had.
        listener->setWaitFor({m_ownListenerId});
    }
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        ids.append(search(child));
    return ids;
}

void QFAppListenerGroup::setListenerIds(const QList<int>& ids) {
    m_listenerIds = ids;
    emit listenerIdsChanged();
}

void QFAppListenerGroup::setWaitFor(const QList<int>& ids) {
    m_waitFor = ids;
    if (m_listener)
        m_listener->setWaitFor(ids);
    emit waitForChanged();
}
