#pragma once

#include <QJSValue>
#include <QList>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlScriptString>
#include <QQuickItem>
#include <QString>

#include "app_dispatcher.h"
#include "app_script_runnable.h"
#include "listener.h"

// A short sequence of steps that waits for actions or signals between them.
class QFAppScript : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppScript)
    QML_ADDED_IN_VERSION(1, 0)
    Q_PROPERTY(QQmlScriptString script READ script WRITE setScript NOTIFY scriptChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(QString runWhen READ runWhen WRITE setRunWhen NOTIFY runWhenChanged)
    Q_PROPERTY(QJSValue message READ message NOTIFY messageChanged)
    Q_PROPERTY(int listenerId READ listenerId WRITE setListenerId NOTIFY listenerIdChanged)
    Q_PROPERTY(QList<int> waitFor READ waitFor WRITE setWaitFor NOTIFY waitForChanged)
    Q_PROPERTY(bool autoExit READ autoExit WRITE setAutoExit NOTIFY autoExitChanged)
public:
    explicit QFAppScript(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

    void componentComplete() override;

    QQmlScriptString script() const { return m_script; }
    void setScript(const QQmlScriptString& script);
    bool running() const { return m_running; }
    void setRunning(bool running);
    QString runWhen() const { return m_runWhen; }
    void setRunWhen(const QString& type);
    QJSValue message() const { return m_message; }
    int listenerId() const { return m_listenerId; }
    void setListenerId(int id);
    QList<int> waitFor() const { return m_waitFor; }
    void setWaitFor(const QList<int>& ids);
    bool autoExit() const { return m_autoExit; }
    void setAutoExit(bool autoExit);

signals:
    void scriptChanged();
    void runningChanged();
    void runWhenChanged();
    void messageChanged();
    void listenerIdChanged();
    void waitForChanged();
    void autoExitChanged();
    void started();
    void finished(int returnCode);

public slots:
    void run(QJSValue message);
    void run();
    void exit(int returnCode);
    void exit();
    QFAppScriptRunnable* once(QJSValue condition, QJSValue script);
    void on(QJSValue condition, QJSValue script);

private slots:
    void onDispatched(QString type, QJSValue message);

private:
    void clear();

    QQmlScriptString m_script;
    QList<QFAppScriptRunnable*> m_runnables;
    QPointer<QFAppDispatcher> m_dispatcher;
    QString m_runWhen;
    bool m_running = false;
    bool m_processing = false;
    int m_listenerId = 0;
    bool m_autoExit = true;
    QJSValue m_message;
    QFListener* m_listener = nullptr;
    QList<int> m_waitFor;
};
