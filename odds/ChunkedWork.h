// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace galop {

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
  std::mutex adding;
  const auto work = [&] {
    Part mine{};
    for (std::uint64_t c = nextChunk++; c < chunks; c = nextChunk++)
      if (!runChunk(c, mine)) break;
    const std::lock_guard lock(adding);
    addPart(mine);
  };

  std::vector<std::jthread> helpers;  // joined on return
  for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
}

}  // namespace galop
