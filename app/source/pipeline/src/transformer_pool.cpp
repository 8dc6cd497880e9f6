/*
 * Hands out transformers under a mutex: acquire reuses an idle one or builds one through the
 * factory while fewer than kLimit have been created, and release puts it back for the next caller.
 */
#include "lumora/pipeline/transformer_pool.h"

using tqlu::qlm::Transformer;
using tqlu::qlm::TransformSettings;

TransformerPool& TransformerPool::instance() {
    static TransformerPool pool;
    return pool;
}

TransformerPool::TransformerPool(Factory factory) : factory(std::move(factory)) {}

TransformerPool::Factory TransformerPool::defaultFactory() {
    return [](TransformSettings& settings) {
        auto transformer = std::make_shared<Transformer>();
        transformer->init(settings, false);
        return transformer;
    };
}

// An empty pointer means that nothing is idle and the limit is reached, so callers must check the
// result.
TransformerPool::TransformerPtr TransformerPool::acquire() {
    std::lock_guard lock(mutex);
    if (idle.empty()) {
        if (created >= kLimit)
            return {};
        // A throwing host leaves the count as it was, so a later call may try again.
        createTransformers(1);
        ++created;
    }
    TransformerPtr transformer = std::move(idle.back());
    idle.pop_back();
    return transformer;
}

void TransformerPool::release(TransformerPtr transformer) {
    if (!transformer)
        return;
    std::lock_guard lock(mutex);
    idle.push_back(std::move(transformer));
}

int TransformerPool::createdCount() const {
    std::lock_guard lock(mutex);
    return created;
}

// Called by acquire with the mutex already held, so it takes no lock itself.
bool TransformerPool::createTransformers(int count) {
    TransformSettings settings;
    settings.autoCameraPeriod = 1;
    settings.appInfo = Transformer::getAppInfo();
    Transformer::UpdateSettingsBySysInfo(settings);
    for (int i = 0; i < count; ++i)
        idle.push_back(factory(settings));
    return true;
}
