#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cstdint>

namespace galop::test {

// Bytes of a RIFF wave file: a 44-byte header (format `tag`, 1 = PCM) whose
// data chunk claims `claimedDataBytes`, followed by `actualDataBytes` of
// silence. The two differ to make files that lie about their length.
inline QByteArray WaveBytes(int sampleRate, int bits, quint32 claimedDataBytes,
                            qsizetype actualDataBytes, int tag = 1) {
  QByteArray out;
  auto put = [&out](quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  const auto frameBytes = static_cast<quint32>(bits / 8);
  out.append("RIFF");
  put(claimedDataBytes > 0xFFFFFFFFu - 36 ? 0xFFFFFFFFu : 36 + claimedDataBytes, 4);
  out.append("WAVEfmt ");
  put(16, 4);
  put(static_cast<quint32>(tag), 2);
  put(1, 2);  // mono
  put(static_cast<quint32>(sampleRate), 4);
  put(static_cast<quint32>(sampleRate) * frameBytes, 4);
  put(frameBytes, 2);
  put(static_cast<quint32>(bits), 2);
  out.append("data");
  put(claimedDataBytes, 4);
  out.append(QByteArray(actualDataBytes, bits == 8 ? '\x80' : '\0'));
  return out;
}

// A well-formed file of `ms` milliseconds of 16-bit mono silence.
inline QByteArray ValidWave(int sampleRate, int ms) {
  const auto bytes = static_cast<quint32>(sampleRate * ms / 1000 * 2);
  return WaveBytes(sampleRate, 16, bytes, bytes);
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace galop::test
