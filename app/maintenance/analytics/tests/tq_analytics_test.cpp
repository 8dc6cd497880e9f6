#include "lumora/analytics/analytics_event_record.h"
#include "lumora/analytics/tq_analytics.h"
#include "lumora/winrt/activation.h"
#include "telemetry_native_sdk/analytics_helper_native.h"

#include <plog/Appenders/IAppender.h>
#include <plog/Init.h>
#include <plog/Log.h>

#include <QtTest>

#include <optional>
#include <string>
#include <vector>

namespace sdk = TelemetryNativeSDK;

namespace {

struct LogLine {
    std::string function;
    std::string message;
};

class MemoryAppender final : public plog::IAppender {
public:
    void write(const plog::Record& record) override { lines.push_back({record.getFunc(), record.getMessage()}); }
    bool has(const std::string& message) const {
        for (const auto& line : lines)
            if (line.message == message)
                return true;
        return false;
    }
    std::vector<LogLine> lines;
};

// The analytics component as the manager sees it, answering from a script.
class FakeAnalytics final : public lumora::winrt::ActivationFactory, public sdk::IAnalyticsHelperNativeNStatics {
public:
    std::string runtimeClassName() const override { return sdk::AnalyticsHelperNativeN::className; }

    Ref<sdk::AnalyticsSessionN> StartAppSession(const Ref<sdk::AnalyticsSessionN>& session) override {
        ++starts;
        if (startError)
            throw *startError;
        auto started = std::make_shared<sdk::AnalyticsSessionN>();
        started->AppName(confirmedName ? *confirmedName : session->AppName());
        return started;
    }
    bool RegisterDataClass(const Ref<sdk::AnalyticsSessionN>&,
                           const Ref<sdk::AnalyticsDataClassN>& dataClass) override {
        registeredName = dataClass->Name();
        registeredId = dataClass->Id();
        if (registerError)
            throw std::runtime_error("boom");
        return registers;
    }
    bool CollectEvent(Str eventText) override {
        events.push_back(eventText);
        if (collectError)
            throw *collectError;
        return collects;
    }
    Ref<sdk::AnalyticsConsentN> GetConsent() override {
        auto consent = std::make_shared<sdk::AnalyticsConsentN>();
        consent->ProcessingPermissions()->Marketing(marketing);
        consent->ProcessingPermissions()->ProductEnhancement(enhancement);
        consent->ProcessingPermissions()->Support(support);
        return consent;
    }
    bool SendEvents() override { return false; }
    bool SetConsent(const Ref<sdk::ProcessingPermissionsN>&) override { return false; }
    Ref<sdk::AnalyticsDocumentsN> GetPrivacyDocuments() override { return nullptr; }
    bool IsSupported() override { return true; }
    bool SetConsentForAll(Str) override { return false; }
    Ref<sdk::AnalyticsStrictlyNecessaryInfo> GetStrictlyNecessaryInfo() override { return nullptr; }
    bool SetStrictlyNecessaryInfo(const Ref<sdk::AnalyticsStrictlyNecessaryInfo>&) override { return false; }
    bool SetCommonProcessingPermissions(const Ref<sdk::CommonProcessingPermissionsN>&) override { return false; }
    bool SetCommonConsentForAll(Str) override { return false; }
    bool SetPermissionsRequired(const Ref<sdk::PermissionsRequiredN>&) override { return false; }

    std::optional<lumora::winrt::Error> startError;
    std::optional<std::string> confirmedName;
    std::string marketing = "Rejected", enhancement = "Rejected", support = "Accepted";
    bool registers = true;
    bool registerError = false;
    bool collects = true;
    std::optional<lumora::winrt::Error> collectError;

    int starts = 0;
    std::string registeredName, registeredId;
    std::vector<std::string> events;
};

class SessionClassMissing final : public lumora::winrt::ActivationFactory {
public:
    std::string runtimeClassName() const override { return sdk::AnalyticsSessionN::className; }
    std::shared_ptr<lumora::winrt::Inspectable> ActivateInstance() override {
        throw lumora::winrt::Error(lumora::winrt::hresult::classNotRegistered, "not registered");
    }
};

TQAnalytics::Sources fixedSources() {
    return {[] { return QDateTime(QDate(2024, 1, 31), QTime(14, 15, 2)); },
            [] { return QString("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"); }};
}

QVariantMap report(const QString& name) {
    return {{"EventName", name}, {"EventPar7", 1}};
}

} // namespace

class TQAnalyticsTest : public QObject {
    Q_OBJECT

    MemoryAppender log;
    std::shared_ptr<FakeAnalytics> fake;
    lumora::winrt::ActivationRegistration fakeRegistration;

private slots:
    void initTestCase() { plog::init(plog::debug, &log); }

    void init() {
        log.lines.clear();
        fake = std::make_shared<FakeAnalytics>();
        fakeRegistration = lumora::winrt::registerActivationFactory(sdk::AnalyticsHelperNativeN::className, fake);
    }

    void cleanup() { fakeRegistration = {}; }

    void eventTextIsTheIndentedEnvelope() {
        AnalyticsEventInfo info{"Navigation", "onPress", "/camera", "AUID_CAMERA_zoom"};
        AnalyticsEventFacts facts{"Zoom", "3", QDateTime(QDate(2024, 1, 31), QTime(4, 5, 2)), "id-1"};
        QCOMPARE(analyticsEventText(info, facts), QString(R"({
    "events": [
        {
            "10.71": {
                "1": "id-1",
                "11": "/camera",
                "12": "AUID_CAMERA_zoom",
                "2": "Navigation",
                "3": "onPress",
                "4": "Zoom",
                "5": "20240131T040502",
                "6": "3",
                "DT": "20240131T040502",
                "V": "1.0"
            }
        }
    ]
}
)"));
    }

