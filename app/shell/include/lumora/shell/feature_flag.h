// Feature flags that the companion application keeps in its local key-value store. They
// are read once at start-up on a thread of their own and handed to the QML, which merges
// them with its defaults and hands its final set back for the first-launch work.
#pragma once

#include "lumora/base/single_instance.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <mutex>
#include <optional>

class TQXFeatureFlag : public QObject, public utils::SingleInstance<TQXFeatureFlag> {
    Q_OBJECT
    friend class utils::SingleInstance<TQXFeatureFlag>;

public:
    // Tests read a fixture store; the program reads the companion application's store.
    explicit TQXFeatureFlag(QString storePath = defaultStorePath());

    // <config folder>/Packages/<companion package>/LocalState/AsyncStorage.db
    static QString defaultStorePath();

    // The flag names the interface knows.
    static const QSet<QString>& knownFlagNames();

    // Reads the store now, on the calling thread. False when it is missing or does not open.
    Q_INVOKABLE bool initFeatureFlag();
    // Reads the store on a new detached thread, which reports through the two signals.
    Q_INVOKABLE bool initFeatureFlagAsync();
    // Repeats the outcome of the asynchronous reading as signals; false (and no signal)
    // while it still runs.
    Q_INVOKABLE bool getFeatureFlagsBySignal();
    Q_INVOKABLE QVariantMap getFeatureFlags() const;
    Q_INVOKABLE void reviseFeatureFlags(const QVariantMap& flag);

    // The set the QML decided on last, for the first-launch work.
    QVariantMap revisedFeatureFlags() const;

signals:
    void featureFlagChanged(const QVariantMap& flag);
    void initFeatureFlagFailed();

private:
    void runAsyncReading();

    const QString m_storePath;
    mutable std::mutex m_mutex;
    QVariantMap m_flags;
    QVariantMap m_revisedFlags;
    std::optional<bool> m_result;
};
