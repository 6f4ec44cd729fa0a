#pragma once

#include <algorithm>
#include <cstddef>
#include <future>
#include <thread>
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

// How many parts `count` items are worked on in, side by side: one for
// each `least` items, no more than the machine runs at once, at least one.
inline int partCount(std::ptrdiff_t count, std::ptrdiff_t least)
{
    const std::ptrdiff_t threads = std::max(1u, std::thread::hardware_concurrency());
    return int(std::clamp<std::ptrdiff_t>(count / least, 1, threads));
}

// work(from, to) for each of partCount(count, least) runs of consecutive
// items, from `from` to before `to`, side by side as inParallel runs them;
// the results in the order of the runs.
template <typename Work>
auto inParts(std::ptrdiff_t count, std::ptrdiff_t least, Work work)
{
    const int parts = partCount(count, least);
    return inParallel(parts, [&](int part) { return work(count * part / parts, count * (part + 1) / parts); });
}

} // namespace sys
