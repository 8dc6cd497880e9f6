#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

// An object whose string properties name action types; unset ones take their own name.
class QFKeyTable : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(KeyTable)
    QML_ADDED_IN_VERSION(1, 0)
public:
    explicit QFKeyTable(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

public slots:
    QString genHeaderFile(const QString& className);
    QString genSourceFile(const QString& className, const QString& headerFile);
};
