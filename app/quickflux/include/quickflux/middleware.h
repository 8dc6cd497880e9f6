/*
 * Declares the QML base type of a middleware, which stores the callback that leads onward and
 * offers next for passing an action on.
 */
#pragma once

#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

// Base of one middleware: QML derives from it and calls next to pass an action on.
class QFMiddleware : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(Middleware)
    QML_ADDED_IN_VERSION(1, 1)
    Q_PROPERTY(bool filterFunctionEnabled READ filterFunctionEnabled WRITE setFilterFunctionEnabled NOTIFY
                   filterFunctionEnabledChanged)
    Q_PROPERTY(QJSValue _nextCallback READ nextCallback WRITE setNextCallback NOTIFY _nextCallbackChanged)
public:
    explicit QFMiddleware(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

    bool filterFunctionEnabled() const { return m_filterFunctionEnabled; }
    void setFilterFunctionEnabled(bool enabled);
    QJSValue nextCallback() const { return m_nextCallback; }
    void setNextCallback(const QJSValue& callback);

signals:
    void filterFunctionEnabledChanged();
    void _nextCallbackChanged();
    // Has the signature a Filter looks up first, so a Filter whose parent is a middleware can
    // connect to it.
    void dispatched(QString type, QJSValue message);

public slots:
    void next(QString type, QJSValue message);
    void next(QString type);

private:
    // Off by default, so QML has to opt in.
    bool m_filterFunctionEnabled = false;
    // Undefined until a callback is set.
    QJSValue m_nextCallback;
};
