#include "install_test_support.h"

#include "launcher_native_sdk/launcher_helper_native.h"
#include "lumora/rpc/testing/fake_endpoint.h"

#include <plog/Appenders/IAppender.h>
#include <plog/Init.h>
#include <plog/Log.h>

#include <cstdlib>
#include <fstream>
#include <mutex>

namespace install_test {
namespace {

class MemoryAppender final : public plog::IAppender {
public:
    void write(const plog::Record& record) override {
        std::lock_guard lock(mutex);
        lines.push_back({record.getFunc(), record.getMessage()});
    }
    std::mutex mutex;
    std::vector<LogLine> lines;
};

MemoryAppender& appender() {
    static auto* instance = new MemoryAppender;
    return *instance;
}

// The launcher's client is made and connected once per process: connect it here,
// to a service that accepts, before any test runs.
class Environment final : public testing::Environment {
public:
    void SetUp() override {
        plog::init(plog::debug, &appender());
        lumora::rpc::testing::InstalledFake accepting{"TQAppHelperRpcEndpoint"};
        Tq::Velmora::Client::SDKs::LauncherNativeSDK::LauncherHelperNative::statics()->GetVersion();
    }
};

const auto* const environment = testing::AddGlobalTestEnvironment(new Environment);

} // namespace

std::vector<LogLine> logLines() {
    std::lock_guard lock(appender().mutex);
    return appender().lines;
}

void clearLog() {
    std::lock_guard lock(appender().mutex);
    appender().lines.clear();
}

bool logged(const std::string& text) {
    for (const auto& line : logLines())
        if (line.message.find(text) != std::string::npos)
            return true;
    return false;
}

InstallTest::InstallTest() {
    setenv("LUMORA_REGISTRY_DIR", root_.c_str(), 1);
    store_ = lumora::registry::Registry::open(root_ / "registry.sqlite");
    services_ = std::make_shared<SystemServices>(store_, root_ / "drive");
    launcher_ = std::make_shared<LauncherService>(store_);
    systemRegistration_ = lumora::rpc::installEndpoint("TQSysInfoRpcEndpoint", services_);
    launcherRegistration_ = lumora::rpc::installEndpoint("TQAppHelperRpcEndpoint", launcher_);
    clearLog();
}

void InstallTest::seed(const std::string& keyPath, const std::string& name, const lumora::registry::Value& value) {
    auto [root, path] = splitRoot(keyPath);
    ASSERT_EQ(store_->setValue(root, path, name, value), lumora::registry::Status::Ok);
}

void InstallTest::seedKey(const std::string& keyPath) {
    auto [root, path] = splitRoot(keyPath);
    ASSERT_EQ(store_->createKey(root, path), lumora::registry::Status::Ok);
}

bool InstallTest::keyExists(const std::string& keyPath) {
    auto [root, path] = splitRoot(keyPath);
    return store_->keyExists(root, path);
}

std::optional<lumora::registry::Value> InstallTest::valueOf(const std::string& keyPath, const std::string& name) {
    auto [root, path] = splitRoot(keyPath);
    return store_->value(root, path, name);
}

void InstallTest::makeFolder(const std::string& windowsPath) {
    auto folder = services_->local(windowsPath);
    std::filesystem::create_directories(folder / "bin");
    std::ofstream(folder / "bin" / "old.dll") << "old";
}

} // namespace install_test
