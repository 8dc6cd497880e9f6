// The first-launch work and auto-start at log-on. The QML asks for one kind of work at a
// time; the answer says at once whether that kind is ready, and when it is not, the work
// runs on the handler's own thread and the kind's ready signal reports its end.
#pragma once

#include "lumora/registration/sup_qml_enums.h"
#include "lumora/shell/first_launch_work.h"

#include <lutransforms/transform_records.h>

#include <QHash>
#include <QObject>
#include <QThread>
#include <QVariantMap>

#include <functional>
#include <memory>

// Lives on the handler's thread and does one kind of work per request, in request order.
class FirstLaunchWorker : public QObject {
    Q_OBJECT
public:
    FirstLaunchWorker(FirstLaunchWork* work, tqlu::qlm::TransformSettings* settings,
                      std::function<QVariantMap()> revisedFlags);

public slots:
    void doWork(SupQmlEnums::TransformInitType type);

signals:
    void resultReady(SupQmlEnums::TransformInitType type, bool result = false);
    void isUseOpenCL();

private:
    bool run(SupQmlEnums::TransformInitType type);

    FirstLaunchWork* m_work;
    tqlu::qlm::TransformSettings* m_settings;
    std::function<QVariantMap()> m_revisedFlags;
};

class FirstLaunchHandler : public QObject {
    Q_OBJECT
public:
    // The program's handler: the transform library's work and the feature flags the QML revised.
    static FirstLaunchHandler* getInstance();

    // `revisedFlags` is called on the worker thread and must return a copy.
    FirstLaunchHandler(std::unique_ptr<FirstLaunchWork> work, std::function<QVariantMap()> revisedFlags);
    ~FirstLaunchHandler() override;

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
    void operate(SupQmlEnums::TransformInitType type);

private slots:
    void handleResults(SupQmlEnums::TransformInitType type, bool result);
    void setUseOpenCL();

private:
    enum State { Deciding = 0, Initializing = 1, Ready = 2 };

    bool needsWork(SupQmlEnums::TransformInitType type);

    QThread m_thread;
    bool m_useOpenCL = false;
    tqlu::qlm::TransformSettings m_settings;
    QHash<int, int> m_states;
    std::unique_ptr<FirstLaunchWork> m_work;
};
