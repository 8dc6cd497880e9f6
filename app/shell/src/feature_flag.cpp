/*
 * Reads the program's feature flags from an SQLite store, keeps them in memory and announces them
 * by signal. A reading runs on the caller's thread or on a thread of its own, and its outcome
 * stays in m_result: unset before the first reading has ended, then true or false. Flags as read
 * and flags as revised are two separate maps, both guarded by m_mutex. Signals are emitted after
 * the lock is released, so that a directly connected listener can call a getter that takes it
 * again.
 */
#include "lumora/shell/feature_flag.h"

#include <plog/Log.h>

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <atomic>
#include <exception>
#include <thread>

namespace {

constexpr const char* kStoreRelativePath = "/Packages/QX7B2E40.myTQ_k4r9tmw2spz3c/LocalState/AsyncStorage.db";
constexpr const char* kFlagsKey = "@tq-af/feature-switch/v1/featureFlags";
constexpr const char* kFlagPrefix = "quillet-";

// Each reading has a connection of its own: two threads never share one, and a
// name that was used before is never reused while Qt may still hold it.
QString uniqueConnectionName() {
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("featureFlagStore-%1").arg(++counter);
}

// Text that is not a JSON object parses to an empty one and so gives no flags. From
// {"quillet-antiflicker":true,"other":true} only the first is kept.
QVariantMap flagsOfRow(const QString& json) {
    QVariantMap flags;
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().startsWith(QLatin1String(kFlagPrefix)))
            flags.insert(it.key(), it.value().toVariant());
    }
    return flags;
}

// Reads the flag rows of the store without writing to it; nullopt when it cannot be read.
std::optional<QVariantMap> readStore(const QString& path) {
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const QString connection = uniqueConnectionName();
    // Stays empty when the store cannot be opened or queried; a store without a matching row gives
    // an empty map instead, which counts as a successful reading.
    std::optional<QVariantMap> read;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT value FROM AsyncLocalStorage WHERE key = ?"));
            query.addBindValue(QString::fromLatin1(kFlagsKey));
            if (query.exec()) {
                QVariantMap flags;
                while (query.next()) {
                    flags.insert(flagsOfRow(query.value(0).toString()));
                    PLOGI << "Read feature flag success";
                }
                read = flags;
            } else {
                PLOGE << "Read feature flag error " << query.lastError().text().toStdString();
            }
            query.finish();
            db.close();
        }
    }
    // The block above ends first because Qt wants no QSqlDatabase or QSqlQuery object left on a
    // connection when it is removed.
    QSqlDatabase::removeDatabase(connection);
    return read;
}

} // namespace

TQXFeatureFlag::TQXFeatureFlag(QString storePath) : m_storePath(std::move(storePath)) {}

QString TQXFeatureFlag::defaultStorePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + kStoreRelativePath;
}

// The reading does not filter by this set: flagsOfRow goes by the prefix alone.
const QSet<QString>& TQXFeatureFlag::knownFlagNames() {
    static const QSet<QString> names{
        "quillet-livestreaming",   "quillet-backgroundsall",       "quillet-mepbackgroundblur",
        "quillet-mepautoframe",    "quillet-amdnpubackgroundblur", "quillet-intelnpubackgroundblur",
        "quillet-amdnpuautoframe", "quillet-intelnpuautoframe",    "quillet-gazecorrection",
        "quillet-antiflicker",
    };
    return names;
}

bool TQXFeatureFlag::initFeatureFlag() {
    try {
        // Read before the lock is taken, so that getters do not wait for the disk.
        const std::optional<QVariantMap> read = readStore(m_storePath);
        if (!read)
            return false;
        std::lock_guard lock(m_mutex);
        // Merges into the flags already held: a name read again gets its new value, and a name
        // gone from the store keeps its old one.
        m_flags.insert(*read);
        m_result = true;
        return true;
    } catch (const std::exception& e) {
        PLOGE << "Read feature flag error" << e.what();
        return false;
    }
}

bool TQXFeatureFlag::initFeatureFlagAsync() {
    std::thread([this] { runAsyncReading(); }).detach();
    // Says only that the reading was started; its outcome arrives by signal.
    return true;
}

void TQXFeatureFlag::runAsyncReading() {
    // The signals below are emitted on this reading thread. After a failure the flags of an
    // earlier reading stay in place.
    const bool read = initFeatureFlag();
    QVariantMap flags;
    {
        // The outcome is known before anyone hears of it, so that a listener who asks
        // again on either signal gets the answer instead of "still reading".
        std::lock_guard lock(m_mutex);
        m_result = read;
        flags = m_flags;
    }
    if (read) {
        emit featureFlagChanged(flags);
        PLOGI << "async init feature flag success";
    } else {
        emit initFeatureFlagFailed();
        PLOGE << "async init feature flag failed";
    }
}

// Repeats the last outcome for a late listener. With no outcome yet it returns false and emits
// nothing; after a failure it emits the flags held so far and then the failure signal.
bool TQXFeatureFlag::getFeatureFlagsBySignal() {
    std::optional<bool> result;
    QVariantMap flags;
    {
        std::lock_guard lock(m_mutex);
        result = m_result;
        flags = m_flags;
    }
    if (!result)
        return false;
    emit featureFlagChanged(flags);
    if (*result)
        return true;
    emit initFeatureFlagFailed();
    return false;
}

QVariantMap TQXFeatureFlag::getFeatureFlags() const {
    std::lock_guard lock(m_mutex);
    return m_flags;
}

void TQXFeatureFlag::reviseFeatureFlags(const QVariantMap& flag) {
    {
        std::lock_guard lock(m_mutex);
        // Replaces the whole revised map and leaves the flags as read untouched.
        m_revisedFlags = flag;
    }
    PLOGI << "feature flag revised.";
}

QVariantMap TQXFeatureFlag::revisedFeatureFlags() const {
    std::lock_guard lock(m_mutex);
    return m_revisedFlags;
}
