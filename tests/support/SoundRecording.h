// SPDX-License-Identifier: MIT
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

// A stretch of a race's sound that a recording did not have where it was
// due: from `from` on in the sound, as the fanfare and the hoof-beats run
// (in samples from the race's first), on to `to` where the recording took
// it up again, after `silentMs` of silence or none.
struct Dropout {
  std::int64_t from = 0;
  std::int64_t to = 0;
  double silentMs = 0;
};

struct RaceSound {
  std::int64_t fanfareStart = 0;         // where the fanfare's first sample lies
  bool fanfareWhole = false;             // heard to its last sample
  double fanfareHeardMs = 0;             // from its first to its last audible sample
  double gapMs = 0;                      // silence from the fanfare's end to the first hoof-beat
  double longestDropoutMs = 0;           // the longest stretch of either sound not heard
  std::int64_t longestDropoutAt = 0;     // where it began
  std::vector<Dropout> dropouts;         // every one, in order
  double putOffMs = 0;                   // how much later the dropouts left what came after
  double stoppedAfterMs = 0;             // the loop's start to its last sample heard
  double stoppedByMs = 0;                // the loop's start to its first sample missing
  std::optional<double> loudestAfterMs;  // the first sound within the result's silence
  std::int64_t loopStart = -1;           // where the loop's first sample lies, if it came
  std::int64_t stoppedAt = 0;            // where the first sample missing after it lies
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

// What the game plays for a race, sample by sample from the fanfare's
// first: the fanfare up to its last sound, then the loop without end.
class Expected {
 public:
  Expected(const Samples& fanfare, const Samples& loop) : fanfare_(fanfare), loop_(loop) {
    fanfareEnd_ = std::ssize(fanfare_);
    while (fanfareEnd_ > 0 &&
           std::abs(int{fanfare_[static_cast<std::size_t>(fanfareEnd_ - 1)]}) <= 16)
      --fanfareEnd_;
  }
  int operator[](std::int64_t i) const {
    if (i < fanfareEnd_) return fanfare_[static_cast<std::size_t>(i)];
    return loop_[static_cast<std::size_t>((i - fanfareEnd_) % std::ssize(loop_))];
  }
  std::int64_t FanfareEnd() const { return fanfareEnd_; }

 private:
  const Samples& fanfare_;
  const Samples& loop_;
  std::int64_t fanfareEnd_;
};

// `n` samples of the recording at `at` are those expected from `pos`, and
// there is sound among them to tell.
inline bool Matches(const Samples& r, std::int64_t at, const Expected& e, std::int64_t pos,
                    std::int64_t n, bool needSound) {
  if (at < 0 || at + n > std::ssize(r)) return false;
  bool sound = false;
  for (std::int64_t k = 0; k < n; ++k) {
    const int want = e[pos + k];
    if (std::abs(r[static_cast<std::size_t>(at + k)] - want) > 8) return false;
    sound = sound || std::abs(want) > kSilence;
  }
  return sound || !needSound;
}

}  // namespace recording_detail

