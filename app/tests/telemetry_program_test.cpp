// The real LumoraVideo in a fresh home with no opt-out of the inference runtime's
// telemetry in its environment, started from a folder with the stand-in background
// models and a camera whose stored settings ask for a blurred background: the program
// starts the background segmenter, which runs on the camera's frames through the
// inference runtime, and when it has ended neither its home nor its temporary folder
// holds any of the files that the runtime's telemetry makes.
#include "program_under_xvfb.h"

#include <QtTest>

#include <QVariantList>
#include <QVariantMap>

using program_test::ProgramRun;

namespace {

constexpr const char* kCameraId = "lumora-pattern-camera-1";

// The first pattern camera as the program keeps it once its user has chosen blur.
QVariantList camerasWithBlur() {
    const QVariantMap config{{"AutoFrameSwitch", 0},
                             {"AutoFramePartOfBody", 2},
                             {"AutoFrameMultiPeople", 0},
                             {"SuperResolutionSwitch", 0},
                             {"AutoSceneSwitch", 0},
                             {"AutoSceneBackLight", 0},
                             {"AutoSceneLowLight", 0},
                             {"Rotate", 0},
                             {"QuickBreak", 0},
                             {"BGReplaceSwitch", 1},
                             {"BGReplaceType", 1},
                             {"BGReplaceImage", ""},
                             {"BGReplaceBlurRatio", 0.5},
                             {"KeystoneSwitch", 0},
                             {"KeystoneTransformSwitch", 0},
                             {"ControlHorizontal", 0.0},
                             {"ControlVertical", 0.0},
                             {"ZoomMultiple", 1.0},
                             {"AutoSceneColorCorrection", 0},
                             {"SkinSmoothing", 0.0},
                             {"SkinSmoothingSwitch", 0},
                             {"BlurMepOpened", 0},
                             {"AutoFramingMepOpened", 0},
                             {"EyeContactSwitch", 0},
                             {"GallerySwitch", 0}};
    const QVariantMap camera{{"id", kCameraId}, {"description", "Pattern Camera 1"}};
    return {QVariantMap{{"id", kCameraId}, {"camera", camera}, {"config", config}}};
}

} // namespace

class TelemetryProgramTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(run_.prepare(
            {{"cameraSettings/allUsedCameraList", camerasWithBlur()}, {"cameraSettings/curCameraId", kCameraId}}));
    }

    void inferenceLeavesNoTelemetryFiles() {
        const QString programPath = program_test::programFolderWithModels(
            run_.homePath("app"), STANDIN_MODEL_DIR, {"bkg/TQBkgSeg.edat", "bkg/TQYXSeg-b.edat", "bkg/TQYXSeg-s.edat"});
        QVERIFY(!programPath.isEmpty());
        run_.start(programPath);
        QVERIFY(waitForLog(run_, "open camera success", 60000));
        QVERIFY(waitForLog(run_, "BackgroudReplacement Init Succeed", 120000));
        // A few seconds of segmented frames: the runtime's events come with its runs too.
        QTest::qWait(3000);
        QVERIFY(program_test::terminate(run_.program()));

        const QStringList traces = program_test::inferenceTelemetryTraces(run_.home().path());
        QVERIFY2(traces.isEmpty(), qPrintable(traces.join(", ")));
    }

    void cleanupTestCase() { run_.killIfRunning(); }

private:
    ProgramRun run_;
};

QTEST_MAIN(TelemetryProgramTest)
#include "telemetry_program_test.moc"
