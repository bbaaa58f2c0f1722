// SPDX-License-Identifier: MIT
#include <QByteArray>
#include <QtTest>
#include <cstdint>
#include <span>

#include "WaveFixtures.h"
#include "WaveHeader.h"

using galop::test::ValidWave;
using galop::test::WaveBytes;

namespace {

QByteArray Le32(quint32 value) {
  QByteArray out;
  for (int i = 0; i < 4; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

QByteArray Chunk(const char* id, quint32 size, const QByteArray& body) {
  return QByteArray(id, 4) + Le32(size) + body;
}

// "RIFF", a size (right unless given), "WAVE", then `chunks`.
QByteArray Riff(const QByteArray& chunks, qint64 riffSize = -1) {
  const auto size = static_cast<quint32>(riffSize < 0 ? chunks.size() + 4 : riffSize);
  return "RIFF" + Le32(size) + "WAVE" + chunks;
}

// The 16-byte format chunk of 22050 Hz 16-bit mono PCM.
QByteArray Format() {
  return ValidWave(22050, 0).mid(12, 24);
}

}  // namespace

// Reading how much sound data a wave file's header claims, against what
// the file holds, from only its first bytes.
class WaveHeaderTest : public QObject {
  Q_OBJECT
 private slots:
  void readsTheClaimAgainstTheBytesThere_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("headBytes");  // of the file, handed to the reader; -1 for all
    QTest::addColumn<bool>("found");
    QTest::addColumn<qulonglong>("claimed");
    QTest::addColumn<qulonglong>("available");

    QTest::newRow("valid") << ValidWave(22050, 100) << -1 << true << 4410ull << 4410ull;
    QTest::newRow("data cut short")
        << WaveBytes(44100, 16, 88200, 1000) << -1 << true << 88200ull << 1000ull;
    QTest::newRow("huge claim") << WaveBytes(22050, 16, 0xFFFFFFF0u, 4410) << -1 << true
                                << 4294967280ull << 4410ull;
    QTest::newRow("claims nothing, holds some")
        << WaveBytes(22050, 16, 0, 100) << -1 << true << 0ull << 100ull;
    QTest::newRow("header only") << WaveBytes(22050, 16, 0, 0) << -1 << true << 0ull << 0ull;
    QTest::newRow("odd-sized chunk before data, padded")
        << Riff(Format() + Chunk("LIST", 3, QByteArray("abc\0", 4)) + Chunk("data", 6, "123456"))
        << -1 << true << 6ull << 6ull;
    // Without its padding byte the walk loses step: better to say nothing
    // than to misread the claim.
    QTest::newRow("odd-sized chunk before data, padding missing")
        << Riff(Format() + Chunk("LIST", 3, "abc") + Chunk("data", 6, "123456")) << -1 << false
        << 0ull << 0ull;
    QTest::newRow("data chunk beyond the bytes read")
        << Riff(Format() + Chunk("junk", 6000, QByteArray(6000, 'j')) + Chunk("data", 4, "1234"))
        << 4096 << false << 0ull << 0ull;
    QTest::newRow("data chunk after a long chunk, all read")
        << Riff(Format() + Chunk("junk", 6000, QByteArray(6000, 'j')) + Chunk("data", 8, "1234"))
        << -1 << true << 8ull << 4ull;
    QTest::newRow("chunk before data runs past the end")
        << Riff(Format() + Chunk("junk", 0xFFFFFFF0u, "jj") + Chunk("data", 4, "1234")) << -1
        << false << 0ull << 0ull;
    QTest::newRow("no data chunk") << Riff(Format()) << -1 << false << 0ull << 0ull;
    QTest::newRow("data chunk header cut off")
        << Riff(Format() + "data" + QByteArray("\x10\x00", 2)) << -1 << false << 0ull << 0ull;
    QTest::newRow("RIFF size too small")
        << Riff(Format() + Chunk("data", 4, "1234"), 4) << -1 << true << 4ull << 4ull;
    QTest::newRow("RIFF size huge")
        << Riff(Format() + Chunk("data", 4, "1234"), 0xFFFFFFFFll) << -1 << true << 4ull << 4ull;
    QByteArray bigEndian = "RIFX" + QByteArray("\0\0\0\x1c", 4) + "WAVE" +
                           QByteArray("data\0\0\x01\x00", 8) + QByteArray(16, '\0');
    QTest::newRow("big-endian RIFX") << bigEndian << -1 << true << 256ull << 16ull;
    QByteArray avi = Riff(Chunk("data", 4, "1234"));
    avi.replace(8, 4, "AVI ");
    QTest::newRow("RIFF but not WAVE") << avi << -1 << false << 0ull << 0ull;
    QTest::newRow("not RIFF at all")
        << QByteArray("OggS").repeated(20) << -1 << false << 0ull << 0ull;
    QTest::newRow("shorter than a RIFF header")
        << QByteArray("RIFF\0\0\0\0WAV", 11) << -1 << false << 0ull << 0ull;
    QTest::newRow("zero-length") << QByteArray() << -1 << false << 0ull << 0ull;
  }
  void readsTheClaimAgainstTheBytesThere() {
    QFETCH(QByteArray, file);
    QFETCH(int, headBytes);
    QFETCH(bool, found);
    QFETCH(qulonglong, claimed);
    QFETCH(qulonglong, available);
    const QByteArray head = headBytes < 0 ? file : file.left(headBytes);
    const galop::WaveDataClaim claim =
        galop::ReadWaveDataClaim(std::span(reinterpret_cast<const std::uint8_t*>(head.constData()),
                                           static_cast<std::size_t>(head.size())),
                                 static_cast<std::uint64_t>(file.size()));
    QCOMPARE(claim.found, found);
    QCOMPARE(qulonglong{claim.claimed}, claimed);
    QCOMPARE(qulonglong{claim.available}, available);
  }
};

QTEST_GUILESS_MAIN(WaveHeaderTest)
#include "tst_waveheader.moc"
