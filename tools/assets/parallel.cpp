// Two workers taking job numbers from a shared counter.
#include "tools/assets/parallel.h"

#include <atomic>
#include <thread>

bool runJobs(int count, const std::function<bool(int)>& job) {
    std::atomic<int> next{0};
    std::atomic<bool> allDone{true};
    auto work = [&] {
        for (int index = next++; index < count; index = next++)
            if (!job(index)) allDone = false;
    };
    std::thread helper(work);
    work();
    helper.join();
    return allDone;
}
