// SPDX-License-Identifier: MIT
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtTest>
#include <memory>

#include "BettingPanel.h"
#include "CardOddsModel.h"
#include "CardOddsWindow.h"
#include "CardSeededRandom.h"
#include "FakeSoundService.h"
#include "Game.h"
#include "GameShell.h"
#include "HistoryStore.h"
#include "InfoWindow.h"
#include "Language.h"
#include "PanelFont.h"
#include "PlayerSettings.h"
#include "RaceScreen.h"
#include "RacesKeptAtOnce.h"
#include "SoundSwitch.h"
#include "StatisticsWindow.h"
#include "TrueOddsWords.h"

using galop::test::FakeSoundService;

namespace {

constexpr int kWaitMs = 60000;  // the card's true odds on a busy sanitizer build

// Words that stay as they are in Japanese: the game's and the screens' own
// names, key names, and the names of fonts, packages and licences.
const QStringList kKeptWords = {"GALOP", "BET", "ODDS", "CREDIT", "RESET", "YOU", "WIN", "LOSE",
                                "CSV", "IPA", "PGothic", "PMincho", "Font", "License", "Agreement",
                                "Debian", "fonts", "ipafont", "gothic", "Ctrl", "Shift", "Tab",
                                "Space", "Enter", "Menu", "Esc", "Escape", "sqlite", "csv", "galop",
                                "history", "GitHub", "README", "https", "http", "www", "Qt", "html",
                                // The language menu names each language in itself.
                                "English"};

// English left in a text: a word of three or more ASCII letters that is not
// one of the kept words. Figures, signs, single letters and addresses are no
// English.
QStringList EnglishIn(QString text) {
  static const QRegularExpression kWord(QStringLiteral("[A-Za-z]{3,}"));
  // An address or a file's path is no language.
  static const QRegularExpression kAddress(QStringLiteral("\\b(https?|mailto):\\S+"));
  static const QRegularExpression kPath(QStringLiteral("(?<![\\w.])(/[\\w.-]+){2,}"));
  text.remove(kAddress);
  text.remove(kPath);
  QStringList found;
  for (auto it = kWord.globalMatch(text); it.hasNext();) {
    const QString word = it.next().captured();
    if (!kKeptWords.contains(word)) found << word;
  }
  return found;
}

// Every text of a window a player can meet, with where it was found.
class TextWalk {
 public:
  void Add(const QString& where, const QString& text) {
    if (!text.trimmed().isEmpty()) texts_.push_back({where, text});
  }

  void Widget(QWidget& widget, const QString& where) {
    const QString name =
        where + QLatin1Char('/') +
        (widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                       : widget.objectName());
    if (widget.isWindow()) Add(name + QStringLiteral(" title"), widget.windowTitle());
    Add(name + QStringLiteral(" tooltip"), widget.toolTip());
    Add(name + QStringLiteral(" status tip"), widget.statusTip());
    Add(name + QStringLiteral(" what's this"), widget.whatsThis());
    Add(name + QStringLiteral(" accessible name"), widget.accessibleName());
    Add(name + QStringLiteral(" accessible description"), widget.accessibleDescription());
    if (auto* label = qobject_cast<QLabel*>(&widget)) Add(name, label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) Add(name, button->text());
    if (auto* browser = qobject_cast<QTextBrowser*>(&widget)) Add(name, Readable(*browser));
    if (auto* view = qobject_cast<QAbstractItemView*>(&widget)) Model(*view, name);
    if (auto* chart = qobject_cast<QChartView*>(&widget)) Chart(*chart, name);
    if (auto* menu = qobject_cast<QMenu*>(&widget)) Menu(*menu, name);
    for (QAction* action : widget.actions()) Action(*action, name);
    for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      Widget(*child, name);
  }

  // Each text that still reads as English, with where it was.
  QStringList Untranslated() const {
    QStringList found;
    for (const auto& [where, text] : texts_)
      if (const QStringList english = EnglishIn(text); !english.isEmpty())
        found << QStringLiteral("%1: %2 in \"%3\"")
                     .arg(where, english.join(u' '), text.simplified().left(160));
    return found;
  }
  qsizetype Count() const { return texts_.size(); }

 private:
  // The licence is quoted as written, in English; everything around it is
  // the game's own.
  static QString Readable(const QTextBrowser& browser) {
    QString text = browser.toPlainText();
    QFile licence(QStringLiteral(":/help/LICENSE"));
    if (licence.open(QIODevice::ReadOnly)) {
      for (const QString& line : QString::fromUtf8(licence.readAll()).split(u'\n'))
        if (!line.trimmed().isEmpty()) text.remove(line.trimmed());
    }
    return text;
  }

  void Model(QAbstractItemView& view, const QString& where) {
    QAbstractItemModel* model = view.model();
    if (model == nullptr) return;
    for (int column = 0; column < model->columnCount(); ++column)
      for (int role : {int{Qt::DisplayRole}, int{Qt::ToolTipRole}})
        Add(where + QStringLiteral(" header"),
            model->headerData(column, Qt::Horizontal, role).toString());
    for (int row = 0; row < model->rowCount(); ++row) {
      for (int role : {int{Qt::DisplayRole}, int{Qt::ToolTipRole}})
        Add(where + QStringLiteral(" row header"),
            model->headerData(row, Qt::Vertical, role).toString());
      for (int column = 0; column < model->columnCount(); ++column)
        for (int role : {int{Qt::DisplayRole}, int{Qt::ToolTipRole}, int{Qt::AccessibleTextRole}})
          Add(where + QStringLiteral(" cell"),
              model->data(model->index(row, column), role).toString());
    }
  }

