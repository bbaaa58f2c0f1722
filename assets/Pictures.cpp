#include "Pictures.h"

#include <QFile>
#include <QString>
#include <QtGlobal>

#include "LogCategories.h"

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

// The pictures are built into the program: one that cannot be read means a
// broken build, not a condition the game can handle, so the program stops.
[[noreturn]] void MissingBuiltIn(const QString& path) {
  QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO, lcPictures().categoryName())
      .fatal(
          "the built-in picture %s is missing; this build of the game is broken, reinstall "
          "or rebuild it",
          qPrintable(path));
}

// The pictures are drawn by tools/artgen and built into the program.
QImage LoadPicture(const char* path) {
  RegisterPictures();
  QImage picture(QString::fromLatin1(path));
  if (picture.isNull()) MissingBuiltIn(QString::fromLatin1(path));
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
      if (!QFile::exists(path)) MissingBuiltIn(path);
      all.addFile(path, QSize(size, size));
    }
    return all;
  }();
  return icon;
}

}  // namespace galop
