/*
 * Runs the registry helpers against a real store in a temporary folder: round trips by type,
 * refused reads, sizes, multi-string splitting and enumeration. The store is opened once per
 * process, so all tests share it and what one writes stays visible to the next. They stay apart by
 * using their own value names, or their own key where names are listed.
 */
#include "lumora/base/registry_helpers.h"

#include <QtTest>

#include <QTemporaryDir>

using utils::RegistryRoot;

namespace {
const std::wstring kKey = L"Software\\Lumora\\Test";
}

class RegistryHelpersTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before the other slots, so the folder is set before the first helper
    // opens the store.
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("LUMORA_REGISTRY_DIR", home_.path().toUtf8());
    }

    void valuesRoundTripByType() {
        QVERIFY(utils::writeRegistryDword(RegistryRoot::CurrentUser, kKey, L"dword", 125));
        // Bit 40 lies outside 32 bits, so a value cut short on the way would not compare equal.
        QVERIFY(utils::writeRegistryQword(RegistryRoot::CurrentUser, kKey, L"qword", 1ull << 40));
        QVERIFY(utils::writeRegistryString(RegistryRoot::CurrentUser, kKey, L"text", L"Ünïcode"));
        const std::uint8_t bytes[] = {1, 2, 3};
        QVERIFY(utils::writeRegistryBinary(RegistryRoot::CurrentUser, kKey, L"binary", bytes, 3));

        std::uint32_t dword = 0;
        std::uint64_t qword = 0;
        std::wstring text;
        QVERIFY(utils::readRegistryDword(RegistryRoot::CurrentUser, kKey, L"dword", dword));
        QVERIFY(utils::readRegistryQword(RegistryRoot::CurrentUser, kKey, L"qword", qword));
        QVERIFY(utils::readRegistryString(RegistryRoot::CurrentUser, kKey, L"text", text));
        QCOMPARE(dword, 125u);
        QCOMPARE(qword, 1ull << 40);
        QVERIFY(text == L"Ünïcode");

        std::uint8_t small[2];
        std::uint32_t size = sizeof(small);
        // Three bytes do not fit into two: the read fails, but size then tells the length needed.
        QVERIFY(!utils::readRegistryBinary(RegistryRoot::CurrentUser, kKey, L"binary", small, size));
        QCOMPARE(size, 3u);
        std::uint8_t buffer[8];
        // size now holds the 3 from the failed read and must be set to the new capacity again.
        size = sizeof(buffer);
        QVERIFY(utils::readRegistryBinary(RegistryRoot::CurrentUser, kKey, L"binary", buffer, size));
        QCOMPARE(size, 3u);
        QCOMPARE(buffer[2], std::uint8_t(3));
    }

    void readersRefuseOtherTypesAndMissingValues() {
        QVERIFY(utils::writeRegistryString(RegistryRoot::CurrentUser, kKey, L"notANumber", L"1"));
        std::uint32_t dword = 7;
        QVERIFY(!utils::readRegistryDword(RegistryRoot::CurrentUser, kKey, L"notANumber", dword));
        // The number reader overwrites the 7 with 0 on failure, while the string reader below
        // leaves its text alone.
        QCOMPARE(dword, 0u);
        std::wstring text = L"kept";
        QVERIFY(!utils::readRegistryString(RegistryRoot::CurrentUser, kKey, L"missing", text));
        QVERIFY(text == L"kept");
        std::vector<std::wstring> list;
        // Nothing was written under LocalMachine, so the same key and name find no value there.
        QVERIFY(!utils::readRegistryMultiString(RegistryRoot::LocalMachine, kKey, L"notANumber", list));
    }

    void longStringIsReadWhole() {
        // 614400 characters, more than queryRegistryValue accepts for a first try.
        const std::wstring big(600 * 1024, L'x');
        QVERIFY(utils::writeRegistryString(RegistryRoot::CurrentUser, kKey, L"big", big));
        std::wstring text;
        QVERIFY(utils::readRegistryString(RegistryRoot::CurrentUser, kKey, L"big", text));
        QCOMPARE(text.size(), big.size());
        std::uint32_t size = 0;
        // False here means too large and not missing, which is why size is filled in all the same:
        // 614401 units with the NUL, or 1228802 bytes.
        QVERIFY(!utils::queryRegistryValue(RegistryRoot::CurrentUser, kKey, L"big", size));
        QCOMPARE(size, std::uint32_t((big.size() + 1) * 2));
    }

    void multiStringsKeepOrderAndEmptyEntries_data() {
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("read");
        QTest::newRow("three") << QStringList{"en-US", "de-DE", "fr-FR"} << QStringList{"en-US", "de-DE", "fr-FR"};
        // An empty list does not survive as such: its block is a single NUL, which splits into one
        // empty string.
        QTest::newRow("empty value") << QStringList{} << QStringList{""};
        // The leading empty entry must not be taken for the end of the list.
        QTest::newRow("empty first") << QStringList{"", "b"} << QStringList{"", "b"};
    }
    void multiStringsKeepOrderAndEmptyEntries() {
        QFETCH(QStringList, written);
        QFETCH(QStringList, read);
        std::vector<std::wstring> values;
        for (const QString& text : written)
            values.push_back(text.toStdWString());
        QVERIFY(utils::writeRegistryMultiString(RegistryRoot::CurrentUser, kKey, L"multi", values));
        std::vector<std::wstring> out;
        QVERIFY(utils::readRegistryMultiString(RegistryRoot::CurrentUser, kKey, L"multi", out));
        QStringList got;
        for (const std::wstring& text : out)
            got << QString::fromStdWString(text);
        QCOMPARE(got, read);
    }

    void enumerationStopsAtAnOverlongName() {
        const std::wstring key = L"Software\\Lumora\\Enum";
        // The child makes the parent key exist too, and gives the subkey listing below its one
        // name.
        QVERIFY(utils::createRegistryKey(RegistryRoot::CurrentUser, key + L"\\child"));
        QVERIFY(utils::writeRegistryDword(RegistryRoot::CurrentUser, key, L"a", 1));
        // A name of 300 characters, over the limit for enumeration though it can be written.
        QVERIFY(utils::writeRegistryDword(RegistryRoot::CurrentUser, key, L"b" + std::wstring(299, L'x'), 1));
        QVERIFY(utils::writeRegistryDword(RegistryRoot::CurrentUser, key, L"c", 1));
        // The old entry shows that the list is replaced, not appended to.
        std::vector<std::wstring> names{L"stale"};
        QVERIFY(utils::enumRegistryValues(RegistryRoot::CurrentUser, key, names));
        // "c" is missing although its name is short, because the listing stops at the long name
        // before it.
        QVERIFY(names == std::vector<std::wstring>{L"a"});
        QVERIFY(utils::enumRegistrySubKeys(RegistryRoot::CurrentUser, key, names));
        QVERIFY(names == std::vector<std::wstring>{L"child"});

        QVERIFY(utils::deleteRegistryValue(RegistryRoot::CurrentUser, key, L"a"));
        // The key still holds the child and two values here, so this removes a tree that is not
        // empty.
        QVERIFY(utils::deleteRegistryTree(RegistryRoot::CurrentUser, key));
        // With the key gone the listing fails, and it also empties names, which still held
        // "child".
        QVERIFY(!utils::enumRegistryValues(RegistryRoot::CurrentUser, key, names));
        QVERIFY(names.empty());
    }

private:
    // Removes the folder when the test object is destroyed, so the store's files last through all
    // the tests.
    QTemporaryDir home_;
};

QTEST_GUILESS_MAIN(RegistryHelpersTest)
#include "registry_helpers_test.moc"
