/*
 * Checks what registering the camera filter leaves in the registry, and what a failing filter
 * mapper does to it. Each test works on a registry in its own temporary directory, chosen through
 * an environment variable, and may swap in a class provider that stands for the mapper; both are
 * process-wide, so TearDown undoes them. Most tests call the code linked into the test program,
 * while the last loads the built filter library and goes through its exported entry points.
 */
#include "filter/registration.h"
#include "filter/vcam_filter.h"

#include "lumora/dshow/base/registration.h"
#include "lumora/registry/registry.h"
#include "lumora/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include <dlfcn.h>
#include <unistd.h>

namespace lumora::vcam {
namespace {

using lumora::registry::Registry;
using lumora::registry::Root;
using lumora::registry::Value;

const std::string kClassKey = "CLSID\\{32A236A3-2596-41B0-A065-BBBAEF9A8AD6}";
const std::string kInstanceKey =
    "CLSID\\" + guidText(CLSID_VideoInputDeviceCategory) + "\\Instance\\{32A236A3-2596-41B0-A065-BBBAEF9A8AD6}";

class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("LUMORA_REGISTRY_DIR", dir_.c_str(), 1);
        // The variable has to be set before this, so that the test reads the same registry as the
        // code it calls writes.
        registry_ = Registry::openDefault();
    }
    void TearDown() override {
        // An empty provider takes back what a test installed; otherwise the failing mapper would
        // reach the next test.
        setClassProvider({});
        registry_.reset();
        ::unsetenv("LUMORA_REGISTRY_DIR");
    }
    lumora::test::TempDir temp_;
    // Refers into temp_, so it must stay declared after it: members are initialised in that order.
    const std::filesystem::path& dir_ = temp_.path();
    std::shared_ptr<Registry> registry_;
};

// A mapper whose every call fails.
class FailingMapper : public IFilterMapper2 {
public:
    HRESULT QueryInterface(const IID&, void**) override { return E_NOINTERFACE; }
    // The counts are fixed because the one instance is static and is never deleted through
    // Release.
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    HRESULT RegisterFilter(const CLSID&, const std::wstring&, const CLSID*, const std::wstring*,
                           const RegFilter2&) override {
        return E_ACCESS;
    }
    HRESULT UnregisterFilter(const CLSID*, const std::wstring*, const CLSID&) override { return E_ACCESS; }
    static constexpr HRESULT E_ACCESS = static_cast<HRESULT>(0x80070005);
};

TEST_F(RegistrationTest, RegisterWritesTheServerAndTheDeviceEntriesAndUnregisterRemovesThem) {
    ASSERT_EQ(RegisterVCamFilter(true), S_OK);
    // The filter code is part of the test program here, so the module path written is that of the
    // running executable.
    const auto module = std::filesystem::canonical("/proc/self/exe");
    EXPECT_EQ(registry_->value(Root::ClassesRoot, kClassKey, ""), Value::string("TQ Lumora Virtual Camera"));
    EXPECT_EQ(registry_->value(Root::ClassesRoot, kClassKey + "\\InprocServer32", ""), Value::string(module.string()));
    EXPECT_EQ(registry_->value(Root::ClassesRoot, kClassKey + "\\InprocServer32", "ThreadingModel"),
              Value::string("Both"));
    EXPECT_EQ(registry_->value(Root::ClassesRoot, kInstanceKey, "FriendlyName"),
              Value::string("TQ Lumora Virtual Camera"));
    EXPECT_EQ(registry_->value(Root::ClassesRoot, kInstanceKey, "CLSID"),
              Value::string("{32A236A3-2596-41B0-A065-BBBAEF9A8AD6}"));
    const auto data = registry_->value(Root::ClassesRoot, kInstanceKey, "FilterData");
    ASSERT_TRUE(data);
    const auto& bytes = std::get<std::vector<std::uint8_t>>(data->data);
    // Guards the reads below, which go as far as byte 8.
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(bytes[0], 1);                                         // version
    // Little-endian: the bytes 00 00 20 give 0x20 << 16 = 0x200000.
    EXPECT_EQ(bytes[4] | bytes[5] << 8 | bytes[6] << 16, 0x200000); // merit
    EXPECT_EQ(bytes[8], 1);                                         // one pin
    // Comparing the whole list also catches a stray subkey beside the expected one.
    EXPECT_EQ(registry_->subkeys(Root::ClassesRoot, kClassKey), std::vector<std::string>{"InprocServer32"});

    ASSERT_EQ(RegisterVCamFilter(false), S_OK);
    EXPECT_FALSE(registry_->keyExists(Root::ClassesRoot, kClassKey));
    EXPECT_FALSE(registry_->keyExists(Root::ClassesRoot, kInstanceKey));
}

