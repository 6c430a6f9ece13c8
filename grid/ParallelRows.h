#pragma once
// Runs the independent rows of a grid computation on several threads.
//
// Plain std::thread workers started per call: the rows of a gridding job are many and
// of similar cost, so a shared counter that hands out one row at a time balances them
// without a scheduler library, and starting two to a few dozen threads costs microseconds
// against jobs of milliseconds to seconds. Each row is computed by exactly the same code
// whichever thread takes it, so the result does not depend on the number of threads.
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace zarnik::grid::detail {

// The number of threads for a request of `requested` (0 or less: every core), never
// more than `rows`.
inline int ThreadCount(int requested, int rows) {
  int threads = requested > 0 ? requested : static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(threads, 1, std::max(rows, 1));
}

// Calls makeWorker() once per thread and the worker it returns with each row index in
// [0, rows) handed to that thread; a worker may keep state between its rows (caches,
// scratch buffers). An exception in any worker stops the hand-out and is rethrown here
// after every thread has finished.
template <typename MakeWorker>
void ParallelRows(int rows, int requestedThreads, MakeWorker makeWorker) {
  const int threads = ThreadCount(requestedThreads, rows);
  if (threads <= 1) {
    auto worker = makeWorker();
    for (int row = 0; row < rows; ++row) worker(row);
    return;
  }
  std::atomic<int> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  auto run = [&] {
    try {
      auto worker = makeWorker();
      for (int row = next++; row < rows; row = next++) worker(row);
    } catch (...) {
      next = rows;
      std::lock_guard lock(failureMutex);
      if (!failure) failure = std::current_exception();
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads - 1);
  try {
    for (int t = 1; t < threads; ++t) pool.emplace_back(run);
  } catch (...) {
    // Fewer threads could be started than asked for; the ones running finish the rows.
  }
  run();
  for (auto& thread : pool) thread.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace zarnik::grid::detail
