/*
 * Drives a Transformer with fake transforms and checks how a frame travels through the chain.
 * Tests register fakes under an id, which is also their place in the order, then send frames
 * through onPreTransform, transform and onPostTransform. The fakes share one call list, so the
 * order of switching, starting, processing and ending can be compared as text. Other tests cover
 * the protection of the caller's frame, exceptions inside a transform, the debug items, the wait
 * for worker threads at the end of a stream, and the process-wide map of running cameras.
 */
#include "lutransforms/transformer.h"
#include "support/fake_transform.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace {

using lutransforms_test::FakeTransform;
using lutransforms_test::Messages;
using tqlu::qlm::_FrameShareData;
using tqlu::qlm::Transformer;
using tqlu::qlm::TransformerTestAccess;
using tqlu::qlm::TransformSettings;

class PipelineTest : public lutransforms_test::LoggedTest {
protected:
    // A transform that adds `value` to every pixel.
    FakeTransform* adding(unsigned id, const std::string& name, int value) {
        // Handed over as a bare pointer once it is registered; the caller gets the same pointer
        // back to change its behaviour later.
        auto* transform = new FakeTransform(&calls);
        // The value is captured by copy because the function runs long after this call has
        // returned. Returning true says that the output was written.
        transform->onProcess = [value](cv::InputArray in, cv::OutputArray out) {
            cv::add(in, cv::Scalar::all(value), out);
            return true;
        };
        EXPECT_TRUE(TransformerTestAccess::add(transformer, transform, id, name));
        return transform;
    }
    // Ids in the order of the transformer's own list, which is the order of processing.
    std::vector<unsigned> ids() {
        std::vector<unsigned> found;
        for (const auto* transform : TransformerTestAccess::list(transformer))
            found.push_back(transform->id);
        return found;
    }
    // One frame as a stream sends it. onPreTransform has to come first, since it brings each
    // transform's enabled state in line with the settings before any pixels are touched.
    void frame(const cv::Mat& in, cv::Mat& out) {
        transformer.onPreTransform(settings, share);
        transformer.transform(in, out, settings, share);
        transformer.onPostTransform();
        ++share.frameIndex;
    }

    // Declared before the transformer and so destroyed after it: the fakes keep a pointer to this
    // list for as long as the transformer holds them.
    std::vector<std::string> calls;
    TransformSettings settings;
    _FrameShareData share;
    Transformer transformer;
    // Four rows of six pixels with 10 in every channel, so expected results can be worked out by
    // hand.
    cv::Mat input = cv::Mat(4, 6, CV_8UC3, cv::Scalar::all(10));
};

TEST_F(PipelineTest, RegistrationKeepsPriorityOrderAndRefusesATakenId) {
    // Ids 8 and 15 are left out, so that 8 can be added last and has to land in the middle of the
    // list.
    for (unsigned id : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 9u, 10u, 11u, 12u, 13u, 14u, 16u, 17u})
        adding(id, "T" + std::to_string(id), 1);
    adding(8, "T8", 1);
    EXPECT_EQ(ids(), (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17}));

    // A refused transform stays with the caller, so the refused ones in this test are held by a
    // unique_ptr.
    auto duplicate = std::make_unique<FakeTransform>();
    EXPECT_FALSE(TransformerTestAccess::add(transformer, duplicate.get(), 8, "again"));
    EXPECT_EQ(Messages(plog::error), std::vector<std::string>{"Transform DO NOT allow the same prioriry"});
    EXPECT_EQ(ids().size(), 16u);

    // Ids 30 and 31 are free, which leaves the empty name and the null pointer as the only grounds
    // for refusal.
    auto unnamed = std::make_unique<FakeTransform>();
    EXPECT_FALSE(TransformerTestAccess::add(transformer, unnamed.get(), 30, ""));
    EXPECT_FALSE(TransformerTestAccess::add(transformer, nullptr, 31, "Null"));
    EXPECT_EQ(Messages(plog::error),
              (std::vector<std::string>{"Transform DO NOT allow the same prioriry", "transform name can't be empty",
                                        "transform pointer can't be null, name:Null"}));
}

