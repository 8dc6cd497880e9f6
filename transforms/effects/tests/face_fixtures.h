// Small fixtures of the face transforms' tests: face records at given rectangles and
// a gate that holds a start-up worker until the test opens it.
#pragma once

#include "lutransforms/frame_share_data.h"

#include <condition_variable>
#include <mutex>

namespace face_fixtures {

inline tqlu::qlm::_FaceData faceAt(const cv::Rect& r) {
    tqlu::qlm::_FaceData face;
    face.x = r.x;
    face.y = r.y;
    face.width = r.width;
    face.height = r.height;
    return face;
}

class Gate {
public:
    void close() { set(false); }
    void release() { set(true); }
    // Returns once the gate is open.
    void pass() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return open; });
    }

private:
    void set(bool value) {
        {
            const std::lock_guard lock(mutex);
            open = value;
        }
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool open = true;
};

} // namespace face_fixtures
