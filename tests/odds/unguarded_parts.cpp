// SPDX-License-Identifier: MIT
// Never built: the thread-safety analysis must refuse this file, with the
// odds' flags, at each line marked "refused" and nowhere else (the test
// thread_safety_bites_odds). The chunked work is used as the odds use it,
// and beside it a sum its threads share without the lock.
#include <cstdint>

#include "ChunkedWork.h"

namespace {

class Sum {
 public:
  void Add(std::uint64_t part) {
    const galop::MutexLock lock(mutex_);
    total_ += part;
  }
  void AddCarelessly(std::uint64_t part) {
    total_ += part;  // refused: added to without its lock
  }

 private:
  galop::GuardedMutex mutex_;
  std::uint64_t total_ GALOP_GUARDED_BY(mutex_) = 0;
};

[[maybe_unused]] void Count(Sum& sum) {
  galop::RunChunks<std::uint64_t>(
      100, 2,
      [](std::uint64_t chunk, std::uint64_t& part) {
        part += chunk;
        return true;
      },
      [&sum](const std::uint64_t& part) { sum.Add(part); });
  galop::RunChunks<std::uint64_t>(
      100, 2,
      [](std::uint64_t chunk, std::uint64_t& part) {
        part += chunk;
        return true;
      },
      [&sum](const std::uint64_t& part) { sum.AddCarelessly(part); });
}

}  // namespace
