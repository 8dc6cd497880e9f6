// Screenshot tour of the QML user interface with the mock module: loads the tour file,
// which drives the root window; saves each grab as PNG and checks colours at fixed points.
// Any QML warning or failed check makes the exit code non-zero.
#include "native_rules.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>
#include <QtQml/qqml.h>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuick/QQuickWindow>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuickFluxPlugin)

namespace {

// The tour calls this object from QML. Checks read the picture of the latest grab, so a grab must
// come before them, and failures add up instead of ending the tour, so one run reports them
// together.
class Shooter : public QObject {
    Q_OBJECT
public:
    Shooter(QString outDir, QString tsFile) : outDir_(std::move(outDir)), tsFile_(std::move(tsFile)) {}
    int failures() const { return failures_; }

    // Grabs the window and saves it as <name>.png in the output folder.
    Q_INVOKABLE bool grab(QQuickWindow* window, const QString& name) {
        if (!window) {
            fail(QStringLiteral("no window to grab for ") + name);
            return false;
        }
        last_ = window->grabWindow();
        const QString path = outDir_ + QLatin1Char('/') + name + QStringLiteral(".png");
        if (last_.isNull() || !last_.save(path)) {
            fail(QStringLiteral("cannot save ") + path);
            return false;
        }
        std::printf("saved %s (%dx%d)\n", qPrintable(path), last_.width(), last_.height());
        return true;
    }
    // Colour of the last grab at a point in window coordinates.
    Q_INVOKABLE QString pixel(int x, int y) const {
        // An empty answer, given before a successful grab or for a point outside the picture,
        // differs from any colour name, so expectPixel counts it as a failure.
        if (last_.isNull() || !last_.rect().contains(x, y))
            return QString();
        // name() gives lower-case #rrggbb without alpha, which is why expectPixel ignores case:
        // #FFFFFF from the tour matches #ffffff here.
        return last_.pixelColor(x, y).name();
    }
    Q_INVOKABLE void expectPixel(int x, int y, const QString& colour, const QString& what) {
        const QString seen = pixel(x, y);
        if (seen.compare(colour, Qt::CaseInsensitive) != 0)
            fail(QStringLiteral("%1 at (%2, %3): %4, expected %5").arg(what).arg(x).arg(y).arg(seen, colour));
        else
            std::printf("ok: %s at (%d, %d) is %s\n", qPrintable(what), x, y, qPrintable(seen));
    }
    Q_INVOKABLE void expect(bool condition, const QString& what) {
        if (!condition)
            fail(what);
    }
    // Ends the event loop with 0 whatever failed; main works out the exit code from the counts. Qt
    // ignores the call until app.exec() is running, so it has no effect while the tour is being
    // created.
    Q_INVOKABLE void finish() { QCoreApplication::exit(0); }

    // The texts the interface may show in the tour's language: each entry's translation, or
    // its source where the entry leaves it empty (the source language).
    Q_INVOKABLE QStringList knownTexts() {
        QStringList texts;
        QFile file(tsFile_);
        if (!file.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("cannot read ") + tsFile_);
            return texts;
        }
        QXmlStreamReader xml(&file);
        // An entry's source comes before its translation, so the latest source read belongs to the
        // translation that follows.
        QString source;
        // atEnd() also turns true on a parse error, so a damaged file ends the loop and is told
        // apart afterwards by hasError().
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                // readElementText() accepts plain text alone: a child element, such as a plural
                // form, raises a reader error, which ends the loop and counts as a failure.
                const QString translation = xml.readElementText();
                // With the source Open, a translation Öffnen adds Öffnen and an empty one adds
                // Open.
                texts.append(translation.isEmpty() ? source : translation);
            }
        }
        if (xml.hasError())
            fail(QStringLiteral("%1: %2").arg(tsFile_, xml.errorString()));
        return texts;
    }

