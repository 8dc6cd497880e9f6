// The process-wide pool of transformers: at most two ever exist, so at most two
// cameras run the transform chain at once.
#pragma once

#include "lutransforms/transformer.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class TransformerPool {
public:
    using TransformerPtr = std::shared_ptr<tqlu::qlm::Transformer>;
    // Builds one transformer and initialises it with settings that are valid only
    // during the call.
    using Factory = std::function<TransformerPtr(tqlu::qlm::TransformSettings&)>;

    static constexpr int kLimit = 2;

    static TransformerPool& instance();

    // Tests build their own pool with a factory that counts or fails.
    explicit TransformerPool(Factory factory = defaultFactory());
    TransformerPool(const TransformerPool&) = delete;
    TransformerPool& operator=(const TransformerPool&) = delete;

    // Empty when both transformers are handed out; never waits for one to return.
    TransformerPtr acquire();
    // The caller has ended its stream on the transformer before.
    void release(TransformerPtr transformer);

    int createdCount() const;
    static Factory defaultFactory();

private:
    bool createTransformers(int count);

    Factory factory;
    std::deque<TransformerPtr> idle;
    mutable std::mutex mutex;
    int32_t created = 0;
};
