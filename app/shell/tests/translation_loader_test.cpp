/*
 * Checks which translation file is chosen for a list of languages, and which of Qt's own catalogs
 * go with it. Each test fills a temporary folder with minimal files, loads from it and reads the
 * outcome from the return value, the translator and the log lines kept in memory. The catalog test
 * instead reads the folder of the installed Qt, so its German rows need Qt's German catalogs
 * there.
 */
#include "lumora/shell/translation_loader.h"

#include <plog/Appenders/IAppender.h>
#include <plog/Init.h>

#include <QtTest>

#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTranslator>

namespace {

class MemoryAppender final : public plog::IAppender {
public:
    void write(const plog::Record& record) override { lines << QString::fromStdString(record.getMessage()); }
    QStringList lines;
};

MemoryAppender appender;

// The smallest file the translator accepts: the translation file's magic number.
void writeTranslation(const QString& path) {
    static const unsigned char magic[] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                          0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(magic), sizeof(magic));
}

} // namespace

class TranslationLoaderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { plog::init(plog::debug, &appender); }
    // Qt Test calls this before each test function and data row, so log lines can be compared
    // without leftovers from an earlier one.
    void init() { appender.lines.clear(); }

    void userLanguageFirstWithItsHyphenReplaced() {
        QTemporaryDir folder;
        writeTranslation(folder.filePath("quillet_de_DE.qm"));
        QTranslator translator;
        // The folder is passed with its trailing slash. The language "de-DE" has to find the file
        // ending in "de_DE".
        QVERIFY(loadTranslation(translator, folder.path() + "/", "de-DE", {"fr-FR"}));
        // The whole log is compared: a single record, so no attempt at the system language fr-FR
        // was logged.
        QCOMPARE(appender.lines, QStringList{"sysLang: load .qm file success: quillet_de_DE"});
    }

    void laterSystemLanguageWhenEarlierOnesHaveNoFile() {
        QTemporaryDir folder;
        writeTranslation(folder.filePath("quillet_it_IT.qm"));
        QTranslator translator;
        // de-DE has no file, then fr-FR and es-ES fail, and it-IT loads. pt-PT comes after the
        // hit.
        QVERIFY(loadTranslation(translator, folder.path() + "/", "de-DE", {"fr-FR", "es-ES", "it-IT", "pt-PT"}));
        // count() matches whole entries, while filter() below matches part of one, since the
        // failure lines go on after the comma.
        QCOMPARE(appender.lines.count("uiLanguages: load .qm file success"), 1);
        QCOMPARE(appender.lines.filter("uiLanguages: load .qm file failed,").size(), 2);
        QVERIFY(appender.lines.last() == "uiLanguages: load .qm file success");
    }

    // Qt's own catalogs follow the program's language; English needs none.
    void qtsOwnTextsFollowTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("save");
        QTest::newRow("German") << "de_DE"
                                << "Speichern";
        QTest::newRow("German without a region") << "de"
                                                 << "Speichern";
        QTest::newRow("English") << "en_US"
                                 << "Save";
        QTest::newRow("none") << ""
                              << "Save";
    }
    void qtsOwnTextsFollowTheInterfaceLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, save);
        const auto translators = loadQtTranslations(language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        // Stands for the source text shown when no catalog translates it. translate() gives an
        // empty string for an unknown text, which must not replace it.
        QString text = "Save";
        for (const auto& translator : translators) {
            const QString translated = translator->translate("QPlatformTheme", "Save");
            if (!translated.isEmpty())
                text = translated;
        }
        QCOMPARE(text, save);
        // Rows expecting the English text must get no translators at all, not just ones without a
        // match.
        QCOMPARE(translators.empty(), save == "Save");
    }

    void nothingLoadsWithoutFiles() {
        QTemporaryDir folder;
        QTranslator translator;
        QVERIFY(!loadTranslation(translator, folder.path() + "/", "de-DE", {"fr-FR"}));
        QVERIFY(translator.isEmpty());
        // German would have catalogs in Qt's own folder, but this one is empty, so the result
        // depends on the folder passed in.
        QVERIFY(loadQtTranslations("de_DE", folder.path()).empty());
    }
};

QTEST_GUILESS_MAIN(TranslationLoaderTest)
#include "translation_loader_test.moc"
