#pragma once

#include <QQmlEngine>

#include "app_dispatcher.h"

// Registers the application dispatcher as the singleton AppDispatcher through a
// factory, so each engine's dispatcher knows the engine that converts its values.
struct QFAppDispatcherSingleton {
    Q_GADGET
    QML_FOREIGN(QFAppDispatcher)
    QML_NAMED_ELEMENT(AppDispatcher)
    QML_SINGLETON
    QML_ADDED_IN_VERSION(1, 0)
public:
    static QFAppDispatcher* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);
};
