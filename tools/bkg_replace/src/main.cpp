// lumora-bkg-replace: the background module over a picture, a folder of pictures or
// a video, by hand.
#include "replace_options.h"
#include "replace_run.h"

#include <tqalgo/algo_records.h>

#include <plog/Appenders/ConsoleAppender.h>
#include <plog/Formatters/TxtFormatter.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace lumora::bkg_replace;
    const std::vector<std::string> args(argv + 1, argv + argc);
    ReplaceOptions options;
    std::string error;
    if (!parseReplaceOptions(args, options, error)) {
        std::cerr << "lumora-bkg-replace: " << error << "\n" << kUsage;
        return kExitUsage;
    }
    if (options.help) {
        std::cout << kUsage;
        return kExitOk;
    }
    // Outlives the library's logger, which keeps writing to it until the process ends.
    static plog::ConsoleAppender<plog::TxtFormatter> console(plog::streamStdErr);
    const _LogParam logParam{plog::info, &console, nullptr};
    return replaceBackground(options, logParam, std::cout, std::cerr);
}
