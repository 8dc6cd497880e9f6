#include "filter/registration.h"

#include "filter/vcam_filter.h"

#include "lumora/dshow/base/registration.h"
#include "lumora/process/process.h"

#include <cerrno>

namespace lumora::vcam {

namespace {

const RegFilterPins kOutputPin{
    L"Output", false, true, false, false, &GUID_NULL, L"", {{&MEDIATYPE_Video, &MEDIASUBTYPE_YUY2}},
};
const RegFilter2 kFilterSetup{1, MERIT_DO_NOT_USE, {kOutputPin}};

const FactoryTemplate kTemplates[] = {
    {kFilterName, CLSID_VirtualCamera, &CVCam::CreateInstance, nullptr, &kFilterSetup},
};

} // namespace

std::span<const FactoryTemplate> factoryTemplates() {
    return kTemplates;
}

HRESULT RegisterVCamFilter(bool doRegister) {
    const auto module = lumora::process::modulePath(reinterpret_cast<const void*>(&RegisterVCamFilter));
    if (!module) {
        return resultFromError(errno != 0 ? errno : ENOENT);
    }
    HRESULT result = CoInitialize();
    if (doRegister) {
        for (const FactoryTemplate& entry : factoryTemplates()) {
            result |= registerServer(entry.clsid, entry.name, *module, "Both", "InprocServer32");
        }
    }
    if (SUCCEEDED(result)) {
        ComPtr<IFilterMapper2> mapper;
        result = CoCreateInstance(CLSID_FilterMapper2, nullptr, IID_IFilterMapper2, mapper.putVoid());
        if (SUCCEEDED(result)) {
            for (const FactoryTemplate& entry : factoryTemplates()) {
                result = doRegister ? mapper->RegisterFilter(entry.clsid, entry.name, &CLSID_VideoInputDeviceCategory,
                                                             nullptr, *entry.setup)
                                    : mapper->UnregisterFilter(&CLSID_VideoInputDeviceCategory, nullptr, entry.clsid);
            }
        }
    }
    if (!doRegister && SUCCEEDED(result)) {
        for (const FactoryTemplate& entry : factoryTemplates()) {
            result = unregisterServer(entry.clsid);
        }
    }
    CoFreeUnusedLibraries();
    CoUninitialize();
    return result;
}

} // namespace lumora::vcam
