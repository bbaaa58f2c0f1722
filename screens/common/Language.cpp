// SPDX-License-Identifier: MIT
#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "LogCategories.h"

namespace galop {
namespace {

struct Translations {
  LanguageChoice choice = LanguageChoice::Japanese;
  ShownLanguage shown = ShownLanguage::Japanese;
  std::unique_ptr<QTranslator> game;
  std::unique_ptr<QTranslator> qt;
  // The application the translators were installed in: each application
  // object keeps its own list of them.
  const QCoreApplication* installedIn = nullptr;
};

Translations& State() {
  static Translations state;
  return state;
}

// A translator loaded from `folder`, installed; nullptr (said once) when it
// cannot be read.
std::unique_ptr<QTranslator> Install(const QString& name, const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(name, folder)) {
    static bool said = false;
    if (!said) {
      qCWarning(lcApp,
                "The Japanese translation %s cannot be read from %s; some texts stay in "
                "English. Reinstalling the game or Qt's translations (package "
                "qt6-translations-l10n) brings it back.",
                qPrintable(name), qPrintable(folder));
      said = true;
    }
    return nullptr;
  }
  QCoreApplication::installTranslator(translator.get());
  return translator;
}

// Figures are written as the shown language writes them: the desktop's own
// conventions where it speaks that language.
QLocale LocaleOf(ShownLanguage shown, const QLocale& desktop) {
  const QLocale::Language language =
      shown == ShownLanguage::Japanese ? QLocale::Japanese : QLocale::English;
  if (desktop.language() == language) return desktop;
  return shown == ShownLanguage::Japanese ? QLocale(QLocale::Japanese, QLocale::Japan)
                                          : QLocale(QLocale::English, QLocale::UnitedStates);
}

void Uninstall(std::unique_ptr<QTranslator>& translator) {
  if (translator) QCoreApplication::removeTranslator(translator.get());
  translator.reset();
}

}  // namespace

ShownLanguage Resolve(LanguageChoice choice, const QLocale& desktop) {
  switch (choice) {
    case LanguageChoice::Japanese:
      return ShownLanguage::Japanese;
    case LanguageChoice::English:
      return ShownLanguage::English;
    case LanguageChoice::Automatic:
      break;
  }
  // The language the desktop shows its messages in, where it says one.
  const QStringList ui = desktop.uiLanguages();
  const QLocale::Language language =
      ui.isEmpty() ? desktop.language() : QLocale(ui.first()).language();
  return language == QLocale::Japanese ? ShownLanguage::Japanese : ShownLanguage::English;
}

QString ChoiceName(LanguageChoice choice) {
  switch (choice) {
    case LanguageChoice::Japanese:
      return QStringLiteral("ja");
    case LanguageChoice::English:
      return QStringLiteral("en");
    case LanguageChoice::Automatic:
      break;
  }
  return QStringLiteral("auto");
}

LanguageChoice ChoiceFromName(const QString& name) {
  if (name == QLatin1String("ja")) return LanguageChoice::Japanese;
  if (name == QLatin1String("en")) return LanguageChoice::English;
  return LanguageChoice::Automatic;
}

void ChooseLanguage(LanguageChoice choice) {
  Translations& state = State();
  const ShownLanguage shown = Resolve(choice, QLocale::system());
  state.choice = choice;
  const bool changed =
      shown != state.shown || (shown == ShownLanguage::Japanese &&
                               (!state.game || state.installedIn != QCoreApplication::instance()));
  state.shown = shown;
  QLocale::setDefault(LocaleOf(shown, QLocale::system()));
  if (!changed) return;
  // Each install or removal makes Qt tell every window to retranslate; the
  // windows read CurrentLanguage() then, so it is set first.
  Uninstall(state.game);
  Uninstall(state.qt);
  if (shown == ShownLanguage::Japanese) {
    state.game = Install(QStringLiteral("galop_ja"), QStringLiteral(":/i18n"));
    state.qt =
        Install(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  }
  if (QCoreApplication* app = QCoreApplication::instance(); app != state.installedIn) {
    state.installedIn = app;
    if (app != nullptr)
      QObject::connect(app, &QObject::destroyed, [] { State().installedIn = nullptr; });
  }
  // The screens' Japanese is their own, not a translation: they change even
  // when no translator could be installed.
  if (QCoreApplication* app = QCoreApplication::instance()) {
    QCoreApplication::postEvent(app, new QEvent(QEvent::LanguageChange));
  }
}

LanguageChoice ChosenLanguage() {
  return State().choice;
}

ShownLanguage CurrentLanguage() {
  return State().shown;
}

}  // namespace galop
