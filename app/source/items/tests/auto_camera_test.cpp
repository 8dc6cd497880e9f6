/*
 * Checks how a group of member cameras is reduced to one selected camera, first as a plain index
 * choice over scores and then through AutoCamera itself. The fixture puts its own starter, clock
 * and score reader in place, so its tests run each selection by calling the captured step after
 * setting scores and time. A member is enrolled once it is listed and the automatic camera is
 * open, in either order, and its signals then come out as the automatic camera's own. The last
 * test keeps the real timer and waits for its result through a queued relay.
 */
#include "lumora/items/auto_camera.h"

#include "lumora/capture/pattern_camera.h"
#include "lumora/items/auto_selection.h"

#include <QSignalSpy>
#include <QVideoSink>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using lumora::items::selectCameraIndex;

// A member that never opens a camera: only its pattern camera and no hardware.
AICamera::Seams memberSeams() {
    AICamera::Seams seams;
    seams.capture = lumora::capture::patternCameraSeams(QSize(64, 36), 30);
    return seams;
}

// A tie goes to the lowest index even when the previous choice is among the tied: {0.4, 0.9, 0.2,
// 0.9} with previous 3 gives 1. With only zeros the previous index stays if it fits the list; 2 or
// -1 against two scores falls back to 0. An empty list gives -1.
TEST(AutoSelection, HighestScoreFirstInListOrderElseThePreviousStays) {
    const struct {
        std::vector<double> scores;
        int previous;
        int chosen;
    } cases[] = {
        {{0.2, 0.7, 0.7}, 0, 1},      {{0.0, 0.0, 0.0}, 2, 2}, {{0.0, 0.0}, 2, 0}, {{0.0, 0.0}, -1, 0},
        {{0.1, 0.0, 0.3}, 1, 2},      {{-1.0, -0.5}, 1, 1},    {{0.5}, 0, 0},      {{}, 3, -1},
        {{0.4, 0.9, 0.2, 0.9}, 3, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(selectCameraIndex(c.scores, c.previous), c.chosen) << ::testing::PrintToString(c.scores);
}

// The frames and selections that leave the automatic camera, taken on the test thread.
class Relay : public QObject {
    Q_OBJECT

public:
    // The selection can be emitted on the timer's thread. The queued connection moves it to the
    // thread this object lives in, so a spy on the relay records there.
    explicit Relay(AutoCamera& camera) {
        connect(&camera, &AutoCamera::aiCameraSelected, this, &Relay::selected, Qt::QueuedConnection);
    }

signals:
    void selected(AICamera* camera);
};

class AutoCameraTest : public ::testing::Test {
protected:
    AutoCameraTest() {
        for (auto& member : members)
            member = std::make_unique<AICamera>(memberSeams());
        // Keeps the step instead of scheduling it, so opening selects nothing until a test calls
        // selectionStep.
        autoCamera.setSelectionStarter([this](std::function<void()> step, int intervalMs) {
            selectionStep = std::move(step);
            intervals.push_back(intervalMs);
        });
        autoCamera.setClock([this] { return now; });
        // The map's operator[] gives 0.0 for a camera without an entry, so an unscored member
        // counts as having no score.
        autoCamera.setScoreReader([this](AICamera& camera) { return scores[&camera]; });
    }

    AICamera& member(int i) { return *members[i]; }
    // Takes at most three values, one per fixture member. Scores are keyed by camera, so they stay
    // with it when positions in the list shift.
    void score(std::initializer_list<double> values) {
        int i = 0;
        for (double value : values)
            scores[members[i++].get()] = value;
    }

    // Declared before autoCamera and therefore destroyed after it, so the members outlive the
    // camera that refers to them.
    std::unique_ptr<AICamera> members[3];
    AutoCamera autoCamera;
    std::function<void()> selectionStep;
    std::vector<int> intervals;
    // Starts above zero so that a selectedAtMs of 0 can be told apart from a selection at the
    // current time.
    int64_t now = 1'000'000;
    std::map<AICamera*, double> scores;
};

TEST_F(AutoCameraTest, MembershipResults) {
    EXPECT_EQ(autoCamera.openAutoCamera(), AutoCamera::NoMember) << "opens all the same";
    EXPECT_EQ(intervals, std::vector<int>{AutoCamera::kSelectionIntervalMs});
    ASSERT_TRUE(selectionStep);
    // A step over an empty list has to return normally, since opening without members still starts
    // the selection.
    selectionStep();

    EXPECT_EQ(autoCamera.addAICamera(&member(0)), AutoCamera::Ok);
    EXPECT_EQ(autoCamera.addAICamera(&member(0)), AutoCamera::AlreadyAMember);
    EXPECT_TRUE(member(0).autoCameraGate().inAutoCamera) << "added while open: enrolled at once";
    EXPECT_TRUE(member(0).settingsSnapshot().autoCameraSwitch);
    EXPECT_EQ(autoCamera.removeAICamera(&member(1)), AutoCamera::NotAMember);
    EXPECT_EQ(autoCamera.removeAICamera(&member(0)), AutoCamera::Ok);
    EXPECT_FALSE(member(0).autoCameraGate().inAutoCamera);
    EXPECT_FALSE(member(0).settingsSnapshot().autoCameraSwitch);
    EXPECT_FALSE(autoCamera.isWorking());

    autoCamera.setSize(QSize(640, 360));
    EXPECT_EQ(autoCamera.size(), QSize(640, 360));
}

TEST_F(AutoCameraTest, TheBestScoreIsSelectedAndNoScoreKeepsThePrevious) {
    for (int i = 0; i < 3; ++i)
        autoCamera.addAICamera(&member(i));
    EXPECT_FALSE(member(0).autoCameraGate().inAutoCamera) << "closed: nothing enrolled";
    ASSERT_EQ(autoCamera.openAutoCamera(), AutoCamera::Ok);
    QSignalSpy selected(&autoCamera, &AutoCamera::aiCameraSelected);

    score({0.2, 0.7, 0.7});
    selectionStep();
    EXPECT_EQ(autoCamera.selectedIndex(), 1);
    EXPECT_EQ(member(1).autoCameraGate().selectedAtMs, now);
    EXPECT_EQ(member(2).autoCameraGate().selectedAtMs, 0);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<AICamera*>(), &member(1));

    // Moving the clock shows that an unchanged selection is stamped again: the gate must hold the
    // new time, not the one from the first step.
    now += AutoCamera::kSelectionIntervalMs;
    score({0.0, 0.0, 0.0});
    selectionStep();
    EXPECT_EQ(autoCamera.selectedIndex(), 1);
    EXPECT_EQ(member(1).autoCameraGate().selectedAtMs, now) << "still selected, and its frames still flow";

    // The selected member goes; position 1 is now the former third, still inside.
    autoCamera.removeAICamera(&member(1));
    // One member is left, so the stored position 1 no longer fits and its zero score cannot win
    // either; the choice falls back to index 0.
    autoCamera.removeAICamera(&member(2));
    now += AutoCamera::kSelectionIntervalMs;
    selectionStep();
    EXPECT_EQ(autoCamera.selectedIndex(), 0) << "the stored position is outside the list";
    EXPECT_EQ(member(0).autoCameraGate().selectedAtMs, now);
}

TEST_F(AutoCameraTest, FormerMembersNoLongerDeliverFrames) {
    autoCamera.addAICamera(&member(0));
    autoCamera.openAutoCamera();
    autoCamera.openAutoCamera();
    QSignalSpy out(&autoCamera, &BaseCamera::cvMatReady);
    FrameData record;
    record.valid = true;
    // Emitting the member's signal by hand stands in for a delivered frame. The relay is
    // synchronous here, so the count can be read straight away.
    emit member(0).cvMatReady(record, &member(0));
    ASSERT_EQ(out.count(), 1) << "opened twice, connected once";
    EXPECT_EQ(out.at(0).at(1).value<BaseCamera*>(), &autoCamera) << "the canvas sees one camera";

    autoCamera.clearAICamera();
    EXPECT_FALSE(member(0).autoCameraGate().inAutoCamera);
    emit member(0).cvMatReady(record, &member(0));
    EXPECT_EQ(out.count(), 1) << "cleared members are disconnected";

    // Clearing did not close the automatic camera, so this add connects the member at once. A
    // connection left over from before would raise the count to 3.
    autoCamera.addAICamera(&member(0));
    emit member(0).cvMatReady(record, &member(0));
    EXPECT_EQ(out.count(), 2) << "added again: each frame once";

    autoCamera.closeAutoCamera();
    emit member(0).cvMatReady(record, &member(0));
    EXPECT_EQ(out.count(), 2);
    EXPECT_FALSE(member(0).autoCameraGate().inAutoCamera);
    // Both entries come from the two opens, each of which calls the starter.
    EXPECT_EQ(intervals.size(), 2u) << "closing leaves the selection timer alone";
}

TEST_F(AutoCameraTest, RelayedPreviewFramesReachTheItemsSinks) {
    autoCamera.addAICamera(&member(0));
    autoCamera.openAutoCamera();
    QVideoSink sink;
    autoCamera.addVideoSink(&sink);
    QSignalSpy available(&autoCamera, &BaseCamera::cameraAvailable);
    emit member(0).videoFrameReady(QVideoFrame(QVideoFrameFormat(QSize(64, 36), QVideoFrameFormat::Format_NV12)));
    EXPECT_TRUE(sink.videoFrame().isValid());
    emit member(0).cameraAvailable();
    EXPECT_EQ(available.count(), 1);
}

TEST_F(AutoCameraTest, ADeletedMemberLeavesTheList) {
    autoCamera.addAICamera(&member(0));
    autoCamera.addAICamera(&member(1));
    // Destroys the camera while it is still listed, without removeAICamera, so the list itself has
    // to drop the pointer.
    members[0].reset();
    ASSERT_EQ(autoCamera.members().size(), 1u);
    EXPECT_EQ(autoCamera.members().front(), &member(1));
}

TEST(AutoCameraTimer, SelectsOnItsOwnThreadWhileTheListChanges) {
    AICamera first(memberSeams());
    AICamera second(memberSeams());
    AutoCamera autoCamera;
    autoCamera.addAICamera(&first);
    Relay relay(autoCamera);
    QSignalSpy selected(&relay, &Relay::selected);
    ASSERT_EQ(autoCamera.openAutoCamera(), AutoCamera::Ok);
    // The timer runs its first step at once; the list changes meanwhile.
    autoCamera.addAICamera(&second);
    autoCamera.removeAICamera(&second);
    // Waiting runs the event loop that the queued signal needs. A selection made before this line
    // is still pending, so the spy cannot miss it.
    ASSERT_TRUE(selected.wait(10000));
    EXPECT_EQ(selected.at(0).at(0).value<AICamera*>(), &first);
    EXPECT_GT(first.autoCameraGate().selectedAtMs, 0);
}

} // namespace

#include "auto_camera_test.moc"
