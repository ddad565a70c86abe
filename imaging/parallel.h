#pragma once
// Runs independent jobs on a few threads. The results must not depend on which thread runs which job.
#include <functional>

namespace vistrel::imaging {

// Calls job(i) for every i in [0, count), on up to `maxThreads` threads including the calling one. Returns false if
// a job threw (the remaining jobs may then be skipped).
[[nodiscard]] bool RunParallel(int count, const std::function<void(int)>& job, int maxThreads = 4);

}  // namespace vistrel::imaging
