#include "lumora/sysinfo/memory.h"
#include "lumora/sysinfo/processor.h"
#include "lumora/sysinfo/sysroot.h"
#include "rinvo/system_status.h"
#include "rinvo/text_convert.h"

#include <algorithm>
#include <mutex>

namespace Rinvo {
namespace {

struct CoreCache {
    std::mutex mutex;
    bool computed = false;
    std::uint64_t generation = 0;
    std::int32_t physical = 0;
    std::int32_t logical = 0;
};

CoreCache& coreCache() {
    static CoreCache cache;
    return cache;
}

std::int32_t toMegabytes(std::uint64_t bytes) {
    return static_cast<std::int32_t>(std::min<std::uint64_t>(bytes >> 20, INT32_MAX));
}

} // namespace

bool GetProcessorInfo(std::wstring& name, std::int32_t& mhz) {
    auto identity = lumora::sysinfo::processorIdentity();
    if (!identity)
        return false;
    bool named = identity->name.has_value();
    if (named)
        name = toWide(*identity->name);
    if (!identity->mhz)
        return false;
    mhz = *identity->mhz;
    return named;
}

bool GetProcessorCores(std::int32_t& physicalCores, std::int32_t& logicalCores) {
    CoreCache& cache = coreCache();
    std::lock_guard lock(cache.mutex);
    const auto generation = lumora::sysinfo::sysRootGeneration();
    if (!cache.computed || cache.generation != generation) {
        cache.computed = true;
        cache.generation = generation;
        cache.physical = cache.logical = 0;
        auto counts = lumora::sysinfo::coreCounts();
        if (!counts) {
            physicalCores = logicalCores = 0;
            return false;
        }
        cache.physical = counts->physical;
        cache.logical = counts->logical;
    }
    physicalCores = cache.physical;
    logicalCores = cache.logical;
    return true;
}

void getMemoryStatus(std::int32_t& totalMB, std::int32_t& freeMB) {
    auto memory = lumora::sysinfo::memoryInfo().value_or(lumora::sysinfo::MemoryInfo{});
    totalMB = toMegabytes(memory.totalBytes);
    freeMB = toMegabytes(memory.availableBytes);
}

} // namespace Rinvo
