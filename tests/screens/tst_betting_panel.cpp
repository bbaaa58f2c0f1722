#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>
#include <map>
#include <memory>

#include "BettingPanel.h"
#include "Language.h"
#include "PanelFont.h"

using galop::BettingPanel;

namespace {

// ---- The betting panel as the game's design lays it out (drawing units). ----

enum class Sys { None, ButtonFace, ButtonText, ButtonShadow, MenuText };
struct Colour {
  Sys sys;
  QRgb rgb;
};
constexpr Colour kFace{Sys::ButtonFace, 0};
constexpr Colour kFaceText{Sys::ButtonText, 0};
constexpr Colour kShadow{Sys::ButtonShadow, 0};
constexpr Colour kMenuText{Sys::MenuText, 0};
constexpr Colour Rgb(int r, int g, int b) {
  return {Sys::None, qRgb(r, g, b)};
}

struct Look {
  int width, height;  // 0 = per element
  Colour background, text;
  double points;
  bool bold;
  Qt::Alignment align;
};

// What the members of each array, and each single control, look like.
const std::map<QString, Look> kLooks = {
    {"Command1", {1215, 495, kFace, kFaceText, 15.75, false, Qt::AlignHCenter}},
    {"Label1", {1200, 480, kShadow, Rgb(255, 255, 0), 18, false, Qt::AlignHCenter}},
    {"Label2", {855, 375, Rgb(0, 0, 0), Rgb(255, 255, 0), 14.25, false, Qt::AlignRight}},
    {"Label3", {975, 495, Rgb(0, 0, 0), Rgb(255, 255, 255), 15.75, false, Qt::AlignRight}},
    {"Label4", {0, 375, Rgb(0, 0, 0), Rgb(255, 0, 0), 14.25, true, Qt::AlignLeft}},
    {"Label8", {1575, 630, kMenuText, Rgb(255, 255, 0), 18, true, Qt::AlignLeft}},
    {"Label7", {1860, 465, kMenuText, Rgb(255, 0, 0), 18, true, Qt::AlignLeft}},
    {"Command4", {1215, 495, kFace, kFaceText, 14.25, true, Qt::AlignHCenter}},
    {"Label5", {1230, 555, Rgb(0, 0, 255), Rgb(192, 192, 0), 18, false, Qt::AlignHCenter}},
    {"Label6", {1230, 510, Rgb(0, 128, 0), Rgb(255, 255, 255), 15.75, true, Qt::AlignHCenter}},
    {"Command2", {4140, 570, Rgb(255, 255, 0), kFaceText, 14.25, true, Qt::AlignHCenter}},
    {"Command3", {4140, 570, Rgb(255, 255, 0), kFaceText, 14.25, true, Qt::AlignHCenter}},
};

struct Single {
  const char* name;
  int left, top;
  const char* caption;
};
const Single kSingles[] = {
    {"Label8", 240, 105, "ODDS"},
    {"Label7", 6855, 150, "BET"},
    {"Command4", 10800, 7680, "RESET"},
    {"Label5", 10785, 8190, "CREDIT"},
    {"Label6", 10785, 8700, ""},
    {"Command2", 915, 8220, ""},
    {"Command3", 915, 9060, "レースをやめる"},
};

// One row per bet: its grid name and button, its odds label, its name in the odds table.
struct BetRow {
  int betSlot;
  const char* gridCaption;
  int label1Left, label1Top, command1Left, command1Top;
  int oddsSlot, oddsLeft, oddsTop, oddsWidth;
  const char* nameArray;
  int nameIndex;
  const char* nameCaption;
  int nameLeft, nameTop;
};
const BetRow kBets[] = {
    {0, "1", 6840, 675, 6840, 1155, 0, 3000, 360, 855, "Label2", 0, "1..x", 1800, 360},
    {1, "2", 6840, 1755, 6840, 2235, 1, 3000, 840, 855, "Label2", 1, "2..x", 1800, 840},
    {2, "3", 6840, 2835, 6840, 3315, 2, 3000, 1320, 855, "Label2", 2, "3..x", 1800, 1320},
    {3, "4", 6840, 3915, 6840, 4395, 3, 3000, 1800, 855, "Label2", 3, "4..x", 1800, 1800},
    {4, "5", 6840, 4995, 6840, 5475, 4, 3000, 2280, 855, "Label2", 4, "5..x", 1800, 2280},
    {5, "6", 6840, 6075, 6840, 6555, 5, 3000, 2760, 855, "Label2", 5, "6..x", 1800, 2760},
    {6, "7", 6840, 7155, 6840, 7635, 6, 3000, 3225, 855, "Label2", 6, "7..x", 1800, 3240},
    {8, "1-2", 8160, 675, 8160, 1155, 7, 1080, 4020, 585, "Label3", 0, "1-2..x", 0, 3960},
    {9, "1-3", 8160, 1755, 8160, 2235, 8, 1080, 4560, 660, "Label3", 1, "1-3..x", 0, 4560},
    {10, "1-4", 8160, 2835, 8160, 3315, 9, 1080, 5220, 615, "Label3", 2, "1-4..x", 0, 5160},
    {11, "1-5", 8160, 3915, 8160, 4395, 10, 1140, 5820, 570, "Label3", 3, "1-5..x", 0, 5760},
    {12, "1-6", 8160, 4995, 8160, 5475, 11, 1095, 6435, 495, "Label3", 4, "1-6..x", 0, 6360},
    {13, "1-7", 8160, 6075, 8160, 6555, 12, 1110, 7020, 585, "Label3", 5, "1-7..x", -30, 6930},
    {14, "2-3", 8160, 7155, 8160, 7635, 13, 2745, 3990, 465, "Label3", 6, "2-3..x", 1680, 3960},
    {15, "2-4", 8160, 8235, 8160, 8715, 14, 2775, 4620, 495, "Label3", 7, "2-4..x", 1680, 4560},
    {16, "2-5", 9480, 675, 9480, 1155, 15, 2820, 5250, 480, "Label3", 8, "2-5..x", 1680, 5160},
    {17, "2-6", 9480, 1755, 9480, 2235, 16, 2790, 5820, 465, "Label3", 9, "2-6..x", 1680, 5760},
    {18, "2-7", 9480, 2835, 9480, 3315, 17, 2775, 6420, 420, "Label3", 10, "2-7..x", 1680, 6360},
    {19, "3-4", 9480, 3915, 9480, 4395, 18, 4290, 4080, 450, "Label3", 11, "3-4..x", 3120, 3990},
    {20, "3-5", 9480, 4995, 9480, 5475, 19, 4275, 4680, 450, "Label3", 12, "3-5..x", 3120, 4635},
    {21, "3-6", 9480, 6075, 9465, 6555, 20, 4290, 5280, 540, "Label3", 13, "3-6..x", 3120, 5265},
    {22, "3-7", 9480, 7155, 9465, 7635, 21, 4245, 5955, 420, "Label3", 14, "3-7..x", 3120, 5910},
    {23, "4-5", 9480, 8235, 9480, 8715, 22, 5730, 4095, 435, "Label3", 15, "4-5..x", 4650, 4035},
    {24, "4-6", 10800, 675, 10800, 1155, 23, 5730, 4665, 480, "Label3", 16, "4-6..x", 4650, 4635},
    {25, "4-7", 10800, 1755, 10800, 2235, 24, 5730, 5235, 510, "Label3", 17, "4-7..x", 4650, 5235},
    {26, "5-6", 10800, 2835, 10800, 3315, 25, 5730, 5910, 495, "Label3", 18, "5-6..x", 4650, 5835},
    {27, "5-7", 10800, 3915, 10800, 4395, 26, 5745, 6420, 540, "Label3", 19, "5-7..x", 4650, 6435},
    {28, "6-7", 10800, 4995, 10800, 5475, 27, 5745, 7005, 510, "Label3", 20, "6-7..x", 4635, 6945},
};

struct Filler {
  int index, left, top;
  const char* caption;
};
const Filler kFillers[] = {
    {21, 1680, 6960, "--------------------"},
    {22, 3240, 6390, "------------"},
    {23, 3240, 6990, "----------"},
};

QWidget* Control(const BettingPanel& panel, const QString& name, int index) {
  if (name == "Command1") return panel.betButton(index);
  if (name == "Command2") return panel.startButton();
  if (name == "Command3") return panel.quitButton();
  if (name == "Command4") return panel.resetButton();
  if (name == "Label1") return panel.betNameLabel(index);
  if (name == "Label2") return panel.winNameLabel(index);
  if (name == "Label3") return panel.pairNameLabel(index);
  if (name == "Label4") return panel.oddsLabel(index);
  if (name == "Label5") return panel.creditHeading();
  if (name == "Label6") return panel.creditLabel();
  if (name == "Label7") return panel.betHeading();
  if (name == "Label8") return panel.oddsHeading();
  return nullptr;
}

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

QRect Pixels(int left, int top, int width, int height) {
  return QRect(left / 15, top / 15, width / 15, height / 15);
}

bool Near(QRgb a, QColor b, int tolerance = 40) {
  return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance &&
         qAbs(qBlue(a) - b.blue()) <= tolerance;
}

QString Name(const QWidget* w, const BettingPanel& panel) {
  for (int i = 0; i <= 28; ++i)
    if (w && w == panel.betButton(i)) return QStringLiteral("Command1(%1)").arg(i);
  if (w == panel.startButton()) return "Command2";
  if (w == panel.quitButton()) return "Command3";
  if (w == panel.resetButton()) return "Command4";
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

  void layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("units");  // left, top, width, height
    QTest::addColumn<QString>("caption");

    auto add = [](const QString& name, int index, int left, int top, int width,
                  const char* caption) {
      const Look& look = kLooks.at(name);
      const bool array = name == "Command1" || name == "Label1" || name == "Label2" ||
                         name == "Label3" || name == "Label4";
      const QString tag = array ? QStringLiteral("%1(%2)").arg(name).arg(index) : name;
      QTest::newRow(qPrintable(tag))
          << name << index << QRect(left, top, width ? width : look.width, look.height)
          << QString::fromUtf8(caption);
    };
    for (const Single& s : kSingles) add(s.name, 0, s.left, s.top, 0, s.caption);
    for (const BetRow& b : kBets) {
      add("Label1", b.betSlot, b.label1Left, b.label1Top, 0, b.gridCaption);
      add("Command1", b.betSlot, b.command1Left, b.command1Top, 0, "");
      add("Label4", b.oddsSlot, b.oddsLeft, b.oddsTop, b.oddsWidth, "1");
      add(b.nameArray, b.nameIndex, b.nameLeft, b.nameTop, 0, b.nameCaption);
    }
    for (const Filler& f : kFillers) add("Label3", f.index, f.left, f.top, 0, f.caption);
  }

