#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

#include "action_creator.h"
#include "dispatcher.h"

// Installs a hook on its target's dispatcher so every action runs through the
// middlewares declared inside the list, in declaration order.
class QFMiddlewareList : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(MiddlewareList)
    QML_ADDED_IN_VERSION(1, 1)
    Q_PROPERTY(QObject* applyTarget READ applyTarget WRITE apply NOTIFY applyTargetChanged)
public:
    explicit QFMiddlewareList(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

    void componentComplete() override;

    QObject* applyTarget() const { return m_applyTarget; }

signals:
    void applyTargetChanged();

public slots:
    void apply(QObject* target);
    void next(int senderId, QString type, QJSValue message);

private slots:
    void setup();

private:
    QPointer<QQmlEngine> m_engine;
    QPointer<QFActionCreator> m_actionCreator;
    QPointer<QFDispatcher> m_dispatcher;
    QJSValue m_invoke;
    QPointer<QObject> m_applyTarget;
};
