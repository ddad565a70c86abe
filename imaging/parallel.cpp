#include "imaging/parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace imaging {

bool runParallel(int count, const std::function<void(int)>& job, int maxThreads) {
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        for (int i = next++; i < count && !failed; i = next++) {
            try {
                job(i);
            } catch (...) {
                failed = true;
            }
        }
    };
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int threads = std::clamp(std::min(hardware, count), 1, std::max(maxThreads, 1));
    std::vector<std::thread> helpers;
    try {
        for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    } catch (...) {
        // No further thread could start: the ones that did and this one share the jobs.
    }
    work();
    for (std::thread& helper : helpers) helper.join();
    return !failed;
}

}  // namespace imaging
