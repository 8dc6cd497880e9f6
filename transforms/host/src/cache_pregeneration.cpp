/*
 * Builds the model caches ahead of use, in the caller's thread or on a detached worker. Each
 * public entry point pairs a ready flag from the stored configuration with one generator from the
 * process-wide CacheGenerators and passes both to startGeneration. A set flag skips the work
 * unless it is forced. The generators look up the host's parameter blocks only when they run, so
 * they may be created at any time.
 */
#include "lutransforms/transformer.h"

#include "auto_scene/auto_scene.h"
#include "background_replacement.h"
#include "cache_generators.h"
#include "face_detect_transform.h"
#include "keystone/keystone.h"
#include "lutransforms/support/transform_log.h"
#include "lutransforms/support/transformer_config.h"

#include "tqalgo/algo_records.h"

#include <exception>
#include <string>
#include <thread>

namespace tqlu::qlm {

namespace {

using ReadyFlag = bool (*)(const TransformSettings&);
using Generator = std::function<void()> CacheGenerators::*;

// The generator is a pointer to a member, not a function: it is resolved when the generation runs,
// so a replacement placed in cacheGenerators() is picked up.
struct CacheFamily {
    ReadyFlag ready;
    Generator generator;
};

// The host's parameter blocks are gone after FreeAlgoParam: a generation asked for
// then builds nothing instead of reading freed blocks.
template <typename Generate> std::function<void()> withHostBlocks(const char* family, Generate generate) {
    // Only the pointer to the family name is captured, so it must outlive the function, as the
    // string literals passed below do.
    return [family, generate] {
        if (!Transformer::m_algoParam || !Transformer::m_logParam) {
            LT_LOGE << family << " model-cache generation: the algorithm parameters are released.";
            return;
        }
        generate(*Transformer::m_algoParam, *Transformer::m_logParam);
    };
}

void generateCache(TransformSettings& settings, bool force, const CacheFamily& family) {
    // force rebuilds a cache that is already marked ready; without it, a ready family returns
    // before the OpenCL device is touched.
    if (family.ready(settings) && !force)
        return;
    // Compile for the device and OpenCL mode that the streams will use.
    Transformer::setOpenCLDevice(settings);
    const std::function<void()> generate = cacheGenerators().*family.generator;
    if (generate)
        generate();
}

// A worker's failure has no caller to reach; it ends in the log.
void generateOnWorker(TransformSettings settings, bool force, CacheFamily family) {
    // An exception that left a thread's function would end the process, so both handlers are
    // needed.
    try {
        generateCache(settings, force, family);
    } catch (const std::exception& error) {
        LT_LOGE << "model-cache generation failed: " << error.what();
    } catch (...) {
        LT_LOGE << "model-cache generation failed with an unknown exception";
    }
    // Read after the handlers, so it runs after a success, a failure or a skipped generation
    // alike.
    const std::function<void()> done = cacheGenerators().workerDone;
    if (done)
        done();
}

// A synchronous run works on the caller's settings and lets exceptions reach the caller. An
// asynchronous one gets copies of the settings and of the family, which callers pass as a
// temporary, and its failures end in the log.
void startGeneration(TransformSettings& settings, bool async, bool force, const CacheFamily& family) {
    if (!async) {
        generateCache(settings, force, family);
        return;
    }
    // The thread takes its own copy of the settings before this returns.
    std::thread(generateOnWorker, settings, force, family).detach();
}

// Not ready covers both a getter that fails and a stored value of false.
bool readFlag(bool (TransformerConfig::*getter)(bool&) const) {
    bool ready = false;
    return (TransformerConfig::getInstance().*getter)(ready) && ready;
}

bool faceDAReady(const TransformSettings&) {
    return readFlag(&TransformerConfig::getFaceDACacheReady);
}
bool faceSegReady(const TransformSettings&) {
    return readFlag(&TransformerConfig::getFaceSegCacheReady);
}
bool keystoneReady(const TransformSettings&) {
    return readFlag(&TransformerConfig::getKeystoneCacheReady);
}
// The background has one flag per power state, bkg_b on AC power and bkg_s otherwise, so a cache
// that is ready on AC may still be missing on battery.
bool backgroundReady(const TransformSettings& settings) {
    bool ready = false;
    return TransformerConfig::getInstance().getBkgCacheReady(settings.sysInfo.acPower ? "bkg_b" : "bkg_s", ready) &&
           ready;
}

} // namespace

// workerDone stays empty here, which generateOnWorker accepts.
CacheGenerators defaultCacheGenerators() {
    CacheGenerators generators;
    generators.faceDA = withHostBlocks(
        "FaceDA", [](const _AlgoParam&, const _LogParam& log) { FaceDetectTransform::preGenerateCache(&log); });
    // The face segmenter serves the lighting correction.
    generators.faceSeg =
        withHostBlocks("FaceSeg", [](const _AlgoParam&, const _LogParam& log) { AutoScene::preGenerateCache(log); });
    generators.keystone =
        withHostBlocks("Keystone", [](const _AlgoParam&, const _LogParam& log) { Keystone::preGenerateCache(log); });
    generators.background = withHostBlocks("Background", &BackgroudReplacement::preGenerateCache);
    return generators;
}

CacheGenerators& cacheGenerators() {
    // Detached workers may still read it while the process exits, so it must not be torn down with
    // the other statics.
    static CacheGenerators* const generators = new CacheGenerators(defaultCacheGenerators()); // never destroyed
    return *generators;
}

void Transformer::BKGPreGenerateCache(TransformSettings& settings, bool async, bool force) {
    startGeneration(settings, async, force, {&backgroundReady, &CacheGenerators::background});
}
void Transformer::FaceDAPreGenerateCache(TransformSettings& settings, bool async, bool force) {
    startGeneration(settings, async, force, {&faceDAReady, &CacheGenerators::faceDA});
}
void Transformer::FaceSegGenerateCache(TransformSettings& settings, bool async, bool force) {
    startGeneration(settings, async, force, {&faceSegReady, &CacheGenerators::faceSeg});
}
void Transformer::KeystonePreGenerateCache(TransformSettings& settings, bool async, bool force) {
    startGeneration(settings, async, force, {&keystoneReady, &CacheGenerators::keystone});
}

// The face and keystone flags do not depend on the settings, so default ones will do here and in
// the next two.
bool Transformer::isFaceDACacheReady() {
    return faceDAReady(TransformSettings{});
}
bool Transformer::isFaceSegCacheReady() {
    return faceSegReady(TransformSettings{});
}
bool Transformer::isKeystoneCacheReady() {
    return keystoneReady(TransformSettings{});
}
// Needs the caller's settings, because acPower selects the flag.
bool Transformer::isBKGacheReady(const TransformSettings& settings) {
    return backgroundReady(settings);
}

} // namespace tqlu::qlm
