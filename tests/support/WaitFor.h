// Waiting for a condition that another process brings about.
#pragma once

#include <chrono>
#include <thread>

namespace yammle {

// Polls condition every 20 ms until it holds or timeout passes.
template <typename Condition> bool waitFor(Condition condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace yammle
