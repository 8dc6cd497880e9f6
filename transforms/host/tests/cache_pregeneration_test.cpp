/*
 * Tests the model-cache entry points of Transformer with generators that record, block or throw in
 * place of the real ones. The fixture swaps them into the global generator set, gives each test a
 * scratch store and restores the set afterwards. A table describes the four families, so that
 * shared rules are checked by the same loop. The tests cover ready flags, forcing, the background
 * worker, exceptions and the default background generator.
 */
#include "cache_generators.h"
#include "lutransforms/transformer.h"
#include "support/log_capture.h"
#include "support/scratch_store.h"

#include "tqalgo/algo_records.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using lutransforms_test::CountContaining;
using lutransforms_test::ScratchStore;
using tqlu::qlm::CacheGenerators;
using tqlu::qlm::Transformer;
using tqlu::qlm::TransformSettings;

using EntryPoint = void (*)(TransformSettings&, bool, bool);

// Ties one family's entry point to its generator, flag setter and flag query. The generator is a
// pointer to member, so the fixture can replace it in whichever set is current.
struct Family {
    const char* name;
    EntryPoint generate;
    std::function<void()> CacheGenerators::*generator;
    bool (*setFlag)();
    bool (*query)();
};

const Family kFamilies[] = {
    {"FaceDA", &Transformer::FaceDAPreGenerateCache, &CacheGenerators::faceDA,
     [] { return ScratchStore::config().setFaceDACacheReady(true); }, &Transformer::isFaceDACacheReady},
    {"FaceSeg", &Transformer::FaceSegGenerateCache, &CacheGenerators::faceSeg,
     [] { return ScratchStore::config().setFaceSegCacheReady(true); }, &Transformer::isFaceSegCacheReady},
    {"Keystone", &Transformer::KeystonePreGenerateCache, &CacheGenerators::keystone,
     [] { return ScratchStore::config().setKeystoneCacheReady(true); }, &Transformer::isKeystoneCacheReady},
    {"Background", &Transformer::BKGPreGenerateCache, &CacheGenerators::background,
     [] { return ScratchStore::config().setBkgCacheReady("bkg_b", true); },
     [] { return Transformer::isBKGacheReady(TransformSettings{}); }},
};

// The generators are global state, so a test that left its own in place would hand later tests
// lambdas with dangling captures.
class CachePregenerationTest : public lutransforms_test::LoggedTest {
protected:
    void SetUp() override {
        LoggedTest::SetUp();
        saved = tqlu::qlm::cacheGenerators();
        // Every family records its generation, with whether the device was set up first.
        for (const Family& family : kFamilies) {
            // Capturing family by reference is sound because it refers to an element of the static
            // table, which outlives the loop.
            tqlu::qlm::cacheGenerators().*family.generator = [this, &family] {
                // The log is searched at the moment of the call, so the recorded text proves the
                // order: the device line must already be there.
                calls.push_back(std::string(family.name) +
                                (CountContaining("Use OpenCL deviceID: ") > 0 ? " after set-up" : " without set-up"));
            };
        }
    }
    void TearDown() override { tqlu::qlm::cacheGenerators() = saved; }

    ScratchStore store;
    CacheGenerators saved;
    std::vector<std::string> calls;
};

TEST_F(CachePregenerationTest, ReadyFlagSkipsEverythingUnlessForced) {
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.name);
        // Starts each family without a stored flag, which the first case needs in order to read as
        // not ready.
        std::filesystem::remove(store.file());
        const struct {
            bool ready;
            bool force;
            std::vector<std::string> calls;
        } cases[] = {
            {false, false, {std::string(family.name) + " after set-up"}},
            {true, false, {}},
            {true, true, {std::string(family.name) + " after set-up"}},
        };
        // The cases build on each other: the first must run before any flag is set, since nothing
        // in the loop takes a flag back.
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.ready) + " " + std::to_string(c.force));
            lutransforms_test::TestLog().clear();
            calls.clear();
            if (c.ready) {
                ASSERT_TRUE(family.setFlag());
            }
            EXPECT_EQ(family.query(), c.ready);
            TransformSettings settings;
            family.generate(settings, false, c.force);
            EXPECT_EQ(calls, c.calls);
            // A skipped generation must not touch the device either, so the set-up line appears
            // once with a generator call and not at all without one.
            EXPECT_EQ(CountContaining("Use OpenCL deviceID: "), c.calls.empty() ? 0 : 1);
        }
    }
}

