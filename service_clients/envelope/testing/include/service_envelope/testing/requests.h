// Table cases of the requests a component sends, for the component tests.
#pragma once

#include "lumora/rpc/testing/fake_endpoint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace service_test {

// One static called once, and the command it must send.
template <typename Statics> struct RequestCase {
    const char* name;
    std::function<void(Statics&)> call;
    std::int32_t code;
    const char* request;
};

template <typename Statics> void PrintTo(const RequestCase<Statics>& c, std::ostream* out) {
    *out << c.name;
}

// Names the instances of a parameterised test after their case's `name`.
struct CaseName {
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// The fake saw exactly this one call.
inline void expectOnlyCall(const lumora::rpc::testing::FakeEndpoint& fake, lumora::rpc::CallKind kind,
                           const std::string& service, std::int32_t code, const std::string& request,
                           bool hasProgress) {
    auto calls = fake.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, kind);
    EXPECT_EQ(calls[0].service, service);
    EXPECT_EQ(calls[0].code, code);
    EXPECT_EQ(calls[0].request, request);
    EXPECT_EQ(calls[0].hasProgress, hasProgress);
}

} // namespace service_test
