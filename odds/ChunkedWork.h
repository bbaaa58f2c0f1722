// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "GuardedMutex.h"

namespace galop {

// Hands the threads' Parts to addPart one at a time: addPart, and whatever
// it adds them to, is reached under the lock only.
template <class Part, class AddPart>
class PartsAdder {
 public:
  explicit PartsAdder(AddPart& addPart) : addPart_(addPart) {}

  void Add(const Part& part) GALOP_EXCLUDES(mutex_) {
    const MutexLock lock(mutex_);
    addPart_(part);
  }

 private:
  GuardedMutex mutex_;
  AddPart& addPart_ GALOP_GUARDED_BY(mutex_);
};

// Deals numbered chunks of work 0..chunks-1 out to `threads` threads, this
// one among them (0: one per core). Each thread sums the chunks it takes
// into a Part of its own with runChunk(chunk, part), which returns false to
// take no more; each Part is then handed to addPart under a lock. Work that
// draws its numbers per chunk and sums whole numbers gives the same total
// however the chunks fall to the threads. Returns once every thread is done.
template <class Part, class RunChunk, class AddPart>
void RunChunks(std::uint64_t chunks, unsigned threads, RunChunk runChunk, AddPart addPart) {
  if (threads == 0) threads = std::thread::hardware_concurrency();
  threads =
      std::clamp<unsigned>(threads, 1, static_cast<unsigned>(std::max<std::uint64_t>(chunks, 1)));

  std::atomic<std::uint64_t> nextChunk{0};
  PartsAdder<Part, AddPart> adder(addPart);
  const auto work = [&] {
    Part mine{};
    for (std::uint64_t c = nextChunk++; c < chunks; c = nextChunk++)
      if (!runChunk(c, mine)) break;
    adder.Add(mine);
  };

  std::vector<std::jthread> helpers;  // joined on return
  for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
}

}  // namespace galop
