// The QML's handle on the first-launch work and on auto-start at log-on. For now it
// carries only the interface the interface calls: each request answers false.
#pragma once

#include "lumora/registration/sup_qml_enums.h"

#include <QObject>

class FirstLaunchHandler : public QObject {
    Q_OBJECT
public:
    static FirstLaunchHandler* getInstance();

    Q_INVOKABLE bool initialize(SupQmlEnums::TransformInitType type);
    Q_INVOKABLE bool addAutoLauncherWithStartup();
    Q_INVOKABLE bool removeAutoLauncherWithStartup();
    Q_INVOKABLE bool updateAutoLauncherWithStartup();

signals:
    void globalReady(bool result);
    void backgroundReady(bool result);
    void faceDAReady(bool result);
    void faceSegReady(bool result);
    void keystoneReady(bool result);
    void algoReady(bool result);

private:
    FirstLaunchHandler() = default;
};
