#pragma once

#include <QJSValue>
#include <QString>

class QObject;
class QQmlEngine;

namespace QuickFlux {

// Writes one warning line when result is a JavaScript error value.
void printException(const QJSValue& result);

// Resolves a QML singleton through the engine's own import machinery, so the
// lookup also instantiates it on first use. Null (with warnings) on failure.
QObject* singletonObject(QQmlEngine* engine, const QString& package, int major, int minor, const QString& typeName);

} // namespace QuickFlux
