#pragma once

#include <QList>
#include <QQmlEngine>
#include <QQuickItem>

#include "listener.h"

// Makes every AppListener inside it wait for a listener of its own, so the
// group's wait list applies to all of them.
class QFAppListenerGroup : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppListenerGroup)
    QML_ADDED_IN_VERSION(1, 0)
    Q_PROPERTY(QList<int> listenerIds READ listenerIds WRITE setListenerIds NOTIFY listenerIdsChanged)
    Q_PROPERTY(QList<int> waitFor READ waitFor WRITE setWaitFor NOTIFY waitForChanged)
public:
    explicit QFAppListenerGroup(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

    void componentComplete() override;

    QList<int> listenerIds() const { return m_listenerIds; }
    void setListenerIds(const QList<int>& ids);
    QList<int> waitFor() const { return m_waitFor; }
    void setWaitFor(const QList<int>& ids);

    QList<int> search(QQuickItem* item);

signals:
    void listenerIdsChanged();
    void waitForChanged();

private:
    QList<int> m_waitFor;
    QList<int> m_listenerIds;
    int m_ownListenerId = 0;
    QFListener* m_listener = nullptr;
};
