#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>

#include "dispatcher.h"

// Turns the firing of a signal condition into an action of a private type, so it
// reaches the script through the dispatcher like any other action.
class QFAppScriptDispatcherWrapper : public QObject {
    Q_OBJECT
public:
    explicit QFAppScriptDispatcherWrapper(QObject* parent = nullptr) : QObject(parent) {}

    void setType(const QString& type) { m_type = type; }
    void setDispatcher(QFDispatcher* dispatcher) { m_dispatcher = dispatcher; }

public slots:
    void dispatch(QJSValue arguments);

private:
    QString m_type;
    QPointer<QFDispatcher> m_dispatcher;
};