TEST_F(RegistrationTest, FailedMapperUnregistrationLeavesTheServerEntries) {
    ASSERT_EQ(RegisterVCamFilter(true), S_OK);
    // Static, so that the lambda can use it without a capture and it outlives the provider that
    // hands it out.
    static FailingMapper mapper;
    setClassProvider([](const CLSID&, const IID&, void** out) {
        *out = static_cast<IFilterMapper2*>(&mapper);
        return S_OK;
    });
    // The mapper's own error must come through unchanged, and the server entries must still be
    // there afterwards.
    EXPECT_EQ(RegisterVCamFilter(false), FailingMapper::E_ACCESS);
    EXPECT_TRUE(registry_->keyExists(Root::ClassesRoot, kClassKey + "\\InprocServer32"));
}

TEST_F(RegistrationTest, UnavailableMapperFailsRegistration) {
    // Here the mapper cannot even be created, unlike the test above, where it exists but refuses
    // each call.
    setClassProvider([](const CLSID&, const IID&, void**) { return REGDB_E_CLASSNOTREG; });
    EXPECT_EQ(RegisterVCamFilter(true), REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(registry_->keyExists(Root::ClassesRoot, kInstanceKey));
}

TEST_F(RegistrationTest, AlreadyInitialisedThreadStillRegisters) {
    // A fresh thread makes the first CoInitialize certain to be the first on that thread, so
    // registration meets a thread that is already initialised. The join keeps the fixture alive
    // until the lambda is done.
    std::thread([this] {
        EXPECT_EQ(CoInitialize(), S_OK);
        EXPECT_EQ(RegisterVCamFilter(true), S_OK);
        EXPECT_TRUE(registry_->keyExists(Root::ClassesRoot, kInstanceKey));
        CoUninitialize();
    }).join();
}

// The shipped file: its entry points, loaded the way registration tools load it.
TEST_F(RegistrationTest, FilterFileEntryPointsRegisterItselfAndCreateTheFilter) {
    void* module = ::dlopen(VCAM_FILTER_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << ::dlerror();
    auto registerServer = reinterpret_cast<HRESULT (*)()>(::dlsym(module, "DllRegisterServer"));
    auto install = reinterpret_cast<HRESULT (*)(bool, const wchar_t*)>(::dlsym(module, "DllInstall"));
    auto classObject =
        reinterpret_cast<HRESULT (*)(const CLSID&, const IID&, void**)>(::dlsym(module, "DllGetClassObject"));
    auto canUnload = reinterpret_cast<HRESULT (*)()>(::dlsym(module, "DllCanUnloadNow"));
    ASSERT_TRUE(registerServer && install && classObject && canUnload && ::dlsym(module, "DllUnregisterServer"));
    EXPECT_EQ(::dlsym(module, "RegisterVCamFilter"), nullptr) << "only the entry points are exported";

    ASSERT_EQ(registerServer(), S_OK);
    // The path is now the library's and not the test program's: the module has to find its own
    // file, not that of the process.
    EXPECT_EQ(registry_->value(Root::ClassesRoot, kClassKey + "\\InprocServer32", ""),
              Value::string(std::filesystem::canonical(VCAM_FILTER_PATH).string()));
    {
        // The inner block releases factory and filter before the next unload question. While they
        // live the answer is S_FALSE; after it S_OK, and only then may the library be closed.
        ComPtr<IClassFactory> factory;
        ASSERT_EQ(classObject(CLSID_VirtualCamera, IID_IClassFactory, factory.putVoid()), S_OK);
        ComPtr<IBaseFilter> filter;
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IBaseFilter, filter.putVoid()), S_OK);
        EXPECT_EQ(filter->Name(), L"TQ Lumora Virtual Camera");
        EXPECT_EQ(filter->PinCount(), 1);
        EXPECT_EQ(canUnload(), S_FALSE);
    }
    EXPECT_EQ(canUnload(), S_OK);
    // False means unregister, and the text argument makes no difference to that.
    ASSERT_EQ(install(false, L"anything"), S_OK);
    EXPECT_FALSE(registry_->keyExists(Root::ClassesRoot, kClassKey));
    ::dlclose(module);
}

} // namespace
} // namespace lumora::vcam
