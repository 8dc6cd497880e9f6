/*
 * Reads the words from left to right into a ReplaceOptions, then checks what only the whole line
 * can show: two positional words, both folders, and a picture for mode 3. Any problem stops the
 * parse with a reason in error, and options may then be partly filled. Options may stand before,
 * between or after the positional words, and a repeated option keeps its last value.
 */
#include "replace_options.h"

#include <charconv>

namespace lumora::bkg_replace {

const char* const kUsage =
    "usage: lumora-bkg-replace --app DIR --store DIR [--config FILE] [--mode 0|1|2|3] [--blur RATIO]\n"
    "                          [--picture FILE] [--main-person] [--no-seg] INPUT OUTPUT\n"
    "  INPUT   a picture, a folder of pictures (taken in name order) or a video file\n"
    "  OUTPUT  a picture, a folder (created) or a video file (.avi or .mp4), as the input\n"
    "  --mode  0 keep, 1 blurred background (default), 2 grey background, 3 picture background\n"
    "  --blur  blur strength for mode 1, 0 to 1 (default 0.5)\n"
    "  --picture       the background picture of mode 3\n"
    "  --main-person   keep only the largest people (person segmenter)\n"
    "  --no-seg        apply the effect to the whole frame, without segmentation\n";

namespace {

// True only when the whole text is a number: for "0.5x" from_chars stops at the x, so at is not
// end and the result is false. Empty text gives an error code. The decimal sign is a point
// whatever the locale.
bool ParseNumber(const std::string& text, float& value) {
    const char* const end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

} // namespace

bool parseReplaceOptions(const std::vector<std::string>& args, ReplaceOptions& options, std::string& error) {
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i on to the value, so the loop does not see that word as an option of its own. The
        // word is taken as it stands, even if it begins with a dash.
        const auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        // Returns before the final checks, so the required fields may be empty; the caller has to
        // look at help before it uses anything else.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        } else if (arg == "--app" || arg == "--store" || arg == "--config" || arg == "--picture") {
            if (!value(text))
                return false;
            if (arg == "--app")
                options.app = text;
            else if (arg == "--store")
                options.store = text;
            else if (arg == "--config")
                options.config = text;
            else
                options.picture = text;
        } else if (arg == "--mode") {
            if (!value(text))
                return false;
            // The length test comes first, so text[0] exists and "12" is refused; the subtraction
            // below then gives 0 to 3.
            if (text.size() != 1 || text[0] < '0' || text[0] > '3') {
                error = "--mode takes 0, 1, 2 or 3, got: " + text;
                return false;
            }
            options.mode = text[0] - '0';
        } else if (arg == "--blur") {
            if (!value(text))
                return false;
            if (!ParseNumber(text, options.blurRatio) || options.blurRatio < 0.0f || options.blurRatio > 1.0f) {
                error = "--blur takes a number from 0 to 1, got: " + text;
                return false;
            }
        } else if (arg == "--main-person") {
            options.mainPersonOnly = true;
        } else if (arg == "--no-seg") {
            options.noSeg = true;
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option: " + arg;
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) {
        error = "give one INPUT and one OUTPUT";
        return false;
    }
    if (options.app.empty() || options.store.empty()) {
        error = "--app and --store are needed";
        return false;
    }
    // Checked after the loop, so --picture may also follow --mode 3.
    if (options.mode == 3 && options.picture.empty()) {
        error = "--mode 3 needs --picture";
        return false;
    }
    options.input = positional[0];
    options.output = positional[1];
    return true;
}

} // namespace lumora::bkg_replace
