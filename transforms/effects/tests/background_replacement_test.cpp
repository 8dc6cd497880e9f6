#include "background_replacement.h"
#include "support/bkg_app.h"
#include "support/quiet_logger.h"

#include "tqalgo/tq_bkg_seg.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

namespace {

using lutransforms_test::CountContaining;
using lutransforms_test::Messages;
using tqlu::qlm::_FrameShareData;
using tqlu::qlm::BackgroudReplacement;
using tqlu::qlm::TransformSettings;
namespace fs = std::filesystem;

// A white square on black: the stand-in segmenters' person.
cv::Mat personFrame() {
    // The square covers 64 to 191 in both directions, so pixel (128, 128) is person and (10, 10)
    // is background in the checks below.
    cv::Mat frame = cv::Mat::zeros(320, 320, CV_8UC3);
    frame(cv::Rect(64, 64, 128, 128)).setTo(cv::Scalar::all(255));
    return frame;
}

// Colours are in OpenCV's blue, green, red order. This green occurs in no input frame, so it can
// only come from the background picture.
const cv::Vec3b kGreen(0, 200, 0);
const cv::Vec3b kWhite(255, 255, 255);

// Both pictures are viewed as one channel because countNonZero accepts nothing else. The
// comparison picture takes its size from the argument, so a wrong size is not noticed here and
// needs its own check.
bool allPixels(const cv::Mat& picture, const cv::Vec3b& colour) {
    cv::Mat differs;
    cv::compare(picture.reshape(1), cv::Mat(picture.size(), CV_8UC3, cv::Scalar(colour)).reshape(1), differs,
                cv::CMP_NE);
    return cv::countNonZero(differs) == 0;
}

TEST(BackgroundProcessParamTest, PicturePathIsResolvedOnlyForThePictureMode) {
    lutransforms_test::ScratchStore store;
    const fs::path app = store.root / "app";
    fs::create_directories(app);
    std::ofstream(app / "bg1.jpg") << "x";
    std::ofstream(app / "fond-\u00e9t\u00e9.jpg") << "x";
    const fs::path own = store.root / "own.jpg";
    std::ofstream(own) << "x";
    const std::string appText = app.string();

    // In mode 3 a plain name is joined to the application folder and a full path is kept. A
    // missing file still yields its full path, plus one error line. The accented name checks the
    // conversion from wide characters. Modes 1 and 2 pass the name through without looking for it.
    const struct {
        int mode;
        std::wstring image;
        std::string expected;
        bool error;
    } cases[] = {
        {3, L"bg1.jpg", appText + "/bg1.jpg", false},
        {3, L"fond-\u00e9t\u00e9.jpg", appText + "/fond-\u00e9t\u00e9.jpg", false},
        {3, own.wstring(), own.string(), false},
        {3, L"none.jpg", appText + "/none.jpg", true},
        {1, L"bg1.jpg", "bg1.jpg", false},
        {2, L"none.jpg", "none.jpg", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The expected count is per case, so messages of the previous case must go.
        lutransforms_test::TestLog().clear();
        TransformSettings settings;
        settings.appInfo.appPath = app.wstring();
        settings.bgReplaceType = c.mode;
        settings.bgReplaceImage = c.image;
        settings.bgReplaceBlurRatio = 0.25f;
        _ReplaceParam param;
        // Set before the call to show that MakeProcessParam fills in only its own fields of an
        // existing parameter.
        param.mainPersonOnly = true;
        tqlu::qlm::MakeProcessParam(settings, param);
        EXPECT_EQ(param.mode, c.mode);
        EXPECT_EQ(param.imagePath, c.expected);
        EXPECT_FLOAT_EQ(param.blurRatio, 0.25f);
        EXPECT_TRUE(param.mainPersonOnly) << "left as it was";
        EXPECT_EQ(CountContaining("image path not exist, path: " + c.expected), c.error ? 1 : 0);
    }
}

// The status must be exactly 1: a status of 2 with the switch on is still disabled.
TEST(BackgroundEnableTest, OnlyStatusOneWithTheSwitchOn) {
    BackgroudReplacement transform;
    _FrameShareData share;
    const struct {
        int status;
        bool on;
        bool enabled;
    } cases[] = {{1, true, true}, {1, false, false}, {0, true, false}, {2, true, false}};
    for (const auto& c : cases) {
        TransformSettings settings;
        settings.bgReplaceStatus = c.status;
        settings.bgReplaceSwitch = c.on;
        EXPECT_EQ(transform.isEnabled(settings, share), c.enabled) << c.status << " " << c.on;
    }
}

// Starts every test in picture mode with a readable green picture and an empty log; tests for
// other modes or pictures change the settings.
class BackgroundTransformTest : public lutransforms_test::BkgAppTest {
protected:
    void SetUp() override {
        BkgAppTest::SetUp();
        // PNG is lossless, so the green can be compared exactly after loading. At 100 x 60 the
        // picture does not fit the 320 x 320 frame and has to be scaled.
        green = (store.root / "green.png").string();
        ASSERT_TRUE(cv::imwrite(green, cv::Mat(60, 100, CV_8UC3, cv::Scalar(kGreen))));
        settings.bgReplaceSwitch = true;
        settings.bgReplaceType = 3;
        settings.bgReplaceImage = fs::path(green).wstring();
        // Comes last, so that the counts in the tests exclude messages written during set-up.
        lutransforms_test::TestLog().clear();
    }

    std::string green;
    _FrameShareData share;
};

TEST_F(BackgroundTransformTest, BeforeTheModuleIsReadyTheWholeFrameGetsTheEffect) {
    // Without the host's logger the start fails, so the module does not become ready during this
    // test, however fast the worker is.
    dropHostLogger();
    BackgroudReplacement transform;
    const cv::Mat frame = personFrame();
    cv::Mat out;
    ASSERT_TRUE(transform.process(frame, out, settings, share));
    // Lets the attempt end before the settings change for the second half.
    transform.waitForWorker();
    EXPECT_TRUE(allPixels(out, kGreen)) << "the picture scaled to the frame";
    EXPECT_EQ(out.size(), frame.size());

    // Mode 2 turns the whole frame grey. The picture name is deliberately one that does not exist,
    // since this mode must not care.
    settings.bgReplaceType = 2;
    settings.bgReplaceImage = L"none.jpg";
    cv::Mat colour(48, 64, CV_8UC3, cv::Scalar(10, 100, 200));
    ASSERT_TRUE(transform.process(colour, out, settings, share));
    transform.waitForWorker();
    cv::Mat expected;
    // The expected picture goes to one channel and back to three, because the output keeps the
    // frame's three channels.
    cv::cvtColor(colour, expected, cv::COLOR_BGR2GRAY);
    cv::cvtColor(expected, expected, cv::COLOR_GRAY2BGR);
    EXPECT_EQ(cv::norm(out, expected, cv::NORM_INF), 0);
    EXPECT_EQ(CountContaining("image path not exist"), 0) << "mode 2 does not look for the picture";
}

// Without the module's archives every switch-on is one attempt: the whole frame gets the
// effect while it loads (the room stays hidden), and each failure is told, past the six
// attempts after which the transform once went silent.
class BackgroundWithoutModelsTest : public BackgroundTransformTest {
protected:
    Archives archives() const override { return {}; }
};

TEST_F(BackgroundWithoutModelsTest, EachAttemptHidesTheRoomWhileLoadingThenReportsItsFailure) {
    settings.bgReplaceWaitStart = true; // the attempt ends before process returns
    cv::Mat frame = personFrame();
    // Only the black area is coloured and the white square stays. Grey turns (10, 100, 200) into
    // about 120 in each channel, and blur shows at the square's edge, so either effect differs
    // from the input.
    frame.setTo(cv::Scalar(10, 100, 200), frame == 0); // a coloured room, so grey and blur show
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        lutransforms_test::TestLog().clear();
        settings.bgReplaceType = mode;
        BackgroudReplacement transform;
        for (int attempt = 1; attempt <= 7; ++attempt) {
            SCOPED_TRACE(attempt);
            // Each switch-on permits one more attempt; without it the rounds after the first would
            // find no new failure to take.
            transform.onSwitchChanged(true);
            cv::Mat out;
            ASSERT_TRUE(transform.process(frame, out, settings, share));
            if (mode == 3)
                EXPECT_TRUE(allPixels(out, kGreen)) << "the picture over the whole frame";
            else
                EXPECT_NE(cv::norm(out, frame, cv::NORM_INF), 0) << "blurred or grey, not the room as it is";
            tqlu::qlm::StartFailure failure;
            ASSERT_TRUE(transform.takeStartFailure(failure)) << "every failed attempt is told";
            EXPECT_EQ(failure.missingArchives,
                      (std::vector<std::string>{"models/bkg/TQBkgSeg.edat", "models/bkg/TQYXSeg-b.edat",
                                                "models/bkg/TQYXSeg-s.edat"}));
            EXPECT_TRUE(failure.unreadablePicture.empty());
            // Five more frames after the failure still get an output but must not start the worker
            // again.
            for (int i = 0; i < 5; ++i)
                EXPECT_TRUE(transform.process(frame, out, settings, share));
            EXPECT_FALSE(transform.takeStartFailure(failure)) << "once per attempt";
            EXPECT_EQ(transform.failedStartCount(), attempt);
            transform.onSwitchChanged(false);
        }
        // Seven switch-ons with six frames each are 42 frames, yet only seven starts.
        EXPECT_EQ(CountContaining("Start to init BackgroudReplacement."), 7) << "one start per switch-on";
        EXPECT_FALSE(transform.isInitialised());
    }
}

// A start's failure is marked by the call, not by its log line: with the library's logger
// below the error level the attempt is still told and not repeated on every frame.
TEST_F(BackgroundWithoutModelsTest, AFailedStartIsMarkedWithTheLoggerBelowErrors) {
    // The object needs a name: a temporary would be destroyed at the end of the line, before any
    // frame is processed.
    const lutransforms_test::LoggerBelowErrors quiet;
    settings.bgReplaceWaitStart = true;
    BackgroudReplacement transform;
    const cv::Mat frame = personFrame();
    cv::Mat out;
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(transform.process(frame, out, settings, share));
    tqlu::qlm::StartFailure failure;
    EXPECT_TRUE(transform.takeStartFailure(failure));
    EXPECT_EQ(transform.failedStartCount(), 1) << "one attempt for ten frames";
}

// A background picture that is not there or is no picture: the frame passes, the user is
// told once, the module never tries the file on every frame; a new attempt checks again.
TEST_F(BackgroundTransformTest, AnUnreadablePictureIsToldOnceAndTheFramePasses) {
    // The two kinds of bad picture are each tried before the module has started and after it is
    // ready, as the picture must be refused in both situations.
    const struct {
        const char* name;
        bool moduleReady;
    } cases[] = {{"missing", false}, {"missing", true}, {"broken", false}, {"broken", true}};
    const cv::Mat frame = personFrame();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.moduleReady);
        // Back to the readable picture, since the previous case left its own; the module could not
        // become ready with a bad one.
        settings.bgReplaceImage = fs::path(green).wstring();
        settings.bgReplaceWaitStart = c.moduleReady;
        BackgroudReplacement transform;
        cv::Mat out;
        if (c.moduleReady) {
            ASSERT_TRUE(transform.process(frame, out, settings, share));
            ASSERT_TRUE(transform.isInitialised());
        }
        const fs::path picture = store.root / (std::string(c.name) + ".jpg");
        // The end of each case writes a real picture under this name, so the next case with the
        // same name must remove it first.
        fs::remove(picture);
        if (std::string(c.name) == "broken")
            std::ofstream(picture) << "no picture in here";
        settings.bgReplaceImage = picture.wstring();
        // Drops the messages of the good start above, so that the counts below cover the bad
        // picture only.
        lutransforms_test::TestLog().clear();

