#include "LogCategories.h"

Q_LOGGING_CATEGORY(lcSound, "galop.sound")
Q_LOGGING_CATEGORY(lcFont, "galop.font")
Q_LOGGING_CATEGORY(lcPictures, "galop.pictures")
Q_LOGGING_CATEGORY(lcOdds, "galop.odds")
Q_LOGGING_CATEGORY(lcSettings, "galop.settings")
Q_LOGGING_CATEGORY(lcHistory, "galop.history")
Q_LOGGING_CATEGORY(lcApp, "galop.app")
