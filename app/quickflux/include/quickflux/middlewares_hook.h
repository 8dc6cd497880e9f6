#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include "hook.h"

// The hook a middleware list installs: runs each action through the list's
// middlewares, then hands it back to the dispatcher.
class QFMiddlewaresHook : public QFHook {
    Q_OBJECT
public:
    explicit QFMiddlewaresHook(QObject* parent = nullptr) : QFHook(parent) {}

    void setup(QQmlEngine* engine, QObject* middlewares);
    void dispatch(const QString& type, const QJSValue& message) override;

public slots:
    void next(int senderId, QString type, QJSValue message);
    void resolve(QString type, QJSValue message);

private:
    QJSValue m_invoke;
    QPointer<QObject> m_middlewares;
};
