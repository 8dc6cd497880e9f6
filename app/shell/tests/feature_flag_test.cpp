/*
 * Checks a reader of feature flags against small SQLite stores made on disk for the cases. A case
 * gets a store from freshStore, which has writeStore build the table, then gives the path to a
 * TQXFeatureFlag and compares the flags, signals or files that result. The cases cover reading in
 * the calling thread, reading in a thread of its own with queued signals, failed reads and revised
 * flags. The SQL connection names are shared by the whole process, so a helper that leaves one
 * behind makes the connection checks fail.
 */
#include "lumora/shell/feature_flag.h"
#include "lumora/testing/temp_dir.h"

#include <QtTest>

#include <atomic>

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// The reader has to pick this one row out of the table; the cases put other keys beside it or in
// its place.
const QString kFlagsKey = "@tq-af/feature-switch/v1/featureFlags";

// A store like the companion application's: the key-value table with the given rows.
void writeStore(const QString& path, const QList<QPair<QString, QString>>& rows) {
    // SQLite creates a missing file but not a missing folder, so the folder has to be there before
    // open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        // The inner block ends the lives of db and query before removeDatabase runs. Qt wants no
        // open query or handle left on a connection when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("CREATE TABLE AsyncLocalStorage (key TEXT PRIMARY KEY, value TEXT NOT NULL)"));
        for (const auto& row : rows) {
            query.prepare("INSERT INTO AsyncLocalStorage (key, value) VALUES (?, ?)");
            query.addBindValue(row.first);
            query.addBindValue(row.second);
            QVERIFY(query.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("fixture");
}

// A file that cannot be opened gives an empty array, the same as an empty file. The "no store" row
// relies on this: its content is empty, and so is what is read back.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class FeatureFlagTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir_.file("config"))); }

    void storeLivesInTheCompanionPackageFolder() {
        QCOMPARE(TQXFeatureFlag::defaultStorePath(),
                 QString::fromStdString(dir_.file("config")) +
                     "/Packages/QX7B2E40.myTQ_k4r9tmw2spz3c/LocalState/AsyncStorage.db");
    }

    // Each row pairs the JSON text of the flag row with the map expected from it. In the
    // case-sensitive row the lower-case member is false and still expected, so a flag that is off
    // is kept as an entry and not dropped.
    void readingTakesOnlyFlagMembers_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QVariantMap>("flags");
        QTest::newRow("other members ignored")
            << R"({"quillet-antiflicker": true, "other": 1})" << QVariantMap{{"quillet-antiflicker", true}};
        QTest::newRow("prefix is case-sensitive") << R"({"Quillet-mepautoframe": true, "quillet-mepautoframe": false})"
                                                  << QVariantMap{{"quillet-mepautoframe", false}};
        QTest::newRow("unknown flag names are kept")
            << R"({"quillet-future": true})" << QVariantMap{{"quillet-future", true}};
        QTest::newRow("malformed JSON is an empty set") << "{not json" << QVariantMap{};
    }
    void readingTakesOnlyFlagMembers() {
        QFETCH(QString, value);
        QFETCH(QVariantMap, flags);
        // The second row holds a well-formed flag under a different key. If the reader took flags
        // from other rows, quillet-livestreaming would turn up in the result.
        const QString path = freshStore({{kFlagsKey, value}, {"@tq-af/other", R"({"quillet-livestreaming": true})"}});
        TQXFeatureFlag reader(path);
        // Reading succeeds even for the malformed JSON row: a store that opens but holds bad text
        // gives true and an empty set, while a store that cannot be read gives false.
        QVERIFY(reader.initFeatureFlag());
        QCOMPARE(reader.getFeatureFlags(), flags);
    }

    void storeWithoutFlagRowReadsAnEmptySet() {
        TQXFeatureFlag reader(freshStore({{"@tq-af/other", "{}"}}));
        QList<QVariantMap> received;
        QObject receiver; // goes with the case, and with it any report still queued
        // Queued to this thread: the reading reports from a thread of its own.
        connect(
            &reader, &TQXFeatureFlag::featureFlagChanged, &receiver,
            [&](const QVariantMap& flags) { received << flags; }, Qt::QueuedConnection);
        QVERIFY(reader.initFeatureFlagAsync());
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.first(), QVariantMap{});
        // After a reading that found no flag row the reader still has an answer, so asking by
        // signal returns true, unlike after a failed reading.
        QVERIFY(reader.getFeatureFlagsBySignal());
    }

    void readingLeavesTheStoreAsItWas() {
        const QString path = freshStore({{kFlagsKey, R"({"quillet-gazecorrection": true})"}});
        const QByteArray before = bytesOf(path);
        const QDateTime modified = QFileInfo(path).lastModified();
        // The folder listing catches files that SQLite may put beside a database, such as a
        // journal, which a comparison of the store's own bytes would not show.
        const QStringList folderBefore = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);
        for (int i = 0; i < 3; ++i) {
            TQXFeatureFlag reader(path);
            QVERIFY(reader.initFeatureFlag());
        }
        QCOMPARE(bytesOf(path), before);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), folderBefore);
        // Every reading took its own connection away with it.
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList{});
    }

    void unreadableStoreFailsWithoutChangingAnything_data() {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::newRow("no store") << QByteArray();
        QTest::newRow("not a database") << QByteArray("this is not an SQLite file, only text");
    }
    void unreadableStoreFailsWithoutChangingAnything() {
        QFETCH(QByteArray, content);
        // The row's name is also the file name, so "not a database" does not leave its file where
        // "no store" expects none.
        const QString path = QString::fromStdString(dir_.file("unreadable/" + std::string(QTest::currentDataTag())));
        if (!content.isEmpty())
            dir_.write("unreadable/" + std::string(QTest::currentDataTag()), content.toStdString());
        TQXFeatureFlag reader(path);
        QVERIFY(!reader.initFeatureFlag());
        QCOMPARE(reader.getFeatureFlags(), QVariantMap{});
        // Nothing has been read to its end yet: no answer, no signal.
        QSignalSpy changed(&reader, &TQXFeatureFlag::featureFlagChanged);
        QVERIFY(!reader.getFeatureFlagsBySignal());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(bytesOf(path), content);
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList{});
    }

    // A listener that asks again as soon as it hears of the failure gets the empty set at
    // once, so start-up can go on with every flag off.
    void failureIsKnownBeforeItIsReported() {
        TQXFeatureFlag reader(QString::fromStdString(dir_.file("missing/AsyncStorage.db")));
        // The failure slot is connected directly and so runs in the thread that emits, hence the
        // atomics. emptySets is a plain int because its slot is queued to the test's thread.
        std::atomic<int> failures{0};
        std::atomic<int> answer{-1};
        int emptySets = 0;
        QObject receiver;
        connect(
            &reader, &TQXFeatureFlag::featureFlagChanged, &receiver,
            [&](const QVariantMap& flags) { emptySets += flags.isEmpty() ? 1 : 0; }, Qt::QueuedConnection);
        connect(
            &reader, &TQXFeatureFlag::initFeatureFlagFailed, &receiver,
            [&] {
                // Asking from inside the slot brings a second failure report. Only the first one
                // asks, so the count stops at 2 and the slot does not call itself without end.
                if (++failures == 1) // the reading thread's own report
                    answer = reader.getFeatureFlagsBySignal() ? 1 : 0;
            },
            Qt::DirectConnection);
        QVERIFY(reader.initFeatureFlagAsync());
        QTRY_COMPARE(failures.load(), 2);
        QCOMPARE(answer.load(), 0);
        QTRY_COMPARE(emptySets, 1);
    }

    void revisedFlagsAreKeptApartFromTheStore() {
        TQXFeatureFlag reader(freshStore({{kFlagsKey, R"({"quillet-intelnpuautoframe": false})"}}));
        QVERIFY(reader.initFeatureFlag());
        reader.reviseFeatureFlags({{"quillet-intelnpuautoframe", true}});
        // The revision says true while the store said false; the two getters must go on giving
        // different answers.
        QCOMPARE(reader.getFeatureFlags(), (QVariantMap{{"quillet-intelnpuautoframe", false}}));
        QCOMPARE(reader.revisedFeatureFlags(), (QVariantMap{{"quillet-intelnpuautoframe", true}}));
    }

private:
    // The counter goes up before use, giving stores/1, stores/2 and so on. A path used twice would
    // make CREATE TABLE fail on the table already there.
    QString freshStore(const QList<QPair<QString, QString>>& rows) {
        const QString path =
            QString::fromStdString(dir_.file("stores/" + std::to_string(++stores_) + "/AsyncStorage.db"));
        writeStore(path, rows);
        return path;
    }

    lumora::test::TempDir dir_;
    int stores_ = 0;
};

QTEST_GUILESS_MAIN(FeatureFlagTest)
#include "feature_flag_test.moc"
