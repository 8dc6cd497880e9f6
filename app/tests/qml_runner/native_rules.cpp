/*
 * Lets QML call the recorder's stream-address rule, passing text as UTF-8 both ways, through a
 * singleton built on first use.
 */
#include "native_rules.h"

#include "lumora/recorder/stream_address.h"

#include <QtQml/qqml.h>

QString NativeRules::canonicalStreamAddress(const QString& text) const {
    return QString::fromStdString(lumora::recorder::canonicalStreamAddress(text.toStdString()));
}

void registerNativeRules() {
    qmlRegisterSingletonType<NativeRules>("NativeRules", 1, 0, "NativeRules",
                                          [](QQmlEngine*, QJSEngine*) -> QObject* { return new NativeRules; });
}
