// The settings the tool can set by name, as "name=value" options or as keys of the
// INI section [Transform]; the names are the fields of TransformSettings.
#pragma once

#include <lutransforms/transform_records.h>

#include <string>
#include <vector>

namespace lumora::transform_tool {

// False with a message for an unknown name or a value that is not a number.
bool setField(tqlu::qlm::TransformSettings& settings, const std::string& name, const std::string& value,
              std::string& error);
// Every key of [Transform] in the file; false with a message when the file cannot be read.
bool loadSettingsFile(tqlu::qlm::TransformSettings& settings, const std::string& path, std::string& error);
std::vector<std::string> fieldNames();

} // namespace lumora::transform_tool
