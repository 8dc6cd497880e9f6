// The clean-up's world in a test: a registry store and a sandbox drive in a
// temporary folder, the services installed over them, and the log lines written.
#pragma once

#include "fake_services.h"
#include "lumora/registry/registry.h"
#include "lumora/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace install_test {

struct LogLine {
    std::string function;
    std::string message;
};

// Lines logged since the current test began.
std::vector<LogLine> logLines();
void clearLog();
// Whether some line's message contains `text`.
bool logged(const std::string& text);

class InstallTest : public testing::Test {
protected:
    InstallTest();

    void seed(const std::string& keyPath, const std::string& name, const lumora::registry::Value& value);
    void seedKey(const std::string& keyPath);
    bool keyExists(const std::string& keyPath);
    std::optional<lumora::registry::Value> valueOf(const std::string& keyPath, const std::string& name);
    void makeFolder(const std::string& windowsPath);

    lumora::test::TempDir temp_;
    const std::filesystem::path& root_ = temp_.path();
    std::shared_ptr<lumora::registry::Registry> store_;
    std::shared_ptr<SystemServices> services_;
    std::shared_ptr<LauncherService> launcher_;

private:
    lumora::rpc::EndpointRegistration systemRegistration_;
    lumora::rpc::EndpointRegistration launcherRegistration_;
};

} // namespace install_test
