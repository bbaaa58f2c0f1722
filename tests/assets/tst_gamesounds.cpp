// SPDX-License-Identifier: MIT
#include <QFile>
#include <QtTest>
#include <algorithm>
#include <cstdlib>

#include "SoundClip.h"

namespace {

// The parts of a committed wave file the checks look at.
struct Wave {
  int tag = 0, channels = 0, sampleRate = 0, bits = 0;
  QList<qint16> samples;  // first channel only
};

quint32 Le(const QByteArray& bytes, qsizetype at, int size) {
  quint32 value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<quint8>(bytes[at + i]);
  return value;
}

bool ReadWave(const QString& path, Wave& wave) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return false;
  for (qsizetype at = 12; at + 8 <= bytes.size();) {
    const QByteArray id = bytes.mid(at, 4);
    const qsizetype size = Le(bytes, at + 4, 4);
    const qsizetype body = at + 8;
    if (body + size > bytes.size()) return false;
    if (id == "fmt ") {
      wave.tag = static_cast<int>(Le(bytes, body, 2));
      wave.channels = static_cast<int>(Le(bytes, body + 2, 2));
      wave.sampleRate = static_cast<int>(Le(bytes, body + 4, 4));
      wave.bits = static_cast<int>(Le(bytes, body + 14, 2));
    } else if (id == "data" && wave.bits == 16 && wave.channels > 0) {
      for (qsizetype i = body; i + 2 <= body + size; i += 2 * wave.channels) {
        wave.samples << static_cast<qint16>(Le(bytes, i, 2));
      }
      return true;
    }
    at = body + size + (size & 1);
  }
  return false;
}

}  // namespace

// The fanfare and the hoof-beats the game ships with.
class GameSoundsTest : public QObject {
  Q_OBJECT
 private slots:
  void decodeAsSixteenBitPcmOfTheirLength_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");
    QTest::newRow("fanfare") << "trumpet.wav" << 2500 << 3500;
    QTest::newRow("hoof-beats") << "hizume.wav" << 800 << 1200;
  }
  void decodeAsSixteenBitPcmOfTheirLength() {
    QFETCH(QString, name);
    QFETCH(int, minMs);
    QFETCH(int, maxMs);
    const QString path = qEnvironmentVariable("GALOP_SOURCE_DIR") + "/assets/sounds/" + name;
    Wave wave;
    QVERIFY2(ReadWave(path, wave), qPrintable(path));
    QCOMPARE(wave.tag, 1);
    QCOMPARE(wave.bits, 16);
    QVERIFY(wave.sampleRate == 44100 || wave.sampleRate == 22050);
    QVERIFY(wave.channels == 1 || wave.channels == 2);
    const qint64 ms = wave.samples.size() * 1000LL / wave.sampleRate;
    QVERIFY2(ms >= minMs && ms <= maxMs, qPrintable(QString::number(ms)));
    // The game's own reader agrees, within rounding.
    QVERIFY(std::abs(galop::ReadSoundClip(path).Length().count() - ms) <= 1);

    // Loud enough to hear, never clipped.
    const auto [low, high] = std::minmax_element(wave.samples.begin(), wave.samples.end());
    const int peak = std::max(-static_cast<int>(*low), static_cast<int>(*high));
    QVERIFY2(peak > 16000 && peak < 32767, qPrintable(QString::number(peak)));
  }

  void hoofBeatsLoopWithoutAClick() {
    Wave wave;
    QVERIFY(ReadWave(qEnvironmentVariable("GALOP_SOURCE_DIR") + "/assets/sounds/hizume.wav", wave));
    QVERIFY(wave.samples.size() > 2);
    // Silent at both ends, so the seam joins two silences.
    QCOMPARE(wave.samples.first(), qint16(0));
    QCOMPARE(wave.samples.last(), qint16(0));
    QVERIFY(std::abs(wave.samples[1]) < 64);
    QVERIFY(std::abs(wave.samples[wave.samples.size() - 2]) < 64);
  }
};

QTEST_GUILESS_MAIN(GameSoundsTest)
#include "tst_gamesounds.moc"
