#include "file_system_test_support.h"

#include "lumora/winrt/activation.h"

#include <dlfcn.h>

namespace {

using namespace file_system_test;
using namespace lumora;

class ClassNames : public testing::TestWithParam<const char*> {};

TEST_P(ClassNames, EachIsCreatedByItsDefaultConstructor) {
    EXPECT_EQ(winrt::getActivationFactory(GetParam())->ActivateInstance()->runtimeClassName(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Classes, ClassNames,
                         testing::Values(sdk::FileSystemHelperNative::className,
                                         sdk::EnumerateDirectoryResultNative::className,
                                         sdk::FileSystemObjectResultNative::className));

TEST(FileSystemActivation, NewResultsHoldTheirInitialValues) {
    auto listing =
        winrt::activateInstance<sdk::EnumerateDirectoryResultNative>(sdk::EnumerateDirectoryResultNative::className);
    EXPECT_EQ(listing->Path(), "");
    EXPECT_FALSE(listing->IsDirectory());
    EXPECT_EQ(listing->FoundSubItems(), nullptr);
    auto properties =
        winrt::activateInstance<sdk::FileSystemObjectResultNative>(sdk::FileSystemObjectResultNative::className);
    EXPECT_EQ(properties->FileVersion(), "");
    EXPECT_EQ(properties->CertSubject(), "");
}

TEST(FileSystemActivation, EntryServesItsThreeClassesOnly) {
    void* library = dlopen(FILE_SYSTEM_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto entry = reinterpret_cast<winrt::GetActivationFactoryEntry>(dlsym(library, winrt::activationFactoryEntryName));
    dlclose(library);
    ASSERT_NE(entry, nullptr);
    std::shared_ptr<winrt::ActivationFactory> factory;
    EXPECT_EQ(entry(sdk::FileSystemHelperNative::className, &factory), winrt::hresult::ok);
    EXPECT_NE(std::dynamic_pointer_cast<Statics>(factory), nullptr);
    EXPECT_EQ(entry("Tq.Velmora.Client.SDKs.FileSystemNativeSDK.FileSystemItem", &factory),
              winrt::hresult::classNotAvailable);
}

} // namespace
