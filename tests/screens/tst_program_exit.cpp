// SPDX-License-Identifier: MIT
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

// The real program ends on every way the player can leave it, with the game's
// sound stopped: quitting as a card is drawn (its true odds still computing)
// or a while after, closing the panel, and closing the race screen during the
// fanfare, mid-race or as the result shows. How fast it ends is measured by
// galop-bench; here it need only end.
class ProgramExitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(QFileInfo(QStringLiteral(GALOP_PROGRAM)).isExecutable(), GALOP_PROGRAM);
  }

  void endsOnEveryPath_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("seen");     // milestones that show the path was taken
    QTest::addColumn<QStringList>("notSeen");  // ... and that it was not taken later

    const QString started = QStringLiteral("race 1 started");
    const QString settled = QStringLiteral("race 1 settled");
    const QString drawn = QStringLiteral("card 2 shown");
    QTest::newRow("quit as a card is drawn")
        << QStringLiteral("quit-at-draw") << QStringList{drawn} << QStringList{};
    QTest::newRow("quit later") << QStringLiteral("quit-later") << QStringList{drawn}
                                << QStringList{};
    QTest::newRow("close the panel")
        << QStringLiteral("close-panel") << QStringList{drawn} << QStringList{};
    QTest::newRow("close the race screen at the fanfare")
        << QStringLiteral("close-at-fanfare") << QStringList{} << QStringList{started};
    QTest::newRow("close the race screen mid-race")
        << QStringLiteral("close-mid-race") << QStringList{started} << QStringList{settled};
    QTest::newRow("close the race screen at the result")
        << QStringLiteral("close-at-result") << QStringList{settled} << QStringList{drawn};
  }

  void endsOnEveryPath() {
    QFETCH(QString, way);
    QFETCH(QStringList, seen);
    QFETCH(QStringList, notSeen);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("GALOP_AUTOPLAY"), QStringLiteral("1"));
    // A race of about a second, so that half a second in is mid-race.
    env.insert(QStringLiteral("GALOP_AUTOPLAY_TICK_MS"), QStringLiteral("5"));
    // A fanfare that still holds the race clock, long enough to close the
    // race screen in, but not waited out for seconds.
    env.insert(QStringLiteral("GALOP_AUTOPLAY_WAIT_MS"), QStringLiteral("300"));
    env.insert(QStringLiteral("GALOP_AUTOPLAY_END"), way);
    QProcess game;
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(GALOP_PROGRAM), {});
    QVERIFY2(game.waitForStarted(10000), qPrintable(game.errorString()));
    if (!game.waitForFinished(60000)) {
      game.kill();
      game.waitForFinished();
      QFAIL(qPrintable(QStringLiteral("still running; it printed:\n") +
                       QString::fromUtf8(game.readAllStandardOutput())));
    }
    const QString out = QString::fromUtf8(game.readAllStandardOutput());
    const QString report = QStringLiteral("\nstdout:\n%1\nstderr:\n%2")
                               .arg(out, QString::fromUtf8(game.readAllStandardError()));
    QVERIFY2(game.exitStatus() == QProcess::NormalExit && game.exitCode() == 0,
             qPrintable(QStringLiteral("exit code %1").arg(game.exitCode()) + report));
    for (const QString& line : seen) QVERIFY2(out.contains(line), qPrintable(line + report));
    for (const QString& line : notSeen) QVERIFY2(!out.contains(line), qPrintable(line + report));
    // The windows went once, the sound stopped with them, and nothing came after.
    static const QRegularExpression gone(
        QStringLiteral("^windows gone at \\d+ ms, sound stopped\\n\\z"),
        QRegularExpression::MultilineOption);
    QVERIFY2(gone.match(out).hasMatch(), qPrintable(report));
    QCOMPARE(out.count(QStringLiteral("windows gone")), 1);
  }
};

QTEST_MAIN(ProgramExitTest)
#include "tst_program_exit.moc"
