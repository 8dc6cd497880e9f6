#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

// Copies the state of an object tree into a plain map and back.
class QFHydrate : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Hydrate)
    QML_SINGLETON
    QML_ADDED_IN_VERSION(1, 1)
public:
    explicit QFHydrate(QObject* parent = nullptr) : QObject(parent) {}

public slots:
    QVariantMap dehydrate(QObject* source);
    void rehydrate(QObject* dest, const QVariantMap& source);
};
