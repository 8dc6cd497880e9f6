// Records that the transform host fills and the algorithm library only reads.
#pragma once

#include "tqalgo/algo_export.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace plog {
class IAppender;
}

// Facts about the machine. The device lists hold positions: for GPUs in the list
// of video controllers, for NPUs in the machine's device enumeration.
struct TQALGO_API _SysInfo {
    bool bACPower = true;
    std::vector<int32_t> supportAMDIPU;
    std::vector<int32_t> supportAMDGPU;
    std::vector<int32_t> supportIntelGPU;
    std::vector<int32_t> supportIntelVPU;
    std::vector<int32_t> supportNvidiaGPU;
    bool bAMDNPUAutoFrame = false;
    bool bAMDNPUBackgroundBlur = false;
    bool bIntelNPUAutoFrame = false;
    bool bIntelNPUBackgroundBlur = false;
};

// sysInfo comes first so a reference to the whole record can stand for a _SysInfo.
struct TQALGO_API _AlgoParam {
    _SysInfo sysInfo;
    std::filesystem::path appPath;
    std::filesystem::path storePath;
    std::string configName = "algoConfig.ini";
};

// The host's logging sink. Severity in plog's numbering (0 none ... 6 verbose);
// the appenders are the host's and are not owned.
struct TQALGO_API _LogParam {
    int32_t severity = 4;
    plog::IAppender* appender = nullptr;
    plog::IAppender* extraAppender = nullptr;
};

// Whether a module may run on one of the NPU kinds.
struct TQALGO_API _NPUInfo {
    bool bAMDIPU = false;
    bool bIntelVPU = false;
};
