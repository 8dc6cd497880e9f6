/*
 * Waits for a number of milliseconds by sleeping in bounded steps until shortly before the
 * deadline and spinning through the remainder. Clock and sleep come from a Backend, which the
 * default constructor fills from a monotonic timer.
 */
#include "lumora/pipeline/precise_timer.h"

#include <algorithm>
#include <memory>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

inline void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

PreciseTimer::Backend monotonicBackend() {
    // The sleep callback holds a share of the timer, which keeps it alive as long as any copy of
    // the backend.
    auto timer = std::make_shared<lumora::timer::MonotonicTimer>();
    PreciseTimer::Backend backend;
    backend.valid = timer->valid();
    backend.now = &lumora::timer::MonotonicTimer::now;
    backend.sleepUntil = [timer](PreciseTimer::Clock::time_point deadline) { return timer->sleepUntil(deadline); };
    return backend;
}

} // namespace

PreciseTimer::PreciseTimer() : PreciseTimer(monotonicBackend()) {}

PreciseTimer::PreciseTimer(Backend backend) : backend(std::move(backend)) {}

void PreciseTimer::wait(int64_t ms, const std::atomic<bool>* cancel) {
    const auto cancelled = [cancel] { return cancel != nullptr && cancel->load(); };
    const auto start = backend.now();
    const auto deadline = start + std::chrono::milliseconds(ms);
    auto now = start;
    // Sleeps never reach past the spin margin, so a late wake-up still has about a
    // millisecond of slack before the deadline.
    for (auto remaining = deadline - now - kSpinMargin; remaining > Clock::duration::zero();
         remaining = deadline - now - kSpinMargin) {
        if (cancelled())
            return;
        // The step limit bounds how long a raised cancel flag can go unnoticed during a long wait.
        const auto step = std::min<Clock::duration>(remaining, kStepLimit);
        // After a failed sleep the spin loop below still holds the deadline.
        if (!backend.sleepUntil(now + step))
            break;
        now = backend.now();
    }
    while (now < deadline) {
        cpuRelax();
        now = backend.now();
    }
}
