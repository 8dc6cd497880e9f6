#include "launcher_test_support.h"

#include <dlfcn.h>

namespace {

using namespace launcher_test;
using namespace lumora;

// The component's own exported entries, looked up in the component's library.
template <typename Entry> Entry componentEntry(const char* name) {
    void* library = dlopen(LAUNCHER_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(library, nullptr);
    auto entry = reinterpret_cast<Entry>(dlsym(library, name));
    dlclose(library);
    return entry;
}

class ClassNames : public testing::TestWithParam<const char*> {};

TEST_P(ClassNames, ActivatesByFullNameAndReportsIt) {
    auto object = winrt::getActivationFactory(GetParam())->ActivateInstance();
    EXPECT_EQ(object->runtimeClassName(), GetParam());

    std::shared_ptr<winrt::ActivationFactory> factory;
    auto entry = componentEntry<winrt::GetActivationFactoryEntry>(winrt::activationFactoryEntryName);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(GetParam(), &factory), winrt::hresult::ok);
    EXPECT_EQ(factory->runtimeClassName(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Records, ClassNames,
                         testing::Values(sdk::AppServiceInfoEx::className, sdk::DictionaryEx::className,
                                         sdk::LauncherCreateProcessResultEx::className,
                                         sdk::LauncherIsProcessRunningResultEx::className,
                                         sdk::LauncherKillAllProcessesWithNameResultEx::className,
                                         sdk::LauncherKillProcessResultEx::className,
                                         sdk::LauncherProtectProcessResultEx::className,
                                         sdk::LauncherWaitForProcessToExitResultEx::className));

TEST(LauncherActivation, HelperHasStaticsButNoInstances) {
    auto factory = winrt::getActivationFactory(sdk::LauncherHelperNative::className);
    EXPECT_EQ(factory->runtimeClassName(), "Tq.Velmora.Client.SDKs.LauncherNativeSDK.LauncherHelperNative");
    EXPECT_NE(std::dynamic_pointer_cast<Statics>(factory), nullptr);
    EXPECT_EQ(errorCodeOf([&] { factory->ActivateInstance(); }), winrt::hresult::notImplemented);
}

TEST(LauncherActivation, EntryRefusesClassesOfOthers) {
    std::shared_ptr<winrt::ActivationFactory> factory;
    auto entry = componentEntry<winrt::GetActivationFactoryEntry>(winrt::activationFactoryEntryName);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry("Tq.Velmora.Client.SDKs.LauncherNativeSDK.Unknown", &factory), winrt::hresult::classNotAvailable);
    EXPECT_EQ(entry("TQRpcClient_Native.RpcClient", &factory), winrt::hresult::classNotAvailable);
    EXPECT_EQ(factory, nullptr);
}

TEST(LauncherActivation, AppServiceInfoIsCreatedFromBothNames) {
    auto factory = winrt::getActivationFactory<sdk::IAppServiceInfoExFactory>(sdk::AppServiceInfoEx::className);
    auto info = factory->CreateInstance("pkg", "svc");
    EXPECT_EQ(info->PackageFamilyName(), "pkg");
    EXPECT_EQ(info->AppServiceName(), "svc");
    auto empty = winrt::activateInstance<sdk::AppServiceInfoEx>(sdk::AppServiceInfoEx::className);
    EXPECT_TRUE(empty->PackageFamilyName().empty());
    EXPECT_TRUE(empty->AppServiceName().empty());
}

TEST(LauncherActivation, DictionaryKeepsRepeatedKeysInOrder) {
    auto headers = winrt::activateInstance<sdk::DictionaryEx>(sdk::DictionaryEx::className);
    headers->Add("k", "1");
    headers->Add("j", "2");
    headers->Add("k", "3");
    auto items = headers->Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Key, "k");
    EXPECT_EQ(items[0].Value, "1");
    EXPECT_EQ(items[2].Key, "k");
    EXPECT_EQ(items[2].Value, "3");
}

TEST_F(LauncherTest, CanUnloadOnlyWhenNoObjectItMadeIsAlive) {
    auto canUnload = componentEntry<winrt::CanUnloadNowEntry>(winrt::canUnloadNowEntryName);
    ASSERT_NE(canUnload, nullptr);
    EXPECT_EQ(canUnload(), winrt::hresult::ok);
    auto result = launcher->ProtectProcessEx();
    EXPECT_EQ(canUnload(), winrt::hresult::falseResult);
    result.reset();
    EXPECT_EQ(canUnload(), winrt::hresult::ok);
}

} // namespace
