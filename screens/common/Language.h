// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>

namespace galop {

// What the player chose under Settings ▸ Language.
enum class LanguageChoice { Automatic, Japanese, English };

// What the windows speak. The two screens were made in Japanese: there the
// Japanese texts are the game's own, and English is their translation. The
// other windows are written in English and translated into Japanese.
enum class ShownLanguage { Japanese, English };

// Automatic follows the desktop: Japanese for a Japanese locale, English
// for any other.
ShownLanguage Resolve(LanguageChoice choice, const QLocale& desktop);

// The choice's name as saved in the settings, and back (Automatic for a
// name it does not know).
QString ChoiceName(LanguageChoice choice);
LanguageChoice ChoiceFromName(const QString& name);

// Applies the choice to the whole program at once: installs or removes the
// game's Japanese translation and Qt's own (for its message boxes and file
// dialogs), makes the language's number conventions the default QLocale,
// and every open window is told to retranslate through
// QEvent::LanguageChange. Until a choice is made the game speaks Japanese,
// as it was made.
void ChooseLanguage(LanguageChoice choice);
LanguageChoice ChosenLanguage();
ShownLanguage CurrentLanguage();

}  // namespace galop
