#include "lumora/winrt/activation.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

using namespace lumora::winrt;

std::int32_t codeOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const Error& error) {
        return error.code();
    }
    return hresult::ok;
}

class ISample {
public:
    virtual ~ISample() = default;
    virtual int value() = 0;
};

class SampleFactory : public ActivationFactory, public ISample {
public:
    explicit SampleFactory(int value) : value_(value) {}
    std::string runtimeClassName() const override { return "Lumora.Test.Table.Sample"; }
    int value() override { return value_; }

private:
    int value_;
};

class PlainFactory : public ActivationFactory {
public:
    std::string runtimeClassName() const override { return "Lumora.Test.Table.Plain"; }
};

std::string programFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

bool isLoaded(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

TEST(Activation, RegisteredFactoryIsFoundByNameAndInterface) {
    auto registration = registerActivationFactory("Lumora.Test.Table.Sample", std::make_shared<SampleFactory>(1));
    EXPECT_EQ(getActivationFactory("Lumora.Test.Table.Sample")->runtimeClassName(), "Lumora.Test.Table.Sample");
    EXPECT_EQ(getActivationFactory<ISample>("Lumora.Test.Table.Sample")->value(), 1);
    EXPECT_EQ(codeOf([] { getActivationFactory("Lumora.Test.Table.Sample")->ActivateInstance(); }),
              hresult::notImplemented);
}

TEST(Activation, FactoryWithoutTheInterfaceIsRefused) {
    auto registration = registerActivationFactory("Lumora.Test.Table.Plain", std::make_shared<PlainFactory>());
    EXPECT_EQ(codeOf([] { getActivationFactory<ISample>("Lumora.Test.Table.Plain"); }), hresult::noInterface);
}

TEST(Activation, LaterRegistrationHidesEarlierUntilRemoved) {
    auto first = registerActivationFactory("Lumora.Test.Table.Sample", std::make_shared<SampleFactory>(1));
    {
        auto second = registerActivationFactory("Lumora.Test.Table.Sample", std::make_shared<SampleFactory>(2));
        EXPECT_EQ(getActivationFactory<ISample>("Lumora.Test.Table.Sample")->value(), 2);
    }
    EXPECT_EQ(getActivationFactory<ISample>("Lumora.Test.Table.Sample")->value(), 1);
    first = ActivationRegistration();
    EXPECT_EQ(codeOf([] { getActivationFactory("Lumora.Test.Table.Sample"); }), hresult::classNotRegistered);
}

class ClassNames : public testing::TestWithParam<std::pair<const char*, bool>> {};

TEST_P(ClassNames, OnlyPlainDottedNamesAreValid) {
    auto [name, valid] = GetParam();
    EXPECT_EQ(isValidRuntimeClassName(name), valid) << name;
    if (!valid) {
        EXPECT_EQ(codeOf([name] { getActivationFactory(name); }), hresult::invalidArgument);
        EXPECT_EQ(codeOf([name] { (void)registerActivationFactory(name, std::make_shared<PlainFactory>()); }),
                  hresult::invalidArgument);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, ClassNames,
    testing::Values(std::pair{"Tq.Velmora.Client.SDKs.LauncherNativeSDK.LauncherHelperNative", true},
                    std::pair{"TQRpcClient_Native.RpcClient", true}, std::pair{"a-b_c.D9", true},
                    std::pair{"Widget", true}, std::pair{"", false}, std::pair{".A", false}, std::pair{"A.", false},
                    std::pair{"A..B", false}, std::pair{"../A.B", false}, std::pair{"A/B.C", false},
                    std::pair{"/tmp/x.Y", false}, std::pair{"A B.C", false}, std::pair{"A\\B.C", false},
                    std::pair{"A.B\n", false}, std::pair{"\xC3\x84.B", false}));

TEST(ActivationFallback, LoadsTheNamespaceLibraryFromTheProgramFolder) {
    const std::string library = programFolder() + "/libLumora.Test.Plugin.so";
    ASSERT_TRUE(std::filesystem::exists(library));

    auto factory = getActivationFactory("Lumora.Test.Plugin.Widget");
    EXPECT_TRUE(isLoaded(library));
    EXPECT_EQ(factory->ActivateInstance()->runtimeClassName(), "Lumora.Test.Plugin.Widget");
    EXPECT_EQ(getActivationFactory("Lumora.Test.Plugin.Widget"), factory);
}

TEST(ActivationFallback, LibraryRefusingTheNameGivesItsCode) {
    EXPECT_EQ(codeOf([] { getActivationFactory("Lumora.Test.Plugin.Gadget"); }), hresult::classNotAvailable);
}

TEST(ActivationFallback, NeverLoadsFromOutsideTheProgramFolder) {
    const std::string elsewhere = ELSEWHERE_FOLDER;
    const std::string library = elsewhere + "/libLumora.Test.Elsewhere.so";
    ASSERT_TRUE(std::filesystem::exists(library));
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere); // not a place to look either
    auto code = codeOf([] { getActivationFactory("Lumora.Test.Elsewhere.Widget"); });
    std::filesystem::current_path(previous);
    EXPECT_EQ(code, hresult::classNotRegistered);
    EXPECT_FALSE(isLoaded(library));
}

TEST(ActivationFallback, NameWithoutNamespaceIsNotRegistered) {
    EXPECT_EQ(codeOf([] { getActivationFactory("Widget"); }), hresult::classNotRegistered);
}

} // namespace
