// An application folder with the algorithm library and the stand-in model archives,
// handed to the transform host as the main program's first launch does; removed at
// exit. Built once per benchmark program.
#pragma once

#include <lutransforms/transform_records.h>

#include <filesystem>
#include <string>

namespace lumora::bench {

class StandinApp {
public:
    StandinApp();
    ~StandinApp();
    StandinApp(const StandinApp&) = delete;
    StandinApp& operator=(const StandinApp&) = delete;

    std::filesystem::path root;
    std::string picture; // a plain 1280x720 picture for the picture background
    tqlu::qlm::TransformSettings settings;
};

StandinApp& standinApp();

} // namespace lumora::bench
