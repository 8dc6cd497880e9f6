// lumora-model-run: tries a model by hand through the inference engine.
#include "model_run.h"
#include "run_options.h"

#include <tqalgo/algo_records.h>

#include <plog/Appenders/ConsoleAppender.h>
#include <plog/Formatters/TxtFormatter.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace lumora::model_run;
    const std::vector<std::string> args(argv + 1, argv + argc);
    RunOptions options;
    std::string error;
    if (!parseRunOptions(args, options, error)) {
        std::cerr << "lumora-model-run: " << error << "\n" << kUsage;
        return kExitUsage;
    }
    if (options.help) {
        std::cout << kUsage;
        return kExitOk;
    }
    // The library's records go to the console, apart from the printed outputs.
    // Outlives the library's logger, which keeps writing to it until the process ends.
    static plog::ConsoleAppender<plog::TxtFormatter> console(plog::streamStdErr);
    return runModel(options, _LogParam{plog::info, &console, nullptr}, std::cout, std::cerr);
}
