#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace galop::test {

// A recording of the sound server's output, as 16-bit mono samples at
// 44.1 kHz, checked against the two sounds the game plays: where each
// race's fanfare lies, whether it came whole, where the hoof-beats begin,
// whether they ran on without a dropout and where they stopped. The game
// plays the files' samples unchanged, so the recording holds them sample
// for sample; a dropout shows as the loop's samples arriving late.
inline constexpr int kRecordingRate = 44100;
inline constexpr int kSilence = 100;  // a sample at or below this is silence (-50 dB)

using Samples = std::vector<std::int16_t>;

inline Samples SamplesOf(const QByteArray& raw) {
  Samples samples(static_cast<std::size_t>(raw.size() / 2));
  std::copy_n(raw.constData(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
  return samples;
}

inline double Ms(std::int64_t samples) {
  return static_cast<double>(samples) * 1000.0 / kRecordingRate;
}

struct RaceSound {
  std::int64_t fanfareStart = 0;  // where the fanfare's first sample lies
  double fanfareMismatch = 1.0;   // share of its audible samples not as in the file
  double fanfareHeardMs = 0;      // from its first to its last audible sample
  double gapMs = 0;               // silence from the fanfare's end to the first hoof-beat
  // From the loop's first sample to where it stopped: after the last loop
  // sample heard (`stoppedAfterMs`), before the first one missing
  // (`stoppedByMs`), dropouts taken off. A stop within the loop's own
  // silences lies anywhere between.
  double stoppedAfterMs = 0;
  double stoppedByMs = 0;
  double longestDropoutMs = 0;           // the longest the loop came late at once
  double droppedMs = 0;                  // all of it
  std::optional<double> loudestAfterMs;  // the first sound within the result's silence
};

namespace recording_detail {

inline std::int64_t FirstAudible(const Samples& s, std::int64_t from, std::int64_t to) {
  for (std::int64_t i = std::max<std::int64_t>(from, 0); i < to && i < std::ssize(s); ++i)
    if (std::abs(int{s[static_cast<std::size_t>(i)]}) > kSilence) return i;
  return -1;
}

inline std::int64_t LastAudible(const Samples& s) {
  for (std::int64_t i = std::ssize(s) - 1; i >= 0; --i)
    if (std::abs(int{s[static_cast<std::size_t>(i)]}) > kSilence) return i;
  return -1;
}

// Mean absolute difference of `n` samples of the recording at `at` against
// the loop from phase `phase`.
inline double LoopDiff(const Samples& r, std::int64_t at, const Samples& loop, std::int64_t phase,
                       std::int64_t n) {
  if (at < 0 || at + n > std::ssize(r)) return 1e9;
  std::int64_t sum = 0;
  const auto size = std::ssize(loop);
  for (std::int64_t k = 0; k < n; ++k)
    sum += std::abs(r[static_cast<std::size_t>(at + k)] -
                    loop[static_cast<std::size_t>((phase + k) % size)]);
  return static_cast<double>(sum) / static_cast<double>(n);
}

inline double Energy(const Samples& s, std::int64_t at, std::int64_t n, bool loop = false) {
  std::int64_t sum = 0;
  for (std::int64_t k = 0; k < n; ++k) {
    std::int64_t i = at + k;
    if (loop) i %= std::ssize(s);
    if (i < 0 || i >= std::ssize(s)) continue;
    sum += std::abs(int{s[static_cast<std::size_t>(i)]});
  }
  return static_cast<double>(sum) / static_cast<double>(n);
}

}  // namespace recording_detail

// Each race's sound found in `r`, in order: a fanfare after at least
// `quietMs` of silence, then the hoof-beats until they stop.
inline std::vector<RaceSound> FindRaces(const Samples& r, const Samples& fanfare,
                                        const Samples& loop, int resultMs = 9500) {
  using namespace recording_detail;
  constexpr std::int64_t kBlock = kRecordingRate / 100;  // 10 ms
  std::vector<RaceSound> races;
  const std::int64_t f0 = FirstAudible(fanfare, 0, std::ssize(fanfare));
  const std::int64_t fEnd = LastAudible(fanfare);
  const std::int64_t h0 = FirstAudible(loop, 0, std::ssize(loop));
  if (f0 < 0 || h0 < 0) return races;
  std::int64_t from = 0;
  while (true) {
    const std::int64_t onset = FirstAudible(r, from, std::ssize(r));
    if (onset < 0) break;
    RaceSound race;
    // The fanfare's start, to the sample.
    std::int64_t best = onset - f0;
    double bestDiff = 1e18;
    for (std::int64_t d = -8; d <= 8; ++d) {
      const std::int64_t s = onset - f0 + d;
      double diff = 0;
      for (std::int64_t k = f0; k < f0 + 2000 && s + k < std::ssize(r); ++k)
        if (s + k >= 0)
          diff +=
              std::abs(r[static_cast<std::size_t>(s + k)] - fanfare[static_cast<std::size_t>(k)]);
      if (diff < bestDiff) bestDiff = diff, best = s;
    }
    race.fanfareStart = best;
    std::int64_t wrong = 0;
    std::int64_t lastHeard = onset;
    for (std::int64_t k = f0; k <= fEnd; ++k) {
      const std::int64_t i = best + k;
      if (i >= std::ssize(r)) {
        wrong += fEnd - k + 1;
        break;
      }
      if (std::abs(r[static_cast<std::size_t>(i)] - fanfare[static_cast<std::size_t>(k)]) > 8)
        ++wrong;
      if (std::abs(int{r[static_cast<std::size_t>(i)]}) > kSilence) lastHeard = i;
    }
    race.fanfareMismatch = static_cast<double>(wrong) / static_cast<double>(fEnd - f0 + 1);
    race.fanfareHeardMs = Ms(lastHeard - onset);
    // The first hoof-beat, and the loop's first sample before it.
    const std::int64_t hoof = FirstAudible(r, lastHeard + 1, std::ssize(r));
    if (hoof < 0) {
      races.push_back(race);
      break;
    }
    race.gapMs = Ms(hoof - lastHeard);
    std::int64_t loopStart = hoof - h0;
    double startDiff = 1e18;
    for (std::int64_t d = -8; d <= 8; ++d) {
      const double diff = LoopDiff(r, hoof - h0 + d, loop, 0, 4000);
      if (diff < startDiff) startDiff = diff, loopStart = hoof - h0 + d;
    }
    // Walk the loop 10 ms at a time; a block that does not match is either
    // the end (silence from there on) or a dropout (the loop resumes later).
    std::int64_t at = loopStart;
    std::int64_t phase = 0;
    std::int64_t lastMatched = loopStart;
    const auto size = std::ssize(loop);
    while (at + kBlock <= std::ssize(r)) {
      if (LoopDiff(r, at, loop, phase, kBlock) <= 8) {
        lastMatched = at + kBlock;
        at += kBlock;
        phase = (phase + kBlock) % size;
        continue;
      }
      // Where the loop expects sound but the recording is silent for a
      // whole second, or for good, the hoof-beats have stopped.
      const std::int64_t next = FirstAudible(r, at, std::min(std::ssize(r), at + kRecordingRate));
      if (next < 0) break;
      // A dropout: the loop resumes from the same phase, later.
      std::int64_t resumed = -1;
      for (std::int64_t late = 1; late <= kRecordingRate && at + late + kBlock <= std::ssize(r);
           ++late) {
        if (LoopDiff(r, at + late, loop, phase, kBlock) <= 8 &&
            Energy(loop, phase, kBlock, true) > kSilence / 4) {
          resumed = late;
          break;
        }
      }
      if (resumed < 0) break;  // not the loop any more
      race.droppedMs += Ms(resumed);
      race.longestDropoutMs = std::max(race.longestDropoutMs, Ms(resumed));
      at += resumed;
    }
    // The first loop sample missing, and the last one heard before it.
    const auto want = [&](std::int64_t i) {
      return int{loop[static_cast<std::size_t>(((phase + i - lastMatched) % size + size) % size)]};
    };
    std::int64_t missing = lastMatched;
    while (missing < std::ssize(r) &&
           !(std::abs(want(missing)) > kSilence &&
             std::abs(int{r[static_cast<std::size_t>(missing)]}) <= kSilence / 4))
      ++missing;
    std::int64_t loopHeard = missing - 1;
    while (loopHeard > loopStart &&
           !(std::abs(want(loopHeard)) > kSilence &&
             std::abs(r[static_cast<std::size_t>(loopHeard)] - want(loopHeard)) <= 8))
      --loopHeard;
    const std::int64_t end = missing;
    race.stoppedAfterMs = Ms(loopHeard + 1 - loopStart) - race.droppedMs;
    race.stoppedByMs = Ms(missing - loopStart) - race.droppedMs;
    // The result: silence for its whole length, up to the next fanfare.
    const std::int64_t quietTo = std::min(std::ssize(r), end + kRecordingRate * resultMs / 1000);
    const std::int64_t noise = FirstAudible(r, end, quietTo);
    if (noise >= 0) race.loudestAfterMs = Ms(noise - end);
    races.push_back(race);
    from = quietTo;
  }
  return races;
}

// The race clock's end tick, from its start: 199 ticks of 90 ms.
inline constexpr double kEndTickMs = 199 * 90;

inline QString Describe(const RaceSound& race) {
  return QStringLiteral(
             "fanfare %1% as in its file, heard %2 ms; gap %3 ms; hoof-beats up to %4 ms, "
             "longest dropout %5 ms, stopped between %6 and %7 ms; result %8")
      .arg(100.0 * (1.0 - race.fanfareMismatch), 0, 'f', 2)
      .arg(race.fanfareHeardMs, 0, 'f', 0)
      .arg(race.gapMs, 0, 'f', 1)
      .arg(race.stoppedByMs, 0, 'f', 1)
      .arg(race.longestDropoutMs, 0, 'f', 1)
      .arg(race.stoppedAfterMs, 0, 'f', 1)
      .arg(race.stoppedByMs, 0, 'f', 1)
      .arg(race.loudestAfterMs
               ? QStringLiteral("sound %1 ms after the stop").arg(*race.loudestAfterMs, 0, 'f', 0)
               : QStringLiteral("silent"));
}

// Each race as the player should hear it; empty when it is, or what is wrong.
inline QString Fault(const RaceSound& race) {
  if (race.fanfareMismatch > 0.001) return QStringLiteral("the fanfare is not whole");
  if (race.gapMs > 100) return QStringLiteral("over 0.1 s of silence before the hoof-beats");
  if (race.longestDropoutMs > 20) return QStringLiteral("a dropout over 20 ms");
  if (race.stoppedByMs < kEndTickMs - 100)
    return QStringLiteral("the hoof-beats stop before the end tick");
  if (race.stoppedAfterMs > kEndTickMs + 100)
    return QStringLiteral("the hoof-beats go on past the end tick");
  if (race.loudestAfterMs) return QStringLiteral("the result is not silent");
  return {};
}

}  // namespace galop::test
