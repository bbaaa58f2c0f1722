// SPDX-License-Identifier: MIT
#include <QtTest>

#include "NumberText.h"

class NumberTextTest : public QObject {
  Q_OBJECT
 private slots:
  void texts_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("signedText");
    QTest::newRow("zero") << qint64{0} << "0"
                          << " 0";
    QTest::newRow("one") << qint64{1} << "1"
                         << " 1";
    QTest::newRow("after a stake") << qint64{90} << "90"
                                   << " 90";
    QTest::newRow("starting credit") << qint64{100} << "100"
                                     << " 100";
    QTest::newRow("beyond 32 bits") << qint64{10000000000} << "10000000000"
                                    << " 10000000000";
    QTest::newRow("negative: sign takes the space") << qint64{-20} << "-20"
                                                    << "-20";
  }
  void texts() {
    QFETCH(qint64, value);
    QFETCH(QString, plain);
    QFETCH(QString, signedText);
    QCOMPARE(QString::fromStdString(galop::PlainText(value)), plain);
    QCOMPARE(QString::fromStdString(galop::SignedText(value)), signedText);
  }
};

QTEST_APPLESS_MAIN(NumberTextTest)
#include "tst_number_text.moc"