TEST_F(PipelineTest, InitRegistersTheBuiltinsOnce) {
    transformer.init(settings, false);
    // The second call must leave the list of 15 as it is and only log the warning.
    transformer.init(settings, false);
    std::vector<std::string> names;
    for (const auto* transform : TransformerTestAccess::list(transformer)) {
        names.push_back(transform->name);
        EXPECT_TRUE(transform->enabled) << "enabled until the first stream start corrects it";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"PTZ", "FaceDetect", "AutoFraming", "AutoMultiTrack", "AutoScene",
                                               "TQFacePoseTransform", "ImageControl", "ResizeResolution",
                                               "BackgroudBlur", "Keystone", "KeystoneTransform", "TQFaceBeautify",
                                               "AutoCamera", "Rotation", "QuickBreak"}));
    EXPECT_EQ(Messages(plog::warning),
              std::vector<std::string>{"Already registered transforms, DO NOT register again."});
}

TEST_F(PipelineTest, DefaultSettingsEnableOnlyTheLightingCorrectionAndTheFaceDetectionItWants) {
    transformer.init(settings, false);
    transformer.onStartStreaming(settings, share);
    EXPECT_EQ(transformer.getUsageLevel(), tqlu::qlm::TRANSFORM_POWER_USAGE_HIGH);
    // The change takes effect at the next onPreTransform, with no new stream start. With the
    // lighting correction off, the face detection it wanted stops too and nothing is left running.
    settings.autoSceneSwitch = false;
    transformer.onPreTransform(settings, share);
    EXPECT_FALSE(transformer.isRunning());
    EXPECT_EQ(transformer.getUsageLevel(), tqlu::qlm::TRANSFORM_POWER_USAGE_NONE);
    settings.rotate = 1;
    transformer.onPreTransform(settings, share);
    EXPECT_TRUE(transformer.isRunning());
    EXPECT_EQ(transformer.getUsageLevel(), tqlu::qlm::TRANSFORM_POWER_USAGE_LOW);
}

TEST_F(PipelineTest, SwitchChangesAreAnnouncedBeforeTheNextFrameCalls) {
    FakeTransform* a = adding(1, "A", 1);
    FakeTransform* b = adding(2, "B", 1);
    // Transforms are registered as enabled, so a wish to be off is a change and is announced at
    // the stream start. A wants to stay on and is not announced.
    b->wantEnabled = false;
    transformer.onStartStreaming(settings, share);
    cv::Mat out;
    frame(input, out);
    // B still gets its begin call while switched off, which lets it be switched on later in the
    // same stream. Only the per-frame calls are left out.
    EXPECT_EQ(calls, (std::vector<std::string>{"B switch off", "A begin", "B begin", "A pre", "A process", "A post"}));

    calls.clear();
    // Both switches are reversed between frames. Both announcements come before B's first frame
    // call, and A gets no further calls.
    a->wantEnabled = false;
    b->wantEnabled = true;
    frame(input, out);
    EXPECT_EQ(calls, (std::vector<std::string>{"A switch off", "B switch on", "B pre", "B process", "B post"}));
}

// A transform whose start failed is named in the share record of the next frame only.
TEST_F(PipelineTest, AFailedStartReachesTheCallerOnceWithItsMissingArchives) {
    FakeTransform* blur = adding(3, "BackgroudBlur", 1);
    adding(4, "Other", 1);
    cv::Mat out;
    frame(input, out);
    EXPECT_TRUE(share.startFailures.empty());
    // Reported between two frames, so the frame after it carries the failure and the one after
    // that starts with an empty list again.
    blur->reportStartFailure({"models/bkg/TQBkgSeg.edat"});
    frame(input, out);
    ASSERT_EQ(share.startFailures.size(), 1u);
    EXPECT_EQ(share.startFailures[0].transform, "BackgroudBlur");
    EXPECT_EQ(share.startFailures[0].missingArchives, std::vector<std::string>{"models/bkg/TQBkgSeg.edat"});
    frame(input, out);
    EXPECT_TRUE(share.startFailures.empty());
}

TEST_F(PipelineTest, TransformsChainInPriorityOrder) {
    // Registered ahead of First although it runs after it. In order of id a pixel becomes 10 * 2 +
    // 5 = 25; in order of registration it would be (10 + 5) * 2 = 30.
    adding(5, "Second", 5);
    FakeTransform* first = adding(1, "First", 0);
    first->onProcess = [](cv::InputArray in, cv::OutputArray out) {
        cv::multiply(in, cv::Scalar::all(2), out);
        return true;
    };
    FakeTransform* passing = adding(3, "Passing", 0);
    // Returning false says that no output was written, so the next transform receives the picture
    // that First made.
    passing->onProcess = [](cv::InputArray, cv::OutputArray) { return false; };
    cv::Mat out;
    frame(input, out);
    EXPECT_EQ(out.at<cv::Vec3b>(0, 0), cv::Vec3b(25, 25, 25)); // (10 * 2) + 5
    EXPECT_EQ(input.at<cv::Vec3b>(0, 0), cv::Vec3b(10, 10, 10)) << "the caller's frame is not written";
}

