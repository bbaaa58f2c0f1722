// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "RandomSource.h"

namespace galop::test {

// A random source whose draws are scripted by the test. Running past the
// script is a test failure (it throws), so the number of draws is checked too.
class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom() = default;
  explicit ScriptedRandom(std::vector<float> draws) : draws_(std::move(draws)) {}

  void Push(float value) { draws_.push_back(value); }
  // One at a time: GCC 12 takes an inlined insert or resize of `count`
  // copies for an out-of-bounds write (-Warray-bounds) where there is none.
  void Push(std::size_t count, float value) {
    for (std::size_t i = 0; i < count; ++i) draws_.push_back(value);
  }

  float Rnd() override {
    if (next_ >= draws_.size()) throw std::out_of_range("ScriptedRandom: script exhausted");
    return draws_[next_++];
  }
  void Reseed() override { ++reseeds_; }

  std::size_t Taken() const { return next_; }
  std::size_t Remaining() const { return draws_.size() - next_; }
  int Reseeds() const { return reseeds_; }

 private:
  std::vector<float> draws_;
  std::size_t next_ = 0;
  int reseeds_ = 0;
};

}  // namespace galop::test
