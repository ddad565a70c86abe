#include "imaging/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace vistrel::imaging {

namespace {

// One call's jobs; the calling thread and the helpers that joined take them in turn.
struct Batch {
    const std::function<void(int)>& job;
    int count;
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    int helpersInside = 0;  // guarded by the pool's mutex

    void Work() {
        for (int i = next++; i < count && !failed; i = next++) {
            try {
                job(i);
            } catch (...) {
                failed = true;
            }
        }
    }
};

// Helper threads started on first need and kept: starting a thread took 4 ms under Wine, several times per save.
// The pool is never destroyed; its threads wait for work until the process ends.
class HelperPool {
public:
    static HelperPool& Instance() {
        static HelperPool* const pool = new HelperPool;
        return *pool;
    }

    bool Run(int count, const std::function<void(int)>& job, int helpers) {
        Batch batch{job, count};
        bool shared = false;
        {
            const std::lock_guard lock(mutex_);
            // A call while another runs (from a job, or from another thread) does its jobs alone.
            if (current_ == nullptr) {
                StartHelpers(helpers);
                current_ = &batch;
                openSeats_ = std::min(helpers, started_);
                shared = true;
            }
        }
        if (shared) wake_.notify_all();
        batch.Work();
        if (shared) {
            std::unique_lock lock(mutex_);
            current_ = nullptr;
            openSeats_ = 0;
            left_.wait(lock, [&] { return batch.helpersInside == 0; });
        }
        return !batch.failed;
    }

private:
    HelperPool() = default;

    // With the mutex held. A thread that cannot start leaves the work to the others.
    void StartHelpers(int wanted) {
        for (; started_ < wanted; ++started_) {
            try {
                std::thread([this] { Serve(); }).detach();
            } catch (...) {
                return;
            }
        }
    }

    void Serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return current_ != nullptr && openSeats_ > 0; });
            Batch& batch = *current_;
            --openSeats_;
            ++batch.helpersInside;
            lock.unlock();
            batch.Work();
            lock.lock();
            if (--batch.helpersInside == 0) left_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, left_;
    Batch* current_ = nullptr;
    int openSeats_ = 0;
    int started_ = 0;
};

}  // namespace

bool RunParallel(int count, const std::function<void(int)>& job, int maxThreads) {
    if (count <= 0) return true;
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int threads = std::clamp(std::min(hardware, count), 1, std::max(maxThreads, 1));
    if (threads == 1) {
        Batch batch{job, count};
        batch.Work();
        return !batch.failed;
    }
    return HelperPool::Instance().Run(count, job, threads - 1);
}

}  // namespace vistrel::imaging
