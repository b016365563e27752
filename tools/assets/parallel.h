// Running independent jobs on both cores of the machine.
#pragma once

#include <functional>

// Runs job(0) to job(count - 1), each once, spread over two threads (the caller's and one more),
// and returns whether every job returned true. Jobs must not share anything they change.
bool runJobs(int count, const std::function<bool(int)>& job);
