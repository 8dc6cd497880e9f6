// The program's registration, seen from QML: every import the interface uses resolves, the
// singletons are the native objects, and the framework's versions offer what they should.
#include "lumora/analytics/tq_analytics.h"
#include "lumora/background/background_image_tool.h"
#include "lumora/base/env_manager.h"
#include "lumora/controller/multi_camera.h"
#include "lumora/registration/qml_registration.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

#include <memory>

namespace {

// Loads a QML text; returns the created object, or null with the errors in `errors`.
std::unique_ptr<QObject> load(QQmlEngine& engine, const QString& text, QString* errors = nullptr) {
    // Gives each text its own URL, probe1.qml, then probe2.qml, so error messages tell the texts
    // apart.
    static int count = 0;
    QQmlComponent component(&engine);
    component.setData(text.toUtf8(), QUrl(QStringLiteral("qrc:/test/probe%1.qml").arg(++count)));
    // The component ends with this call, while the created object passes to the caller, who has to
    // release it before the engine goes.
    std::unique_ptr<QObject> object(component.create());
    // Written on success too, when it is empty, so a caller can reuse one string for several loads
    // without seeing an old error.
    if (errors)
        *errors = component.errorString();
    return object;
}

} // namespace

// Registers everything once and then lets small QML texts, loaded by load(), use the names. The
// tests share one engine, so registrations and context properties set by one test stay in place
// for those that follow.
class QmlRegistrationTest : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this once before the other tests. The feature flag is left null, which skips its
    // registration, so the table of imports has no row for it.
    void initTestCase() {
        lumora::registration::Singletons singletons;
        singletons.analytics = &analytics_;
        singletons.firstLaunchHandler = &firstLaunch_;
        lumora::registration::registerNativeTypes(singletons);
        lumora::registration::registerEngineTypes(&backgroundTool_);
        // An instance singleton serves one engine, as in the program.
        engine_.addImportPath(QStringLiteral("qrc:/src/qml"));
    }

    void everyImportResolves_data() {
        // The first column follows the import keyword; the second is the expression whose value is
        // read, with "probe" standing for a created object.
        QTest::addColumn<QString>("import");
        QTest::addColumn<QString>("use");
        // This value is the number 0, which still counts as valid and not null in the checks
        // below.
        QTest::newRow("SupQmlEnums") << "SupQmlEnums 1.0"
                                     << "TransformInitType.Global";
        QTest::newRow("FilterEvent") << "FilterEvent 1.0"
                                     << "probe";
        QTest::newRow("AICamera") << "AICamera 1.0"
                                  << "probe";
        QTest::newRow("BaseCamera") << "BaseCamera 1.0"
                                    << "probe";
        QTest::newRow("AutoCamera") << "AutoCamera 1.0"
                                    << "probe";
        QTest::newRow("MultiCamera") << "MultiCamera 1.0"
                                     << "MultiCamera";
        QTest::newRow("EnvManager") << "EnvManager 1.0"
                                    << "EnvManager";
        QTest::newRow("VideoSourceManager") << "VideoSourceManager 1.0"
                                            << "VideoSourceManager";
        QTest::newRow("FirstLaunchHandler") << "FirstLaunchHandler 1.0"
                                            << "FirstLaunchHandler";
        QTest::newRow("TQAnalytics") << "TQAnalytics 1.0"
                                     << "TQAnalytics";
        QTest::newRow("BGModule") << "BGModule 1.0"
                                  << "BGTool";
        // The theme comes from a QML file, so this row also shows that the file is found and
        // loads.
        QTest::newRow("Theme") << "Theme 1.0"
                               << "AppTheme";
        QTest::newRow("QuickFlux 1.0") << "QuickFlux 1.0"
                                       << "AppDispatcher";
        QTest::newRow("QuickFlux 1.1") << "QuickFlux 1.1"
                                       << "Hydrate";
    }
    void everyImportResolves() {
        QFETCH(QString, import);
        QFETCH(QString, use);
        // Cuts "AICamera 1.0" down to "AICamera"; this works as type name because the creatable
        // types share their module's name.
        const QString name = import.section(' ', 0, 0);
        // A creatable type is made as a child; the others are read as values.
        const bool creatable = use == QLatin1String("probe");
        // For the AICamera row the item holds "AICamera { id: probe }" and value is probe; for a
        // singleton row the %2 line stays empty and value is, say, EnvManager.
        const QString text =
            QStringLiteral("import QtQuick\nimport %1\nItem {\n%2\nproperty var value: %3 }")
                .arg(import, creatable ? QStringLiteral("%1 { id: probe }").arg(name) : QString(), use);
        QString errors;
        auto object = load(engine_, text, &errors);
        QVERIFY2(object, qPrintable(errors));
        // An unknown name in a binding does not stop the object from being created; it leaves the
        // property undefined, which reads as an invalid variant. That is why a loaded object alone
        // proves too little.
        QVERIFY(object->property("value").isValid());
        QVERIFY(!object->property("value").isNull());
    }

    void singletonsAreTheNativeObjects() {
        auto object = load(engine_, QStringLiteral("import QtQuick\nimport MultiCamera 1.0\nimport EnvManager 1.0\n"
                                                   "import TQAnalytics 1.0\nimport BGModule 1.0\n"
                                                   "import FirstLaunchHandler 1.0\n"
                                                   "QtObject { property var all: [MultiCamera, EnvManager, "
                                                   "TQAnalytics, BGTool, FirstLaunchHandler] }"));
        QVERIFY(object);
        // The script array becomes a list in the order written above, so the indexes below follow
        // that order.
        const QVariantList all = object->property("all").toList();
        QCOMPARE(all.size(), 5);
        // Comparing addresses shows that QML holds the same object and not another instance; the
        // cast gives both sides one type, as QCOMPARE needs.
        QCOMPARE(all[0].value<QObject*>(), static_cast<QObject*>(MultiCamera::getInstance()));
        QCOMPARE(all[1].value<QObject*>(), static_cast<QObject*>(EnvManager::getInstance()));
        QCOMPARE(all[2].value<QObject*>(), static_cast<QObject*>(&analytics_));
        QCOMPARE(all[3].value<QObject*>(), static_cast<QObject*>(&backgroundTool_));
        QCOMPARE(all[4].value<QObject*>(), &firstLaunch_);
    }

    // The live-stream window checks its URL by the recorder's own rule, on the program's object.
    void theStreamAddressRuleAnswersOnTheNativeObject() {
        auto object = load(engine_, QStringLiteral("import QtQuick\nimport MultiCamera 1.0\n"
                                                   "QtObject { property var all: [\"RTMP://Host/Live/Key\", "
                                                   "\"rtsp://host/live\", \"rtmp.mp4\"].map(function(text) { "
                                                   "return MultiCamera.canonicalStreamAddress(text) }) }"));
        QVERIFY(object);
        // The scheme is turned to lower case while host and path keep theirs; another scheme and a
        // bare file name both give an empty string.
        QCOMPARE(object->property("all").toStringList(), (QStringList{"rtmp://Host/Live/Key", "", ""}));
    }

    void workKindsAreNumbersThatCannotBeCreated() {
        auto object = load(engine_, QStringLiteral("import QtQuick\nimport SupQmlEnums 1.0\n"
                                                   "QtObject { property var kinds: [TransformInitType.Global, "
                                                   "TransformInitType.Background, TransformInitType.FaceDA, "
                                                   "TransformInitType.FaceSeg, TransformInitType.Keystone, "
                                                   "TransformInitType.Algo] }"));
        QVERIFY(object);
        // Pins the numbers themselves, since QML and native code exchange the kinds by value;
        // reordering the enum would show here.
        QCOMPARE(object->property("kinds").toList(), (QVariantList{0, 1, 2, 3, 4, 5}));

        QString errors;
        // Loading has to fail, and the error has to carry the reason text given at registration,
        // which shows that the type was found and refused rather than unknown.
        QVERIFY(
            !load(engine_, QStringLiteral("import QtQuick\nimport SupQmlEnums 1.0\nTransformInitType {}"), &errors));
        QVERIFY2(errors.contains(QLatin1String("Cache type enums")), qPrintable(errors));
    }

    void frameworkVersionsOfferTheirOwnTypes_data() {
        QTest::addColumn<QString>("type");
        // True when version 1.0 offers the type as well; 1.1 has to offer every row.
        QTest::addColumn<bool>("inOneZero");
        for (const char* name :
             {"AppListener", "AppScript", "AppListenerGroup", "AppScriptGroup", "KeyTable", "ActionCreator", "Filter"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        for (const char* name : {"Dispatcher", "Store", "MiddlewareList", "Middleware"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
    }
    void frameworkVersionsOfferTheirOwnTypes() {
        QFETCH(QString, type);
        QFETCH(bool, inOneZero);
        // The version and the type are filled in later, for example "import QuickFlux 1.1" with
        // "Item { Store {} }".
        const QString text = QStringLiteral("import QtQuick\nimport QuickFlux %1\nItem { %2 {} }");
        QString errors;
        QVERIFY2(load(engine_, text.arg(QStringLiteral("1.1"), type), &errors), qPrintable(errors));
        // For a 1.1 addition such as Store the load must fail under 1.0, so a null object is the
        // expected result there, not an error of the test.
        QCOMPARE(bool(load(engine_, text.arg(QStringLiteral("1.0"), type), &errors)), inOneZero);
    }

    void hydrateIsOnlyInOneOne() {
        // typeof on an unknown name gives "undefined" instead of raising an error, so the same
        // text loads under both versions and the answer is in h.
        const QString text =
            QStringLiteral("import QtQuick\nimport QuickFlux %1\nQtObject { property string h: typeof Hydrate }");
        QString errors;
        auto newer = load(engine_, text.arg(QStringLiteral("1.1")), &errors);
        QVERIFY2(newer, qPrintable(errors));
        QCOMPARE(newer->property("h").toString(), QStringLiteral("object"));
        // Reuses the engine that has just loaded 1.1, so the newer import must not leak its names
        // into a text that asks for 1.0.
        auto older = load(engine_, text.arg(QStringLiteral("1.0")), &errors);
        QVERIFY2(older, qPrintable(errors));
        QCOMPARE(older->property("h").toString(), QStringLiteral("undefined"));
    }

    void contextPropertiesHoldTheStartValues() {
        QObject narrator;
        lumora::registration::StartValues values;
        // Every value differs from its default in StartValues, such as 31 against 0, so a property
        // that was not passed on cannot match by chance.
        values.rightToLeft = true;
        values.titleBarHeight = 31;
        values.activeLaunch = false;
        values.lightTheme = false;
        values.startTimestamp = 1234567890123;
        values.narrator = &narrator;
        // Both calls write to the root context, where texts loaded afterwards find the names
        // without an import.
        lumora::registration::setContextProperties(engine_.rootContext(), values);
        lumora::registration::setLateContextProperties(engine_.rootContext(), values);
        // All names sit in one array expression: if one were missing, the ReferenceError would
        // abort the whole binding and the size check would fail. Boolean() turns the null status
        // into false, which can be compared like the others.
        auto object = load(engine_, QStringLiteral("import QtQuick\nQtObject { property var all: [layoutRight2Left, "
                                                   "titleBarHeight, tqLumoraEnv, activeLaunch, isLightThemeLocal, "
                                                   "Boolean(loadQMLStatus), appStartTimestamp, NarratorManager] }"));
        QVERIFY(object);
        const QVariantList all = object->property("all").toList();
        QCOMPARE(all.size(), 8);
        QCOMPARE(all[0].toBool(), true);
        QCOMPARE(all[1].toInt(), 31);
        QCOMPARE(all[2].toString(), QStringLiteral("prod"));
        QCOMPARE(all[3].toBool(), false);
        QCOMPARE(all[4].toBool(), false);
        QCOMPARE(all[5].toBool(), false);
        // The value is too large for 32 bits but below 2^53, so it passes through a script number
        // without losing a digit.
        QCOMPARE(all[6].toLongLong(), 1234567890123LL);
        // The narrator has to come back as the same object, compared by address.
        QCOMPARE(all[7].value<QObject*>(), &narrator);
    }

private:
    QQmlEngine engine_;
    TQAnalytics analytics_;
    QObject firstLaunch_;
    BackgroundImageTool backgroundTool_;
};

QTEST_MAIN(QmlRegistrationTest)
#include "qml_registration_test.moc"