// Transforms hand their input on as their output, write an output, or change their
// input in place; whatever the chain, the caller's frame keeps its pixels, and it is
// copied only for a transform that would change it.
TEST_F(PipelineTest, NoChainWritesTheCallersFrame) {
    enum Kind { PassOn, Add, InPlace };
    // The number added counts the Add and InPlace entries of the chain, as each raises every pixel
    // by one and PassOn leaves it alone.
    const struct {
        std::vector<Kind> chain;
        int added;
    } cases[] = {
        {{InPlace}, 1},
        {{PassOn, InPlace}, 1},
        {{PassOn, Add, Add}, 2},
        {{Add, InPlace, PassOn, InPlace}, 3},
        {{PassOn, PassOn, InPlace, Add}, 2},
        {{InPlace, PassOn, InPlace}, 2},
    };
    for (bool openCL : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "OpenCL " << openCL << ", chain of " << c.chain.size());
            settings.sysInfo.bUseOpenCL = openCL;
            // A transformer of its own for each case, so chains do not pile up in the fixture's
            // one.
            Transformer chain;
            unsigned id = 1;
            for (Kind kind : c.chain) {
                auto* transform = new FakeTransform;
                // Announces that the transform writes to its input. The transformer needs this to
                // know when the caller's pixels must be copied first.
                transform->processesInPlace = kind == InPlace;
                transform->onProcess = [kind](cv::InputArray in, cv::OutputArray out) {
                    if (kind == Add) {
                        cv::add(in, cv::Scalar::all(1), out);
                        return true;
                    }
                    // The output becomes another header on the same pixels. After a PassOn at the
                    // front of the chain, the current picture is still the caller's frame, and an
                    // InPlace behind it would write to that frame unless it is copied.
                    if (kind == PassOn) {
                        if (in.isUMat())
                            out.assign(in.getUMat());
                        else
                            out.assign(in.getMat());
                        return true;
                    }
                    if (in.isUMat()) {
                        cv::UMat picture = in.getUMat();
                        cv::add(picture, cv::Scalar::all(1), picture);
                    } else {
                        // The header shares its pixels with the input, so the addition changes the
                        // input itself.
                        cv::Mat picture = in.getMat();
                        picture += cv::Scalar::all(1);
                    }
                    // False although the picture changed: the result lies in the input, and the
                    // output was not written.
                    return false;
                };
                ASSERT_TRUE(TransformerTestAccess::add(chain, transform, id, "T" + std::to_string(id)));
                ++id;
            }
            const cv::Mat original = input.clone();
            chain.onPreTransform(settings, share);
            if (openCL) {
                // The clone gives the UMat storage of its own, apart from the fixture's input
                // matrix.
                cv::UMat in = input.getUMat(cv::ACCESS_READ).clone(), out;
                const cv::Mat before = in.getMat(cv::ACCESS_READ).clone();
                chain.transform(in, out, settings, share);
                EXPECT_EQ(cv::norm(in, before, cv::NORM_INF), 0) << "the caller's frame was written";
                // For the chain Add, InPlace, PassOn, InPlace the result is 10 + 3 = 13.
                EXPECT_EQ(out.getMat(cv::ACCESS_READ).at<cv::Vec3b>(1, 1), cv::Vec3b::all(10 + c.added));
            } else {
                // The frame road keeps its output picture from frame to frame.
                cv::Mat out;
                // The second round passes in the picture left by the first. If that picture still
                // shared the caller's pixels, writing the new output would change the input.
                for (int frameIndex = 0; frameIndex < 2; ++frameIndex) {
                    chain.transform(input, out, settings, share);
                    EXPECT_EQ(cv::norm(input, original, cv::NORM_INF), 0) << "the caller's frame was written";
                    EXPECT_EQ(out.at<cv::Vec3b>(1, 1), cv::Vec3b::all(10 + c.added)) << "frame " << frameIndex;
                }
            }
        }
    }

    // A chain that changes nothing in place works on the caller's own pixels.
    settings.sysInfo.bUseOpenCL = false;
    FakeTransform* reader = adding(1, "Reader", 1);
    const uchar* seen = nullptr;
    reader->onProcess = [&seen](cv::InputArray in, cv::OutputArray out) {
        // Remembers where the pixels lie, so the test can tell the caller's own buffer from a copy
        // with equal content.
        seen = in.getMat().data;
        cv::add(in, cv::Scalar::all(1), out);
        return true;
    };
    cv::Mat out;
    frame(input, out);
    EXPECT_EQ(seen, input.data);
}

