#include "registry_test_support.h"

#include "lumora/winrt/activation.h"

#include <dlfcn.h>

#include <array>
#include <string>

namespace {

using namespace registry_test;
using namespace lumora;

class ClassNames : public testing::TestWithParam<const char*> {};

TEST_P(ClassNames, EachIsCreatedByItsDefaultConstructor) {
    EXPECT_EQ(winrt::getActivationFactory(GetParam())->ActivateInstance()->runtimeClassName(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Classes, ClassNames,
                         testing::Values(sdk::WindowsRegistryHelperNative::className,
                                         sdk::RegistryValueResultEx::className, sdk::DictionaryEx::className,
                                         sdk::WindowsRegistryServiceNativeErrorsEx::className,
                                         sdk::EnumerateDirectoryResultNative::className,
                                         sdk::WindowsRegistryObjectResultNative::className));

template <typename Entry> Entry libraryEntry(const char* name) {
    void* library = dlopen(COMPONENT_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(library, nullptr);
    auto entry = reinterpret_cast<Entry>(dlsym(library, name));
    dlclose(library);
    return entry;
}

TEST(RegistryActivation, EntryServesExactClassNamesOnly) {
    auto entry = libraryEntry<winrt::GetActivationFactoryEntry>(winrt::activationFactoryEntryName);
    ASSERT_NE(entry, nullptr);
    std::shared_ptr<winrt::ActivationFactory> factory;
    EXPECT_EQ(entry(sdk::WindowsRegistryHelperNative::className, &factory), winrt::hresult::ok);
    EXPECT_NE(std::dynamic_pointer_cast<Statics>(factory), nullptr);
    EXPECT_EQ(entry("Tq.Velmora.Client.SDKs.WindowsRegistryNativeSDK.dictionaryex", &factory),
              winrt::hresult::classNotAvailable);
    EXPECT_EQ(entry("Tq.Velmora.Client.SDKs.WindowsRegistryNativeSDK", &factory), winrt::hresult::classNotAvailable);
}

TEST(RegistryActivation, CanUnloadOnlyWhenNoObjectIsAlive) {
    auto canUnload = libraryEntry<winrt::CanUnloadNowEntry>(winrt::canUnloadNowEntryName);
    ASSERT_NE(canUnload, nullptr);
    EXPECT_EQ(canUnload(), winrt::hresult::ok);
    auto value = winrt::activateInstance<sdk::RegistryValueResultEx>(sdk::RegistryValueResultEx::className);
    EXPECT_EQ(canUnload(), winrt::hresult::falseResult);
    value.reset();
    EXPECT_EQ(canUnload(), winrt::hresult::ok);
}

TEST(RegistryErrorNames, EachStaticReturnsItsOwnName) {
    auto names = sdk::WindowsRegistryServiceNativeErrorsEx::statics();
    const std::array<std::string, 10> read{names->FunctionNotFoundError(),
                                           names->InternalError(),
                                           names->KeyPathNullError(),
                                           names->KeyPathNotFoundError(),
                                           names->InvalidRootKeyError(),
                                           names->RegValueNameNullError(),
                                           names->InvalidRequestedValueDataType(),
                                           names->WriteDataValueNullError(),
                                           names->KeyPathNotAllowedError(),
                                           names->CantParseJSON()};
    const std::array<std::string, 10> expected{"FunctionNotFoundError",
                                               "InternalError",
                                               "KeyPathNullError",
                                               "KeyPathNotFoundError",
                                               "InvalidRootKeyError",
                                               "RegValueNameNullError",
                                               "InvalidRequestedValueDataType",
                                               "WriteDataValueNullError",
                                               "KeyPathNotAllowedError",
                                               "CantParseJSON"};
    EXPECT_EQ(read, expected);
}

} // namespace
