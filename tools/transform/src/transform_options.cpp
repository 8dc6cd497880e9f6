/*
 * Reads the command line into TransformOptions in two passes. The loop over the arguments stores
 * plain options at once but only collects the settings file and the NAME=VALUE pairs; these are
 * applied after the loop, when the two positional arguments have been checked.
 */
#include "transform_options.h"

#include "settings_fields.h"

#include <charconv>

namespace lumora::transform_tool {

namespace {
// Refuses 0, negative numbers and trailing characters. A "nan" for a floating-point T is refused
// too, since comparing it with 0 is false.
template <typename T> bool parsePositive(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && out > 0;
}
} // namespace

bool parseTransformOptions(const std::vector<std::string>& args, TransformOptions& options, std::string& error) {
    std::vector<std::string> positional;
    std::vector<std::string> sets;
    std::string settingsFile;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help ends parsing with success at once, so input and output may still be empty and the
        // caller has to look at options.help first.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        }
        const bool takesValue = arg == "--app" || arg == "--store" || arg == "--settings" || arg == "--set" ||
                                arg == "--frames" || arg == "--fps";
        if (!takesValue) {
            // Only a double dash marks an unknown option; an argument such as "-x" counts as
            // positional.
            if (arg.starts_with("--")) {
                error = "unknown option: " + arg;
                return false;
            }
            positional.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: "--store --help" stores "--help" as
        // the folder.
        const std::string& value = args[++i];
        if (arg == "--app") {
            options.app = value;
        } else if (arg == "--store") {
            options.store = value;
        } else if (arg == "--settings") {
            settingsFile = value;
        } else if (arg == "--set") {
            sets.push_back(value);
        } else if (arg == "--frames") {
            if (!parsePositive(value, options.frames)) {
                error = "--frames takes a positive number, got: " + value;
                return false;
            }
        } else if (!parsePositive(value, options.fps)) {
            error = "--fps takes a positive number, got: " + value;
            return false;
        }
    }
    if (positional.size() != 2) {
        error = "give one INPUT and one OUTPUT";
        return false;
    }
    options.input = positional[0];
    options.output = positional[1];
    // The file goes first so that a --set wins wherever it stands: with rotate=0 in the file,
    // "--set rotate=90 --settings FILE" still ends at 90.
    if (!settingsFile.empty() && !loadSettingsFile(options.settings, settingsFile, error))
        return false;
    for (const std::string& set : sets) {
        // Split at the first equals sign, so "quickBreakText=a=b" sets the text "a=b".
        const auto equals = set.find('=');
        if (equals == std::string::npos) {
            error = "--set takes NAME=VALUE, got: " + set;
            return false;
        }
        if (!setField(options.settings, set.substr(0, equals), set.substr(equals + 1), error))
            return false;
    }
    return true;
}

} // namespace lumora::transform_tool
