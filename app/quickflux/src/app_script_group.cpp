/*
 * Lets one script of a list run at a time: when one starts, the others are told to exit with code
 * 0. setScripts takes the scripts from a JavaScript array and connects to their started signals.
 * The stored pointers are guarded, so scripts destroyed since then are skipped.
 */
#include "app_script_group.h"

#include <QDebug>

void QFAppScriptGroup::setScripts(const QJSValue& value) {
    for (const QPointer<QFAppScript>& script : std::as_const(m_objects)) {
        // Without this, a script dropped from the list would still end the new ones when it
        // starts.
        if (script)
            disconnect(script, nullptr, this, nullptr);
    }
    m_objects.clear();
    m_scripts = value;
    if (!value.isArray()) {
        qWarning() << "AppScriptGroup: Invalid scripts property";
        return;
    }
    const int length = value.property("length").toInt();
    for (int i = 0; i < length; ++i) {
        auto* script = qobject_cast<QFAppScript*>(value.property(i).toQObject());
        if (!script) {
            qWarning() << "AppScriptGroup: Invalid scripts property";
            continue;
        }
        m_objects.append(script);
        connect(script, &QFAppScript::started, this, &QFAppScriptGroup::onStarted);
    }
    emit scriptsChanged();
}

void QFAppScriptGroup::onStarted() {
    QObject* starter = sender();
    for (const QPointer<QFAppScript>& script : std::as_const(m_objects)) {
        if (script && script != starter)
            script->exit(0);
    }
}

void QFAppScriptGroup::exitAll() {
    for (const QPointer<QFAppScript>& script : std::as_const(m_objects)) {
        if (script)
            script->exit(0);
    }
}
