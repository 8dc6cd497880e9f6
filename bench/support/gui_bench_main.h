// The main function of a benchmark that runs the program's camera items: a GUI
// application (offscreen unless told otherwise) with the frame road's types known and
// OpenCV's loops set up as in the program.
#pragma once

#include "lumora/pipeline/frame_data.h"

#include <lutransforms/opencv_threads.h>

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace lumora::bench {

inline int guiBenchmarkMain(int argc, char** argv) {
    // OpenCV's loops as the program runs them.
    tqlu::qlm::runOpenCvLoopsInCallingThread();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    registerPipelineMetaTypes();
    if (tqlu::qlm::reportOpenCvThreadsWhenAsked()) {
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace lumora::bench
