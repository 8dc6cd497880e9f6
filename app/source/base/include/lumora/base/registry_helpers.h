// Small typed helpers over the registry store, on wide strings. Each answers true
// exactly when the store call succeeded.
#pragma once

#include "lumora/registry/registry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace utils {

using RegistryRoot = lumora::registry::Root;

// Values larger than this are refused by queryRegistryValue.
inline constexpr std::size_t kRegistryFirstTryBytes = 1024 * 1024;
// Names of this many characters or more end an enumeration.
inline constexpr std::size_t kRegistryMaxName = 260;

// Readers accept only their own value type. The DWORD reader zeroes its output on
// failure; the others leave it as it was.
bool readRegistryDword(RegistryRoot root, const std::wstring& subKey, const std::wstring& name, std::uint32_t& out);
bool readRegistryQword(RegistryRoot root, const std::wstring& subKey, const std::wstring& name, std::uint64_t& out);
bool readRegistryString(RegistryRoot root, const std::wstring& subKey, const std::wstring& name, std::wstring& out);
bool readRegistryMultiString(RegistryRoot root, const std::wstring& subKey, const std::wstring& name,
                             std::vector<std::wstring>& out);
// Into the caller's buffer; `size` in bytes, set to the value's size. False when the
// buffer is too small.
bool readRegistryBinary(RegistryRoot root, const std::wstring& subKey, const std::wstring& name, void* buffer,
                        std::uint32_t& size);
// Any type; `size` becomes the value's size in bytes in the stored layout (UTF-16
// texts with their NULs).
bool queryRegistryValue(RegistryRoot root, const std::wstring& subKey, const std::wstring& name, std::uint32_t& size);

bool writeRegistryString(RegistryRoot root, const std::wstring& subKey, const std::wstring& name,
                         const std::wstring& value);
bool writeRegistryMultiString(RegistryRoot root, const std::wstring& subKey, const std::wstring& name,
                              const std::vector<std::wstring>& values);
bool writeRegistryDword(RegistryRoot root, const std::wstring& subKey, const std::wstring& name, std::uint32_t value);
bool writeRegistryQword(RegistryRoot root, const std::wstring& subKey, const std::wstring& name, std::uint64_t value);
bool writeRegistryBinary(RegistryRoot root, const std::wstring& subKey, const std::wstring& name, const void* data,
                         std::uint32_t size);

bool createRegistryKey(RegistryRoot root, const std::wstring& subKey);
bool deleteRegistryTree(RegistryRoot root, const std::wstring& subKey);
bool deleteRegistryValue(RegistryRoot root, const std::wstring& subKey, const std::wstring& name);
// Clear `names`, then list until the first name that is too long.
bool enumRegistrySubKeys(RegistryRoot root, const std::wstring& subKey, std::vector<std::wstring>& names);
bool enumRegistryValues(RegistryRoot root, const std::wstring& subKey, std::vector<std::wstring>& names);

// Texts of a NUL-separated block: the first always, then each after a NUL, until the
// rest is empty or a single NUL.
std::vector<std::wstring> splitMultiString(const std::wstring& block);

} // namespace utils
