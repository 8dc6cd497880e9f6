// The only key of detection with alignment, [OpenCLParam] useOpenCL, which it reads
// from the face detector's configuration file.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>

class DAConfigs {
public:
    // Created on first use, never destroyed.
    static DAConfigs& Instance();

    DAConfigs(const DAConfigs&) = delete;
    DAConfigs& operator=(const DAConfigs&) = delete;

    // Held by callers from SetPath until their read is done, so that instances
    // initialised on several threads never read each other's file.
    std::mutex& Mutex() { return m_mutex; }

    void SetPath(const std::filesystem::path& configFile) { m_configFile = configFile; }

    // False without a record when the file does not exist (a failing existence
    // test throws std::filesystem::filesystem_error); false, logged, with out
    // unchanged when the key cannot be read.
    bool ReadDAParam(bool& useOpenCL);

private:
    DAConfigs() = default;

    std::mutex m_mutex;
    std::filesystem::path m_configFile;
    std::string m_openCLSection = "OpenCLParam";
    std::string m_useOpenCLName = "useOpenCL";
};