// Each race's sound found in `r`, in order: the fanfare after silence, then
// the hoof-beats until they stop. A dropout is a stretch where the
// recording lost the sound, be it replaced by silence (the server skipped
// it) or put off (the server waited for it).
inline std::vector<RaceSound> FindRaces(const Samples& r, const Samples& fanfare,
                                        const Samples& loop, int resultMs = 9500) {
  using namespace recording_detail;
  constexpr std::int64_t kBlock = kRecordingRate / 100;  // 10 ms
  std::vector<RaceSound> races;
  const Expected e(fanfare, loop);
  const std::int64_t f0 = FirstAudible(fanfare, 0, std::ssize(fanfare));
  const std::int64_t fLast = LastAudible(fanfare);
  if (f0 < 0 || fLast < 0 || loop.empty()) return races;
  std::int64_t from = 0;
  while (true) {
    const std::int64_t onset = FirstAudible(r, from, std::ssize(r));
    if (onset < 0) break;
    RaceSound race;
    std::int64_t start = -1;
    for (std::int64_t d = 0; d <= 16 && start < 0; ++d)
      for (const std::int64_t s : {onset - f0 - d, onset - f0 + d})
        if (start < 0 && Matches(r, s + f0, e, f0, 400, true)) start = s;
    if (start < 0) {  // not the fanfare: passed over
      from = onset + kBlock;
      continue;
    }
    race.fanfareStart = start;
    // Walk 10 ms at a time along what was expected.
    std::int64_t at = start + f0;
    std::int64_t pos = f0;
    std::int64_t lastMatch = at;
    std::int64_t loopStartAt = -1;
    double dropped = 0;
    while (at + kBlock <= std::ssize(r)) {
      if (loopStartAt < 0 && pos >= e.FanfareEnd()) loopStartAt = at - (pos - e.FanfareEnd());
      if (Matches(r, at, e, pos, kBlock, false)) {
        at += kBlock;
        pos += kBlock;
        lastMatch = at;
        continue;
      }
      // Silent for a second from here: the sound has stopped.
      if (FirstAudible(r, at, at + kRecordingRate) < 0 && at + kRecordingRate <= std::ssize(r))
        break;
      // Where the sound comes back, and from which of its samples: the
      // server may have skipped what it missed, waited for it, or some of
      // both.
      std::int64_t lost = at;
      while (lost < at + kBlock &&
             std::abs(r[static_cast<std::size_t>(lost)] - e[pos + lost - at]) <= 8)
        ++lost;
      pos += lost - at;
      at = lost;
      const std::int64_t back = FirstAudible(r, at, at + kRecordingRate);
      if (back < 0) break;
      const std::int64_t silent = back - at;
      std::int64_t resumed = -1;
      for (std::int64_t p = std::max<std::int64_t>(0, pos - kBlock);
           p <= pos + silent + kBlock * 10 && resumed < 0; ++p)
        if (Matches(r, back, e, p, kBlock, true)) resumed = p;
      if (resumed < 0) break;
      race.dropouts.push_back({pos, std::max(resumed, pos + 1), Ms(silent)});
      if (Ms(silent) > race.longestDropoutMs) {
        race.longestDropoutMs = Ms(silent);
        race.longestDropoutAt = at;
      }
      dropped += Ms(std::max<std::int64_t>(0, silent - (resumed - pos)));
      at = back;
      pos = resumed;
    }
    race.putOffMs = dropped;
    race.fanfareWhole = pos > fLast;
    // The fanfare as heard, and the silence after it.
    std::int64_t lastFanfare = start + f0;
    for (std::int64_t i = start + f0; i < std::min(lastMatch, start + e.FanfareEnd() + 44100); ++i)
      if (std::abs(int{r[static_cast<std::size_t>(i)]}) > kSilence && i - start < e.FanfareEnd())
        lastFanfare = i;
    race.fanfareHeardMs = Ms(lastFanfare - start - f0);
    const std::int64_t hoof = FirstAudible(r, lastFanfare + 1, std::ssize(r));
    race.gapMs = hoof < 0 ? 0 : Ms(hoof - lastFanfare);
    // The first loop sample missing after the last block heard, and the
    // last one heard before it.
    const std::int64_t endPos = pos + (lastMatch - at);
    std::int64_t missing = lastMatch;
    while (missing < std::ssize(r) &&
           !(std::abs(e[endPos + missing - lastMatch]) > kSilence &&
             std::abs(int{r[static_cast<std::size_t>(missing)]}) <= kSilence / 4))
      ++missing;
    std::int64_t heard = missing - 1;
    while (heard > start &&
           !(std::abs(e[endPos + heard - lastMatch]) > kSilence &&
             std::abs(r[static_cast<std::size_t>(heard)] - e[endPos + heard - lastMatch]) <= 8))
      --heard;
    race.loopStart = loopStartAt;
    race.stoppedAt = missing;
    if (loopStartAt >= 0) {
      race.stoppedAfterMs = Ms(heard + 1 - loopStartAt) - dropped;
      race.stoppedByMs = Ms(missing - loopStartAt) - dropped;
    }
    // The result: silence for its whole length.
    const std::int64_t quietTo =
        std::min(std::ssize(r), missing + kRecordingRate * resultMs / 1000);
    if (const std::int64_t noise = FirstAudible(r, missing, quietTo); noise >= 0)
      race.loudestAfterMs = Ms(noise - missing);
    races.push_back(race);
    from = std::max(quietTo, missing + 1);
  }
  return races;
}

