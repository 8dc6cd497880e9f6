#pragma once

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

#include "dispatcher.h"

class QFSignalProxy;

// Declares action functions and signals in QML; every declared signal becomes an action.
class QFActionCreator : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(ActionCreator)
    QML_ADDED_IN_VERSION(1, 0)
    Q_PROPERTY(QFDispatcher* dispatcher READ dispatcher WRITE setDispatcher NOTIFY dispatcherChanged)
public:
    explicit QFActionCreator(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QFDispatcher* dispatcher() const { return m_dispatcher; }
    void setDispatcher(QFDispatcher* dispatcher);

signals:
    void dispatcherChanged();

public slots:
    void dispatch(QString type, QJSValue message);
    void dispatch(QString type);
    QString genKeyTable();

private:
    QPointer<QFDispatcher> m_dispatcher;
    QList<QFSignalProxy*> m_proxies;
};
