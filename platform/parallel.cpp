// parallel.cpp: threads, kept between calls, that claim items from a shared counter.
#include "platform/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <pthread.h>
#include <exception>
#include <mutex>
#include <sched.h>
#include <thread>
#include <vector>

namespace platform {

unsigned usableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

namespace {

// Threads kept between calls: a redraw runs several parallel steps, and starting threads for each (their stacks
// and thread-local buffers fault in afresh) costs more than a hover's drawing. One caller uses them at a time;
// a call made meanwhile (from a task, or another thread) starts threads of its own.
class Pool {
public:
    // Runs work(1..helpers) on the kept threads and work(0) here; false when another call holds them.
    bool run(unsigned helpers, const std::function<void(unsigned)>& work)
    {
        bool idle = false;
        if (!mInUse.compare_exchange_strong(idle, true)) {
            return false;
        }
        {
            std::unique_lock<std::mutex> guard(mLock);
            try {
                while (mThreads.size() < helpers) {
                    const unsigned index = static_cast<unsigned>(mThreads.size()) + 1;
                    mThreads.emplace_back([this, index] { serve(index); });
                    mThreads.back().detach();
                }
            } catch (...) {
                // No thread to be had: the threads made so far wait for a later call.
                mInUse = false;
                throw;
            }
            mWork = &work;
            mWanted = helpers;
            mRunning = helpers;
            ++mGeneration;
        }
        mStart.notify_all();
        work(0);
        std::unique_lock<std::mutex> guard(mLock);
        mDone.wait(guard, [this] { return mRunning == 0; });
        mWork = nullptr;
        mInUse = false;
        return true;
    }

    static Pool& instance()
    {
        static const bool registered = [] {
            // A forked child has none of the threads: it starts a pool of its own (the old one is left as it is).
            pthread_atfork(nullptr, nullptr, [] { current = new Pool; });
            return true;
        }();
        (void)registered;
        static Pool* first = current = new Pool;
        (void)first;
        return *current;
    }

private:
    void serve(unsigned index)
    {
        uint64_t seen = 0;
        {
            std::unique_lock<std::mutex> guard(mLock);
            seen = mGeneration - 1;
        }
        for (;;) {
            const std::function<void(unsigned)>* work = nullptr;
            {
                std::unique_lock<std::mutex> guard(mLock);
                mStart.wait(guard, [&] { return mGeneration != seen; });
                seen = mGeneration;
                if (index > mWanted) {
                    continue;
                }
                work = mWork;
            }
            (*work)(index);
            std::unique_lock<std::mutex> guard(mLock);
            if (--mRunning == 0) {
                mDone.notify_one();
            }
        }
    }

    static inline Pool* current = nullptr;
    std::atomic<bool> mInUse{false};
    std::mutex mLock;
    std::condition_variable mStart;
    std::condition_variable mDone;
    // Detached: the pool lives as long as the process, and its threads wait on it until the process ends.
    std::vector<std::thread> mThreads;
    const std::function<void(unsigned)>* mWork = nullptr;
    unsigned mWanted = 0;
    unsigned mRunning = 0;
    uint64_t mGeneration = 0;
};

} // namespace

void runParallel(std::size_t count, unsigned workers, const std::function<void(std::size_t, unsigned)>& task)
{
    workers = static_cast<unsigned>(std::min<std::size_t>(std::max(1u, workers), count));
    if (workers <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            task(i, 0);
        }
        return;
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex lock;
    std::exception_ptr error;
    std::size_t errorItem = count;
    auto work = [&](unsigned worker) {
        for (;;) {
            if (failed.load(std::memory_order_relaxed)) {
                return;
            }
            const std::size_t i = next.fetch_add(1);
            if (i >= count) {
                return;
            }
            try {
                task(i, worker);
            } catch (...) {
                const std::lock_guard<std::mutex> guard(lock);
                if (i < errorItem) {
                    errorItem = i;
                    error = std::current_exception();
                }
                failed = true;
            }
        }
    };
    const std::function<void(unsigned)> job = work;
    if (!Pool::instance().run(workers - 1, job)) {
        std::vector<std::jthread> threads;
        threads.reserve(workers - 1);
        for (unsigned w = 1; w < workers; ++w) {
            threads.emplace_back(work, w);
        }
        work(0);
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

} // namespace platform
