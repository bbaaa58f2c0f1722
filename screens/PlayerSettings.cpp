/*
 * Keeps the player's sound switch and true-odds switch in a per-user INI file. The constructor
 * loads, then saves, so the file afterwards holds both keys with the values in use. An unreadable
 * file leaves the defaults. A malformed one is moved aside as ".bad" and the defaults are used.
 * Every change is written at once, until one write fails.
 */
#include "PlayerSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <optional>

#include "LogCategories.h"

namespace galop {

namespace {

const QString kSoundKey = QStringLiteral("sound");
const QString kTrueOddsKey = QStringLiteral("showTrueOdds");

// A fresh QSettings on each call. The fixed scope and names always lead to the same file.
QSettings Store() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("galop"),
                   QStringLiteral("galop"));
}

// A saved switch reads "true" or "false"; anything else is not ours.
std::optional<bool> Switch(const QSettings& store, const QString& key, bool fallback) {
  // A missing key keeps the current value, which on load is the default.
  if (!store.contains(key)) return fallback;
  const QString text = store.value(key).toString();
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return std::nullopt;
}

}  // namespace

PlayerSettings::PlayerSettings() {
  Load();
  Save();
}

QString PlayerSettings::FilePath() {
  return Store().fileName();
}

void PlayerSettings::Load() {
  const QString path = FilePath();
  const QFileInfo file(path);
  // A path that exists but is a folder or unreadable is left as it is.
  if (file.exists() && (!file.isFile() || !file.isReadable())) {
    qCWarning(lcSettings).noquote()
        << "settings file" << path << "cannot be read; starting with the default settings";
    return;
  }
  QSettings store = Store();
  const auto sound = Switch(store, kSoundKey, sound_);
  const auto trueOdds = Switch(store, kTrueOddsKey, showTrueOdds_);
  // A file with something in it but none of the game's keys is not ours to read.
  const bool ours = file.size() == 0 || store.contains(kSoundKey) || store.contains(kTrueOddsKey);
  // Both values are taken only together: if either switch reads, say, "yes", neither is applied.
  if (store.status() == QSettings::NoError && ours && sound && trueOdds) {
    sound_ = *sound;
    showTrueOdds_ = *trueOdds;
    return;
  }
  // Kept aside, not overwritten: the player may want to see what was in it.
  const QString aside = path + QStringLiteral(".bad");
  // QFile::rename does not replace an existing file, so an older ".bad" is removed first.
  QFile::remove(aside);
  const bool kept = QFile::rename(path, aside);
  qCWarning(lcSettings).noquote()
      << "settings file" << path << "is malformed; starting with the default settings"
      << (kept ? QStringLiteral("(the old file is kept as %1)").arg(aside) : QString());
}

void PlayerSettings::SetSound(bool on) {
  sound_ = on;
  Save();
}

void PlayerSettings::SetShowTrueOdds(bool on) {
  showTrueOdds_ = on;
  Save();
}

void PlayerSettings::Save() {
  // After one failed write nothing more is written or reported. Changes still take effect in
  // memory.
  if (unsavedReported_) return;
  QSettings store = Store();
  store.setValue(kSoundKey, sound_);
  store.setValue(kTrueOddsKey, showTrueOdds_);
  // sync writes now, so status reflects this write.
  store.sync();
  if (store.status() == QSettings::NoError) return;
  unsavedReported_ = true;
  qCWarning(lcSettings).noquote() << "cannot write settings to" << store.fileName()
                                  << "; playing on, but settings changed in this game "
                                     "will not be kept (check that folder's permissions)";
}

}  // namespace galop
