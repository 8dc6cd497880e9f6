// Each test meets its readers in a shared-memory name space of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <unistd.h>

namespace lumora::vcam::test {

class OwnRingNamespace : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string ns =
            "vcamwriter" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ::setenv("LUMORA_SHM_NAMESPACE", ns.c_str(), 1);
    }
    void TearDown() override { ::unsetenv("LUMORA_SHM_NAMESPACE"); }
};

} // namespace lumora::vcam::test
