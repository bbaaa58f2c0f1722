// SPDX-License-Identifier: MIT
// The driven program: the game, built from the same library as the one the
// package installs, with the driver beside it that plays it for the program
// tests and the benchmark, as the environment asks (see Autoplay.h,
// ShellAutoplay.h and DrivenWaits.h).
#include <memory>

#include "Autoplay.h"
#include "DrivenWaits.h"
#include "GameProgram.h"
#include "HeardSound.h"
#include "ShellAutoplay.h"

int main(int argc, char* argv[]) {
  const galop::DrivenWaits driven = galop::DrivenWaits::FromEnvironment();
  galop::HeardSound* heard = nullptr;
  galop::ProgramParts parts;
  parts.waits = driven.waits;
  parts.sound = [&heard, &driven](galop::SoundService& speakers) {
    auto between = std::make_unique<galop::HeardSound>(speakers, driven.soundAtMost);
    heard = between.get();
    return std::unique_ptr<galop::SoundService>(std::move(between));
  };
  parts.beside = [&heard](galop::Game& game, galop::GameShell& shell) {
    auto driver = std::make_unique<QObject>();
    if (auto autoplay = galop::Autoplay::FromEnvironment(game, *heard))
      autoplay.release()->setParent(driver.get());
    if (auto shellAutoplay = galop::ShellAutoplay::FromEnvironment(game, shell))
      shellAutoplay.release()->setParent(driver.get());
    return driver;
  };
  return galop::RunGame(argc, argv, parts);
}