  void Chart(QChartView& view, const QString& where) {
    QChart* chart = view.chart();
    if (chart == nullptr) return;
    Add(where + QStringLiteral(" chart"), chart->title());
    for (QAbstractSeries* series : chart->series())
      Add(where + QStringLiteral(" series"), series->name());
    for (QAbstractAxis* axis : chart->axes())
      Add(where + QStringLiteral(" axis"), axis->titleText());
  }

  void Menu(QMenu& menu, const QString& where) {
    Add(where + QStringLiteral(" menu"), menu.title());
    for (QAction* action : menu.actions()) {
      Action(*action, where);
      if (QMenu* sub = action->menu()) Menu(*sub, where + QStringLiteral("/") + sub->title());
    }
  }

  void Action(QAction& action, const QString& where) {
    const QString name = where + QStringLiteral(" action ") + action.objectName();
    Add(name, action.text());
    if (action.toolTip() != action.text().remove(u'&'))
      Add(name + QStringLiteral(" tip"), action.toolTip());
    Add(name + QStringLiteral(" status tip"), action.statusTip());
    Add(name + QStringLiteral(" what's this"), action.whatsThis());
  }

  std::vector<std::pair<QString, QString>> texts_;
};

}  // namespace

// A Japanese desktop plays a game and opens every window: nothing it can
// read or hear is left in English.
class JapaneseTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toUtf8());
    galop::InstallPanelFontSubstitutes();
    galop::ChooseLanguage(galop::LanguageChoice::Automatic);
    QCOMPARE(galop::CurrentLanguage(), galop::ShownLanguage::Japanese);
  }

  void everyWindowOfAPlayedGameReadsJapanese() {
    galop::HistoryStore history(dir_.filePath(QStringLiteral("history.sqlite")));
    galop::CardSeededRandom rnd{7};
    FakeSoundService fake;
    galop::SoundSwitch sound(fake);
    galop::PlayerSettings settings;
    galop::Game game(rnd, sound);
    galop::test::KeepRacesAtOnce(game, history);
    game.Start();
    galop::GameShell shell(game, sound, settings);
    galop::BettingPanel& panel = game.Panel();
    const QString computing = galop::TrueOddsWords::Computing();

    // A race with stakes on a win and a pair, played to its end.
    QTest::mouseClick(panel.BetButton(0), Qt::LeftButton);
    QTest::mouseClick(panel.BetButton(8), Qt::LeftButton);
    QTest::mouseClick(panel.StartButton(), Qt::LeftButton);
    galop::RaceScreen& race = *game.Race();
    race.SetRaceTickInterval(1);
    QTRY_VERIFY_WITH_TIMEOUT(race.ReturnTimerInterval() > 0, kWaitMs);
    TextWalk walk;
    walk.Widget(race, QStringLiteral("race"));
    walk.Widget(shell.RaceMenu(), QStringLiteral("race menu"));
    race.ReturnTimerTick();
    QTRY_VERIFY_WITH_TIMEOUT(panel.isVisible(), kWaitMs);

    // The next card's true odds, on the panel and in the odds window.
    QTRY_VERIFY_WITH_TIMEOUT(panel.BetButton(0)->toolTip() != computing, kWaitMs);
    QVERIFY(!panel.BetButton(0)->toolTip().isEmpty());
    QTest::mouseClick(panel.BetButton(28), Qt::LeftButton);
    for (const char* name : {"cardOdds", "statistics", "howToPlay", "keyboardShortcuts", "about"})
      shell.Actions().findChild<QAction*>(QLatin1String(name))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(game.CardOdds().Model().Ready(), kWaitMs);
    galop::StatisticsWindow* statistics = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* shown = qobject_cast<galop::StatisticsWindow*>(window)) statistics = shown;
    QVERIFY(statistics != nullptr && statistics->RaceCount() == 1);

    // New game asks first, since the credit has changed.
    shell.Actions().newGame->trigger();
    auto* question = panel.findChild<QMessageBox*>(QStringLiteral("newGameQuestion"));
    QVERIFY(question != nullptr);

    // Clearing the statistics asks too, in a box of its own.
    bool asked = false;
    QTimer::singleShot(0, this, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (box == nullptr) return;
      asked = true;
      walk.Widget(*box, QStringLiteral("clear question"));
      box->close();
    });
    statistics->findChildren<QPushButton*>().last()->click();
    QTRY_VERIFY_WITH_TIMEOUT(asked, kWaitMs);

    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible()) walk.Widget(*window, QStringLiteral("window"));
    walk.Widget(shell.PanelMenu(), QStringLiteral("panel menu"));
    question->close();

    QVERIFY2(walk.Count() > 100, "the walk found almost nothing to read");
    const QStringList untranslated = walk.Untranslated();
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u'\n')));
  }

 private:
  QTemporaryDir dir_;
};

int main(int argc, char** argv) {
  // A Japanese desktop, whatever the machine that runs the test.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) qunsetenv(name);
  qputenv("LANG", "ja_JP.UTF-8");
  QApplication app(argc, argv);
  JapaneseTextsTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "tst_japanese_texts.moc"
