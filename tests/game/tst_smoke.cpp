#include <QtTest>

#include "Slots.h"

// Keeps the suite non-empty while the rules are being written.
class SlotSchemeTest : public QObject {
  Q_OBJECT
 private slots:
  void pairsAreInLexicographicOrder() {
    QCOMPARE(galop::kPairs[0].a, 1);
    QCOMPARE(galop::kPairs[0].b, 2);
    QCOMPARE(galop::kPairs[20].a, 6);
    QCOMPARE(galop::kPairs[20].b, 7);
    QCOMPARE(galop::OddsSlotOfBetSlot(28), 27);
    QVERIFY(!galop::IsBetSlot(7));
  }
};

QTEST_APPLESS_MAIN(SlotSchemeTest)
#include "tst_smoke.moc"
