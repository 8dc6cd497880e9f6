/*
 * Two helpers for working with the QML engine: one logs JavaScript errors as warnings, the other
 * fetches a QML singleton by creating a small QML object that refers to it.
 */
#include "support.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>

namespace QuickFlux {

// Results that are not errors pass silently, so a caller can wrap a call without checking its
// outcome first.
void printException(const QJSValue& result) {
    if (!result.isError())
        return;
    qWarning().noquote() << QStringLiteral("%1:%2: %3: %4")
                                .arg(result.property("fileName").toString(), result.property("lineNumber").toString(),
                                     result.property("name").toString(), result.property("message").toString());
}

QObject* singletonObject(QQmlEngine* engine, const QString& package, int major, int minor, const QString& typeName) {
    // For package "A.B", version 1.0 and type "Foo" this imports A.B 1.0 and binds object to Foo.
    const QString source = QStringLiteral("import QtQuick 2.0\nimport %1 %2.%3;QtObject { property var object : %4 }")
                               .arg(package)
                               .arg(major)
                               .arg(minor)
                               .arg(typeName);
    QQmlComponent component(engine);
    component.setData(source.toUtf8(), QUrl());
    QObject* holder = component.create(engine->rootContext());
    if (!holder) {
        qWarning().noquote() << QStringLiteral("QuickFlux: Failed to gain singleton object: %1").arg(typeName);
        qWarning().noquote().nospace() << "Error: " << component.errorString();
        return nullptr;
    }
    // The pointer is read before the holder is released; the holder only refers to the singleton,
    // so deleting it does not end the singleton.
    QObject* object = holder->property("object").value<QObject*>();
    holder->deleteLater();
    if (!object) {
        qWarning().noquote() << QStringLiteral("QuickFlux: Failed to gain singleton object: %1").arg(typeName);
        qWarning().noquote() << "Error: Unknown";
    }
    return object;
}

} // namespace QuickFlux
