#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

// One wait callback of an application script: a condition (an action type or a
// QML signal), the function to call and an optional following step.
class QFAppScriptRunnable : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    QML_ADDED_IN_VERSION(1, 0)
public:
    explicit QFAppScriptRunnable(QObject* parent = nullptr) : QObject(parent) {}
    ~QFAppScriptRunnable() override;

    void setEngine(QQmlEngine* engine) { m_engine = engine; }
    void setCondition(const QJSValue& condition);
    void setScript(const QJSValue& script) { m_callback = script; }
    void setIsOnceOnly(bool onceOnly) { m_isOnceOnly = onceOnly; }
    void run(const QJSValue& message);
    void release();

    QString type() const { return m_type; }
    bool isOnceOnly() const { return m_isOnceOnly; }
    QFAppScriptRunnable* next() const { return m_next; }

public slots:
    QFAppScriptRunnable* then(QJSValue condition, QJSValue script);

private:
    QJSValue m_callback;
    QString m_type;
    QFAppScriptRunnable* m_next = nullptr;
    QPointer<QQmlEngine> m_engine;
    QJSValue m_condition;
    QJSValue m_signalCallback;
    bool m_isSignalCondition = false;
    bool m_isOnceOnly = true;
};
