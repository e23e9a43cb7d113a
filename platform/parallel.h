// parallel.h: running numbered tasks on the processors this process may use, with the first failure passed on.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// How many processors this process may run on (its CPU affinity, so `taskset` counts); at least 1.
unsigned usableProcessors();

// Runs task(item, worker) for every item in 0..count-1 on up to `workers` threads (worker is 0..workers-1 and no two
// running tasks share one, so per-worker state needs no lock). Items are started in increasing order. After a task
// throws, no further item is started and the exception of the lowest failed item is rethrown here once all running
// tasks have ended. With one worker or one item everything runs on the calling thread.
void runParallel(std::size_t count, unsigned workers, const std::function<void(std::size_t, unsigned)>& task);

} // namespace platform
