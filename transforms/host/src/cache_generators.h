// The model-cache generator of each model family, which the pre-generation entry
// points call; tests put their own in place before they start a generation.
#pragma once

#include <functional>

namespace tqlu::qlm {

struct CacheGenerators {
    std::function<void()> faceDA;
    std::function<void()> faceSeg;
    std::function<void()> keystone;
    std::function<void()> background;
    // Called last by an asynchronous worker, however its generation ended.
    std::function<void()> workerDone;
};

CacheGenerators& cacheGenerators();
// The library's own generators, reading the host's parameter blocks when they run.
CacheGenerators defaultCacheGenerators();

} // namespace tqlu::qlm
