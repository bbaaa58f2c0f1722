// SPDX-License-Identifier: MIT
#include "LogCategories.h"

// Its debug lines (each underflow of the stream, the feed's priority) are
// for the sound tests, which ask for them with "galop.sound.debug=true".
Q_LOGGING_CATEGORY(lcSound, "galop.sound", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFont, "galop.font")
Q_LOGGING_CATEGORY(lcPictures, "galop.pictures")
Q_LOGGING_CATEGORY(lcOdds, "galop.odds")
// Its debug lines (whether the first start's tip shows) are for the desktop
// tests, which ask for them with "galop.settings.debug=true".
Q_LOGGING_CATEGORY(lcSettings, "galop.settings", QtInfoMsg)
Q_LOGGING_CATEGORY(lcHistory, "galop.history")
Q_LOGGING_CATEGORY(lcApp, "galop.app")
