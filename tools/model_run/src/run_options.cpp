/*
 * Walks the argument list once, taking options in pairs with their values, and stores the results
 * in RunOptions. Numbers and shapes pass through two helpers that accept a text only when it was
 * read to its last character. Rules that concern several options are checked after the walk, so
 * the order of the options does not matter. After a failure the options may be partly filled and
 * are not meant to be used.
 */
#include "run_options.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace lumora::model_run {

// A const at namespace scope would be private to this file; the extern declaration in the header
// is what lets main link to it.
const char* const kUsage = "usage: lumora-model-run --config FILE --section NAME --model-name NAME\n"
                           "                        [--image PICTURE | --fill VALUE] [--shape INPUT=D1,D2,... ...]\n"
                           "Runs one model through the inference engine as the model section NAME of the\n"
                           "configuration FILE says, and prints each output's name, shape and first values.\n"
                           "  --model-name   the model's name inside an encrypted model archive\n"
                           "  --image        a picture for the model's only input, pre-processed as configured\n"
                           "  --fill         the value of every element of every input, taken as it is (default 0)\n"
                           "  --shape        an input's dimensions; adds to or replaces the section's dynamic shapes\n"
                           "                 (the OpenCV DNN engine needs the shape of every input)\n"
                           "Encrypted archives are opened with the password in LUMORA_MODEL_ARCHIVE_PASSWORD.\n";

namespace {

// from_chars ignores the locale, so the decimal sign is a point everywhere. It stops at the first
// character that does not fit: 0.5x is refused because of the x, though value has already become
// 0.5.
bool parseFloat(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    const auto [stop, code] = std::from_chars(text.data(), end, value);
    return code == std::errc() && stop == end && !text.empty();
}

// INPUT=D1,D2,...: every dimension a positive 32-bit number, as the engines take them.
bool parseShape(const std::string& text, std::pair<std::string, std::vector<int64_t>>& shape) {
    // The first equals sign separates the two parts, so an input name cannot contain one.
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size())
        return false;
    shape.first = text.substr(0, equals);
    shape.second.clear();
    const char* next = text.data() + equals + 1;
    const char* end = text.data() + text.size();
    // For data=1,3,224 the loop reads 1 and 3, each stopping at a comma, then 224, which stops at
    // the end and succeeds. With a trailing comma, as in 1,3, the next round finds no digits and
    // refuses the text.
    while (true) {
        int64_t dimension = 0;
        const auto [stop, code] = std::from_chars(next, end, dimension);
        // The upper limit lets runModel convert the dimensions to int32_t without loss. Numbers
        // too large even for 64 bits are caught by code.
        if (code != std::errc() || dimension <= 0 || dimension > std::numeric_limits<int32_t>::max())
            return false;
        shape.second.push_back(dimension);
        if (stop == end)
            return true;
        if (*stop != ',')
            return false;
        next = stop + 1;
    }
}

} // namespace

bool parseRunOptions(const std::vector<std::string>& args, RunOptions& options, std::string& error) {
    // fill has a usable default, so its value cannot tell whether --fill was given.
    bool fillGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // Returns at once, so help works without the required options, and later arguments are not
        // looked at.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        }
        if (arg.rfind("--", 0) != 0) {
            error = "unexpected argument: " + arg;
            return false;
        }
        // Checked before the option is recognised, so an unknown option in last place is reported
        // as lacking a value.
        if (!hasValue) {
            error = "missing value for " + arg;
            return false;
        }
        // The next argument is taken whatever it looks like. That allows --fill -1, but --section
        // --image makes --image the section name.
        const std::string& value = args[++i];
        if (arg == "--config") {
            options.config = value;
        } else if (arg == "--section") {
            options.section = value;
        } else if (arg == "--model-name") {
            options.modelName = value;
        } else if (arg == "--image") {
            options.image = value;
        } else if (arg == "--fill") {
            if (!parseFloat(value, options.fill)) {
                error = "--fill takes a number, got: " + value;
                return false;
            }
            fillGiven = true;
        } else if (arg == "--shape") {
            std::pair<std::string, std::vector<int64_t>> shape;
            if (!parseShape(value, shape)) {
                error = "--shape takes INPUT=D1,D2,... with positive dimensions, got: " + value;
                return false;
            }
            // Repeated names are kept here; CollectShapes lets the last one win.
            options.shapes.push_back(std::move(shape));
        } else {
            error = "unknown option: " + arg;
            return false;
        }
    }
    if (options.config.empty() || options.section.empty() || options.modelName.empty()) {
        error = "--config, --section and --model-name are required";
        return false;
    }
    if (options.image && fillGiven) {
        error = "--image and --fill exclude each other";
        return false;
    }
    return true;
}

} // namespace lumora::model_run
