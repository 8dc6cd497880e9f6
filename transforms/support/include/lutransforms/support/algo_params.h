// The algorithm and log blocks of the transform host that the model transforms
// hand to the algorithm library; published when the host registers its transforms.
#pragma once

struct _AlgoParam;
struct _LogParam;

namespace tqlu::qlm {

extern _AlgoParam* algoParamForTransforms;
extern _LogParam* logParamForTransforms;

} // namespace tqlu::qlm
