#pragma once

#include <future>
#include <type_traits>
#include <vector>

namespace sys {

// Runs work(0) here and work(1) ... work(count - 1) each on a thread of its
// own, all at once; the results in the order of the runs. `count` is at
// least 1. Should work(0) throw, the threads are still waited for.
template <typename Work>
auto inParallel(int count, Work work) -> std::vector<std::invoke_result_t<Work&, int>>
{
    using Result = std::invoke_result_t<Work&, int>;
    std::vector<std::future<Result>> later;
    for (int run = 1; run < count; ++run)
        later.push_back(std::async(std::launch::async, [run, &work] { return work(run); }));
    std::vector<Result> results;
    results.reserve(size_t(count));
    results.push_back(work(0));
    for (std::future<Result>& result : later)
        results.push_back(result.get());
    return results;
}

} // namespace sys
