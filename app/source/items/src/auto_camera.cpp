/*
 * Presents several AICamera members as one camera. Opening it schedules selectStep(), which scores
 * the members, picks one and stamps the time on that member's gate. Frames the members emit arrive
 * at imageReceived() and imageMatReceived() and leave again through this item's sinks and signals.
 * The member list and the selected index are shared state under membersMutex, and calls that enrol
 * or release a camera are made with that lock free.
 */
#include "lumora/items/auto_camera.h"

#include "lumora/items/auto_selection.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>

// selectStep() reaches the timer, the clock and the scores through these three callables, so
// replacing one changes its source without touching the selection logic.
AutoCamera::AutoCamera(QQuickItem* parent)
    : BaseCamera(parent),
      startSelection([this](std::function<void()> step, int intervalMs) { selectionTimer.start(step, intervalMs); }),
      nowMs([] { return QDateTime::currentMSecsSinceEpoch(); }),
      scoreOf([](AICamera& camera) { return camera.autoCameraScore(); }) {}

// Retiring comes first, while this object is still whole; the base destructor calls retire()
// again, which then does nothing.
AutoCamera::~AutoCamera() {
    retire();
    selectionTimer.stop();
    // A member left enrolled would stay held back by a selection that no longer runs.
    for (AICamera* camera : members())
        leave(camera);
}

QSize AutoCamera::size() const {
    return sizeValue;
}

void AutoCamera::setSize(QSize size) {
    sizeValue = size;
}

// An empty group is not working, since any_of over no members gives false.
bool AutoCamera::isWorking() {
    const std::vector<AICamera*> cameras = members();
    return std::any_of(cameras.begin(), cameras.end(), [](AICamera* camera) { return camera->isWorking(); });
}

// Returns a copy, so callers can loop and call into cameras without holding the lock that forget()
// needs.
std::vector<AICamera*> AutoCamera::members() {
    std::lock_guard lock(membersMutex);
    return aiCameras;
}

int AutoCamera::selectedIndex() {
    std::lock_guard lock(membersMutex);
    return selected;
}

void AutoCamera::enrol(AICamera* camera) {
    camera->enterAutoCamera();
    // Unique: a member opened twice must not deliver each frame twice.
    connect(camera, &BaseCamera::videoFrameReady, this, &AutoCamera::imageReceived, Qt::UniqueConnection);
    connect(camera, &BaseCamera::cvMatReady, this, &AutoCamera::imageMatReceived, Qt::UniqueConnection);
    // Signal to signal: a member's availability is passed on as this item's own.
    connect(camera, &BaseCamera::cameraAvailable, this, &BaseCamera::cameraAvailable, Qt::UniqueConnection);
}

// Undoes enrol(), but keeps the retiring connection, because a closed group still holds its
// members and must hear when one is deleted.
void AutoCamera::leave(AICamera* camera) {
    camera->leaveAutoCamera();
    disconnect(camera, &BaseCamera::videoFrameReady, this, &AutoCamera::imageReceived);
    disconnect(camera, &BaseCamera::cvMatReady, this, &AutoCamera::imageMatReceived);
    disconnect(camera, &BaseCamera::cameraAvailable, this, &BaseCamera::cameraAvailable);
}

// Compares the address and nothing more, as the camera may already be partly destroyed. An unknown
// pointer removes nothing.
void AutoCamera::forget(QObject* camera) {
    std::lock_guard lock(membersMutex);
    std::erase(aiCameras, camera);
}

int AutoCamera::addAICamera(AICamera* aiCamera) {
    qDebug() << "======addAICamera";
    if (aiCamera == nullptr)
        return NotAMember;
    {
        std::lock_guard lock(membersMutex);
        if (std::find(aiCameras.begin(), aiCameras.end(), aiCamera) != aiCameras.end())
            return AlreadyAMember;
        aiCameras.push_back(aiCamera);
    }
    // A member the QML layer deletes leaves the list the timer reads before its parts go.
    connect(aiCamera, &BaseCamera::retiring, this, &AutoCamera::forget, Qt::UniqueConnection);
    // In a closed group the camera is just listed; openAutoCamera() enrols it later.
    if (opened)
        enrol(aiCamera);
    return Ok;
}

int AutoCamera::removeAICamera(AICamera* aiCamera) {
    qDebug() << "======removeAICamera";
    {
        std::lock_guard lock(membersMutex);
        // The pointer is merely compared until it is found, so null or a stranger ends in
        // NotAMember without being used.
        const auto found = std::find(aiCameras.begin(), aiCameras.end(), aiCamera);
        if (found == aiCameras.end())
            return NotAMember;
        aiCameras.erase(found);
    }
    disconnect(aiCamera, &BaseCamera::retiring, this, &AutoCamera::forget);
    leave(aiCamera);
    return Ok;
}

int AutoCamera::clearAICamera() {
    qDebug() << "======clearAICamera";
    std::vector<AICamera*> former;
    {
        std::lock_guard lock(membersMutex);
        // The swap empties the list in one step under the lock, and the slower release of each
        // camera follows outside it.
        former.swap(aiCameras);
    }
    // Disconnected too: a former member's frames must not still come out of this item.
    for (AICamera* camera : former) {
        disconnect(camera, &BaseCamera::retiring, this, &AutoCamera::forget);
        leave(camera);
    }
    return Ok;
}

int AutoCamera::openAutoCamera() {
    qDebug() << "======openAutoCamera";
    opened = true;
    startSelection([this] { selectStep(); }, kSelectionIntervalMs);
    const std::vector<AICamera*> cameras = members();
    for (AICamera* camera : cameras)
        enrol(camera);
    // NoMember still leaves the group open, so cameras added afterwards are enrolled at once.
    return cameras.empty() ? NoMember : Ok;
}

int AutoCamera::closeAutoCamera() {
    qDebug() << "======closeAutoCamera";
    opened = false;
    for (AICamera* camera : members())
        leave(camera);
    return Ok;
}

// The lock spans scoring to stamping, so a chosen member cannot be forgotten in between. The stamp
// is renewed at each step, even when the choice stays the same. The signal goes out after the lock
// is released, which lets a receiver call members() or selectedIndex().
void AutoCamera::selectStep() {
    AICamera* chosen = nullptr;
    {
        std::lock_guard lock(membersMutex);
        std::vector<double> scores;
        for (AICamera* camera : aiCameras)
            scores.push_back(scoreOf(*camera));
        // Scores follow list order, so the result indexes aiCameras directly. After removals the
        // old index may lie past the end, which selectCameraIndex() handles.
        const int index = lumora::items::selectCameraIndex(scores, selected);
        if (index < 0)
            return;
        selected = index;
        chosen = aiCameras[index];
        chosen->autoCameraGate().selectedAtMs = nowMs();
    }
    emit aiCameraSelected(chosen);
}

void AutoCamera::imageReceived(QVideoFrame frame) {
    keepLastFrame(frame);
    showOnSinks(frame);
}

void AutoCamera::imageMatReceived(FrameData matFrame, BaseCamera* baseCamera) {
    Q_UNUSED(baseCamera)
    keepLastImage(matFrame.image);
    // Sent with this item as the source, so receivers see the group and not the member.
    emit cvMatReady(matFrame, this);
}
