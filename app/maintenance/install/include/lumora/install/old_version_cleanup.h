// The steps of the old-version clean-up. Each acts through the system services of
// the client components, logs under its own name, catches every exception and
// answers with a boolean. Registry paths name their root key in full
// ("HKEY_LOCAL_MACHINE\...").
#pragma once

#include <string>

namespace lumora::install {

// Either old class key exists.
bool isNeedExecModifyRegLogic();
// Either old program folder exists.
bool isNeedExecDelFolders();
// The three device-interface classes, then both old class keys; all always run.
bool modifyRegistry();
// False when the class key has no sub-keys or an interface key had a failed step.
bool modifyAllCameraRegInPath(const std::string& classKey);
// Deletes the plug-in value when it names an old class; false otherwise.
bool delPluginCLSID(const std::string& params);
// Writes `name` back from its saved copy when `name` is missing; false only when
// that write failed.
bool modifyRegistryKeyName(const std::string& params, const std::string& savedName, const std::string& name,
                           const std::string& type);
bool judgeRegistryValueIsExist(const std::string& path, const std::string& name);
// Writes the value with reg.exe run as the system account. Texts that cannot be
// quoted into one argument each are refused before anything runs.
bool addRegistryValue(const std::string& key, const std::string& name, const std::string& data, const std::string& type,
                      bool isDefault);
// True when the value is gone, also when it was never there.
bool deleteRegistryValue(const std::string& path, const std::string& name);
// Deletes the key with everything below it, bottom-up; a missing key counts as
// deleted.
bool deleteRegistrySubKey(const std::string& path);
bool removeOldQlFolders();
// True when the folder is gone, also when it was never there.
bool removeFolders(const std::string& path);

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine };

// Reads a value straight from the registry, read-only: texts as stored (not
// expanded), multi-strings joined by the two characters "\0", 32-bit numbers in
// decimal; `text` is left alone for other types. False when the key or value is
// missing.
bool getRegistryValueText(RegistryRoot root, const std::string& subKey, const std::string& name, std::string& text);

} // namespace lumora::install
