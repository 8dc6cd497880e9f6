/*
 * Checks HardwareFeatureControl on a FakeCamera that holds control states and records writes. Init
 * reads which effects the camera offers; applyEffect and applyEffects then compare the wanted
 * state with the current one and write the difference. Background effects use control 41 and
 * eye-gaze correction control 40, while automatic framing is offered through control 43 but
 * switched through the digital window. The tests therefore look at two separate lists of writes.
 */
#include "lumora/cameras/hardware_feature_control.h"

#include "lumora/camera/testing/fixture_io.h"
#include "lumora/cameras/testing/fake_controller.h"
#include "lumora/cameras/testing/log_capture.h"

#include <gtest/gtest.h>

namespace {

using lumora::camera::DigitalWindowMode;
using lumora::cameras::extendedPropertyId;
using lumora::cameras::extendedPropertyValue;
using lumora::cameras::kPropertySet;
using lumora::cameras::test::FakeCamera;
using lumora::cameras::test::FakeController;
using lumora::cameras::test::LogCapture;
using lumora::cameras::test::openerOf;

// A camera offering blur and shallow focus, automatic framing and eye-gaze correction.
FakeCamera fullCamera() {
    FakeCamera camera;
    // The first number is the current flags, the second the capability bits: 1 offers blur and 4
    // shallow focus.
    camera.controls[41] = {0, 1 | 4};
    camera.controls[43] = {0, 1};
    camera.controls[40] = {0, 1};
    camera.window = DigitalWindowMode::Off;
    return camera;
}

// Reduces the writes to their control numbers in order, for tests where the values do not matter.
// Window writes are kept elsewhere and do not appear here.
std::vector<std::uint32_t> writtenControls(const FakeCamera& camera) {
    std::vector<std::uint32_t> ids;
    for (const auto& write : camera.writes) {
        ids.push_back(FakeController::controlOf(write.id));
    }
    return ids;
}

TEST(HardwareFeatureControl, CapabilitiesFollowTheReportedBits) {
    FakeCamera camera;
    camera.controls[41] = {0, 1 | 4};
    HardwareFeatureControl control(openerOf(camera));
    LogCapture::instance().clear();
    ASSERT_TRUE(control.init("/dev/video0"));

    // Capability 5 has bits 1 and 4, which give codes 1 and 3; code 0, the off state, comes with
    // the control itself. Code 2 needs a bit that is missing, and the remaining codes belong to
    // controls 43 and 40, which this camera lacks.
    for (int code : {0, 1, 3}) {
        EXPECT_TRUE(control.hasCapability(code)) << code;
    }
    for (int code : {2, 4, 5, 6, 7}) {
        EXPECT_FALSE(control.hasCapability(code)) << code;
    }
    EXPECT_TRUE(LogCapture::instance().contains("mep capabilities insert BACKGROUNDSEGMENTATION_SHALLOWFOCUS"));
    EXPECT_TRUE(LogCapture::instance().contains("controlId 43 NotSupported"));
    EXPECT_FALSE(control.applyEffect(2));
    EXPECT_FALSE(control.applyEffects({2}));
    EXPECT_TRUE(camera.writes.empty());
    EXPECT_EQ(camera.openNow, 0) << "every operation closes the camera it opened";
}

TEST(HardwareFeatureControl, InitOnceAndFailuresToOpen) {
    FakeCamera camera = fullCamera();
    HardwareFeatureControl none(openerOf(camera));
    // A failed init is plain false, whether the id is refused or the opener throws; the exception
    // does not reach the caller.
    EXPECT_FALSE(none.init(""));
    HardwareFeatureControl refused(openerOf(camera));
    EXPECT_FALSE(refused.init("throws")) << "an error of the camera stack ends as false";

    HardwareFeatureControl control(openerOf(camera));
    ASSERT_TRUE(control.init("/dev/video0"));
    const int opens = camera.opens;
    // Once initialised, the object stays with its first camera and answers true without opening
    // anything.
    EXPECT_TRUE(control.init("/dev/video9"));
    EXPECT_EQ(camera.opens, opens) << "a later id is ignored";
    EXPECT_TRUE(control.hasCapability(7));
}

TEST(HardwareFeatureControl, ApplyEffectWritesTheControlUnlessAlreadyActive) {
    FakeCamera camera = fullCamera();
    camera.controls[41].flags = 1; // already blurring
    HardwareFeatureControl control(openerOf(camera));
    ASSERT_TRUE(control.init("/dev/video0"));

    // False also means that the effect is already active, so it cannot be read as an error alone.
    EXPECT_FALSE(control.applyEffect(1));
    EXPECT_TRUE(camera.writes.empty());

    EXPECT_TRUE(control.applyEffect(3));
    ASSERT_EQ(camera.writes.size(), 1u);
    EXPECT_EQ(camera.writes[0].id, extendedPropertyId(41, kPropertySet));
    // Code 3 writes flag 4 to the same control, replacing the blur flag 1 rather than adding to
    // it.
    EXPECT_EQ(camera.writes[0].value, extendedPropertyValue(4));

    EXPECT_TRUE(control.applyEffect(5));
    EXPECT_EQ(camera.windowWrites, std::vector<DigitalWindowMode>{DigitalWindowMode::Auto});
    // The fake keeps the mode written by the previous call, so the same code now counts as active.
    EXPECT_FALSE(control.applyEffect(5)) << "the window is in Auto now";
}

TEST(HardwareFeatureControl, ApplyEffectsReadsEverythingFirstAndWritesOnlyWhatDiffers) {
    FakeCamera camera = fullCamera();
    camera.controls[40].flags = 1; // only the eye-gaze correction is on
    HardwareFeatureControl control(openerOf(camera));
    ASSERT_TRUE(control.init("/dev/video0"));

    // Codes 0 and 4 ask for states that already hold. Only code 6, eye-gaze correction off,
    // differs, so control 40 gets the single write with flags 0.
    EXPECT_TRUE(control.applyEffects({0, 4, 6}));
    ASSERT_EQ(camera.writes.size(), 1u);
    EXPECT_EQ(camera.writes[0].id, extendedPropertyId(40, kPropertySet));
    EXPECT_EQ(camera.writes[0].value, extendedPropertyValue(0));
    EXPECT_TRUE(camera.windowWrites.empty());

    // A code listed twice is written twice.
    camera.writes.clear();
    // Both entries are compared with the state read before the first write, so the second one does
    // not see that blur is on by then.
    EXPECT_TRUE(control.applyEffects({1, 1}));
    EXPECT_EQ(writtenControls(camera), (std::vector<std::uint32_t>{41, 41}));
}

TEST(HardwareFeatureControl, ApplyEffectsRefusesUnofferedCodesBeforeWriting) {
    FakeCamera camera = fullCamera();
    camera.controls[43].capability = 0; // no automatic framing
    HardwareFeatureControl control(openerOf(camera));
    ASSERT_TRUE(control.init("/dev/video0"));
    const int opens = camera.opens;
    // Code 5 depends on control 43 and spoils the whole list, although 1 and 7 are offered. The
    // check uses the stored capabilities, so the camera is not even opened.
    EXPECT_FALSE(control.applyEffects({1, 5, 7}));
    EXPECT_TRUE(camera.writes.empty());
    EXPECT_EQ(camera.opens, opens);
}

TEST(HardwareFeatureControl, AFailedWriteIsFalseAndStopsTheRest) {
    FakeCamera camera = fullCamera();
    HardwareFeatureControl control(openerOf(camera));
    ASSERT_TRUE(control.init("/dev/video0"));
    // Set after init, so the capabilities are complete and only the write goes wrong.
    camera.failingWrites.insert(41);
    LogCapture::instance().clear();

    EXPECT_FALSE(control.applyEffects({1, 7}));
    // The fake records the failed attempt too. Code 7 would have written control 40, so its
    // absence shows that the list ended at the failure.
    EXPECT_EQ(writtenControls(camera), std::vector<std::uint32_t>{41});
    EXPECT_TRUE(LogCapture::instance().contains("MepSettingStatus:Error,extendedControlKind:Background flags: 1"));
    EXPECT_FALSE(control.applyEffect(1));

    camera.windowFails = true;
    EXPECT_FALSE(control.applyEffects({5}));
}

TEST(HardwareFeatureControl, AStateThatCannotBeReadIsNotActive) {
    FakeCamera camera = fullCamera();
    camera.controls[40].flags = 1;
    HardwareFeatureControl control(openerOf(camera));
    ASSERT_TRUE(control.init("/dev/video0"));
    // Control 40 is really on, but its state can no longer be read. It then counts as not active,
    // so code 7 is written again instead of being skipped.
    camera.failingReads.insert(40);
    // Without a readable window mode, code 4 likewise writes Off.
    camera.window.reset();

    EXPECT_TRUE(control.applyEffect(7));
    EXPECT_TRUE(control.applyEffects({4}));
    EXPECT_EQ(writtenControls(camera), std::vector<std::uint32_t>{40});
    EXPECT_EQ(camera.windowWrites, std::vector<DigitalWindowMode>{DigitalWindowMode::Off});
}

TEST(HardwareFeatureControl, AV4l2CameraOffersNoEffects) {
    lumora::camera::testing::FixtureIo fixture(
        lumora::camera::testing::FixtureIo::load(lumora::camera::testing::fixturePath("laptop_uvc.json")));
    lumora::camera::testing::ScopedIo scope(fixture);
    HardwareFeatureControl control;
    // A V4L2 camera can be opened, so init succeeds with no capability at all; a missing node, as
    // at the end, makes it fail.
    EXPECT_TRUE(control.init("/dev/video0"));
    for (int code = 0; code < 8; ++code) {
        EXPECT_FALSE(control.hasCapability(code));
    }
    EXPECT_FALSE(control.applyEffect(1));
    EXPECT_EQ(fixture.openNow(), 0);

    HardwareFeatureControl absent;
    EXPECT_FALSE(absent.init("/dev/video7"));
}

} // namespace
