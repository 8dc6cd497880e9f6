// Directory listings of about 1 MB through the file-system client, answered by an
// in-process endpoint. "Flat" is one directory of files; "Nested" holds chains of 400
// directories, one inside the next, as deep as the readers accept with room to spare.
#include "file_system_native_sdk/file_system_helper_native.h"
#include "lumora/rpc/testing/fake_endpoint.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

namespace sdk = Tq::Velmora::Client::SDKs::FileSystemNativeSDK;

// A lower bound: the builders stop at the first check that finds the reply this long.
constexpr std::size_t kReplyBytes = 1 << 20;

// The object is left open, so the caller can close it or add sub-items first. The doubled
// backslashes are JSON escapes: item 7 reads as C:\Data\item7.
std::string item(std::size_t n, bool directory) {
    return R"({"path":"C:\\Data\\item)" + std::to_string(n) + R"(","isDirectory":)" + (directory ? "true" : "false");
}

std::string flatReply() {
    std::string reply = R"({"result":{"path":"C:\\Data","isDirectory":true,"foundSubItems":[)";
    for (std::size_t n = 0; reply.size() < kReplyBytes; ++n) {
        if (n > 0)
            reply += ',';
        reply += item(n, false) + "}";
    }
    return reply + "]}}";
}

// The size is checked only between chains, so the last chain is always complete and the reply may
// pass the limit by nearly a whole chain. The counter runs on across chains, which keeps every
// name unique.
std::string nestedReply(int chainDepth) {
    std::string reply = R"({"result":{"path":"C:\\Data","isDirectory":true,"foundSubItems":[)";
    for (std::size_t n = 0; reply.size() < kReplyBytes;) {
        if (n > 0)
            reply += ',';
        for (int level = 0; level < chainDepth; ++level)
            reply += item(n++, true) + R"(,"foundSubItems":[)";
        // Closes as many arrays and objects as the loop above opened; otherwise the JSON would not
        // parse.
        for (int level = 0; level < chainDepth; ++level)
            reply += "]}";
    }
    return reply + "]}}";
}

void listReply(benchmark::State& state, const std::string& reply) {
    // The fake must be in place before the first request and stay in scope until the last.
    lumora::rpc::testing::InstalledFake fake{"TQSysInfoRpcEndpoint"};
    fake->setDefaultAnswer(0, reply);
    auto fileSystem = sdk::FileSystemHelperNative::statics();
    std::size_t items = 0;
    for (auto _ : state) {
        auto listing = fileSystem->EnumerateDirectory("C:\\Data", true).get();
        // Counts the top level only, so for nested listings this is the number of chains, not of
        // directories.
        items = listing->FoundSubItems()->size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
}

void BM_ListingFlat(benchmark::State& state) {
    listReply(state, flatReply());
}
BENCHMARK(BM_ListingFlat)->Unit(benchmark::kMillisecond);

void BM_ListingNested(benchmark::State& state) {
    listReply(state, nestedReply(400));
}
BENCHMARK(BM_ListingNested)->Unit(benchmark::kMillisecond);

} // namespace
