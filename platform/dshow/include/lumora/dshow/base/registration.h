// Registration of in-process servers and of filters, into the registry stand-in.
#pragma once

#include "lumora/dshow/interfaces.h"

#include <filesystem>
#include <functional>

namespace lumora::dshow {

// Class key "CLSID\{clsid}" (default value the name) with the server key below it
// (default value the path, "ThreadingModel").
HRESULT registerServer(const CLSID& clsid, const std::wstring& name, const std::filesystem::path& server,
                       const std::string& threadingModel, const std::string& serverType);
HRESULT unregisterServer(const CLSID& clsid);

// Creates the system objects that modules ask for by class (here the filter mapper).
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, const IID& iid, void** out);

// Replaces what CoCreateInstance creates; an empty function restores the system's.
using ClassProvider = std::function<HRESULT(const CLSID&, const IID&, void**)>;
void setClassProvider(ClassProvider provider);

// Where the mapper keeps a filter of a category.
std::string filterInstanceKey(const CLSID& category, const std::wstring* instance, const CLSID& filter);

std::string toUtf8(const std::wstring& text);

} // namespace lumora::dshow
