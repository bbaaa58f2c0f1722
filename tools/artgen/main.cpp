// SPDX-License-Identifier: MIT
// Draws the game's pictures and its icon into the folder given as the only
// argument. The output is the same on every run.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "AppIcon.h"
#include "Banners.h"
#include "PlaceLabels.h"
#include "SpriteSheet.h"
#include "TrackStrip.h"

namespace {

bool Save(const QImage& image, const QDir& folder, const QString& name) {
  return image.save(folder.filePath(name), "PNG");
}

bool SaveBytes(const QByteArray& bytes, const QDir& folder, const QString& name) {
  QFile file(folder.filePath(name));
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  // Text is drawn into images only; no display is needed, and the offscreen
  // platform keeps the output the same wherever the tool runs.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "galop-artgen: cannot create %s\n", argv[1]);
    return 1;
  }

  using namespace galop::artgen;
  bool ok = true;
  ok = Save(DrawSpriteSheet(), folder, QStringLiteral("horses.png")) && ok;
  ok = Save(DrawTrackStrip(), folder, QStringLiteral("track.png")) && ok;
  ok = Save(DrawPlaceLabels(), folder, QStringLiteral("places.png")) && ok;
  ok = Save(DrawEnglishPlaceLabels(), folder, QStringLiteral("places-en.png")) && ok;
  ok = Save(DrawBanners(), folder, QStringLiteral("banners.png")) && ok;
  ok = SaveBytes(DrawIconFile(), folder, QStringLiteral("galop.ico")) && ok;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    ok = Save(DrawIconPng(size), folder, QStringLiteral("icon-%1.png").arg(size)) && ok;
  }
  if (!ok) {
    std::fprintf(stderr, "galop-artgen: cannot write the pictures into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