private:
    void fail(const QString& what) {
        std::fprintf(stderr, "FAIL! %s\n", qPrintable(what));
        ++failures_;
    }

    QString outDir_;
    QString tsFile_;
    QImage last_;
    int failures_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("tour"), QStringLiteral("Tour file."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder of the PNG files."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("dark"), QStringLiteral("Dark theme.")});
    parser.addOption({QStringLiteral("lang"), QStringLiteral("Language of the interface."), QStringLiteral("name"),
                      QStringLiteral("en_US")});
    parser.process(app);

    QCoreApplication::setOrganizationName(QStringLiteral("VE Rud"));
    QCoreApplication::setApplicationName(QStringLiteral("TQ Lumora Video"));
    // The folder is removed when main returns, so a run starts from empty settings and leaves the
    // user's own alone.
    QTemporaryDir settingsDir;
    // Comes before any QML loads, since setPath() does not affect QSettings objects that already
    // exist. It covers the INI format alone, hence the default format set next.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/src/qml/theme/AppTheme.qml")), "Theme", 1, 0, "AppTheme");
    registerNativeRules();

    const QString outDir = parser.value(QStringLiteral("out"));
    QDir().mkpath(outDir);
    const QString lang = parser.value(QStringLiteral("lang"));
    QTranslator translator;
    // The source language needs no translator. For another, say de, quillet_de must load, or the
    // run stops here rather than tour untranslated texts.
    if (lang != QLatin1String("en_US")) {
        if (!translator.load(QStringLiteral("quillet_") + lang, QStringLiteral(LUMORA_TEST_LANGUAGE_DIR))) {
            std::fprintf(stderr, "FAIL! cannot load quillet_%s from %s\n", qPrintable(lang), LUMORA_TEST_LANGUAGE_DIR);
            return 1;
        }
        QCoreApplication::installTranslator(&translator);
    }
    Shooter shooter(outDir, QStringLiteral(LUMORA_TEST_TS_DIR "/quillet_") + lang + QStringLiteral(".ts"));
    const bool dark = parser.isSet(QStringLiteral("dark"));

    QQmlEngine engine;
    int warnings = 0;
    // Connected before anything loads, so warnings from creating the tour count too. One signal
    // can carry several errors: a list of three adds three.
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors)
            std::fprintf(stderr, "FAIL! QML warning: %s\n", qPrintable(error.toString()));
        warnings += int(errors.size());
    });
    engine.addImportPath(QStringLiteral("qrc:/lumora/mock"));
    engine.addImportPath(QStringLiteral("qrc:/src/qml"));
    // The names are set before create(), since bindings read them while the objects are built and
    // an undefined name would itself raise a warning.
    QQmlContext* context = engine.rootContext();
    context->setContextProperty(QStringLiteral("activeLaunch"), true);
    context->setContextProperty(QStringLiteral("layoutRight2Left"), false);
    context->setContextProperty(QStringLiteral("titleBarHeight"), QVariant(0));
    context->setContextProperty(QStringLiteral("tqLumoraEnv"), QStringLiteral("test"));
    context->setContextProperty(QStringLiteral("isLightThemeLocal"), !dark);
    // A typed null pointer, so QML reads null here rather than undefined.
    context->setContextProperty(QStringLiteral("loadQMLStatus"), QVariant::fromValue<QObject*>(nullptr));
    context->setContextProperty(QStringLiteral("appStartTimestamp"), QVariant(qint64(0)));
    context->setContextProperty(QStringLiteral("endLoadingQMLTimestamp"), QVariant(qint64(0)));
    // The context takes no ownership; shooter is declared before the engine and so outlives it.
    context->setContextProperty(QStringLiteral("shooter"), &shooter);
    context->setContextProperty(QStringLiteral("themeName"), dark ? QStringLiteral("dark") : QStringLiteral("light"));
    context->setContextProperty(QStringLiteral("tourLanguage"), lang);

    QQmlComponent tour(&engine, QUrl::fromLocalFile(parser.value(QStringLiteral("tour"))));
    QObject* root = tour.create();
    if (!root) {
        std::fprintf(stderr, "FAIL! %s\n", qPrintable(tour.errorString()));
        return 1;
    }
    app.exec();
    // Deleted while the engine still lives and before the counts are read, so warnings raised
    // during this teardown still fail the run.
    delete root;
    if (warnings > 0 || shooter.failures() > 0) {
        std::fprintf(stderr, "%d QML warning(s), %d failed check(s)\n", warnings, shooter.failures());
        return 1;
    }
    return 0;
}

#include "qml_screenshot_main.moc"
