/*
 * Declares a QObject that takes nested objects in QML through its default property.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QQmlListProperty>

// A plain non-visual container of state objects.
class QFObject : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    QML_ADDED_IN_VERSION(1, 0)
    Q_CLASSINFO("DefaultProperty", "children")
    Q_PROPERTY(QQmlListProperty<QObject> children READ childrenProperty CONSTANT)
public:
    explicit QFObject(QObject* parent = nullptr) : QObject(parent) {}

    // The list property works directly on m_children, so appending passes through no setter.
    QQmlListProperty<QObject> childrenProperty() { return {this, &m_children}; }

private:
    QList<QObject*> m_children;
};