  // Every control where the design puts it, with its caption at creation,
  // colours, font and alignment.
  void layout() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QRect, units);
    QFETCH(QString, caption);
    const Look& look = kLooks.at(name);

    BettingPanel panel;
    QWidget* control = Control(panel, name, index);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), &panel);
    QCOMPARE(control->geometry(), Pixels(units.x(), units.y(), units.width(), units.height()));
    QVERIFY(!control->isHidden());
    QVERIFY(control->isEnabled());
    QCOMPARE(control->font().pointSizeF(), look.points);
    QCOMPARE(control->font().bold(), look.bold);
    QVERIFY(!control->font().italic());
    QVERIFY(!control->font().underline());
    QCOMPARE(control->font().family(), galop::kPanelFontFamily);

    if (auto* button = qobject_cast<QPushButton*>(control)) {
      QCOMPARE(button->text(), caption);
      QCOMPARE(button->palette().color(QPalette::Button), Resolve(look.background));
      QCOMPARE(button->palette().color(QPalette::ButtonText), Resolve(look.text));
      QVERIFY(button->focusPolicy() & Qt::TabFocus);
    } else {
      auto* label = qobject_cast<QLabel*>(control);
      QVERIFY(label);
      QCOMPARE(label->text(), caption);
      QVERIFY(label->autoFillBackground());
      QCOMPARE(label->palette().color(label->backgroundRole()), Resolve(look.background));
      QCOMPARE(label->palette().color(label->foregroundRole()), Resolve(look.text));
      QCOMPARE(label->alignment(), look.align | Qt::AlignTop);
      QCOMPARE(label->textFormat(), Qt::PlainText);
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
      QCOMPARE(label->margin(), 0);
    }
  }

  void missingIndicesHaveNoControl() {
    BettingPanel panel;
    QVERIFY(!panel.betButton(7));
    QVERIFY(!panel.betNameLabel(7));
    QVERIFY(!panel.betButton(29));
    QVERIFY(!panel.oddsLabel(28));
    QVERIFY(!panel.winNameLabel(7));
    QVERIFY(!panel.pairNameLabel(24));
    QVERIFY(!panel.oddsLabel(-1));
    // 28 bet buttons, the three others, and no stray buttons.
    QCOMPARE(panel.findChildren<QPushButton*>().size(), 31);
    QCOMPARE(panel.findChildren<QLabel*>().size(), 28 + 7 + 24 + 28 + 4);
  }

  // The panel's face or a Japanese-capable stand-in, never a Latin fallback.
  void fontCoversJapanese() {
    if (QFontDatabase::families(QFontDatabase::Japanese).isEmpty())
      QSKIP("no Japanese font on this machine");
    BettingPanel panel;
    const QString family = QFontInfo(panel.quitButton()->font()).family();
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
    const QRect name = panel.betNameLabel(0)->geometry();
    QVERIFY(Near(image.pixel(name.topLeft()), Resolve(kShadow), 0));
    QVERIFY(Near(image.pixel(name.bottomRight()), Resolve(kShadow), 0));
    // The credit amount lies over the last 3 px of the CREDIT heading.
    QVERIFY(Near(image.pixel(721, 581), QColor(0, 128, 0), 0));
    QVERIFY(Near(image.pixel(721, 578), QColor(0, 0, 255), 0));
    // The odds heading on menu text (black by default).
    QVERIFY(Near(image.pixel(17, 47), Resolve(kMenuText), 0));

    for (bool enabled : {true, false}) {
      panel.SetStartEnabled(enabled);
      QCOMPARE(panel.startButton()->isEnabled(), enabled);
      for (QPushButton* button : {panel.startButton(), panel.quitButton()}) {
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
        panel.betNameLabel(28)->palette().color(panel.betNameLabel(28)->backgroundRole());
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
    panel->betButton(slot)->setFocus();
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
    panel->startButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    panel->quitButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(start.size(), 1);
    QCOMPARE(quit.size(), 1);
    // A disabled start button ignores the key.
    panel->SetStartEnabled(false);
    QTest::keyClick(panel->startButton(), Qt::Key_Return);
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
      QTest::mouseClick(panel.betButton(slot), Qt::LeftButton);
      slotsClicked << slot;
    }
    QCOMPARE(stakes.size(), 28);
    for (int i = 0; i < stakes.size(); ++i) QCOMPARE(stakes.at(i).at(0).toInt(), slotsClicked[i]);

    QTest::mouseClick(panel.resetButton(), Qt::LeftButton);
    QTest::mouseClick(panel.startButton(), Qt::LeftButton);
    QTest::mouseClick(panel.quitButton(), Qt::LeftButton);
    QCOMPARE(reset.size(), 1);
    QCOMPARE(start.size(), 1);
    QCOMPARE(quit.size(), 1);
    QCOMPARE(stakes.size(), 28);

    // A disabled start button does not start a second race.
    panel.SetStartEnabled(false);
    QTest::mouseClick(panel.startButton(), Qt::LeftButton);
    QCOMPARE(start.size(), 1);
  }

  void labelsTakeNoFocusNorClicks() {
    auto panel = ShownPanel();
    if (!panel) QSKIP("the platform cannot activate windows");
    QSignalSpy stakes(panel.get(), &BettingPanel::stakeClicked);
    for (QLabel* label :
         {panel->betNameLabel(0), panel->oddsLabel(27), panel->creditLabel(), panel->oddsHeading()})
      QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), panel->betButton(28));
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
    QCOMPARE(panel.oddsLabel(0)->text(), QStringLiteral("9"));
    QCOMPARE(panel.oddsLabel(27)->text(), QStringLiteral("16"));
    QCOMPARE(panel.oddsLabel(26)->text(), QStringLiteral("1"));
    QCOMPARE(panel.betButton(0)->text(), QStringLiteral("10"));
    QCOMPARE(panel.betButton(28)->text(), QStringLiteral("100"));
    QCOMPARE(panel.betButton(8)->text(), QString());
    QCOMPARE(panel.creditLabel()->text(), QStringLiteral(" 100"));
    QCOMPARE(panel.startButton()->text(), QStringLiteral("第   2  レース　スタート"));

    // Slots without a control are ignored, not a crash.
    texts.SetBetCaption(7, "10");
    texts.SetBetCaption(29, "10");
    texts.SetBetCaption(-1, "10");
    texts.SetOddsLabel(28, "5");
    texts.SetOddsLabel(-1, "5");
    texts.SetBetCaption(0, "");
    QCOMPARE(panel.betButton(0)->text(), QString());
    // Texts are shown as they are, never read as markup: as markup an empty
    // bold run would show nothing at all.
    texts.SetCreditLabel("");
    const QImage blank = panel.creditLabel()->grab().toImage();
    texts.SetCreditLabel("<b></b>");
    QVERIFY(panel.creditLabel()->grab().toImage() != blank);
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
