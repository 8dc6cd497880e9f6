// The one direct registry read of the clean-up; it never writes.
#include "lumora/install/old_version_cleanup.h"
#include "lumora/registry/registry.h"

#include <filesystem>
#include <variant>

namespace lumora::install {
namespace {

lumora::registry::Root storeRoot(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return lumora::registry::Root::ClassesRoot;
    case RegistryRoot::CurrentUser:
        return lumora::registry::Root::CurrentUser;
    case RegistryRoot::LocalMachine:
        break;
    }
    return lumora::registry::Root::LocalMachine;
}

// The list ends at its first empty string, as a stored multi-string does.
std::string joinMultiString(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts) {
        if (text.empty())
            break;
        if (!joined.empty())
            joined += "\\0";
        joined += text;
    }
    return joined;
}

} // namespace

bool getRegistryValueText(RegistryRoot root, const std::string& subKey, const std::string& name, std::string& text) {
    // Opening a store that is not there would create it: this read never writes.
    std::error_code error;
    if (!std::filesystem::exists(lumora::registry::Registry::defaultFile(), error))
        return false;
    auto store = lumora::registry::Registry::openDefault();
    if (!store)
        return false;
    auto value = store->value(storeRoot(root), subKey, name);
    if (!value)
        return false;
    using lumora::registry::ValueType;
    switch (value->type) {
    case ValueType::String:
    case ValueType::ExpandString:
        text = value->text().substr(0, value->text().find('\0'));
        break;
    case ValueType::MultiString:
        text = joinMultiString(std::get<std::vector<std::string>>(value->data));
        break;
    case ValueType::Number32:
        text = std::to_string(std::get<std::uint32_t>(value->data));
        break;
    default:
        break;
    }
    return true;
}

} // namespace lumora::install
