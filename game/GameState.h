// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace galop {

// Fixed numbers of the game.
inline constexpr int kHorses = 7;      // horses 1..7
inline constexpr int kHorseSlots = 9;  // per-horse arrays: entries 0 and 8 unused
inline constexpr int kBetSlots = 29;   // bet slots 0..28, slot 7 unused
inline constexpr int kOddsSlots = 29;  // odds slots 0..27 used, 28 never written
inline constexpr int kUnusedBetSlot = 7;
inline constexpr int kStakeStep = 10;  // one click of a bet button
inline constexpr int kMaxStake = 100;  // largest stake on one slot
inline constexpr std::int64_t kStartCredit = 100;
inline constexpr float kStartX = 600.0f;     // start position of every horse, drawing units
inline constexpr int kLastMovingTick = 152;  // horses move on ticks 1..152
inline constexpr int kEndTick = 199;         // the race is settled on this tick
inline constexpr int kTickMs = 90;           // race tick interval

// An array with an entry per horse number, 1..7.
template <class T>
using PerHorse = std::array<T, kHorseSlots>;

// The one record of shared game state. Field names follow the game's own
// vocabulary so handlers read like the rules they implement.
struct GameState {
  int RunFrame = 0;                  // running-animation frame 0..2 (7 briefly at settlement)
  int RaceTick = 0;                  // ticks of the current race so far, 0..199
  PerHorse<float> HorseRating{};     // whole numbers held in float: 2..9 drawn, up to 22 boosted
  PerHorse<float> HorseX{};          // left edge of each horse's sprite, drawing units
  PerHorse<int> HorseRank{};         // finishing place, 0 = first
  int NextRank = 0;                  // place handed out next
  int FinishLineX = 0;               // finish line position during the finish
  std::array<int, kBetSlots> Bet{};  // stake per bet slot, 0..100 in steps of 10
  std::int64_t Credit = 0;           // 64-bit: a long winning streak must never wrap
  std::array<float, kOddsSlots> Odds{};   // payout multiplier per odds slot (whole numbers)
  int RaceNumber = 0;                     // race cards drawn so far
  int FirstHorse = 0;                     // winner of the last settled race, 0 before any
  int SecondHorse = 0;                    // second of the last settled race, 0 before any
  std::optional<std::uint32_t> CardSeed;  // what the card and its race were drawn from, if known
};

}  // namespace galop