// Where the hoof-beats come back after `race` stopped, with the loop's
// samples from any place in it, before `to`; nothing when they do not.
inline std::optional<std::int64_t> LoopResumes(const Samples& r, const RaceSound& race,
                                               const Samples& loop, std::int64_t to) {
  constexpr std::int64_t kBlock = kRecordingRate / 100;
  const std::int64_t n = std::ssize(loop);
  to = std::min(to, std::ssize(r) - kBlock);
  if (n == 0) return std::nullopt;
  const auto looped = [&](std::int64_t i) { return int{loop[static_cast<std::size_t>(i % n)]}; };
  const auto heard = [&](std::int64_t at) { return int{r[static_cast<std::size_t>(at)]}; };
  const auto matches = [&](std::int64_t at, std::int64_t p) {
    for (std::int64_t k = 0; k < kBlock; ++k)
      if (std::abs(heard(at + k) - looped(p + k)) > 8) return false;
    return true;
  };
  for (std::int64_t at = race.stoppedAt; at < to;) {
    const std::int64_t back = recording_detail::FirstAudible(r, at, to);
    if (back < 0) return std::nullopt;
    for (std::int64_t p = 0; p < n; ++p) {
      if (!matches(back, p)) continue;
      // The loop's quiet samples before its first loud one came first.
      std::int64_t from = back;
      while (from > at && p > back - from &&
             std::abs(heard(from - 1) - looped(p - (back - from) - 1)) <= 8)
        --from;
      return from;
    }
    at = back + 1;
  }
  return std::nullopt;
}

// The race clock's end tick, from its start: 199 ticks of 90 ms, when the
// clock keeps its pace.
inline constexpr double kEndTickMs = 199 * 90;
// How long the hoof-beats may go on after it.
inline constexpr double kStopWithinMs = 100;

inline QString Describe(const RaceSound& race) {
  return QStringLiteral(
             "fanfare %1, heard %2 ms; gap %3 ms; hoof-beats up to %4 ms, "
             "longest dropout %5 ms, stopped between %6 and %7 ms; result %8")
      .arg(race.fanfareWhole ? QStringLiteral("whole") : QStringLiteral("cut"))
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

// The longest hole in the sound a race may have when the game's stream ran
// dry in it; a longer one is heard as the sound breaking off.
inline constexpr int kLongestDropoutMs = 20;

// Each race as the player should hear it, its race clock having started as
// the fanfare ended and reached the end tick `endTickMs` later; empty when
// it is, or what is wrong. A hole over kLongestDropoutMs is wrong whoever
// made it: who did is for the caller to find out, from the game's account
// of its stream and the other recorders (see JudgeRace). An underflow with
// no hole to hear, which a server whose own thread is held up on a busy
// machine reports against the stream as well, is not wrong. With
// `holesToo` false, a hole is left to the caller.
inline QString Fault(const RaceSound& race, double endTickMs, bool holesToo = true) {
  if (holesToo && race.longestDropoutMs > kLongestDropoutMs)
    return QStringLiteral("a hole of %1 ms, %2 ms into the race")
        .arg(race.longestDropoutMs, 0, 'f', 1)
        .arg(Ms(race.longestDropoutAt - race.loopStart), 0, 'f', 0);
  if (!race.fanfareWhole) return QStringLiteral("the fanfare is not whole");
  if (race.gapMs > 100) return QStringLiteral("over 0.1 s of silence before the hoof-beats");
  if (race.stoppedByMs < endTickMs - 100)
    return QStringLiteral("the hoof-beats stop before the end tick");
  if (race.stoppedAfterMs > endTickMs + kStopWithinMs)
    return QStringLiteral("the hoof-beats go on past the end tick");
  if (race.loudestAfterMs) return QStringLiteral("the result is not silent");
  return {};
}

}  // namespace galop::test
