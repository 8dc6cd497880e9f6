// The lighting correction's start-up with and without the face segmentation model, in
// an application folder of stand-in archives: natural tone without its model is told
// once per switch-on while back-light and low-light correction go on.
#include "auto_scene/auto_scene.h"
#include "support/model_app.h"
#include "support/quiet_logger.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using lutransforms_test::CountContaining;
using tqlu::qlm::_FrameShareData;
using tqlu::qlm::AutoScene;
using tqlu::qlm::StartFailure;

class AutoSceneStartTest : public lutransforms_test::ModelAppTest {
protected:
    void SetUp() override {
        ModelAppTest::SetUp();
        settings.autoSceneSwitch = true;
    }

    // A new transform whose start-up worker runs inside the frame that starts it.
    std::unique_ptr<AutoScene> makeScene() {
        attempts = 0;
        auto scene = std::make_unique<AutoScene>();
        scene->startWorker.setSpawner([this](std::function<void()> body) {
            ++attempts;
            body();
        });
        return scene;
    }
    // One frame; true when it came out corrected (level 12 maps 78 to 73 and 177 to 182).
    bool corrected(AutoScene& scene) {
        const cv::Mat input(6, 10, CV_8UC3, cv::Scalar(78, 78, 177));
        cv::Mat out;
        return scene.process(input, out, settings, share) && out.at<cv::Vec3b>(3, 4) == cv::Vec3b(73, 73, 182);
    }
    // The failures reported since the last call, each naming the missing archive.
    int told(AutoScene& scene) {
        int count = 0;
        StartFailure failure;
        while (scene.takeStartFailure(failure)) {
            EXPECT_EQ(failure.missingArchives, std::vector<std::string>{"models/fs/TQFaceSeg.edat"});
            ++count;
        }
        return count;
    }
    void naturalTone(bool on) { settings.autoSceneColorCorrection = on; }

    _FrameShareData share;
    int attempts = 0;
};

class AutoSceneWithModelTest : public AutoSceneStartTest {
protected:
    Archives archives() const override {
        return {{lumora::standin::kTQFaceSeg.archivePath, "models/fs/TQFaceSeg.edat"}};
    }
};

// Enhance and natural tone switched on in either order.
struct Order {
    const char* name;
    bool naturalToneFirst;
};
const Order kOrders[] = {{"enhance first", false}, {"natural tone first", true}};

// Without the model each switch-on of natural tone is one attempt and one report, and the
// picture stays corrected meanwhile.
TEST_F(AutoSceneStartTest, NaturalToneWithoutItsModelIsToldPerSwitchOnAndTheCorrectionGoesOn) {
    for (const Order& order : kOrders) {
        SCOPED_TRACE(order.name);
        auto scene = makeScene();
        naturalTone(order.naturalToneFirst);
        scene->onSwitchChanged(true); // Enhance on
        EXPECT_FALSE(corrected(*scene)) << "the first frame waits for the tables";
        EXPECT_EQ(attempts, 1);
        EXPECT_EQ(told(*scene), 1) << "the first start tries the face segmenter in any case";
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(corrected(*scene)) << "back-light and low-light correction run without the model";
        EXPECT_EQ(attempts, 1) << "no attempt on every frame";

        if (!order.naturalToneFirst) {
            naturalTone(true);
            EXPECT_TRUE(corrected(*scene));
            EXPECT_EQ(attempts, 2) << "natural tone switched on tries again";
            EXPECT_EQ(told(*scene), 1);
        }
        // The user is told and natural tone goes off; on again is a new attempt.
        naturalTone(false);
        EXPECT_TRUE(corrected(*scene));
        const int before = attempts;
        naturalTone(true);
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(corrected(*scene));
        EXPECT_EQ(attempts, before + 1);
        EXPECT_EQ(told(*scene), 1) << "one message per attempt";
        EXPECT_FALSE(scene->faceSegReady);
    }
    EXPECT_EQ(CountContaining("FaceSeg Init failed."), 2 + 2 + 1);
}

TEST_F(AutoSceneWithModelTest, NaturalToneWithItsModelStartsOnceAndTellsNothing) {
    for (const Order& order : kOrders) {
        SCOPED_TRACE(order.name);
        auto scene = makeScene();
        naturalTone(order.naturalToneFirst);
        scene->onSwitchChanged(true);
        corrected(*scene);
        ASSERT_TRUE(scene->faceSegReady);
        naturalTone(true);
        const cv::Mat input(6, 10, CV_8UC3, cv::Scalar(78, 78, 177));
        cv::Mat out;
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(scene->process(input, out, settings, share));
        EXPECT_EQ(attempts, 1);
        EXPECT_EQ(told(*scene), 0);
    }
}

// The failure is marked by the call itself, not inside its log line: with the library's
// logger below errors the attempt is still told and not repeated on the next frames.
TEST_F(AutoSceneStartTest, AFailedStartIsMarkedWithTheLoggerBelowErrors) {
    const lutransforms_test::LoggerBelowErrors quiet;
    auto scene = makeScene();
    naturalTone(true);
    scene->onSwitchChanged(true);
    for (int i = 0; i < 10; ++i)
        corrected(*scene);
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(told(*scene), 1);
}

} // namespace
