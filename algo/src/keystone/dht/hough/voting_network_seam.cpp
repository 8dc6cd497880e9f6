/*
 * Holds one process-wide hook, guarded by a mutex, that may rewrite the voting network's settings;
 * without one they pass unchanged.
 */
#include "keystone/dht/hough/voting_network_seam.h"

#include <mutex>
#include <utility>

namespace {

struct AdapterSlot {
    std::mutex mutex;
    VotingNetworkAdapter adapter;
};

AdapterSlot& Slot() {
    static AdapterSlot* const slot = new AdapterSlot;
    return *slot;
}

} // namespace

void SetVotingNetworkAdapter(VotingNetworkAdapter adapter) {
    const std::lock_guard lock(Slot().mutex);
    Slot().adapter = std::move(adapter);
}

void AdaptVotingNetworkParam(_InferenceParam& param) {
    // Copied under the lock but called outside it, so an adapter may itself call
    // SetVotingNetworkAdapter without a deadlock.
    VotingNetworkAdapter adapter;
    {
        const std::lock_guard lock(Slot().mutex);
        adapter = Slot().adapter;
    }
    if (adapter)
        adapter(param);
}
