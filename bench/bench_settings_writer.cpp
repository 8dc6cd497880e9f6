// The settings writer on an ordinary configuration: 100 sections of 20 keys with
// numbers, lists, paths and quoted text, as the algorithm library's files hold them.
#include "rinvo/settings.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

Rinvo::Settings ordinarySettings() {
    std::string text;
    for (int s = 0; s < 100; ++s) {
        text += "[Section" + std::to_string(s) + "]\n";
        for (int k = 0; k < 20; ++k) {
            const std::string key = "key" + std::to_string(k);
            switch (k % 4) {
            case 0:
                text += key + " = " + std::to_string(s * k) + "\n";
                break;
            case 1:
                text += key + " = 0.25 0.5 1.0 2.0 4.0\n";
                break;
            case 2:
                text += key + " = C:\\models\\face\\detector" + std::to_string(k) + ".onnx\n";
                break;
            default:
                text += key + " = \"a value with spaces\" plain\n";
                break;
            }
        }
    }
    Rinvo::Settings settings;
    settings.readString(text.c_str());
    return settings;
}

void BM_SettingsToString(benchmark::State& state) {
    const Rinvo::Settings settings = ordinarySettings();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = settings.toString();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SettingsToString)->Unit(benchmark::kMicrosecond);

} // namespace
