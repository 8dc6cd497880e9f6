// A real recorder writing a file on a clock that the test runs on, so a test sees in
// the file which pictures reached the recorder without waiting on wall time.
#pragma once

#include "lumora/recorder/video_recorder.h"

#include <QSize>
#include <QString>

#include <memory>
#include <vector>

namespace lumora::output::test {

class DrivenRecording {
public:
    DrivenRecording(const QString& path, QSize size);
    ~DrivenRecording();

    lumora::recorder::VideoRecorder* recorder() const { return recorder_.get(); }
    bool start();
    // Lets recorded time run to the given point, stops and keeps the file, and returns
    // the mean luma of every frame in it.
    std::vector<double> finish(int64_t milliseconds);

private:
    struct Clock;

    QString path_;
    QSize size_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<lumora::recorder::VideoRecorder> recorder_;
};

} // namespace lumora::output::test
