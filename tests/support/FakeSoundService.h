// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <map>
#include <optional>

#include "SoundService.h"

namespace galop::test {

// Records every call as "once:NAME", "loop:NAME" or "stop", and answers
// Length() from a table the test fills (unknown names last 0 ms), noting
// each name asked; StillToHear() answers what the test sets, at first
// nothing, as a service that cannot tell.
class FakeSoundService final : public SoundService {
 public:
  void PlayOnce(const QString& name) override { calls << QStringLiteral("once:") + name; }
  void PlayLoop(const QString& name) override { calls << QStringLiteral("loop:") + name; }
  void Stop() override { calls << QStringLiteral("stop"); }
  std::chrono::milliseconds Length(const QString& name) override {
    lengthsAsked << name;
    auto it = lengths.find(name);
    return it == lengths.end() ? std::chrono::milliseconds(0) : it->second;
  }
  std::optional<std::chrono::milliseconds> StillToHear() override { return stillToHear; }

  QStringList calls;
  QStringList lengthsAsked;  // Length() calls, which ready a sound for playing
  std::map<QString, std::chrono::milliseconds> lengths;
  std::optional<std::chrono::milliseconds> stillToHear;
};

}  // namespace galop::test
