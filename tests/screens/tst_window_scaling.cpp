// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QtTest>

#include "BettingPanel.h"
#include "FakeSoundService.h"
#include "Game.h"
#include "Language.h"
#include "PanelFont.h"
#include "Pictures.h"
#include "RaceScreen.h"
#include "RandomSource.h"

using galop::BettingPanel;
using galop::Game;
using galop::test::FakeSoundService;

// Both windows at the display scale factors 1, 1.5 and 2. Qt reads the
// factor once, when the application starts, so each factor runs in a child
// process of this test. The pictures go to <build>/screenshots for a person
// to look at.

namespace {

constexpr char kChildScale[] = "GALOP_TEST_SCALE";

QString ShotFolder() {
  const QString wanted = qEnvironmentVariable("GALOP_SCREENSHOT_DIR");
  return wanted.isEmpty()
             ? QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots")
             : wanted;
}

void Save(const QPixmap& shot, const QString& name) {
  const QString scale = qEnvironmentVariable(kChildScale);
  QDir().mkpath(ShotFolder());
  const QString path = QDir(ShotFolder()).filePath(name + QStringLiteral("@") + scale + "x.png");
  if (!shot.save(path)) qWarning("could not save %s", qPrintable(path));
}

// The room a control gives its caption: a button's face inside its frame, a
// label's whole rectangle; in both only what lies inside the window.
QRect CaptionRoom(QWidget* control) {
  QRect room = control->rect();
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  }
  const QRect inWindow = control->parentWidget()->rect().translated(-control->pos());
  return room & inWindow;
}

// Where the caption's text lies in the panel: centred on a button, at the
// top of a label and aligned as the label says.
QRect TextRect(QWidget* control, const QString& caption, const QRect& room) {
  const QFontMetrics metrics(control->font());
  Qt::Alignment align = Qt::AlignCenter;
  if (auto* label = qobject_cast<QLabel*>(control)) align = label->alignment();
  const QSize size(metrics.horizontalAdvance(caption), metrics.ascent() + metrics.descent());
  return QStyle::alignedRect(Qt::LeftToRight, align, size, room).translated(control->pos());
}

// A control stacked above `control` that covers part of its text.
QWidget* CoveredBy(QWidget* control, const QRect& text) {
  const QObjectList& stack = control->parentWidget()->children();  // bottom to top
  for (qsizetype i = stack.indexOf(control) + 1; i < stack.size(); ++i) {
    auto* above = qobject_cast<QWidget*>(stack[i]);
    if (above != nullptr && above->isVisible() && above->geometry().intersects(text)) return above;
  }
  return nullptr;
}

QString CaptionOf(QWidget* control) {
  if (auto* button = qobject_cast<QPushButton*>(control)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  return control->objectName();
}

}  // namespace

// Runs in the child, at the scale factor Qt was started with.
class WindowsAtOneScale : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    galop::InstallPanelFontSubstitutes();
    // The panel's captions as the game was made: Japanese, chosen explicitly.
    galop::ChooseLanguage(galop::LanguageChoice::Japanese);
    QApplication::setWindowIcon(galop::AppIcon());  // as the program does
  }

  void bothWindowsKeepTheirLayoutAndArePictured() {
    const qreal scale = qEnvironmentVariable(kChildScale).toDouble();
    galop::StdRandomSource rnd(20261212);
    FakeSoundService sound;
    Game game(rnd, sound);
    game.Start();
    BettingPanel& panel = game.Panel();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // A few stakes, so the picture shows a panel in play.
    for (int slot : {2, 2, 2, 16, 16, 28}) QTest::mouseClick(panel.BetButton(slot), Qt::LeftButton);

    const QPixmap panelShot = panel.grab();
    QCOMPARE(panelShot.devicePixelRatio(), scale);
    QCOMPARE(panelShot.size(), QSize(861, 674) * scale);
    Save(panelShot, QStringLiteral("betting-panel"));

    QTest::mouseClick(panel.StartButton(), Qt::LeftButton);
    galop::RaceScreen& race = *game.Race();
    QVERIFY(QTest::qWaitForWindowExposed(&race));
    for (int tick = 1; tick <= 120; ++tick) race.RaceTimerTick();
    const QPixmap raceShot = race.grab();
    QCOMPARE(raceShot.size(), QSize(900, 623) * scale);
    Save(raceShot, QStringLiteral("race"));
    for (int tick = 121; tick <= 199; ++tick) race.RaceTimerTick();
    Save(race.grab(), QStringLiteral("race-result"));
  }

  // Every caption fits its control, with the longest texts the game writes:
  // a two-digit race number, full stakes, a four-digit credit. Only the
  // filler dashes are meant to run past their labels' edges.
  void noCaptionIsClipped() {
    BettingPanel panel;
    panel.SetStartCaption(12, galop::StartCaptionSpacing::LaterCard);
    for (int slot = 0; slot <= 28; ++slot) panel.SetBetCaption(slot, "100");
    for (int slot = 0; slot < 28; ++slot) panel.SetOddsLabel(slot, "16");
    panel.SetCreditLabel(" 1000");
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    const QList<QWidget*> fillers{panel.PairNameLabel(21), panel.PairNameLabel(22),
                                  panel.PairNameLabel(23)};
    int checked = 0;
    QStringList clipped;
    for (QWidget* control : panel.findChildren<QWidget*>()) {
      if (!qobject_cast<QLabel*>(control) && !qobject_cast<QPushButton*>(control)) continue;
      if (fillers.contains(control)) continue;
      const QString caption = CaptionOf(control);
      if (caption.isEmpty()) continue;
      const QFontMetrics metrics(control->font());
      const QRect room = CaptionRoom(control);
      const QString where = QStringLiteral("\"%1\" (%2 wide, %3 high) in %4 x %5")
                                .arg(caption)
                                .arg(metrics.horizontalAdvance(caption))
                                .arg(metrics.height())
                                .arg(room.width())
                                .arg(room.height());
      if (metrics.horizontalAdvance(caption) > room.width() ||
          metrics.ascent() + metrics.descent() > room.height())
        clipped << where;
      if (QWidget* above = CoveredBy(control, TextRect(control, caption, room)))
        clipped << QStringLiteral("\"%1\" under \"%2\"").arg(caption, CaptionOf(above));
      ++checked;
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
    QVERIFY(checked > 60);  // the walk found the panel's captions at all
    // The fillers are wider than their labels on purpose: dashes edge to edge.
    for (QWidget* filler : fillers)
      QVERIFY(QFontMetrics(filler->font()).horizontalAdvance(CaptionOf(filler)) > filler->width());
  }
};

// Runs in the test's own process: one child per scale factor.
class WindowScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void atScaleFactor_data() {
    QTest::addColumn<QString>("scale");
    for (const char* scale : {"1", "1.5", "2"}) QTest::newRow(scale) << QString::fromLatin1(scale);
  }
  void atScaleFactor() {
    QFETCH(QString, scale);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    env.insert(QString::fromLatin1(kChildScale), scale);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(300000));
    const QByteArray output = child.readAll();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
      QFAIL(output.constData());
  }
};

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsSet(kChildScale)) {
    QApplication app(argc, argv);
    WindowsAtOneScale test;
    return QTest::qExec(&test, argc, argv);
  }
  QApplication app(argc, argv);
  WindowScalingTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_window_scaling.moc"
