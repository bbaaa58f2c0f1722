// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMetaType>
#include <QRandomGenerator>
#include <QString>
#include <QtEndian>
#include <cstdint>
#include <utility>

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

// A sound file as the game may find it, good or bad, and what comes of it.
// The bad ones are listed once, in BadSoundFiles(), and every level that
// meets a sound file runs through them: reading it, the player playing it,
// and the real program racing with it.
struct SoundFileCase {
  enum class Kind { Bytes, Absent, Folder };  // a file of `bytes`; no file; a folder of its name
  Kind kind = Kind::Absent;
  QByteArray bytes;
  int playsMs = 0;  // of sound still played from it; 0 when it gives none
  QString cause;    // what the warning says after the file's name; empty for a good file
};

inline SoundFileCase GoodSoundFile(int ms) {
  return {SoundFileCase::Kind::Bytes, ValidWave(22050, ms), ms, {}};
}

inline QList<std::pair<const char*, SoundFileCase>> BadSoundFiles() {
  using Kind = SoundFileCase::Kind;
  QByteArray noise(100, Qt::Uninitialized);
  QRandomGenerator random(20240607);
  for (char& c : noise) c = static_cast<char>(random.bounded(256));
  // The two that lie about their length claim far more than the 100 ms they
  // hold; what is there still plays.
  return {
      {"missing", {Kind::Absent, {}, 0, "not found"}},
      {"a folder of that name", {Kind::Folder, {}, 0, "not found"}},
      {"empty", {Kind::Bytes, {}, 0, "cannot be played"}},
      {"100 random bytes", {Kind::Bytes, noise, 0, "cannot be played"}},
      {"data cut short",
       {Kind::Bytes, WaveBytes(22050, 16, 88200, 4410), 100,
        "is cut short (its header claims 88200 bytes of sound, the file holds 4410)"}},
      {"huge claimed size",
       {Kind::Bytes, WaveBytes(22050, 16, 0xFFFFFFF0u, 4410), 100,
        "is cut short (its header claims 4294967280 bytes of sound, the file holds 4410)"}},
  };
}

// Puts the case as `name` in `folder`.
inline bool PutSoundFile(const QDir& folder, const QString& name, const SoundFileCase& file) {
  switch (file.kind) {
    case SoundFileCase::Kind::Bytes:
      return WriteFile(folder.filePath(name), file.bytes);
    case SoundFileCase::Kind::Absent:
      return !QFileInfo::exists(folder.filePath(name));
    case SoundFileCase::Kind::Folder:
      return folder.mkdir(name);
  }
  return false;
}

}  // namespace galop::test

Q_DECLARE_METATYPE(galop::test::SoundFileCase)
