// SPDX-License-Identifier: MIT
#include "Pictures.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QString>
#include <QStyle>
#include <QStyleOption>
#include <QtGlobal>
#include <algorithm>
#include <iterator>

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

namespace {

// The sizes the icon is drawn in, one picture each.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

QString IconPath(int size) {
  return QStringLiteral(":/pictures/icon-%1.png").arg(size);
}

// The program's icon, each size read from its picture when asked for and
// not kept: the window system takes what it wants as a window is made, and
// the seven sizes held as pixmaps (360 kB) would otherwise stay in memory
// for the whole game, on platforms that never show them too.
class AppIconEngine final : public QIconEngine {
 public:
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap picture(IconPath(DrawnSize(size)));
    const QSize fitted = actualSize(size, mode, state);
    if (picture.size() != fitted)
      picture = picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
      QStyleOption option;
      option.palette = QApplication::palette();
      picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }
    return picture;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    picture.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, picture);
  }

  // As drawn, or made smaller to fit; never enlarged.
  QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    const int drawn = DrawnSize(size);
    return QSize(drawn, drawn).scaled(size.boundedTo(QSize(drawn, drawn)), Qt::KeepAspectRatio);
  }

  QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    QList<QSize> sizes;
    for (int size : kIconSizes) sizes << QSize(size, size);
    return sizes;
  }

  QIconEngine* clone() const override { return new AppIconEngine; }
  QString key() const override { return QStringLiteral("galop-app-icon"); }

 private:
  // The smallest drawn size that covers `size`, or the largest there is.
  static int DrawnSize(const QSize& size) {
    const int wanted = std::max(size.width(), size.height());
    for (int drawn : kIconSizes)
      if (drawn >= wanted) return drawn;
    return kIconSizes[std::size(kIconSizes) - 1];
  }
};

}  // namespace

const QIcon& AppIcon() {
  static const QIcon icon = [] {
    RegisterPictures();
    for (int size : kIconSizes)
      if (!QFile::exists(IconPath(size))) MissingBuiltIn(IconPath(size));
    return QIcon(new AppIconEngine);
  }();
  return icon;
}

}  // namespace galop
