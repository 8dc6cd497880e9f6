#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>

// What a dispatcher sees of a hook: actions go in through dispatch and come back
// out through dispatched.
class QFHook : public QObject {
    Q_OBJECT
public:
    explicit QFHook(QObject* parent = nullptr) : QObject(parent) {}
    virtual void dispatch(const QString& type, const QJSValue& message) = 0;

signals:
    void dispatched(QString type, QJSValue message);
};
