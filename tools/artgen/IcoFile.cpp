// SPDX-License-Identifier: MIT
#include "IcoFile.h"

#include <QBuffer>
#include <QtEndian>
#include <limits>

namespace galop::artgen {
namespace {

constexpr int kOpaque = 128;  // alpha from which a pixel counts as drawn

void Put16(QByteArray& out, int value) {
  const quint16 little = qToLittleEndian(static_cast<quint16>(value));
  out.append(reinterpret_cast<const char*>(&little), 2);
}

void Put32(QByteArray& out, qint64 value) {
  const quint32 little = qToLittleEndian(static_cast<quint32>(value));
  out.append(reinterpret_cast<const char*>(&little), 4);
}

int RowBytes(int width, int bits) {
  return ((width * bits + 31) / 32) * 4;
}

int Nearest(QRgb colour, const QList<QRgb>& palette) {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < palette.size(); ++i) {
    const int dr = qRed(colour) - qRed(palette[i]);
    const int dg = qGreen(colour) - qGreen(palette[i]);
    const int db = qBlue(colour) - qBlue(palette[i]);
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// The colour pixels, bottom row first, each row padded to 4 bytes.
QByteArray ColourRows(const QImage& picture, int bits, const QList<QRgb>& palette) {
  QByteArray rows;
  const int width = picture.width();
  for (int y = picture.height() - 1; y >= 0; --y) {
    QByteArray row(RowBytes(width, bits), '\0');
    for (int x = 0; x < width; ++x) {
      const QRgb pixel = picture.pixel(x, y);
      const bool drawn = qAlpha(pixel) >= kOpaque;
      if (bits == 4 || bits == 8) {
        const int index = drawn ? Nearest(pixel, palette) : 0;
        if (bits == 8) {
          row[x] = static_cast<char>(index);
        } else {
          row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? index : index << 4));
        }
      } else {
        const int at = x * bits / 8;
        const QRgb shown = bits == 32 || drawn ? pixel : 0;
        row[at] = static_cast<char>(qBlue(shown));
        row[at + 1] = static_cast<char>(qGreen(shown));
        row[at + 2] = static_cast<char>(qRed(shown));
        if (bits == 32) row[at + 3] = static_cast<char>(qAlpha(shown));
      }
    }
    rows.append(row);
  }
  return rows;
}

// The transparency mask, one bit a pixel, set where nothing is drawn.
QByteArray MaskRows(const QImage& picture) {
  QByteArray rows;
  const int width = picture.width();
  for (int y = picture.height() - 1; y >= 0; --y) {
    QByteArray row(RowBytes(width, 1), '\0');
    for (int x = 0; x < width; ++x) {
      if (qAlpha(picture.pixel(x, y)) < kOpaque) {
        row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
      }
    }
    rows.append(row);
  }
  return rows;
}

QByteArray Bitmap(const IcoImage& image) {
  const QImage picture = image.picture.convertToFormat(QImage::Format_ARGB32);
  const int colours = image.bits <= 8 ? 1 << image.bits : 0;
  const QByteArray pixels = ColourRows(picture, image.bits, image.palette);
  const QByteArray mask = MaskRows(picture);
  QByteArray out;
  Put32(out, 40);  // BITMAPINFOHEADER
  Put32(out, picture.width());
  Put32(out, 2 * picture.height());  // colour rows and mask rows
  Put16(out, 1);
  Put16(out, image.bits);
  Put32(out, 0);  // uncompressed
  Put32(out, pixels.size() + mask.size());
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, colours);
  Put32(out, 0);
  for (int i = 0; i < colours; ++i) {
    const QRgb entry = i < image.palette.size() ? image.palette[i] : qRgb(0, 0, 0);
    out.append(static_cast<char>(qBlue(entry)));
    out.append(static_cast<char>(qGreen(entry)));
    out.append(static_cast<char>(qRed(entry)));
    out.append('\0');
  }
  return out + pixels + mask;
}

QByteArray Png(const QImage& picture) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  picture.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
  return out;
}

}  // namespace

QByteArray EncodeIco(const std::vector<IcoImage>& images) {
  std::vector<QByteArray> data;
  for (const IcoImage& image : images) {
    data.push_back(image.picture.width() >= 256 ? Png(image.picture) : Bitmap(image));
  }
  QByteArray out;
  Put16(out, 0);
  Put16(out, 1);  // icon
  Put16(out, static_cast<int>(images.size()));
  qint64 offset = 6 + 16 * static_cast<qint64>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const IcoImage& image = images[i];
    out.append(static_cast<char>(image.picture.width() % 256));  // 256 is written as 0
    out.append(static_cast<char>(image.picture.height() % 256));
    out.append(static_cast<char>(image.bits == 4 ? 16 : 0));
    out.append('\0');
    Put16(out, 1);
    Put16(out, image.bits);
    Put32(out, data[i].size());
    Put32(out, offset);
    offset += data[i].size();
  }
  for (const QByteArray& bytes : data) out.append(bytes);
  return out;
}

}  // namespace galop::artgen
