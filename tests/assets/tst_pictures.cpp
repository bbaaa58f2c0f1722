// SPDX-License-Identifier: MIT
// The facts about the built-in pictures that the race drawing relies on:
// sizes, where each cell's figure lies, its colours, and the icon's images.
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QtEndian>
#include <QtTest>
#include <algorithm>
#include <vector>

#include "Pictures.h"
#include "PlaceLabelInk.h"

using namespace galop;

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kYellow = qRgb(255, 255, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255), kMagenta = qRgb(255, 0, 255), kCyan = qRgb(0, 255, 255);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kGrass = qRgb(34, 177, 76);
constexpr QRgb kBannerGreen = qRgb(32, 192, 64);

QRgb Rgb(const QImage& image, int x, int y) {
  return image.pixel(x, y) | 0xff000000u;
}

// Smallest rectangle holding every pixel of `area` that differs from `ground`.
QRect InkBounds(const QImage& image, const QRect& area, QRgb ground) {
  QRect bounds;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (Rgb(image, x, y) != ground) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// The pixels of `area` at least half-way in red from the ground to the ink:
// the letters, with their smooth edges cut where they are half covered.
struct InkMap {
  int width = 0, height = 0;
  std::vector<char> ink;

  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && ink[size_t(y * width + x)] != 0;
  }
};

InkMap Ink(const QImage& image, const QRect& area, int groundRed, int inkRed) {
  InkMap map{area.width(), area.height(), {}};
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      map.ink.push_back(2 * qRed(Rgb(image, x, y)) > groundRed + inkRed ? 1 : 0);
    }
  }
  return map;
}

// Connected regions of ink (touching at corners too: the strokes of one
// letter), or of ground enclosed by ink (side by side only: the holes of
// O, 4, 6, 8 and the like).
int Regions(const InkMap& map, bool ofInk) {
  std::vector<char> seen(map.ink.size(), 0);
  int regions = 0;
  for (int start = 0; start < map.width * map.height; ++start) {
    if ((map.ink[size_t(start)] != 0) != ofInk || seen[size_t(start)]) continue;
    bool enclosed = true;
    std::vector<int> stack{start};
    seen[size_t(start)] = 1;
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      const int x = at % map.width, y = at / map.width;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if ((dx == 0 && dy == 0) || (!ofInk && dx != 0 && dy != 0)) continue;
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= map.width || ny >= map.height) {
            enclosed = false;
            continue;
          }
          const int next = ny * map.width + nx;
          if (seen[size_t(next)] || (map.ink[size_t(next)] != 0) != ofInk) continue;
          seen[size_t(next)] = 1;
          stack.push_back(next);
        }
      }
    }
    regions += ofInk || enclosed ? 1 : 0;
  }
  return regions;
}

// A coarse picture of the ink: one character for each 2 x 2 block, '#' where
// half the block or more is ink.
QStringList Fingerprint(const InkMap& map) {
  QStringList rows;
  for (int by = 0; by + 2 <= map.height; by += 2) {
    QString row;
    for (int bx = 0; bx + 2 <= map.width; bx += 2) {
      int inked = 0;
      for (int y = by; y < by + 2; ++y) {
        for (int x = bx; x < bx + 2; ++x) inked += map.At(x, y) ? 1 : 0;
      }
      row += QLatin1Char(inked >= 2 ? '#' : '.');
    }
    rows.append(row);
  }
  return rows;
}

int Differences(const QStringList& a, const QStringList& b) {
  int differ = 0;
  for (int row = 0; row < qMin(a.size(), b.size()); ++row) {
    for (int col = 0; col < qMin(a[row].size(), b[row].size()); ++col) {
      differ += a[row][col] != b[row][col] ? 1 : 0;
    }
  }
  return differ;
}

// The two place-label strips, cell for cell the same layout.
struct PlaceStrip {
  const char* name;
  const QImage& (*picture)();
  const char* file;
  const std::array<std::array<const char*, 12>, 8>& ink;
};

const PlaceStrip kPlaceStrips[] = {
    {"着", PlaceLabels, ":/pictures/places.png", galop::test::kPlaceLabelInk},
    {"English", EnglishPlaceLabels, ":/pictures/places-en.png", galop::test::kEnglishPlaceLabelInk},
};