TEST_F(CachePregenerationTest, BackgroundFlagFollowsThePowerSourceOfTheSettings) {
    ASSERT_TRUE(store.config().setBkgCacheReady("bkg_b", true));
    TransformSettings battery;
    battery.sysInfo.acPower = false;
    EXPECT_FALSE(Transformer::isBKGacheReady(battery));
    EXPECT_TRUE(Transformer::isBKGacheReady(TransformSettings{}));
    // Not forced, yet it must generate: the stored flag counts for the default settings but not
    // for these, where acPower is false.
    Transformer::BKGPreGenerateCache(battery, false, false);
    EXPECT_EQ(calls, std::vector<std::string>{"Background after set-up"});
}

TEST_F(CachePregenerationTest, MissingFileReadsAsNotReady) {
    for (const Family& family : kFamilies)
        EXPECT_FALSE(family.query()) << family.name;
    // The section header lacks its closing bracket, so the flag must not be read as set although
    // its line says 1.
    store.write("[FaceDA\nisModelCacheReady=1\n");
    EXPECT_FALSE(Transformer::isFaceDACacheReady()) << "a file that is not INI";
}

TEST_F(CachePregenerationTest, AsynchronousCallReturnsAtOnceAndWorksOnItsOwnCopy) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<std::string> device;
    std::promise<void> finished;
    std::thread::id workerThread;
    tqlu::qlm::cacheGenerators().keystone = [&] {
        // Holds the worker until the settings are destroyed. If the entry point ran the generator
        // on the calling thread, it would wait here for a release that comes only after the call
        // returns.
        released.wait();
        // Written before the promise is fulfilled, so the test can read it without a race once
        // get() has returned.
        workerThread = std::this_thread::get_id();
        const char* value = std::getenv("OPENCV_OPENCL_DEVICE");
        device.set_value(value ? value : "");
    };
    tqlu::qlm::cacheGenerators().workerDone = [&] { finished.set_value(); };

    const char* before = std::getenv("OPENCV_OPENCL_DEVICE");
    const std::string deviceBefore = before ? before : "";
    auto settings = std::make_unique<TransformSettings>();
    // Asks for a specific device to show that the request does not alter OPENCV_OPENCL_DEVICE,
    // which is compared with its value before the call.
    settings->sysInfo.iCLDeviceID = 3;
    Transformer::KeystonePreGenerateCache(*settings, true, false);
    settings.reset(); // the worker has its own copy
    release.set_value();
    EXPECT_EQ(device.get_future().get(), deviceBefore) << "the device is chosen once, at the global initialisation";
    // The worker uses locals of this test by reference, so the test must not return before the
    // worker reports that it is done.
    finished.get_future().wait();
    EXPECT_NE(workerThread, std::this_thread::get_id());
}

TEST_F(CachePregenerationTest, WorkerExceptionsEndInTheLogAndSynchronousOnesReachTheCaller) {
    const struct {
        std::function<void()> generator;
        std::string message;
    } cases[] = {
        {[] { throw std::runtime_error("no device"); }, "model-cache generation failed: no device"},
        {[] { throw 42; }, "model-cache generation failed with an unknown exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        lutransforms_test::TestLog().clear();
        std::promise<void> finished;
        tqlu::qlm::cacheGenerators().faceSeg = c.generator;
        tqlu::qlm::cacheGenerators().workerDone = [&] { finished.set_value(); };
        TransformSettings settings;
        Transformer::FaceSegGenerateCache(settings, true, true);
        // The message is written on the worker's thread; counting before this wait could miss it.
        finished.get_future().wait();
        EXPECT_EQ(CountContaining(c.message), 1);
    }
    TransformSettings settings;
    // The generator of the last case is still installed, so the synchronous call lets its int
    // through to the caller.
    EXPECT_THROW(Transformer::FaceSegGenerateCache(settings, false, true), int);
}

TEST_F(CachePregenerationTest, BackgroundGeneratorRunsWithTheHostsBlocks) {
    // Replaces the fixture's recorders with the default set, so this test runs the default
    // background generator.
    tqlu::qlm::cacheGenerators() = tqlu::qlm::defaultCacheGenerators();
    // A copy by value, since the next line changes the shared block itself and the whole block is
    // put back after the call.
    const _LogParam hostLog = *Transformer::m_logParam;
    Transformer::m_logParam->appender = nullptr;
    TransformSettings settings;
    Transformer::BKGPreGenerateCache(settings, false, false);
    *Transformer::m_logParam = hostLog;
    EXPECT_EQ(CountContaining("Begin to gengrate bkg cache."), 1);
    // With no appender in the host's block the generator still starts, reports the missing log
    // parameter once and leaves the cache marked as not ready.
    EXPECT_EQ(CountContaining("logParam is null."), 1);
    EXPECT_FALSE(Transformer::isBKGacheReady(settings));
}

} // namespace