// The lighting correction changes its input in place.
TEST_F(PipelineTest, LightingCorrectionLeavesTheCallersFrame) {
    // Its worker would build an OpenCL kernel, and PoCL's compiler replaces the signal
    // stack of that thread, which AddressSanitizer cannot release when the thread ends;
    // the correction works without OpenCL.
    ::setenv("OPENCV_OPENCL_RUNTIME", "disabled", 1);
    transformer.init(settings, false); // the defaults switch the correction on
    transformer.onStartStreaming(settings, share);
    // All pixels have one colour, so any single pixel shows the effect of the correction.
    cv::Mat probe(6, 10, CV_8UC3, cv::Scalar(78, 78, 177));
    const cv::Mat original = probe.clone();
    cv::Mat out;
    // Frames pass unchanged until the correction's start-up worker has built its tables.
    for (int attempt = 0; attempt < 3000 && (out.empty() || cv::norm(out, original, cv::NORM_INF) == 0); ++attempt) {
        // The same probe goes in each time, so a different output can only come from the
        // correction. 3000 rounds with a pause of 10 ms allow the worker at least 30 seconds
        // before the test gives up.
        frame(probe, out);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Blue and green drop from 78 to 73 and red rises from 177 to 182. The assertion also fails if
    // the loop ran out without any change.
    ASSERT_EQ(out.at<cv::Vec3b>(3, 4), cv::Vec3b(73, 73, 182)) << "the correction ran";
    EXPECT_EQ(cv::norm(probe, original, cv::NORM_INF), 0) << "the caller's frame was written";
    transformer.onEndStreaming();
}

TEST_F(PipelineTest, ThrowingTransformIsSkippedAndTheFramePassesOn) {
    const struct {
        const char* name;
        std::function<void()> thrower;
        const char* expected;
    } cases[] = {
        {"Cv", [] { CV_Error(cv::Error::StsBadArg, "bad region"); },
         "When Cv process , exception cv::Exception occuredbad region, "},
        {"Runtime", [] { throw std::runtime_error("stuck"); },
         "When Runtime process , exception runtime_error occured, stuck,input is the last frame"},
        {"Logic", [] { throw std::logic_error("wrong"); },
         "When Logic process , exception occured, wrong, input is the last frame"},
        {"Other", [] { throw 42; }, "When Other process , exception occured, , input is the last frame"},
    };
    unsigned id = 1;
    for (const auto& c : cases) {
        auto* transform = new FakeTransform;
        // The thrower is copied into the lambda, so the transform does not depend on the table
        // entry.
        transform->onProcess = [thrower = c.thrower](cv::InputArray, cv::OutputArray) -> bool {
            thrower();
            return true;
        };
        ASSERT_TRUE(TransformerTestAccess::add(transformer, transform, id++, c.name));
    }
    // Takes id 5, behind the four that throw, and shows that the frame still reaches the end of
    // the chain: 10 + 1 = 11.
    adding(id, "After", 1);
    cv::Mat out;
    for (int i = 0; i < 2; ++i)
        frame(input, out);
    EXPECT_EQ(out.at<cv::Vec3b>(0, 0), cv::Vec3b(11, 11, 11));
    const auto errors = Messages(plog::error);
    // Four throwing transforms over two frames. A transform that threw is tried again on the next
    // frame.
    ASSERT_EQ(errors.size(), 8u) << "every frame, every throwing transform";
    // Errors 0 to 3 belong to the first frame, in order of id. rfind with position 0 tests only
    // the beginning of the text.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(errors[i].rfind(cases[i].expected, 0), 0u) << errors[i];
    // OpenCV's message has more text after the part compared above, so its ending is looked for
    // separately.
    EXPECT_NE(errors[0].find(",input is the last frame"), std::string::npos);
}

// The wording depends on where the current picture lies: it is the input while nothing has been
// written, and the output here, because Writer has already stored 11 in it.
TEST_F(PipelineTest, ExceptionAfterAWriteNamesTheOtherBuffer) {
    adding(1, "Writer", 1);
    auto* thrower = new FakeTransform;
    thrower->onProcess = [](cv::InputArray, cv::OutputArray) -> bool { throw std::runtime_error("late"); };
    ASSERT_TRUE(TransformerTestAccess::add(transformer, thrower, 2, "Late"));
    cv::Mat out;
    frame(input, out);
    EXPECT_EQ(
        Messages(plog::error),
        std::vector<std::string>{"When Late process , exception runtime_error occured, lateoutput is the last frame"});
    EXPECT_EQ(out.at<cv::Vec3b>(0, 0), cv::Vec3b(11, 11, 11));
}

TEST_F(PipelineTest, WithoutWritesTheOutputIsACopyOfTheInput) {
    adding(1, "Off", 1)->wantEnabled = false;
    for (bool openCL : {false, true}) {
        SCOPED_TRACE(openCL);
        settings.sysInfo.bUseOpenCL = openCL;
        cv::Mat out;
        frame(input, out);
        ASSERT_EQ(out.size(), input.size());
        // Equal pixels in a different buffer: the caller may change the output without touching
        // the input.
        EXPECT_NE(out.data, input.data);
        EXPECT_EQ(cv::norm(out, input, cv::NORM_INF), 0);
    }
    cv::UMat umatIn = input.getUMat(cv::ACCESS_READ).clone();
    cv::UMat umatOut;
    // Called without onPreTransform; the transform stays off from the frames before.
    transformer.transform(umatIn, umatOut, settings, share);
    EXPECT_EQ(cv::norm(umatOut, umatIn, cv::NORM_INF), 0);
}

TEST_F(PipelineTest, DebugOverlayListsEveryTransformWithItsTimes) {
    adding(1, "On", 1);
    adding(2, "Off", 1)->wantEnabled = false;
    cv::Mat out;
    frame(input, out);
    // A running transform gives two items, its state (kind 1) and its times (kind 3). One that is
    // off gives only its state, which makes three in all.
    ASSERT_EQ(share.debugItems.size(), 3u);
    EXPECT_EQ(share.debugItems[0].kind, 1);
    EXPECT_EQ(share.debugItems[0].label, "On");
    EXPECT_EQ(std::string(std::get<const char*>(share.debugItems[0].value)), "ON");
    EXPECT_EQ(share.debugItems[1].kind, 3);
    EXPECT_TRUE(std::get<std::string>(share.debugItems[1].value).ends_with("(0)"))
        << std::get<std::string>(share.debugItems[1].value);
    EXPECT_EQ(std::string(std::get<const char*>(share.debugItems[2].value)), "OFF");

    frame(input, out);
    EXPECT_EQ(share.debugItems.size(), 3u) << "each frame starts a fresh list";

    // 12 is 8 + 4, so bits 1 and 2 are clear. The items of the frame before must go as well, not
    // just the flag.
    settings.debugFlags = 12;
    frame(input, out);
    EXPECT_FALSE(share.debugOverlay);
    EXPECT_TRUE(share.debugItems.empty());
}

TEST_F(PipelineTest, EndOfStreamWaitsForADetachedWorker) {
    FakeTransform* worker = adding(1, "Worker", 1);
    int polls = 0;
    // The poll count starts at 1, so -1 is never reached and stands for a worker that does not
    // finish.
    int finishAfter = -1;
    // Replaces the real pause, so the ten-second wait below takes no time, and gives the test a
    // place to change the worker's state between two checks.
    transformer.setSleeper([&](std::chrono::milliseconds pause) {
        EXPECT_EQ(pause.count(), 100);
        if (++polls == finishAfter)
            worker->state = tqlu::qlm::kStateWorkerFinished;
    });

    // Without a running worker there is no pause and no warning.
    transformer.onEndStreaming();
    EXPECT_EQ(polls, 0);
    EXPECT_TRUE(Messages(plog::warning).empty());

    worker->state = tqlu::qlm::kStateWorkerRunning;
    // The worker finishes in the third pause, so the wait is reported as 3 * 100 = 300 ms.
    finishAfter = 3;
    transformer.onEndStreaming();
    EXPECT_EQ(polls, 3);

    polls = 0;
    finishAfter = -1;
    worker->state = tqlu::qlm::kStateWorkerRunning;
    calls.clear();
    transformer.onEndStreaming();
    // The wait is bounded: after 101 pauses, 10100 ms, the transformer stops waiting for the
    // worker.
    EXPECT_EQ(polls, 101);
    EXPECT_EQ(Messages(plog::warning),
              (std::vector<std::string>{"luTransfromer thread is detaching, waited 300 mseconds",
                                        "luTransfromer thread is detaching, waited 10100 mseconds"}));
    EXPECT_EQ(calls, std::vector<std::string>{"Worker end"}) << "the stream ends anyway";
}

TEST_F(PipelineTest, EndOfStreamSeesAWorkerThreadFinish) {
    FakeTransform* worker = adding(1, "Worker", 1);
    worker->state = tqlu::qlm::kStateWorkerRunning;
    int polls = 0;
    // The join makes sure the state is set before the pause returns. The check that follows must
    // therefore end the wait at exactly two polls.
    transformer.setSleeper([&](std::chrono::milliseconds) {
        // During the second poll a real worker thread finishes; the next check must see it.
        if (++polls == 2)
            std::thread([worker] { worker->state = tqlu::qlm::kStateWorkerFinished; }).join();
    });
    transformer.onEndStreaming();
    EXPECT_EQ(polls, 2);
}

// Four threads with 50 rounds each make 200 starts and ends that use the static camera map at the
// same time.
TEST_F(PipelineTest, CameraThreadsStartAndEndStreamsTogether) {
    std::vector<std::thread> cameras;
    for (int camera = 0; camera < 4; ++camera) {
        cameras.emplace_back([camera] {
            // Settings, share record and transformer belong to the thread and hide the fixture's
            // members, so only static state is shared between the threads.
            TransformSettings settings;
            _FrameShareData share;
            share.cameraName = "Camera " + std::to_string(camera);
            share.cameraId = std::to_string(camera);
            Transformer transformer;
            for (int i = 0; i < 50; ++i) {
                transformer.onStartStreaming(settings, share);
                transformer.onEndStreaming();
            }
        });
    }
    // The map is read only after every thread has ended, so the check needs no lock.
    for (std::thread& camera : cameras)
        camera.join();
    EXPECT_TRUE(Transformer::m_runningCameras.empty());
}

TEST_F(PipelineTest, RunningCamerasHoldOneEntryPerName) {
    Transformer other;
    share.cameraName = "Front";
    share.cameraId = "id-1";
    _FrameShareData otherShare = share;
    otherShare.cameraId = "id-2";
    transformer.onStartStreaming(settings, share);
    other.onStartStreaming(settings, otherShare);
    // The map is keyed by name: the second camera called Front neither adds an entry nor replaces
    // id-1.
    EXPECT_EQ(Transformer::m_runningCameras, (std::map<std::string, std::string>{{"Front", "id-1"}}));
    // Ending the first stream removes the entry while the other is still running. The second end
    // then finds nothing under its name and must cope with that.
    transformer.onEndStreaming();
    EXPECT_TRUE(Transformer::m_runningCameras.empty());
    other.onEndStreaming();
}

TEST_F(PipelineTest, CacheAndUsageQueriesLookAtEnabledTransformsOnly) {
    FakeTransform* heavy = adding(1, "Heavy", 1);
    heavy->powerLevel = tqlu::qlm::TRANSFORM_POWER_USAGE_HIGHEST;
    // One enabled transform without its cache is enough to make the whole answer false.
    heavy->cacheReady = false;
    adding(2, "Light", 1);
    EXPECT_FALSE(transformer.isModelCacheReady());
    EXPECT_EQ(transformer.getUsageLevel(), tqlu::qlm::TRANSFORM_POWER_USAGE_HIGHEST);
    // The wish alone changes nothing; the answers follow the enabled state, which onPreTransform
    // updates. After that only Light counts, with its low level and its ready cache.
    heavy->wantEnabled = false;
    transformer.onPreTransform(settings, share);
    EXPECT_TRUE(transformer.isModelCacheReady());
    EXPECT_EQ(transformer.getUsageLevel(), tqlu::qlm::TRANSFORM_POWER_USAGE_LOW);
}

} // namespace
