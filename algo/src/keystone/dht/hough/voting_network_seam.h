// The voting network's engine settings pass through here before its engine is made.
// In a deployment nothing is set; tests and tools on a machine without the voting
// operation's runtime put a back end of their own in its place.
#pragma once

#include "tqalgo/inference_param.h"

#include <functional>

using VotingNetworkAdapter = std::function<void(_InferenceParam&)>;

void SetVotingNetworkAdapter(VotingNetworkAdapter adapter);
void AdaptVotingNetworkParam(_InferenceParam& param);
