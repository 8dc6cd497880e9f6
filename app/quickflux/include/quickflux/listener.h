#pragma once

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QString>

class QFDispatcher;

// One registration at a dispatcher: an id, an optional callback and the ids it waits for.
class QFListener : public QObject {
    Q_OBJECT
public:
    explicit QFListener(QObject* parent = nullptr);

    void dispatch(QFDispatcher* dispatcher, const QString& type, const QJSValue& message);

    QJSValue callback() const { return m_callback; }
    void setCallback(const QJSValue& callback) { m_callback = callback; }
    int listenerId() const { return m_listenerId; }
    void setListenerId(int id) { m_listenerId = id; }
    QList<int> waitFor() const { return m_waitFor; }
    void setWaitFor(const QList<int>& ids) { m_waitFor = ids; }

signals:
    void dispatched(QString type, QJSValue message);

private:
    QJSValue m_callback;
    int m_listenerId = 0;
    QList<int> m_waitFor;
};
