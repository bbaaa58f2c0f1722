// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

// Every problem the game reports goes through one of these categories, so a
// player or packager can turn a subject up or down with QT_LOGGING_RULES
// (for example "galop.sound.warning=false"). Each message is a sentence that
// says what went wrong and what the player can do about it; a fault that
// lasts is reported the first time it is met, not again at every attempt.
Q_DECLARE_LOGGING_CATEGORY(lcSound)     // galop.sound: sound files and the audio device
Q_DECLARE_LOGGING_CATEGORY(lcFont)      // galop.font: the panel's Japanese font
Q_DECLARE_LOGGING_CATEGORY(lcPictures)  // galop.pictures: built-in pictures and icons
Q_DECLARE_LOGGING_CATEGORY(lcOdds)      // galop.odds: the true odds computed for a card
Q_DECLARE_LOGGING_CATEGORY(lcSettings)  // galop.settings: the player's saved settings
Q_DECLARE_LOGGING_CATEGORY(lcHistory)   // galop.history: the record of races played
Q_DECLARE_LOGGING_CATEGORY(lcApp)       // galop.app: the program as a whole
