// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "BetSlots.h"
#include "BettingPanel.h"
#include "Language.h"
#include "PanelFont.h"

using galop::BettingPanel;

namespace {

// The desktop's colours some labels are drawn in.
enum class Sys { None, ButtonFace, ButtonText, ButtonShadow, MenuText };
struct Colour {
  Sys sys;
  QRgb rgb;
};
constexpr Colour kShadow{Sys::ButtonShadow, 0};
constexpr Colour kMenuText{Sys::MenuText, 0};

QColor Resolve(const Colour& c) {
  const QPalette system = QGuiApplication::palette();
  switch (c.sys) {
    case Sys::ButtonFace:
      return system.color(QPalette::Button);
    case Sys::ButtonText:
      return system.color(QPalette::ButtonText);
    case Sys::ButtonShadow:
      return system.color(QPalette::Dark);
    case Sys::MenuText:
      return system.color(QPalette::WindowText);
    case Sys::None:
      break;
  }
  return QColor(c.rgb);
}

bool Near(QRgb a, QColor b, int tolerance = 40) {
  return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance &&
         qAbs(qBlue(a) - b.blue()) <= tolerance;
}

// Every control of the panel: its buttons and labels.
QList<QWidget*> Controls(const BettingPanel& panel) {
  QList<QWidget*> controls;
  for (QPushButton* button : panel.findChildren<QPushButton*>()) controls << button;
  for (QLabel* label : panel.findChildren<QLabel*>()) controls << label;
  return controls;
}

// The odds table at the top left, whose names and odds are packed so tight
// that neighbours overlap, and the credit box, whose amount lies over the
// foot of its heading. Nowhere else may two controls overlap.
QList<QWidget*> OddsTable(const BettingPanel& panel) {
  QList<QWidget*> table{panel.OddsHeading()};
  for (int i = 0; i < 28; ++i)
    table << panel.WinNameLabel(i) << panel.PairNameLabel(i) << panel.OddsLabel(i);
  table.removeAll(nullptr);
  return table;
}

// The four controls of one bet: its name above the grid, its button, and
// its name and odds in the odds table.
struct BetControls {
  QLabel* grid;
  QPushButton* button;
  QLabel* name;
  QLabel* odds;
};
BetControls ControlsOf(const BettingPanel& panel, int betSlot) {
  const bool win = galop::KindOfBetSlot(betSlot) == galop::BetKind::Win;
  return {panel.BetNameLabel(betSlot), panel.BetButton(betSlot),
          win ? panel.WinNameLabel(betSlot) : panel.PairNameLabel(galop::PairOfBetSlot(betSlot)),
          panel.OddsLabel(galop::OddsSlotOfBetSlot(betSlot))};
}

QString Name(const QWidget* w, const BettingPanel& panel) {
  for (int i = 0; i <= 28; ++i)
    if (w && w == panel.BetButton(i)) return QStringLiteral("Command1(%1)").arg(i);
  if (w == panel.StartButton()) return "Command2";
  if (w == panel.QuitButton()) return "Command3";
  if (w == panel.ResetButton()) return "Command4";
  return w ? w->metaObject()->className() : QStringLiteral("nothing");
}

}  // namespace

class BettingPanelTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<BettingPanel> ShownPanel() {
    auto panel = std::make_unique<BettingPanel>();
    panel->show();
    panel->activateWindow();
    if (!QTest::qWaitForWindowActive(panel.get())) return nullptr;
    return panel;
  }

 private slots:
  void initTestCase() {
    galop::InstallPanelFontSubstitutes();
    // The panel's captions as the game was made: Japanese, chosen explicitly.
    galop::ChooseLanguage(galop::LanguageChoice::Japanese);
  }

  void window() {
    BettingPanel panel;
    QCOMPARE(panel.windowTitle(), QStringLiteral("BET"));
    QCOMPARE(panel.size(), QSize(861, 674));
    QCOMPARE(panel.minimumSize(), QSize(861, 674));
    QCOMPARE(panel.maximumSize(), QSize(861, 674));
    QVERIFY(panel.isWindow());
    QVERIFY(panel.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(panel.windowFlags() & Qt::WindowMaximizeButtonHint));
  }

  // Every control belongs to the panel, is shown in the panel's face, and
  // only buttons take the focus.
  void everyControlIsOfThePanel() {
    BettingPanel panel;
    for (QWidget* control : Controls(panel)) {
      const QString name = control->objectName() + QStringLiteral(" ") +
                           control->metaObject()->className() + QStringLiteral(" at ") +
                           QString::number(control->x()) + QStringLiteral(",") +
                           QString::number(control->y());
      QCOMPARE(control->parentWidget(), &panel);
      QVERIFY2(!control->isHidden() && control->isEnabled(), qPrintable(name));
      QCOMPARE(control->font().family(), galop::kPanelFontFamily);
      QVERIFY2(!control->font().italic() && !control->font().underline(), qPrintable(name));
      if (auto* label = qobject_cast<QLabel*>(control)) {
        QVERIFY2(label->autoFillBackground(), qPrintable(name));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
      } else {
        QVERIFY2(control->focusPolicy() & Qt::TabFocus, qPrintable(name));
      }
    }
  }

  // Everything lies inside the window; only the name of pair 1-7 starts two
  // pixels left of it, as the panel was always drawn.
  void everythingLiesInsideTheWindow() {
    BettingPanel panel;
    for (QWidget* control : Controls(panel)) {
      const QRect inside = control == panel.PairNameLabel(5)
                               ? control->geometry().adjusted(2, 0, 0, 0)
                               : control->geometry();
      QVERIFY2(panel.rect().contains(inside),
               qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                              .arg(control->metaObject()->className())
                              .arg(control->x())
                              .arg(control->y())
                              .arg(control->width())
                              .arg(control->height())));
    }
  }

  // No button overlaps anything; labels overlap only inside the odds table
  // or the credit box.
  void noTwoControlsOverlap() {
    BettingPanel panel;
    const QList<QWidget*> table = OddsTable(panel);
    const QList<QWidget*> credit{panel.CreditHeading(), panel.CreditLabel()};
    const auto together = [&](QWidget* a, QWidget* b) {
      return (table.contains(a) && table.contains(b)) || (credit.contains(a) && credit.contains(b));
    };
    const QList<QWidget*> controls = Controls(panel);
    for (qsizetype i = 0; i < controls.size(); ++i) {
      for (qsizetype j = i + 1; j < controls.size(); ++j) {
        QWidget* a = controls[i];
        QWidget* b = controls[j];
        if (!a->geometry().intersects(b->geometry()) || together(a, b)) continue;
        QFAIL(qPrintable(QStringLiteral("%1 at %2,%3 overlaps %4 at %5,%6")
                             .arg(Name(a, panel))
                             .arg(a->x())
                             .arg(a->y())
                             .arg(Name(b, panel))
                             .arg(b->x())
                             .arg(b->y())));
      }
    }
  }

  // Each bet's button lies right under the grid label that names it, and its
  // name in the odds table stands on one line with its odds, left of them.
  void eachBetsFourControlsLineUp() {
    BettingPanel panel;
    for (int slot = 0; slot < galop::kBetSlots; ++slot) {
      if (!galop::IsBetSlot(slot)) continue;
      const BetControls bet = ControlsOf(panel, slot);
      QVERIFY(bet.grid && bet.button && bet.name && bet.odds);
      const QString where = QStringLiteral("bet slot %1").arg(slot);
      QVERIFY2(bet.name->text().startsWith(bet.grid->text() + QStringLiteral("..")),
               qPrintable(where + QStringLiteral(": ") + bet.name->text()));
      QCOMPARE(bet.button->y(), bet.grid->y() + bet.grid->height());
      QVERIFY2(qAbs(bet.button->x() - bet.grid->x()) <= 1, qPrintable(where));
      QVERIFY2(bet.name->x() + bet.name->width() <= bet.odds->x(), qPrintable(where));
      const int oddsMiddle = bet.odds->geometry().center().y();
      QVERIFY2(oddsMiddle >= bet.name->y() && oddsMiddle < bet.name->y() + bet.name->height(),
               qPrintable(where));
    }
  }

  // Tab goes round every button once and back to where it began, Shift+Tab
  // the same way backwards; labels are never on the way.
  void tabGoesRoundEveryButton() {
    auto panel = ShownPanel();
    if (!panel) QSKIP("the platform cannot activate windows");
    const QList<QPushButton*> buttons = panel->findChildren<QPushButton*>();
    const auto round = [&](Qt::KeyboardModifiers modifiers) {
      QList<QWidget*> visited;
      QWidget* const start = QApplication::focusWidget();
      do {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        visited << QApplication::focusWidget();
      } while (visited.size() <= buttons.size() && visited.last() != start);
      return visited;
    };
    const QList<QWidget*> forward = round(Qt::NoModifier);
    QCOMPARE(forward.size(), buttons.size());
    for (QPushButton* button : buttons) QCOMPARE(forward.count(button), 1);
    QList<QWidget*> backward = round(Qt::ShiftModifier);
    QCOMPARE(backward.size(), buttons.size());
    // Backwards: the same ring from its other end.
    std::reverse(backward.begin(), backward.end() - 1);
    QCOMPARE(backward.mid(0, buttons.size() - 1), forward.mid(0, buttons.size() - 1));
  }

  void missingIndicesHaveNoControl() {
    BettingPanel panel;
    QVERIFY(!panel.BetButton(7));
    QVERIFY(!panel.BetNameLabel(7));
    QVERIFY(!panel.BetButton(29));
    QVERIFY(!panel.OddsLabel(28));
    QVERIFY(!panel.WinNameLabel(7));
    QVERIFY(!panel.PairNameLabel(24));
    QVERIFY(!panel.OddsLabel(-1));
    // 28 bet buttons, the three others, and no stray buttons.
    QCOMPARE(panel.findChildren<QPushButton*>().size(), 31);
    QCOMPARE(panel.findChildren<QLabel*>().size(), 28 + 7 + 24 + 28 + 4);
  }

  // The panel's face or a Japanese-capable stand-in, never a Latin fallback.
  void fontCoversJapanese() {
    if (QFontDatabase::families(QFontDatabase::Japanese).isEmpty())
      QSKIP("no Japanese font on this machine");
    BettingPanel panel;
    const QString family = QFontInfo(panel.QuitButton()->font()).family();
    QVERIFY2(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese),
             qPrintable(family));
  }

  // What the player sees: navy ground, opaque labels, the later of two
  // overlapping labels on top, yellow start and quit buttons even disabled.
  void rendering() {
    BettingPanel panel;
    panel.SetStartCaption(1, galop::StartCaptionSpacing::FirstCard);
    panel.SetCreditLabel(" 100");
    QImage image = panel.grab().toImage();

    QCOMPARE(QColor(image.pixel(370, 100)), QColor(0, 0, 64));  // between table and grid
    // A bet name label: button shadow, right to its edges.
    const QRect name = panel.BetNameLabel(0)->geometry();
    QVERIFY(Near(image.pixel(name.topLeft()), Resolve(kShadow), 0));
    QVERIFY(Near(image.pixel(name.bottomRight()), Resolve(kShadow), 0));
    // The credit amount lies over the last 3 px of the CREDIT heading.
    QVERIFY(Near(image.pixel(721, 581), QColor(0, 128, 0), 0));
    QVERIFY(Near(image.pixel(721, 578), QColor(0, 0, 255), 0));
    // The odds heading on menu text (black by default).
    QVERIFY(Near(image.pixel(17, 47), Resolve(kMenuText), 0));

    for (bool enabled : {true, false}) {
      panel.SetStartEnabled(enabled);
      QCOMPARE(panel.StartButton()->isEnabled(), enabled);
      for (QPushButton* button : {panel.StartButton(), panel.QuitButton()}) {
        const QImage face = button->grab().toImage();
        const QRgb left = face.pixel(12, face.height() / 2);
        QVERIFY2(qRed(left) > 200 && qGreen(left) > 200 && qBlue(left) < 100,
                 qPrintable(QColor(left).name()));
        // A button still: its frame differs from its face.
        QVERIFY(face.pixel(0, face.height() / 2) != left);
      }
    }
  }

  // Labels in system colours follow a change of the desktop's colour scheme.
  void followsColourScheme() {
    BettingPanel panel;
    const QPalette before = QGuiApplication::palette();
    QPalette changed = before;
    changed.setColor(QPalette::Dark, QColor(10, 20, 30));
    QApplication::setPalette(changed);
    QCoreApplication::processEvents();
    const QColor shadow =
        panel.BetNameLabel(28)->palette().color(panel.BetNameLabel(28)->backgroundRole());
    QApplication::setPalette(before);
    QCOMPARE(shadow, QColor(10, 20, 30));
  }

  void firstShowFocusesLastPairAndCentres() {
    auto panel = ShownPanel();
    if (!panel) QSKIP("the platform cannot activate windows");
    QCOMPARE(Name(QApplication::focusWidget(), *panel), QStringLiteral("Command1(28)"));

    const QRect available = panel->screen()->availableGeometry();
    const QRect frame = panel->frameGeometry();
    if (available.width() >= frame.width())
      QVERIFY(qAbs(frame.center().x() - available.center().x()) <= 1);
    if (available.height() >= frame.height())
      QVERIFY(qAbs(frame.center().y() - available.center().y()) <= 16);
    // Even on a small screen the title bar stays on it.
    QVERIFY(frame.top() >= available.top());
    QVERIFY(frame.left() >= available.left());

    // Later showings keep where the player left it.
    panel->hide();
    panel->move(available.topLeft() + QPoint(5, 7));
    const QPoint kept = panel->pos();
    panel->show();
    QCOMPARE(panel->pos(), kept);
  }

  void keyboardPressesFocusedButton_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("key");
    QTest::newRow("space on 6-7") << 28 << int(Qt::Key_Space);
    QTest::newRow("return on win 1") << 0 << int(Qt::Key_Return);
    QTest::newRow("enter on 1-2") << 8 << int(Qt::Key_Enter);
    QTest::newRow("space on win 7") << 6 << int(Qt::Key_Space);
  }

  void keyboardPressesFocusedButton() {
    QFETCH(int, slot);
    QFETCH(int, key);
    auto panel = ShownPanel();
    if (!panel) QSKIP("the platform cannot activate windows");
    QSignalSpy stakes(panel.get(), &BettingPanel::stakeClicked);
    panel->BetButton(slot)->setFocus();
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QCOMPARE(stakes.size(), 1);
    QCOMPARE(stakes.at(0).at(0).toInt(), slot);
  }

  void enterOnStartAndQuit() {
    auto panel = ShownPanel();
    if (!panel) QSKIP("the platform cannot activate windows");
    QSignalSpy start(panel.get(), &BettingPanel::startClicked);
    QSignalSpy quit(panel.get(), &BettingPanel::quitClicked);
    panel->StartButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    panel->QuitButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(start.size(), 1);
    QCOMPARE(quit.size(), 1);
    // A disabled start button ignores the key.
    panel->SetStartEnabled(false);
    QTest::keyClick(panel->StartButton(), Qt::Key_Return);
    QCOMPARE(start.size(), 1);
  }

  void clicksReportTheirButton() {
    BettingPanel panel;
    QSignalSpy stakes(&panel, &BettingPanel::stakeClicked);
    QSignalSpy reset(&panel, &BettingPanel::resetClicked);
    QSignalSpy start(&panel, &BettingPanel::startClicked);
    QSignalSpy quit(&panel, &BettingPanel::quitClicked);

    QList<int> slotsClicked;
    for (int slot = 0; slot <= 28; ++slot) {
      if (slot == 7) continue;
      QTest::mouseClick(panel.BetButton(slot), Qt::LeftButton);
      slotsClicked << slot;
    }
    QCOMPARE(stakes.size(), 28);
    for (int i = 0; i < stakes.size(); ++i) QCOMPARE(stakes.at(i).at(0).toInt(), slotsClicked[i]);

    QTest::mouseClick(panel.ResetButton(), Qt::LeftButton);
    QTest::mouseClick(panel.StartButton(), Qt::LeftButton);
    QTest::mouseClick(panel.QuitButton(), Qt::LeftButton);
    QCOMPARE(reset.size(), 1);
    QCOMPARE(start.size(), 1);
    QCOMPARE(quit.size(), 1);
    QCOMPARE(stakes.size(), 28);

    // A disabled start button does not start a second race.
    panel.SetStartEnabled(false);
    QTest::mouseClick(panel.StartButton(), Qt::LeftButton);
    QCOMPARE(start.size(), 1);
  }

  void labelsTakeNoFocusNorClicks() {
    auto panel = ShownPanel();
    if (!panel) QSKIP("the platform cannot activate windows");
    QSignalSpy stakes(panel.get(), &BettingPanel::stakeClicked);
    for (QLabel* label :
         {panel->BetNameLabel(0), panel->OddsLabel(27), panel->CreditLabel(), panel->OddsHeading()})
      QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), panel->BetButton(28));
    QCOMPARE(stakes.size(), 0);
  }

  void textsLandOnTheirControls() {
    BettingPanel panel;
    galop::PanelTexts& texts = panel;
    texts.SetOddsLabel(0, "9");
    texts.SetOddsLabel(27, "16");
    texts.SetBetCaption(0, "10");
    texts.SetBetCaption(28, "100");
    texts.SetCreditLabel(" 100");
    texts.SetStartCaption(2, galop::StartCaptionSpacing::LaterCard);
    QCOMPARE(panel.OddsLabel(0)->text(), QStringLiteral("9"));
    QCOMPARE(panel.OddsLabel(27)->text(), QStringLiteral("16"));
    QCOMPARE(panel.OddsLabel(26)->text(), QStringLiteral("1"));
    QCOMPARE(panel.BetButton(0)->text(), QStringLiteral("10"));
    QCOMPARE(panel.BetButton(28)->text(), QStringLiteral("100"));
    QCOMPARE(panel.BetButton(8)->text(), QString());
    QCOMPARE(panel.CreditLabel()->text(), QStringLiteral(" 100"));
    QCOMPARE(panel.StartButton()->text(), QStringLiteral("第   2  レース　スタート"));

    // Slots without a control are ignored, not a crash.
    texts.SetBetCaption(7, "10");
    texts.SetBetCaption(29, "10");
    texts.SetBetCaption(-1, "10");
    texts.SetOddsLabel(28, "5");
    texts.SetOddsLabel(-1, "5");
    texts.SetBetCaption(0, "");
    QCOMPARE(panel.BetButton(0)->text(), QString());
    // Texts are shown as they are, never read as markup: as markup an empty
    // bold run would show nothing at all.
    texts.SetCreditLabel("");
    const QImage blank = panel.CreditLabel()->grab().toImage();
    texts.SetCreditLabel("<b></b>");
    QVERIFY(panel.CreditLabel()->grab().toImage() != blank);
  }

  void closingTheWindowReportsIt() {
    BettingPanel panel;
    panel.show();
    QSignalSpy closed(&panel, &BettingPanel::closed);
    QVERIFY(panel.close());
    QCOMPARE(closed.size(), 1);
    QVERIFY(!panel.isVisible());
  }
};

QTEST_MAIN(BettingPanelTest)
#include "tst_betting_panel.moc"
