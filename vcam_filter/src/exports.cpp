// The entry points that registration tools, installers and the media framework call.
#include "filter/registration.h"

#include "lumora/dshow/base/object_count.h"

using lumora::dshow::HRESULT;

#define VCAM_EXPORT extern "C" __attribute__((visibility("default")))

VCAM_EXPORT HRESULT DllRegisterServer() {
    return lumora::vcam::RegisterVCamFilter(true);
}

VCAM_EXPORT HRESULT DllUnregisterServer() {
    return lumora::vcam::RegisterVCamFilter(false);
}

VCAM_EXPORT HRESULT DllInstall(bool install, const wchar_t*) {
    return lumora::vcam::RegisterVCamFilter(install);
}

VCAM_EXPORT HRESULT DllGetClassObject(const lumora::dshow::CLSID& clsid, const lumora::dshow::IID& iid, void** out) {
    return lumora::dshow::getClassObject(lumora::vcam::factoryTemplates(), clsid, iid, out);
}

VCAM_EXPORT HRESULT DllCanUnloadNow() {
    return lumora::dshow::canUnloadNow();
}
