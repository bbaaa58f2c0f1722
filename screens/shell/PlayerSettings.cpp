// SPDX-License-Identifier: MIT
#include "PlayerSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <optional>

#include "LogCategories.h"

namespace galop {

namespace {

const QString kSoundKey = QStringLiteral("sound");
const QString kTrueOddsKey = QStringLiteral("showTrueOdds");
const QString kLanguageKey = QStringLiteral("language");

// Opened only once the path is known to be a plain file (or nothing yet):
// QSettings reads the file as it is made, and a pipe there would never end.
QSettings Store() {
  return QSettings(PlayerSettings::FilePath(), QSettings::IniFormat);
}

// The first of name.bad, name.bad.2, name.bad.3 ... that is free, so a file
// kept aside earlier is never lost to a later one.
QString FreeAsideName(const QString& path) {
  const QString first = path + QStringLiteral(".bad");
  if (!QFileInfo::exists(first)) return first;
  for (int n = 2;; ++n) {
    const QString name = first + QStringLiteral(".%1").arg(n);
    if (!QFileInfo::exists(name)) return name;
  }
}

// A saved switch reads "true" or "false"; anything else is not ours.
std::optional<bool> Switch(const QSettings& store, const QString& key, bool fallback) {
  if (!store.contains(key)) return fallback;
  const QString text = store.value(key).toString();
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return std::nullopt;
}

// A saved language is one of the choice's names; a missing one is Automatic.
std::optional<LanguageChoice> SavedLanguage(const QSettings& store) {
  if (!store.contains(kLanguageKey)) return LanguageChoice::Automatic;
  const QString name = store.value(kLanguageKey).toString();
  const LanguageChoice choice = ChoiceFromName(name);
  if (ChoiceName(choice) != name) return std::nullopt;
  return choice;
}

// A text editor may start the file with a UTF-8 byte-order mark, which
// QSettings would take for part of the first line: the file is written back
// without it, its settings as they were.
void DropByteOrderMark(const QString& path) {
  static const QByteArray kMark("\xEF\xBB\xBF");
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly) || in.read(kMark.size()) != kMark) return;
  const QByteArray rest = in.readAll();
  in.close();
  QSaveFile out(path);
  if (out.open(QIODevice::WriteOnly) && out.write(rest) == rest.size()) out.commit();
}

}  // namespace

PlayerSettings::PlayerSettings() {
  // Written at once only when there is nothing good to keep, so that a
  // folder that cannot be written to is found out at the start; a good file,
  // even a read-only one, is left as it is until a choice changes.
  if (!Load()) Save();
}

QString PlayerSettings::FilePath() {
  // Where QSettings keeps a user's INI file for organisation and program "galop".
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/galop/galop.ini");
}

bool PlayerSettings::Load() {
  const QString path = FilePath();
  const QFileInfo file(path);
  if (file.exists() && (!file.isFile() || !file.isReadable())) {
    qCWarning(lcSettings).noquote()
        << QStringLiteral(
               "settings file %1 cannot be read (%2); starting with the default "
               "settings, which this game will not save")
               .arg(path, file.isFile() ? QStringLiteral("no permission to read it")
                                        : QStringLiteral("it is not a plain file"));
    // Not ours to replace: the game leaves it as it is.
    unsavedReported_ = true;
    return true;
  }
  if (!file.exists()) return false;
  DropByteOrderMark(path);
  QSettings store = Store();
  const auto sound = Switch(store, kSoundKey, sound_);
  const auto trueOdds = Switch(store, kTrueOddsKey, showTrueOdds_);
  const auto language = SavedLanguage(store);
  // A file with something in it but none of the game's keys is not ours to read.
  const bool ours = file.size() == 0 || store.contains(kSoundKey) || store.contains(kTrueOddsKey) ||
                    store.contains(kLanguageKey);
  if (store.status() == QSettings::NoError && ours && sound && trueOdds && language) {
    sound_ = *sound;
    showTrueOdds_ = *trueOdds;
    language_ = *language;
    return true;
  }
  // Kept aside, not overwritten: the player may want to see what was in it.
  const QString aside = FreeAsideName(path);
  const bool kept = QFile::rename(path, aside);
  qCWarning(lcSettings).noquote()
      << QStringLiteral("settings file %1 is malformed; starting with the default settings%2")
             .arg(path,
                  kept ? QStringLiteral(" (the old file is kept as %1)").arg(aside) : QString());
  return false;
}

void PlayerSettings::SetSound(bool on) {
  sound_ = on;
  Save();
}

void PlayerSettings::SetShowTrueOdds(bool on) {
  showTrueOdds_ = on;
  Save();
}

void PlayerSettings::SetLanguage(LanguageChoice choice) {
  language_ = choice;
  Save();
}

void PlayerSettings::Save() {
  if (unsavedReported_) return;
  QSettings store = Store();
  store.setValue(kSoundKey, sound_);
  store.setValue(kTrueOddsKey, showTrueOdds_);
  store.setValue(kLanguageKey, ChoiceName(language_));
  store.sync();
  if (store.status() == QSettings::NoError) return;
  unsavedReported_ = true;
  qCWarning(lcSettings).noquote()
      << QStringLiteral(
             "cannot write settings to %1; playing on, but settings changed in this "
             "game will not be kept (check the permissions of that file and its "
             "folder)")
             .arg(store.fileName());
}

}  // namespace galop
