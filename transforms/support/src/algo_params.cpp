#include "lutransforms/support/algo_params.h"

namespace tqlu::qlm {

// The algorithm and log blocks that the model transforms reach; published at registration.
_AlgoParam* algoParamForTransforms = nullptr;
_LogParam* logParamForTransforms = nullptr;

} // namespace tqlu::qlm
