/*
 * Declares an element that listens to its parent's dispatched signal and repeats the accepted
 * actions on its own. One string list backs both type and types, so writing either replaces what
 * the other reads. The connection is made in componentComplete, not in the constructor.
 */
#pragma once

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlListProperty>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariant>

// Re-emits only the actions of its parent whose type it accepts.
class QFFilter : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(Filter)
    QML_ADDED_IN_VERSION(1, 0)
    Q_CLASSINFO("DefaultProperty", "__children")
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QStringList types READ types WRITE setTypes NOTIFY typesChanged)
    Q_PROPERTY(QQmlListProperty<QObject> __children READ childrenProperty CONSTANT)
public:
    explicit QFFilter(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    // First accepted type, or an empty string while the list is empty.
    QString type() const { return m_types.value(0); }
    void setType(const QString& type);
    QStringList types() const { return m_types; }
    void setTypes(const QStringList& types);
    QQmlListProperty<QObject> childrenProperty() { return {this, &m_children}; }

signals:
    void typeChanged();
    void typesChanged();
    void dispatched(QString type, QJSValue message);

private slots:
    void filter(QString type, QJSValue message);
    // Serves parents whose signal carries a QVariant; m_engine converts the message before it goes
    // out.
    void filter(QString type, QVariant message);

private:
    QStringList m_types;
    QList<QObject*> m_children;
    QPointer<QQmlEngine> m_engine;
};
