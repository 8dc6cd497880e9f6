// The program's own C++ rules, for the stand-ins of its native types to answer with: the
// interface under test meets the very rules the program runs, never a script copy of them.
#pragma once

#include <QObject>
#include <QString>

class NativeRules : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // As MultiCamera.canonicalStreamAddress answers: the recorder's stream-address rule.
    Q_INVOKABLE QString canonicalStreamAddress(const QString& text) const;
};

// The singleton NativeRules of the module "NativeRules 1.0".
void registerNativeRules();
