// Result objects of the launcher's commands. Status is the service's status for
// the command (0 = success) or statusLocalFailure; ResultMessage is the reply text
// as received, set only when Status is 0. Not synchronised.
#pragma once

#include "lumora/winrt/api.h"
#include "lumora/winrt/runtime_class.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK {

// Refused before anything was sent: a path that is not safe to hand on (a double
// quote or a control character in it), or no system folder for RegSvr32.
inline constexpr std::uint32_t statusLocalFailure = 0x20000003;

// Status and ResultMessage, which every result has.
class LUMORA_API LauncherResultBase : public lumora::winrt::Inspectable {
public:
    std::uint32_t Status() const { return status_; }
    void Status(std::uint32_t value) { status_ = value; }
    const std::string& ResultMessage() const { return resultMessage_; }
    void ResultMessage(std::string value) { resultMessage_ = std::move(value); }

private:
    std::uint32_t status_ = 0;
    std::string resultMessage_;
};

class LUMORA_API LauncherCreateProcessResultEx : public LauncherResultBase {
public:
    static constexpr const char* className = "Tq.Velmora.Client.SDKs.LauncherNativeSDK.LauncherCreateProcessResultEx";
    std::string runtimeClassName() const override { return className; }

    std::uint32_t LaunchedPid() const { return launchedPid_; }
    void LaunchedPid(std::uint32_t value) { launchedPid_ = value; }
    std::uint32_t ProcessExitCode() const { return processExitCode_; }
    void ProcessExitCode(std::uint32_t value) { processExitCode_ = value; }

private:
    std::uint32_t launchedPid_ = 0;
    std::uint32_t processExitCode_ = 0;
};

class LUMORA_API LauncherIsProcessRunningResultEx : public LauncherResultBase {
public:
    static constexpr const char* className =
        "Tq.Velmora.Client.SDKs.LauncherNativeSDK.LauncherIsProcessRunningResultEx";
    std::string runtimeClassName() const override { return className; }

    bool IsRunning() const { return isRunning_; }
    void IsRunning(bool value) { isRunning_ = value; }

private:
    bool isRunning_ = false;
};

class LUMORA_API LauncherKillAllProcessesWithNameResultEx : public LauncherResultBase {
public:
    static constexpr const char* className =
        "Tq.Velmora.Client.SDKs.LauncherNativeSDK.LauncherKillAllProcessesWithNameResultEx";
    std::string runtimeClassName() const override { return className; }

    using IdList = std::shared_ptr<const std::vector<std::int32_t>>;
    // Null until a reply filled it.
    const IdList& ProcessIds() const { return processIds_; }
    void ProcessIds(IdList value) { processIds_ = std::move(value); }

private:
    IdList processIds_;
};

class LUMORA_API LauncherKillProcessResultEx : public LauncherResultBase {
public:
    static constexpr const char* className = "Tq.Velmora.Client.SDKs.LauncherNativeSDK.LauncherKillProcessResultEx";
    std::string runtimeClassName() const override { return className; }

    std::uint32_t ProcessId() const { return processId_; }
    void ProcessId(std::uint32_t value) { processId_ = value; }

private:
    std::uint32_t processId_ = 0;
};

class LUMORA_API LauncherProtectProcessResultEx : public LauncherResultBase {
public:
    static constexpr const char* className = "Tq.Velmora.Client.SDKs.LauncherNativeSDK.LauncherProtectProcessResultEx";
    std::string runtimeClassName() const override { return className; }

    std::uint32_t ProcessId() const { return processId_; }
    void ProcessId(std::uint32_t value) { processId_ = value; }

private:
    std::uint32_t processId_ = 0;
};

class LUMORA_API LauncherWaitForProcessToExitResultEx : public LauncherResultBase {
public:
    static constexpr const char* className =
        "Tq.Velmora.Client.SDKs.LauncherNativeSDK.LauncherWaitForProcessToExitResultEx";
    std::string runtimeClassName() const override { return className; }

    std::int32_t ProcessExitCode() const { return processExitCode_; }
    void ProcessExitCode(std::int32_t value) { processExitCode_ = value; }

private:
    std::int32_t processExitCode_ = 0;
};

} // namespace Tq::Velmora::Client::SDKs::LauncherNativeSDK