void AddPlaceLabelRows() {
  QTest::addColumn<int>("strip");
  QTest::addColumn<int>("cell");
  for (int strip = 0; strip < 2; ++strip) {
    for (int cell = 0; cell < 8; ++cell) {
      QTest::addRow("%s %d", kPlaceStrips[strip].name, cell + 1) << strip << cell;
    }
  }
}

QString SourceFile(const char* relative) {
  return qEnvironmentVariable("GALOP_SOURCE_DIR") + QLatin1Char('/') + QLatin1String(relative);
}

}  // namespace

class TestPictures : public QObject {
  Q_OBJECT

 private slots:
  void sizes_data();
  void sizes();
  void eraseSquareAndBottomAreBlack();
  void horseCell_data();
  void horseCell();
  void gallopFramesHeights();
  void railPeriodAndJoints_data();
  void railPeriodAndJoints();
  void goalPostAndWord();
  void placeLabelCell_data();
  void placeLabelCell();
  void placeLabelsAllDiffer();
  void placeLabelSaysItsPlace_data();
  void placeLabelSaysItsPlace();
  void bannerCell_data();
  void bannerCell();
  void bannerSaysItsWords_data();
  void bannerSaysItsWords();
  void iconFileImagesInOrder();
  void appIconOffersEverySize();
};

void TestPictures::sizes_data() {
  QTest::addColumn<QImage>("picture");
  QTest::addColumn<QSize>("size");
  QTest::newRow("sprite sheet") << SpriteSheet() << QSize(640, 480);
  QTest::newRow("track strip") << TrackStrip() << QSize(5000, 50);
  QTest::newRow("place labels") << PlaceLabels() << QSize(800, 50);
  QTest::newRow("English place labels") << EnglishPlaceLabels() << QSize(800, 50);
  QTest::newRow("banners") << Banners() << QSize(400, 50);
}

void TestPictures::sizes() {
  QFETCH(QImage, picture);
  QFETCH(QSize, size);
  QCOMPARE(picture.size(), size);
}

void TestPictures::eraseSquareAndBottomAreBlack() {
  const QImage& sheet = SpriteSheet();
  // The erase copy takes x 0..66, y 333..399; no figure lies below row 277.
  QVERIFY(InkBounds(sheet, QRect(0, 278, 640, 202), kBlack).isNull());
  QVERIFY(InkBounds(sheet, QRect(0, 333, 67, 67), kBlack).isNull());
}

void TestPictures::horseCell_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("frame");
  QTest::addColumn<QRgb>("horse");
  QTest::addColumn<QRgb>("silks");
  const QRgb horse[8] = {kRed, kWhite, kYellow, kCyan, kGreen, kMagenta, kRed, kBlue};
  const QRgb silks[8] = {kWhite, kBlue, kRed, kMagenta, kGreen, kCyan, kYellow, kWhite};
  for (int column = 0; column < 8; ++column) {
    for (int frame = 0; frame < 3; ++frame) {
      QTest::addRow("column %d frame %d", column, frame)
          << column << frame << horse[column] << silks[column];
    }
  }
}

