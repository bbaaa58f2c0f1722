#include "Pictures.h"

#include <QFile>
#include <QString>
#include <QtGlobal>

// The resources live in a static library: register them explicitly, or the
// linker may leave them out of the program.
static void RegisterPictures() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(pictures);
    return true;
  }();
  (void)registered;
}

namespace galop {
namespace {

// The pictures are drawn by tools/artgen and built into the program. One that
// cannot be read means a broken build, not a condition the game can handle.
QImage LoadPicture(const char* path) {
  RegisterPictures();
  QImage picture(QString::fromLatin1(path));
  if (picture.isNull()) qFatal("galop: the built-in picture %s is missing", path);
  // Stored with palettes to stay small; held as plain RGB so that the many
  // copies of every race tick need no conversion.
  return picture.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

const QImage& SpriteSheet() {
  static const QImage picture = LoadPicture(":/pictures/horses.png");
  return picture;
}

const QImage& TrackStrip() {
  static const QImage picture = LoadPicture(":/pictures/track.png");
  return picture;
}

const QImage& PlaceLabels() {
  static const QImage picture = LoadPicture(":/pictures/places.png");
  return picture;
}

const QImage& EnglishPlaceLabels() {
  static const QImage picture = LoadPicture(":/pictures/places-en.png");
  return picture;
}

const QImage& Banners() {
  static const QImage picture = LoadPicture(":/pictures/banners.png");
  return picture;
}

const QIcon& AppIcon() {
  static const QIcon icon = [] {
    RegisterPictures();
    QIcon all;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
      const QString path = QStringLiteral(":/pictures/icon-%1.png").arg(size);
      if (!QFile::exists(path)) qFatal("galop: the built-in icon %s is missing", qPrintable(path));
      all.addFile(path, QSize(size, size));
    }
    return all;
  }();
  return icon;
}

}  // namespace galop
