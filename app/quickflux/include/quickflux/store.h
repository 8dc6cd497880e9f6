/*
 * Declares a state holder that QML fills with child objects and points at a source through
 * bindSource. Actions can also be handed in directly through dispatch. The source, the action
 * creator and the dispatcher are held by guarded pointers, so the store keeps none of them alive.
 */
#pragma once

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlListProperty>
#include <QString>

#include "action_creator.h"
#include "dispatcher.h"

// Holds state in QML and reacts to the actions of the dispatcher it is bound to;
// nested stores and redispatch targets handle each action before it does.
class QFStore : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Store)
    QML_ADDED_IN_VERSION(1, 1)
    Q_CLASSINFO("DefaultProperty", "children")
    Q_PROPERTY(QObject* bindSource READ bindSource WRITE bind NOTIFY bindSourceChanged)
    Q_PROPERTY(QQmlListProperty<QObject> children READ childrenProperty CONSTANT)
    Q_PROPERTY(QQmlListProperty<QObject> redispatchTargets READ redispatchTargetsProperty CONSTANT)
    Q_PROPERTY(bool filterFunctionEnabled READ filterFunctionEnabled WRITE setFilterFunctionEnabled NOTIFY
                   filterFunctionEnabledChanged)
public:
    explicit QFStore(QObject* parent = nullptr);

    QObject* bindSource() const { return m_bindSource; }
    // QML appends straight to m_children; the property is CONSTANT, so bindings are not told about
    // additions.
    QQmlListProperty<QObject> childrenProperty() { return {this, &m_children}; }
    QQmlListProperty<QObject> redispatchTargetsProperty() { return {this, &m_redispatchTargets}; }
    bool filterFunctionEnabled() const { return m_filterFunctionEnabled; }
    void setFilterFunctionEnabled(bool enabled);

signals:
    void bindSourceChanged();
    void filterFunctionEnabledChanged();
    // Same signature as the dispatcher's signal, so a Filter whose parent is a store can connect
    // to it.
    void dispatched(QString type, QJSValue message);

public slots:
    void dispatch(QString type, QJSValue message);
    void dispatch(QString type);
    void bind(QObject* source);

private slots:
    void setup();

private:
    void callFilterFunctions(const QString& type, const QJSValue& message);

    QList<QObject*> m_children;
    QPointer<QObject> m_bindSource;
    QPointer<QFActionCreator> m_actionCreator;
    QPointer<QFDispatcher> m_dispatcher;
    // Plain pointers that own nothing: destroying the list leaves the targets alone.
    QList<QObject*> m_redispatchTargets;
    bool m_filterFunctionEnabled = false;
};
