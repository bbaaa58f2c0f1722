// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "Language.h"

namespace galop {

// The choices a player keeps from one game to the next: sound on or off,
// the true odds in the tooltips and the language. Kept with QSettings in the player's own
// configuration folder. The game never stops over them: a file it cannot
// read or make sense of gives the defaults (a malformed one is kept aside),
// and a folder it cannot write to leaves the game playing with the
// choices unsaved. Each of these is said once on stderr.
class PlayerSettings {
 public:
  // Reads the saved choices. Where there were none to read (or they were
  // malformed) the defaults are written at once, so a folder that cannot be
  // written to is found out at the start. A path that is not a plain file
  // (a folder, a pipe) is never opened.
  PlayerSettings();

  bool Sound() const { return sound_; }
  bool ShowTrueOdds() const { return showTrueOdds_; }
  void SetSound(bool on);
  void SetShowTrueOdds(bool on);
  LanguageChoice Language() const { return language_; }
  void SetLanguage(LanguageChoice choice);

  // Where the choices are kept.
  static QString FilePath();

 private:
  // True when the file held good settings (or must be left alone).
  bool Load();
  void Save();

  bool sound_ = true;
  bool showTrueOdds_ = true;
  LanguageChoice language_ = LanguageChoice::Automatic;
  bool unsavedReported_ = false;
};

}  // namespace galop