void TestPictures::horseCell() {
  QFETCH(int, column);
  QFETCH(int, frame);
  QFETCH(QRgb, horse);
  QFETCH(QRgb, silks);
  const QImage& sheet = SpriteSheet();
  const QRect block(80 * column, 100 * frame, 80, 100);
  const QRect cell(80 * column, 33 + 100 * frame, 67, 67);  // what a race copy takes
  const int rowBounds[3][2] = {{40, 77}, {142, 174}, {240, 277}};

  const QRect figure = InkBounds(sheet, block, kBlack);
  QVERIFY(!figure.isNull());
  // The whole figure inside the copied cell, with black all round it.
  QVERIFY2(cell.adjusted(1, 1, -1, -1).contains(figure), qPrintable(QDebug::toString(figure)));
  QVERIFY(figure.left() >= 80 * column && figure.right() <= 80 * column + 57);
  QVERIFY(figure.top() >= rowBounds[frame][0] && figure.bottom() <= rowBounds[frame][1]);
  QVERIFY(figure.width() >= 46 && figure.width() <= 58);
  QVERIFY(figure.height() >= 33 && figure.height() <= 38);

  // Only the column's colours, the yellow face and bridle, magenta reins
  // and the blue bit; the body in the horse colour, the silks present.
  const QSet<QRgb> allowed{kBlack, horse, silks, kYellow, kMagenta, kBlue};
  int horsePixels = 0, silksPixels = 0;
  for (int y = figure.top(); y <= figure.bottom(); ++y) {
    for (int x = figure.left(); x <= figure.right(); ++x) {
      const QRgb rgb = Rgb(sheet, x, y);
      QVERIFY2(allowed.contains(rgb), qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
      horsePixels += rgb == horse;
      silksPixels += rgb == silks;
    }
  }
  if (horse != silks) {
    QVERIFY(silksPixels > 40);
    QVERIFY(horsePixels > 5 * silksPixels / 2);
  }
}

void TestPictures::gallopFramesHeights() {
  const QImage& sheet = SpriteSheet();
  for (int column = 0; column < 8; ++column) {
    int height[3];
    for (int frame = 0; frame < 3; ++frame) {
      height[frame] = InkBounds(sheet, QRect(80 * column, 100 * frame, 80, 100), kBlack).height();
    }
    QCOMPARE(height[2], height[0]);
    QVERIFY(height[1] < height[0]);  // stretched out, low and long
  }
}

void TestPictures::railPeriodAndJoints_data() {
  QTest::addColumn<int>("start");  // a rail joint: a new length of rail begins
  QTest::addColumn<int>("end");
  const int joints[] = {0, 478, 955, 1433, 1911, 2389, 2868, 3346, 3823, 4300, 4778, 5000};
  for (int i = 0; i + 1 < int(std::size(joints)); ++i) {
    QTest::addRow("from %d", joints[i]) << joints[i] << joints[i + 1];
  }
}

void TestPictures::railPeriodAndJoints() {
  QFETCH(int, start);
  QFETCH(int, end);
  const QImage& strip = TrackStrip();
  const QRgb yellow = qRgb(255, 204, 51), red = qRgb(254, 102, 102), white = kWhite;
  const QRgb segments[3] = {yellow, red, white};
  const int postLeft = 3935, postRight = 3954;
  for (int x = start + 2; x < end; ++x) {
    if (x >= postLeft && x <= postRight) continue;
    QCOMPARE(Rgb(strip, x, 5), segments[((x - start) / 48) % 3]);
    if (x + 144 < end && (x + 144 < postLeft || x > postRight)) {
      for (int y = 0; y < 10; ++y) QCOMPARE(Rgb(strip, x + 144, y), Rgb(strip, x, y));
    }
  }
  // The joint: darker than the yellow it sits in.
  QVERIFY(qGray(Rgb(strip, start, 5)) < qGray(yellow));
  QCOMPARE(Rgb(strip, start + 2, 5), yellow);
  // Rounded look: lit top rows, shaded bottom row.
  QVERIFY(qGray(Rgb(strip, start + 10, 0)) > qGray(yellow));
  QVERIFY(qGray(Rgb(strip, start + 10, 9)) < qGray(yellow));
}

void TestPictures::goalPostAndWord() {
  const QImage& strip = TrackStrip();
  // Grass everywhere below the rail except the post and the word GOAL.
  const QRect post(3935, 0, 20, 50), word(3871, 25, 61, 18);
  for (int y = 10; y < 50; ++y) {
    for (int x = 0; x < 5000; ++x) {
      if (post.contains(x, y) || word.contains(x, y)) continue;
      if (Rgb(strip, x, y) != kGrass) QFAIL(qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
  }
  QCOMPARE(InkBounds(strip, QRect(3860, 10, 72, 40), kGrass), word);
  QVERIFY(InkBounds(strip, QRect(3930, 0, 30, 50), kGrass).intersects(post));
  QVERIFY(post.contains(InkBounds(strip, QRect(3932, 10, 30, 40), kGrass)));
  // The pole: five grey pixels centred on column 3945, grass beside it.
  for (int y = 20; y < 45; ++y) {
    for (int x = 3943; x <= 3947; ++x) {
      const QRgb rgb = Rgb(strip, x, y);
      QVERIFY(qRed(rgb) == qGreen(rgb) && qGreen(rgb) == qBlue(rgb) && qRed(rgb) > 64);
    }
    QCOMPARE(Rgb(strip, 3942, y), kGrass);
    QCOMPARE(Rgb(strip, 3948, y), kGrass);
  }
  // The word is yellow ink on the grass.
  bool fullYellow = false;
  for (int y = word.top(); y <= word.bottom(); ++y) {
    for (int x = word.left(); x <= word.right(); ++x) {
      fullYellow = fullYellow || Rgb(strip, x, y) == qRgb(255, 242, 0);
    }
  }
  QVERIFY(fullYellow);
}

void TestPictures::placeLabelCell_data() {
  AddPlaceLabelRows();
}

void TestPictures::placeLabelCell() {
  QFETCH(int, strip);
  QFETCH(int, cell);
  const QImage& labels = kPlaceStrips[strip].picture();
  const QRect text = InkBounds(labels, QRect(100 * cell, 0, 100, 50), kBlack);
  QVERIFY(!text.isNull());
  // Rows 12..35, columns 24..77 of the cell: nothing near a neighbour's edge.
  // The digit begins right of column 26, which the horse's cell covers
  // when the places are drawn at the end of a race.
  const int left = text.left() - 100 * cell, right = text.right() - 100 * cell;
  QVERIFY2(left >= 27 && left <= 32, qPrintable(QString::number(left)));
  QVERIFY(right <= 77);
  QVERIFY(text.top() >= 12 && text.bottom() <= 35);
  // Yellow shaded smoothly onto black.
  const QColor ink(255, 242, 0);
  for (int y = text.top(); y <= text.bottom(); ++y) {
    for (int x = text.left(); x <= text.right(); ++x) {
      const QRgb rgb = Rgb(labels, x, y);
      QCOMPARE(qBlue(rgb), 0);
      QVERIFY(qAbs(qGreen(rgb) - qRed(rgb) * 242 / 255) <= 1);
    }
  }
  QVERIFY(QImage(QString::fromLatin1(kPlaceStrips[strip].file)).colorCount() <= 16);
}

void TestPictures::placeLabelsAllDiffer() {
  // Within a strip, and between the strips: the English strip is not the
  // Japanese one embedded twice.
  std::vector<QImage> cells;
  for (const PlaceStrip& strip : kPlaceStrips) {
    for (int cell = 0; cell < 8; ++cell)
      cells.push_back(strip.picture().copy(100 * cell, 0, 100, 50));
  }
  for (size_t a = 0; a < cells.size(); ++a) {
    for (size_t b = a + 1; b < cells.size(); ++b) QVERIFY(cells[a] != cells[b]);
  }
}

void TestPictures::placeLabelSaysItsPlace_data() {
  AddPlaceLabelRows();
}

void TestPictures::placeLabelSaysItsPlace() {
  QFETCH(int, strip);
  QFETCH(int, cell);
  const PlaceStrip& labels = kPlaceStrips[strip];
  const QStringList seen =
      Fingerprint(Ink(labels.picture(), QRect(100 * cell + 26, 12, 54, 24), 0, 255));
  const auto expected = [&labels](int place) {
    QStringList rows;
    for (const char* row : labels.ink[size_t(place)]) {
      rows.append(QString::fromLatin1(row));
    }
    return rows;
  };
  // Close to its own place's ink (a redrawn edge may move a few blocks), and
  // closer to it than to any other place's.
  const int own = Differences(seen, expected(cell));
  QVERIFY2(own <= 16, qPrintable(seen.join(QLatin1Char('\n'))));
  for (int place = 0; place < 8; ++place) {
    if (place == cell) continue;
    QVERIFY2(
        Differences(seen, expected(place)) > own,
        qPrintable(QStringLiteral("cell %1 reads like place %2").arg(cell + 1).arg(place + 1)));
  }
}

void TestPictures::bannerSaysItsWords_data() {
  QTest::addColumn<int>("cell");
  QTest::addColumn<int>("parts");
  QTest::addColumn<int>("holes");
  // Y O U W I N and two exclamation marks of two parts each (W and I run
  // together in the heavy lettering); one O.
  QTest::newRow("YOU WIN !!") << 0 << 9 << 1;
  // Y O U L O S E, with two Os.
  QTest::newRow("YOU LOSE") << 1 << 6 << 2;
}

void TestPictures::bannerSaysItsWords() {
  QFETCH(int, cell);
  QFETCH(int, parts);
  QFETCH(int, holes);
  const InkMap ink = Ink(Banners(), QRect(200 * cell + 18, 10, 142, 30), 32, 255);
  QCOMPARE(Regions(ink, true), parts);
  QCOMPARE(Regions(ink, false), holes);
}

void TestPictures::bannerCell_data() {
  QTest::addColumn<int>("cell");
  QTest::addColumn<QRect>("bounds");
  QTest::newRow("YOU WIN !!") << 0 << QRect(QPoint(21, 15), QPoint(154, 36));
  QTest::newRow("YOU LOSE") << 1 << QRect(QPoint(221, 13), QPoint(347, 34));
}

void TestPictures::bannerCell() {
  QFETCH(int, cell);
  QFETCH(QRect, bounds);
  const QImage& banners = Banners();
  const QRect text = InkBounds(banners, QRect(200 * cell, 0, 200, 50), kBannerGreen);
  QVERIFY2(bounds.contains(text), qPrintable(QDebug::toString(text)));
  QVERIFY(text.width() > bounds.width() - 8 && text.height() > bounds.height() - 6);
  int solid = 0;
  for (int y = text.top(); y <= text.bottom(); ++y) {
    for (int x = text.left(); x <= text.right(); ++x) solid += Rgb(banners, x, y) == kYellow;
  }
  QVERIFY(solid > 300);  // readable strokes, not just a haze of edge shades
}

void TestPictures::iconFileImagesInOrder() {
  QFile file(SourceFile("assets/pictures/galop.ico"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  const struct {
    int size, bits;
  } expected[15] = {{32, 4},  {16, 4},  {48, 8},   {32, 8},  {24, 8},  {16, 8},  {48, 24}, {32, 24},
                    {24, 24}, {16, 24}, {256, 32}, {48, 32}, {32, 32}, {24, 32}, {16, 32}};
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  QVERIFY(bytes.size() > 6 + 15 * 16);
  QCOMPARE(qFromLittleEndian<quint16>(data + 2), quint16(1));
  QCOMPARE(qFromLittleEndian<quint16>(data + 4), quint16(15));
  for (int i = 0; i < 15; ++i) {
    const uchar* entry = data + 6 + 16 * i;
    QCOMPARE(entry[0] == 0 ? 256 : int(entry[0]), expected[i].size);
    QCOMPARE(entry[1] == 0 ? 256 : int(entry[1]), expected[i].size);
    QCOMPARE(int(qFromLittleEndian<quint16>(entry + 6)), expected[i].bits);
  }
  // Every image decodes at its size and leaves its corner see-through: by its
  // alpha from 32 bits, by the mask's bit below that (the last mask row
  // stored is the top row). Qt's reader ignores the mask of 24-bit images.
  QImageReader reader(file.fileName());
  QCOMPARE(reader.imageCount(), 15);
  for (int i = 0; i < 15; ++i) {
    const uchar* entry = data + 6 + 16 * i;
    QVERIFY(reader.jumpToImage(i));
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(expected[i].size, expected[i].size));
    if (expected[i].bits == 32) {
      QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    } else {
      const qint64 end =
          qFromLittleEndian<quint32>(entry + 12) + qFromLittleEndian<quint32>(entry + 8);
      const int maskRow = (expected[i].size + 31) / 32 * 4;
      QVERIFY(end <= bytes.size());
      QVERIFY(data[end - maskRow] & 0x80);
    }
  }
}

// The windows' icon offers every size drawn for it (each icon-N.png, also
// installed as the menu's icons), each exactly as drawn rather than scaled
// from another, and among them every size a desktop asks for.
void TestPictures::appIconOffersEverySize() {
  const QDir folder(SourceFile("assets/pictures"));
  QList<QSize> drawn;
  for (const QString& name : folder.entryList({QStringLiteral("icon-*.png")})) {
    const QImage image(folder.filePath(name));
    QVERIFY2(!image.isNull() && image.width() == image.height(), qPrintable(name));
    drawn << image.size();
    const QImage offered = AppIcon().pixmap(image.size(), 1.0).toImage();
    QVERIFY2(offered.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                 image.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             qPrintable(name));
  }
  QList<QSize> offered = AppIcon().availableSizes();
  const auto bySide = [](QSize a, QSize b) { return a.width() < b.width(); };
  std::sort(drawn.begin(), drawn.end(), bySide);
  std::sort(offered.begin(), offered.end(), bySide);
  QCOMPARE(offered, drawn);
  for (int side : {16, 24, 32, 48, 64, 128, 256})
    QVERIFY2(drawn.contains(QSize(side, side)), qPrintable(QString::number(side)));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
