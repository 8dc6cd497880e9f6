/*
 * Replaces the global allocation functions with malloc and free, and while armed keeps the largest
 * size requested and throws for sizes above the cap.
 */
#include "allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> armed{false};
std::atomic<std::size_t> largest{0};

} // namespace

void* operator new(std::size_t size) {
    if (armed.load(std::memory_order_relaxed)) {
        std::size_t seen = largest.load(std::memory_order_relaxed);
        // A failed exchange reloads seen, so the loop ends once another thread has stored a size
        // at least as large.
        while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
        }
        // Comes after the recording, so a refused request still counts.
        if (size > lumora::test::kProbeRefusesAbove)
            throw std::bad_alloc();
    }
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace lumora::test {

std::size_t largestAllocationDuring(const std::function<void()>& body) {
    largest = 0;
    armed = true;
    body();
    armed = false;
    return largest;
}

} // namespace lumora::test