        for (int i = 0; i < 30; ++i) {
            // A small marked picture serves as output; if process wrote to it, its size would
            // become that of the frame.
            out = cv::Mat(4, 4, CV_8UC3, cv::Scalar::all(7));
            ASSERT_FALSE(transform.process(frame, out, settings, share)) << i;
            ASSERT_EQ(out.size(), cv::Size(4, 4)) << "the output is not written";
        }
        tqlu::qlm::StartFailure failure;
        // The failure names the picture and no archives, which lets the caller tell this case from
        // missing models.
        ASSERT_TRUE(transform.takeStartFailure(failure));
        EXPECT_EQ(failure.unreadablePicture, picture.string());
        EXPECT_TRUE(failure.missingArchives.empty());
        EXPECT_FALSE(transform.takeStartFailure(failure)) << "told once";
        EXPECT_EQ(Messages(plog::error).size(), 1u) << "one line for thirty frames";
        EXPECT_EQ(CountContaining("cannot be read"), 1);
        EXPECT_EQ(CountContaining("Start to init BackgroudReplacement."), 0) << "no start for a picture not shown";

        // Switching off and on allows the file to be checked again; it is still bad, so it is
        // reported a second time.
        transform.onSwitchChanged(false);
        transform.onSwitchChanged(true);
        EXPECT_FALSE(transform.process(frame, out, settings, share));
        EXPECT_TRUE(transform.takeStartFailure(failure)) << "a new attempt is told again";

