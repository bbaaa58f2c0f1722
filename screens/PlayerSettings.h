#pragma once

#include <QString>

namespace galop {

// The choices a player keeps from one game to the next: sound on or off and
// the true odds in the tooltips. Kept with QSettings in the player's own
// configuration folder. The game never stops over them: a file it cannot
// read or make sense of gives the defaults (a malformed one is kept aside),
// and a folder it cannot write to leaves the game playing with the
// choices unsaved. Each of these is said once on stderr.
class PlayerSettings {
 public:
  // Reads the saved choices, and writes them straight back, so a folder
  // that cannot be written to is found out at the start.
  PlayerSettings();

  bool Sound() const { return sound_; }
  bool ShowTrueOdds() const { return showTrueOdds_; }
  void SetSound(bool on);
  void SetShowTrueOdds(bool on);

  // Where the choices are kept.
  static QString FilePath();

 private:
  void Load();
  void Save();

  bool sound_ = true;
  bool showTrueOdds_ = true;
  bool unsavedReported_ = false;
};

}  // namespace galop
