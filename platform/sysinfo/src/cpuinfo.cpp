#include "cpuinfo.h"

#include "file_read.h"
#include "lumora/sysinfo/sysroot.h"

#include <charconv>

namespace lumora::sysinfo {
namespace {

std::optional<int> toInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<double> toDouble(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || text.empty())
        return std::nullopt;
    return value;
}

struct Block {
    std::optional<int> processor;
    LogicalCpu cpu;
    std::string legacyName;
};

void apply(Block& block, std::string_view key, const std::string& value) {
    if (key == "processor")
        block.processor = toInt(value);
    else if (key == "physical id")
        block.cpu.physicalId = toInt(value);
    else if (key == "core id")
        block.cpu.coreId = toInt(value);
    else if (key == "model name")
        block.cpu.modelName = value;
    else if (key == "Processor")
        block.legacyName = value;
    else if (key == "vendor_id")
        block.cpu.vendorId = value;
    else if (key == "cpu family")
        block.cpu.family = value;
    else if (key == "model")
        block.cpu.model = value;
    else if (key == "stepping")
        block.cpu.stepping = value;
    else if (key == "cpu MHz")
        block.cpu.mhz = toDouble(value);
}

} // namespace

std::vector<LogicalCpu> parseCpuinfo(std::string_view text) {
    std::vector<LogicalCpu> cpus;
    std::string sharedName;
    Block block;
    auto finish = [&] {
        if (block.processor) {
            block.cpu.processor = *block.processor;
            if (block.cpu.modelName.empty())
                block.cpu.modelName = block.legacyName;
            cpus.push_back(block.cpu);
        } else if (!block.legacyName.empty() || !block.cpu.modelName.empty()) {
            sharedName = block.cpu.modelName.empty() ? block.legacyName : block.cpu.modelName;
        }
        block = Block{};
    };
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            if (trimmed(line).empty())
                finish();
            continue;
        }
        apply(block, trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    }
    finish();
    for (auto& cpu : cpus) {
        if (cpu.modelName.empty())
            cpu.modelName = sharedName;
    }
    return cpus;
}

std::optional<std::vector<LogicalCpu>> readCpuinfo() {
    // Some 60 lines per processor: machines with many processors exceed the default limit.
    auto text = readText(systemPath("/proc/cpuinfo"), 256u << 20);
    if (!text)
        return std::nullopt;
    return parseCpuinfo(*text);
}

} // namespace lumora::sysinfo