        // The same path now holds a real picture. The switch-on that follows is needed for it to
        // be looked at again, even with the module ready.
        ASSERT_TRUE(cv::imwrite(picture.string(), cv::Mat(60, 100, CV_8UC3, cv::Scalar(kGreen))));
        transform.onSwitchChanged(true);
        settings.bgReplaceWaitStart = true;
        ASSERT_TRUE(transform.process(frame, out, settings, share)) << "a picture that is there now is used";
        EXPECT_FALSE(transform.takeStartFailure(failure));
    }
}

TEST_F(BackgroundTransformTest, ReadyModuleSegmentsAndRecordsTheFlagOfThePowerSource) {
    settings.bgReplaceWaitStart = true;
    BackgroudReplacement transform;
    transform.onBeginStreaming(settings, share);
    EXPECT_EQ(transform.state.load(), tqlu::qlm::kStateCacheNotReady);
    EXPECT_FALSE(transform.cacheReady);

    const cv::Mat frame = personFrame();
    cv::Mat out;
    // Although process waits for the start, this first frame still gets the picture over its whole
    // area; segmentation begins with the second frame.
    ASSERT_TRUE(transform.process(frame, out, settings, share));
    EXPECT_TRUE(allPixels(out, kGreen)) << "the first frame is processed before the wait";
    ASSERT_TRUE(transform.isInitialised());
    EXPECT_TRUE(transform.cacheReady);
    // The finished start records one flag, here bkg_b, the one for mains power; bkg_s belongs to
    // battery power and stays unset.
    EXPECT_TRUE(flag("bkg_b"));
    EXPECT_FALSE(flag("bkg_s"));
    EXPECT_TRUE(share.debugItems.empty());

    ASSERT_TRUE(transform.process(frame, out, settings, share));
    EXPECT_EQ(transform.state.load(), tqlu::qlm::kStateProcessing);
    EXPECT_EQ(out.at<cv::Vec3b>(128, 128), kWhite) << "the person stays";
    EXPECT_EQ(out.at<cv::Vec3b>(10, 10), kGreen) << "the background is the picture";
    // A segmented frame adds one timing entry to the shared debug items, which the first frame did
    // not do.
    ASSERT_EQ(share.debugItems.size(), 1u);
    EXPECT_EQ(share.debugItems[0].kind, 3);
    EXPECT_EQ(share.debugItems[0].label, "BkgSeg cost:");
    const std::string cost = std::get<std::string>(share.debugItems[0].value);
    EXPECT_EQ(cost.back(), ')') << cost;

    // The list is emptied by hand, so an entry found afterwards could only come from the next
    // frame.
    share.debugItems.clear();
    share.debugOverlay = false;
    ASSERT_TRUE(transform.process(frame, out, settings, share));
    EXPECT_TRUE(share.debugItems.empty());
    EXPECT_EQ(CountContaining("Start to init BackgroudReplacement."), 1) << "a ready module starts no worker";

    const struct {
        bool acPower;
        tqlu::qlm::TransformState state;
    } streams[] = {{false, tqlu::qlm::kStateCacheNotReady}, {true, tqlu::qlm::kStateCacheReady}};
    // Starting a stream looks up the flag of the current power source. Only bkg_b was recorded, so
    // on battery the cache counts as not ready and on mains as ready.
    for (const auto& s : streams) {
        settings.sysInfo.acPower = s.acPower;
        transform.onBeginStreaming(settings, share);
        EXPECT_EQ(transform.state.load(), s.state) << s.acPower;
        EXPECT_EQ(transform.cacheReady, s.acPower);
    }
}

