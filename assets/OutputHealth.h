// SPDX-License-Identifier: MIT
#pragma once

namespace galop {

// What the player is told of an output's stream that goes and comes back:
// that it was lost, once, and that it is back. Used on the output's own
// thread only.
class OutputHealth {
 public:
  // The stream is up; after a loss the player is told the sound is back.
  void Up();
  // The stream went away, or never came up. True the first time until it
  // is up again; a stream that had been up is said to be lost.
  bool Lost();

  bool EverUp() const { return everUp_; }
  bool IsLost() const { return lost_; }

 private:
  bool everUp_ = false;
  bool lost_ = false;
};

}  // namespace galop
