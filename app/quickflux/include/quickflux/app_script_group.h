#pragma once

#include <QJSValue>
#include <QList>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include "app_script.h"

// A set of scripts of which at most one runs: starting one ends the others.
class QFAppScriptGroup : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppScriptGroup)
    QML_ADDED_IN_VERSION(1, 0)
    Q_PROPERTY(QJSValue scripts READ scripts WRITE setScripts NOTIFY scriptsChanged)
public:
    explicit QFAppScriptGroup(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

    QJSValue scripts() const { return m_scripts; }
    void setScripts(const QJSValue& value);

signals:
    void scriptsChanged();

public slots:
    void exitAll();

private slots:
    void onStarted();

private:
    QJSValue m_scripts;
    QList<QPointer<QFAppScript>> m_objects;
};