TEST_F(BackgroundTransformTest, SegmentsOpenClPicturesIntoOpenClPictures) {
    settings.bgReplaceWaitStart = true;
    settings.sysInfo.bUseOpenCL = true;
    BackgroudReplacement transform;
    const cv::UMat frame = personFrame().getUMat(cv::ACCESS_READ);
    cv::UMat out;
    ASSERT_TRUE(transform.process(frame, out, settings, share));
    // The first call completes the start and covers the whole frame; only this second one
    // separates person and background.
    ASSERT_TRUE(transform.process(frame, out, settings, share));
    const cv::Mat result = out.getMat(cv::ACCESS_READ);
    EXPECT_EQ(result.at<cv::Vec3b>(128, 128), kWhite);
    EXPECT_EQ(result.at<cv::Vec3b>(10, 10), kGreen);
}

TEST_F(BackgroundTransformTest, FramesDuringAStartStartNoFurtherWorker) {
    // A copy by value, because dropHostLogger changes the shared parameter that is put back
    // further down.
    const _LogParam hostLog = *tqlu::qlm::Transformer::m_logParam;
    dropHostLogger();
    setHostPower(false);
    BackgroudReplacement transform;
    const cv::Mat frame = personFrame();
    {
        // The worker waits for the lock while frames keep coming.
        const std::lock_guard hold(BackgroudReplacement::startLock());
        // The worker cannot get past the lock, so all five frames arrive during the same start.
        // Each must still be given an output, since the effect hides the room meanwhile.
        for (int i = 0; i < 5; ++i) {
            cv::Mat out;
            EXPECT_TRUE(transform.process(frame, out, settings, share));
        }
    }
    // Waiting is possible only after the scope has released the lock; inside it the worker could
    // not finish.
    transform.waitForWorker();
    EXPECT_EQ(transform.failedStartCount(), 1) << "one attempt for all five frames";

    *tqlu::qlm::Transformer::m_logParam = hostLog;
    settings.bgReplaceWaitStart = true;
    cv::Mat out;
    EXPECT_TRUE(transform.process(frame, out, settings, share));
    // The logger is back and a start could succeed, but the failed attempt still counts until the
    // next switch-on.
    EXPECT_FALSE(transform.isInitialised()) << "no new attempt until switched on again";
    transform.onSwitchChanged(true);
    EXPECT_TRUE(transform.process(frame, out, settings, share));
    EXPECT_TRUE(transform.isInitialised());
    // A successful start sets the count of failures back from 1 to 0.
    EXPECT_EQ(transform.failedStartCount(), 0);
    EXPECT_TRUE(flag("bkg_s")) << "the host's power source picks the flag";
    EXPECT_FALSE(flag("bkg_b"));
}

