// What every inference back end offers to the facade.
#pragma once

#include "tqalgo/infer_types.h"
#include "tqalgo/inference_param.h"
#include "tqalgo/scale_param.h"

#include <string>
#include <vector>

class IInferEngine {
public:
    virtual ~IInferEngine() = default;

    virtual bool Init(const _InferenceParam& param) = 0;
    virtual void Uninit() = 0;
    virtual bool Process(const InferImage& image) = 0;
    virtual bool ProcessMultiInputs(const InferImageMap& inputs) = 0;
    // The inputs that are pre-processed, each to its own input size.
    virtual bool SetPreNames(const std::vector<std::string>& names) = 0;
    // The network's name inside an encrypted model archive.
    virtual void SetModelName(std::string name) = 0;
    virtual bool SetDynamicInputShapes(const TensorShapeMap& shapes, const std::vector<std::string>& names) = 0;
    virtual TensorShapeMap GetInputNameWithShapes() = 0;
    virtual TensorShapeMap GetOutputNameWithShapes() = 0;
    virtual ScaleParam GetScaleParam() = 0;
    virtual InferResultMap GetInferResults() = 0;
};
