#pragma once

#include <QJSValue>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include "dispatcher.h"
#include "listener.h"

// Reacts in QML to the application dispatcher's actions, filtered by type, and
// calls callbacks registered per type with on.
class QFAppListener : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppListener)
    QML_ADDED_IN_VERSION(1, 0)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(QStringList filters READ filters WRITE setFilters NOTIFY filtersChanged)
    Q_PROPERTY(bool alwaysOn READ alwaysOn WRITE setAlwaysOn NOTIFY alwaysOnChanged)
    Q_PROPERTY(int listenerId READ listenerId WRITE setListenerId NOTIFY listenerIdChanged)
    Q_PROPERTY(QList<int> waitFor READ waitFor WRITE setWaitFor NOTIFY waitForChanged)
public:
    explicit QFAppListener(QQuickItem* parent = nullptr);
    ~QFAppListener() override;

    void componentComplete() override;
    void setDispatcher(QFDispatcher* dispatcher);

    QString filter() const { return m_filter; }
    void setFilter(const QString& filter);
    QStringList filters() const { return m_filters; }
    void setFilters(const QStringList& filters);
    bool alwaysOn() const { return m_alwaysOn; }
    void setAlwaysOn(bool alwaysOn);
    int listenerId() const { return m_listenerId; }
    void setListenerId(int id);
    QList<int> waitFor() const { return m_waitFor; }
    void setWaitFor(const QList<int>& ids);

    Q_INVOKABLE QFAppListener* on(const QString& type, const QJSValue& callback);
    Q_INVOKABLE void removeListener(const QString& type, const QJSValue& callback);
    Q_INVOKABLE void removeAllListener(const QString& type);
    Q_INVOKABLE void removeAllListener();

signals:
    void filterChanged();
    void filtersChanged();
    void alwaysOnChanged();
    void listenerIdChanged();
    void waitForChanged();
    void dispatched(QString type, QJSValue message);

private:
    Q_INVOKABLE void onMessageReceived(QString name, QJSValue message);

    QPointer<QFDispatcher> m_dispatcher;
    QMap<QString, QList<QJSValue>> m_mapping;
    QString m_filter;
    QStringList m_filters;
    bool m_alwaysOn = false;
    int m_listenerId = 0;
    QFListener* m_listener = nullptr;
    QList<int> m_waitFor;
};