TEST_F(BackgroundTransformTest, DestroyingTheTransformWaitsForItsWorker) {
    auto transform = std::make_unique<BackgroudReplacement>();
    cv::Mat out;
    // Here process does not wait for the start, so the worker is left running when the call
    // returns.
    EXPECT_TRUE(transform->process(personFrame(), out, settings, share));
    transform.reset(); // the worker is still loading; it must not outlive the transform
    // The success message is in the log as soon as reset returns, which shows that the destructor
    // waited for the load to end and did not abandon it.
    EXPECT_EQ(CountContaining("BackgroudReplacement Init Succeed."), 1);
}

TEST_F(BackgroundTransformTest, PreGeneratedCacheSetsTheFlagOfTheGivenPowerSource) {
    // A copy, so that changing the power source here leaves the shared parameter as it was.
    _AlgoParam algo = *tqlu::qlm::Transformer::m_algoParam;
    algo.sysInfo.bACPower = false;
    BackgroudReplacement::preGenerateCache(algo, *tqlu::qlm::Transformer::m_logParam);
    EXPECT_TRUE(flag("bkg_s"));
    EXPECT_FALSE(flag("bkg_b"));
    EXPECT_EQ(CountContaining("BackgroudReplacement preGenerateCache succesful."), 1);

    // The switch to mains asks for the other flag, bkg_b. With an empty logger parameter the call
    // fails, and a failed call must not set the flag.
    algo.sysInfo.bACPower = true;
    BackgroudReplacement::preGenerateCache(algo, _LogParam{});
    EXPECT_FALSE(flag("bkg_b"));
    EXPECT_EQ(CountContaining("logParam is null."), 1);

    // Now the logger is valid but the models are gone: a different cause, again without a flag,
    // and reported through the log.
    fs::remove_all(app() / "models");
    BackgroudReplacement::preGenerateCache(algo, *tqlu::qlm::Transformer::m_logParam);
    EXPECT_FALSE(flag("bkg_b"));
    EXPECT_EQ(CountContaining("BackgroudReplacement preGenerateCache failed."), 1);
}

} // namespace