    void initCollectsOnlyWhenEveryStepSucceeds_data() {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<bool>("collects");
        QTest::newRow("all succeed") << 0 << "Analytics can collect" << true;
        QTest::newRow("other session name") << 1 << "Failed to start analytics appSession" << false;
        QTest::newRow("start throws") << 2 << "Start analytics appSession: -2147467259:InternalError" << false;
        QTest::newRow("nothing accepted") << 3 << "Analytics not allowed" << false;
        QTest::newRow("accepted in lower case") << 4 << "Analytics not allowed" << false;
        QTest::newRow("registration refused") << 5 << "Call to RegisterDataClass failed" << false;
        QTest::newRow("registration throws") << 6 << "Call to RegisterDataClass failed: exception occurred" << false;
    }

    void initCollectsOnlyWhenEveryStepSucceeds() {
        QFETCH(int, failure);
        QFETCH(QString, logged);
        QFETCH(bool, collects);
        switch (failure) {
        case 1:
            fake->confirmedName = "Other";
            break;
        case 2:
            fake->startError = lumora::winrt::Error(lumora::winrt::hresult::fail, "InternalError");
            break;
        case 3:
            fake->support = "Rejected";
            break;
        case 4:
            fake->support = "accepted";
            break;
        case 5:
            fake->registers = false;
            break;
        case 6:
            fake->registerError = true;
            break;
        }
        TQAnalytics analytics(fixedSources());
        analytics.collectEvent(report("AppLaunch"));
        QVERIFY(fake->events.empty());
        analytics.init();
        QVERIFY2(log.has(logged.toStdString()), qPrintable(logged));
        QCOMPARE(analytics.getCouldCollect(), collects);
        analytics.collectEvent(report("AppLaunch"));
        QCOMPARE(fake->events.size(), collects ? 1u : 0u);
        if (failure >= 5 || failure == 0) {
            QCOMPARE(fake->registeredName, std::string("TQ Lumora Video"));
            QCOMPARE(fake->registeredId, std::string("10.71"));
        }
    }

    void knownEventsCarryTheirRowAndValue() {
        TQAnalytics analytics(fixedSources());
        analytics.init();
        QVERIFY(log.has("Get consent success with marketing: Rejected, productEnhancement Rejected, support Accepted"));
        analytics.collectEvent({{"EventName", "ResolutionChange"}, {"EventPar2", 2}});
        analytics.collectEvent({{"EventName", "GalleryViewOn"}, {"EventPar2", true}});
        QCOMPARE(fake->events.size(), 2u);
        auto first = QJsonDocument::fromJson(QByteArray::fromStdString(fake->events[0])).object();
        auto record = first["events"].toArray()[0].toObject()["10.71"].toObject();
        QCOMPARE(record["1"].toString(), QString("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"));
        QCOMPARE(record["4"].toString(), QString("ResolutionChange"));
        QCOMPARE(record["6"].toString(), QString("2"));
        QCOMPARE(record["12"].toString(), QString("AUID_CAMERA_resolution_change"));
        QCOMPARE(record["11"].toString(), QString("/camera"));
        QCOMPARE(record["DT"].toString(), QString("20240131T141502"));
        auto second = QJsonDocument::fromJson(QByteArray::fromStdString(fake->events[1])).object();
        QCOMPARE(second["events"].toArray()[0].toObject()["10.71"].toObject()["6"].toString(), QString("true"));
        QVERIFY(log.has("Call to CollectEvent success" + fake->events[1]));
    }

    void unknownEventsAreOnlyLogged() {
        TQAnalytics analytics(fixedSources());
        analytics.init();
        for (const QVariantMap& data : {report("applaunch"), report(""), QVariantMap{{"EventPar2", 1}}}) {
            log.lines.clear();
            analytics.collectEvent(data);
            QCOMPARE(log.lines.size(), 1u);
            QCOMPARE(log.lines[0].function, std::string("TQAnalytics::collectEvent"));
            QVERIFY(log.lines[0].message.find(data.value("EventName").toString().toStdString()) != std::string::npos);
        }
        QVERIFY(fake->events.empty());
    }

    void failedEventsAreDroppedAndCollectingGoesOn() {
        TQAnalytics analytics(fixedSources());
        analytics.init();
        fake->collects = false;
        analytics.collectEvent(report("Zoom"));
        QVERIFY(log.has("Call to CollectEvent failed: Zoom"));
        fake->collectError = lumora::winrt::Error(lumora::winrt::hresult::invalidArgument, "bad");
        analytics.collectEvent(report("Pan"));
        QVERIFY(log.has("Call to CollectEvent failed: -2147024809:bad"));
        QVERIFY(analytics.getCouldCollect());
        QCOMPARE(fake->events.size(), 2u);
    }

    void missingSessionClassLeavesTheProgramWithoutAnalytics() {
        auto hidden = lumora::winrt::registerActivationFactory(sdk::AnalyticsSessionN::className,
                                                               std::make_shared<SessionClassMissing>());
        TQAnalytics analytics(fixedSources());
        analytics.init();
        analytics.collectEvent(report("AppLaunch"));
        QCOMPARE(fake->starts, 0);
        QVERIFY(!analytics.getCouldCollect());
        QVERIFY(fake->events.empty());
    }

    void withoutServiceTheRealComponentNeverCollects() {
        fakeRegistration = {};
        TQAnalytics analytics;
        analytics.init();
        QVERIFY(!analytics.getCouldCollect());
        QVERIFY(log.has("Start analytics appSession: -2147467259:" +
                        std::to_string(lumora::winrt::hresult::rpcServerUnavailable)));
    }
};

QTEST_GUILESS_MAIN(TQAnalyticsTest)
#include "tq_analytics_test.moc"
