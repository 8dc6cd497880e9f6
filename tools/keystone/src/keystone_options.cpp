/*
 * Reads the command line in one pass, storing flags and values as they come and collecting bare
 * arguments as pictures. Checks that depend on the whole line, one picture and the three required
 * paths, follow after the loop.
 */
#include "keystone_options.h"

namespace lumora::keystone_tool {

bool parseKeystoneOptions(const std::vector<std::string>& args, KeystoneOptions& options, std::string& error) {
    std::vector<std::string> pictures;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help ends the parse at once, so the required options may be absent from what the caller
        // gets.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        }
        if (arg == "--enhance") {
            options.enhance = true;
            continue;
        }
        if (arg == "--app" || arg == "--store" || arg == "--config" || arg == "--out") {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            // Stepping i past the value keeps the loop from reading it again as a picture.
            const std::filesystem::path value = args[++i];
            if (arg == "--app")
                options.app = value;
            else if (arg == "--store")
                options.store = value;
            else if (arg == "--config")
                options.config = value;
            else
                options.out = value;
            continue;
        }
        if (arg.rfind("--", 0) == 0) {
            error = "unknown option: " + arg;
            return false;
        }
        pictures.push_back(arg);
    }
    if (pictures.size() != 1) {
        error = pictures.empty() ? "no picture given" : "more than one picture: " + pictures[1];
        return false;
    }
    options.picture = pictures[0];
    // An empty value counts as a missing one; config alone may stay unset.
    if (options.app.empty() || options.store.empty() || options.out.empty()) {
        error = "--app, --store and --out are required";
        return false;
    }
    return true;
}

} // namespace lumora::keystone_tool
