#include "lumora/dshow/base/class_factory.h"
#include "lumora/dshow/base/object_count.h"
#include "lumora/dshow/base/registration.h"
#include "lumora/registry/registry.h"
#include "lumora/testing/temp_dir.h"

#include "counting_filter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include <unistd.h>

namespace lumora::dshow {
namespace {

using lumora::registry::Registry;
using lumora::registry::Root;
using lumora::registry::Value;

constexpr CLSID kClass = guidFromText("{32A236A3-2596-41B0-A065-BBBAEF9A8AD6}");

class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("LUMORA_REGISTRY_DIR", dir_.c_str(), 1); }
    void TearDown() override { ::unsetenv("LUMORA_REGISTRY_DIR"); }
    lumora::test::TempDir temp_;
    const std::filesystem::path& dir_ = temp_.path();
};

TEST_F(RegistrationTest, ServerEntriesAreWrittenAndRemoved) {
    ASSERT_EQ(registerServer(kClass, L"Camera", "/opt/x y/lib.so", "Both", "InprocServer32"), S_OK);
    auto registry = Registry::openDefault();
    const std::string key = "CLSID\\{32A236A3-2596-41B0-A065-BBBAEF9A8AD6}";
    EXPECT_EQ(registry->value(Root::ClassesRoot, key, ""), Value::string("Camera"));
    EXPECT_EQ(registry->value(Root::ClassesRoot, key + "\\InprocServer32", ""), Value::string("/opt/x y/lib.so"));
    EXPECT_EQ(registry->value(Root::ClassesRoot, key + "\\InprocServer32", "ThreadingModel"), Value::string("Both"));
    ASSERT_EQ(unregisterServer(kClass), S_OK);
    EXPECT_FALSE(registry->keyExists(Root::ClassesRoot, key));
    EXPECT_TRUE(registry->keyExists(Root::ClassesRoot, "CLSID"));
}

TEST_F(RegistrationTest, MapperEntersAndRemovesAFilterOfACategory) {
    ComPtr<IFilterMapper2> mapper;
    ASSERT_EQ(CoCreateInstance(CLSID_FilterMapper2, nullptr, IID_IFilterMapper2, mapper.putVoid()), S_OK);
    RegFilter2 data{1, MERIT_DO_NOT_USE, {}};
    ASSERT_EQ(mapper->RegisterFilter(kClass, L"Camera", &CLSID_VideoInputDeviceCategory, nullptr, data), S_OK);
    const std::string key = filterInstanceKey(CLSID_VideoInputDeviceCategory, nullptr, kClass);
    auto registry = Registry::openDefault();
    EXPECT_EQ(registry->value(Root::ClassesRoot, key, "FriendlyName"), Value::string("Camera"));
    EXPECT_EQ(registry->value(Root::ClassesRoot, key, "CLSID"), Value::string(guidText(kClass)));
    const auto filterData = registry->value(Root::ClassesRoot, key, "FilterData");
    ASSERT_TRUE(filterData);
    const auto& bytes = std::get<std::vector<std::uint8_t>>(filterData->data);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes[4] | bytes[5] << 8 | bytes[6] << 16, 0x200000); // merit after the version
    ASSERT_EQ(mapper->UnregisterFilter(&CLSID_VideoInputDeviceCategory, nullptr, kClass), S_OK);
    EXPECT_FALSE(registry->keyExists(Root::ClassesRoot, key));
    EXPECT_TRUE(FAILED(mapper->UnregisterFilter(&CLSID_VideoInputDeviceCategory, nullptr, kClass)));
}

TEST(CoInitialize, SecondCallOnAThreadIsSFalse) {
    std::thread([] {
        EXPECT_EQ(CoInitialize(), S_OK);
        EXPECT_EQ(CoInitialize(), S_FALSE);
        CoUninitialize();
        CoUninitialize();
        EXPECT_EQ(CoInitialize(), S_OK);
        CoUninitialize();
    }).join();
}

IUnknown* createCounting(IUnknown*, HRESULT* result) {
    *result = S_OK;
    return static_cast<IBaseFilter*>(new test::CountingFilter());
}

TEST(ClassFactory, CreatesTableEntriesAndCountsLiveObjects) {
    const FactoryTemplate table[] = {{L"Counting", kClass, &createCounting, nullptr, nullptr}};
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(getClassObject(table, GUID_NULL, IID_IClassFactory, factory.putVoid()), CLASS_E_CLASSNOTAVAILABLE);
    ASSERT_EQ(getClassObject(table, kClass, IID_IClassFactory, factory.putVoid()), S_OK);
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    ComPtr<IBaseFilter> filter;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IBaseFilter, filter.putVoid()), S_OK);
    ComPtr<IMemAllocator> wrong;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IMemAllocator, wrong.putVoid()), E_NOINTERFACE);
    EXPECT_EQ(factory->CreateInstance(filter.get(), IID_IBaseFilter, wrong.putVoid()), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(filter->Name(), L"Counting");
    filter.reset();
    factory.reset();
    EXPECT_EQ(canUnloadNow(), S_OK);
}

} // namespace
} // namespace lumora::dshow
