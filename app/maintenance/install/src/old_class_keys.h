// The class registrations the older generations left behind.
#pragma once

namespace lumora::install {

inline constexpr const char* kOldClassKey1 = "HKEY_CLASSES_ROOT\\CLSID\\{77740488-60DE-48D9-853B-4C7EF4C8E643}";
inline constexpr const char* kOldClassKey2 = "HKEY_CLASSES_ROOT\\CLSID\\{9F46D504-F8DF-42AB-B534-142B001BD6EE}";

} // namespace lumora::install
