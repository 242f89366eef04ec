// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Pictures by resource number: fixed pictures, and pictures drawn for the size they are shown at.
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/state.h"

namespace plat {
namespace qt {
namespace {

// A number may hold one picture per size, as an icon does.
std::map<int, std::vector<QImage>>& Images() {
  static std::map<int, std::vector<QImage>> images;
  return images;
}

// `shape` gives the proportions and the size used when none is asked for; `make` supplies the
// pixels for a given width and height.
struct SizedPicture {
  QSize shape;
  PictureMaker make;
  std::map<std::pair<int, int>, QImage> made;  // by size, the sizes shown so far
};

std::map<int, SizedPicture>& SizedPictures() {
  static std::map<int, SizedPicture> pictures;
  return pictures;
}

// Pixels run row by row: at width 3, x = 1 and y = 2 reads pixels[7]. A size without area or too
// few pixels gives a null image, which callers test for; surplus pixels are ignored.
QImage ImageOf(int width, int height, const std::vector<Color>& pixels) {
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return {};
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) line[x] = 0xFF000000u | pixels[y * width + x];
  }
  return image;
}

QImage MadeAt(SizedPicture& picture, QSize size) {
  const std::pair<int, int> key{size.width(), size.height()};
  if (auto it = picture.made.find(key); it != picture.made.end()) return it->second;
  // Checked before adding, so up to 17 sizes are held and the next new one empties the map. Images
  // are returned by value and outlive that.
  if (picture.made.size() > 16) picture.made.clear();  // a window dragged through many sizes
  return picture.made[key] =
             ImageOf(size.width(), size.height(), picture.make(size.width(), size.height()));
}

// The icon sizes a desktop asks a window for.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

}  // namespace

// A sized picture wins over fixed ones under the same number. Among fixed ones the widest is
// taken, the earliest on a tie; an unknown number gives a null image.
QImage RegisteredImage(int id) {
  if (auto it = SizedPictures().find(id); it != SizedPictures().end())
    return MadeAt(it->second, it->second.shape);
  QImage largest;
  for (const QImage& image : Images()[id]) {
    if (image.width() > largest.width()) largest = image;
  }
  return largest;
}

QIcon RegisteredIcon(int id) {
  QIcon icon;
  if (auto it = SizedPictures().find(id); it != SizedPictures().end()) {
    for (int side : kIconSizes) {
      // The longer side becomes `side`: a 200x100 shape at 16 is made at 16x8.
      const QSize size = it->second.shape.scaled(side, side, Qt::KeepAspectRatio);
      icon.addPixmap(QPixmap::fromImage(MadeAt(it->second, size)));
    }
    return icon;
  }
  for (const QImage& image : Images()[id]) icon.addPixmap(QPixmap::fromImage(image));
  return icon;
}

QPixmap RegisteredPixmap(int id, QSize box, double ratio) {
  // A 100x50 box at ratio 1.5 needs 150x75 device pixels; setting the ratio on the pixmap below
  // makes it take up 100x50 again.
  const QSize device(static_cast<int>(std::lround(box.width() * ratio)),
                     static_cast<int>(std::lround(box.height() * ratio)));
  QImage image;
  if (auto it = SizedPictures().find(id); it != SizedPictures().end()) {
    const QSize size = it->second.shape.scaled(device, Qt::KeepAspectRatio);
    // A very flat shape can round to a zero side, 100x1 in 16x16 to 16x0, and then the maker isn't
    // called.
    if (!size.isEmpty()) image = MadeAt(it->second, size);
  } else {
    image = RegisteredImage(id);
    // With an empty box a fixed picture keeps its own size.
    if (!image.isNull() && !device.isEmpty())
      image = image.scaled(device, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  if (image.isNull()) return {};
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

}  // namespace qt

void RegisterImage(int id, int width, int height, const std::vector<Color>& pixels) {
  const QImage image = qt::ImageOf(width, height, pixels);
  if (image.isNull()) return;
  std::vector<QImage>& sizes = qt::Images()[id];
  // A later picture of the same size replaces the earlier one; other sizes stay.
  std::erase_if(sizes, [&](const QImage& old) { return old.size() == image.size(); });
  sizes.push_back(image);
}

void RegisterSizedImage(int id, int width, int height, PictureMaker make) {
  if (width <= 0 || height <= 0 || !make) return;
  // Registering a number again also drops the pictures already made for it.
  qt::SizedPictures()[id] = {QSize(width, height), std::move(make), {}};
}

bool SavePicturePng(const std::string& path, int width, int height,
                    const std::vector<Color>& pixels) {
  const QImage image = qt::ImageOf(width, height, pixels);
  return !image.isNull() && image.save(QString::fromStdString(path), "PNG");
}

}  // namespace plat
