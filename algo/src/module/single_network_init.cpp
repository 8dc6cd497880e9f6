#include "module/single_network_init.h"

#include "tqalgo/tq_infer_engine.h"

bool LoadSingleNetwork(TQInferEngine& engine, const _InferenceParam& param, const SingleNetworkLoad& load,
                       const std::function<bool()>& checks) {
    if (!engine.Init(param, load.modelName)) {
        ALGO_LOG_TAG(plog::error, load.initTag) << "Init failed.";
        return false;
    }
    if (param.inferenceType == kInferOpenCVDnn &&
        !engine.SetDynamicInputShapes(*load.dnnInputShapes, {load.inputName})) {
        ALGO_LOG_TAG(plog::error, load.initTag) << "SetDynamicInputShapes failed.";
        return false;
    }
    if (!checks()) {
        ALGO_LOG_TAG(plog::error, load.initTag) << load.checksFailed;
        return false;
    }
    return true;
}
