#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

#include "dispatcher.h"

// Receives one signal of an action creator and dispatches it as an action whose
// message holds the arguments by parameter name. It has no meta-object of its own:
// its one slot is the first method index after QObject's.
class QFSignalProxy : public QObject {
public:
    explicit QFSignalProxy(QObject* parent = nullptr) : QObject(parent) {}

    void bind(QObject* source, int signalIndex, QQmlEngine* engine, QFDispatcher* dispatcher);
    void setDispatcher(QFDispatcher* dispatcher) { m_dispatcher = dispatcher; }
    void dispatch(const QVariantMap& message);

    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override;

private:
    QString m_type;
    QList<int> m_parameterTypes;
    QList<QString> m_parameterNames;
    QPointer<QQmlEngine> m_engine;
    QPointer<QFDispatcher> m_dispatcher;
};
