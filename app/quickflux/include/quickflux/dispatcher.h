/*
 * Declares the state behind one-at-a-time delivery. Actions raised during a delivery go to a
 * queue, a map leads from ids to listeners, and two further maps track the send in progress. A
 * hook, if set, gets each action first and returns it through its signal. Listeners are held by
 * guarded pointers, so a destroyed one leaves a null entry.
 */
#pragma once

#include <QJSValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include "hook.h"
#include "listener.h"

// Delivers actions one at a time, in order, to its listeners and then to
// everything connected to dispatched.
class QFDispatcher : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Dispatcher)
    QML_ADDED_IN_VERSION(1, 1)
public:
    explicit QFDispatcher(QObject* parent = nullptr);

    int addListener(QFListener* listener);
    void setEngine(QQmlEngine* engine) { m_engine = engine; }
    void setHook(QFHook* hook);
    QFHook* hook() const { return m_hook; }

signals:
    void dispatched(QString type, QJSValue message);

public slots:
    void dispatch(QString type, QJSValue message);
    void dispatch(QString type);
    void waitFor(QList<int> ids);
    int addListener(QJSValue callback);
    void removeListener(int id);

private slots:
    void send(QString type, QJSValue message);

protected:
    QPointer<QQmlEngine> m_engine;

private:
    // Snapshot of the members describing one send, so that a nested send can put them back.
    struct DeliveryState {
        QJSValue message;
        QString type;
        QMap<int, bool> pending;
        QMap<int, bool> waiting;
        int listenerId = 0;
    };

    void deliver(const QString& type, const QJSValue& message);
    void invokeListeners(const QList<int>& ids);

    bool m_dispatching = false;
    QList<QPair<QString, QJSValue>> m_queue;
    int m_nextListenerId = 1;
    QMap<int, QPointer<QFListener>> m_listeners;
    int m_dispatchingListenerId = 0;
    QJSValue m_dispatchingMessage;
    QString m_dispatchingMessageType;
    // Ids the current send has yet to call.
    QMap<int, bool> m_pendingListeners;
    // Ids now blocked inside waitFor; meeting one again means a cycle.
    QMap<int, bool> m_waitingListeners;
    QPointer<QFHook> m_hook;
};
