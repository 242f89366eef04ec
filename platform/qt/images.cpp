// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Pictures by resource number.
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <functional>
#include <map>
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

std::map<int, std::function<void()>>& Makers() {
  static std::map<int, std::function<void()>> makers;
  return makers;
}

// Runs the number's maker, if it still has one.
void MakePending(int id) {
  const auto maker = Makers().find(id);
  if (maker == Makers().end()) return;
  const std::function<void()> make = std::move(maker->second);
  Makers().erase(maker);
  make();
}

}  // namespace

QImage RegisteredImage(int id) {
  MakePending(id);
  QImage largest;
  for (const QImage& image : Images()[id]) {
    if (image.width() > largest.width()) largest = image;
  }
  return largest;
}

QIcon RegisteredIcon(int id) {
  MakePending(id);
  QIcon icon;
  for (const QImage& image : Images()[id]) icon.addPixmap(QPixmap::fromImage(image));
  return icon;
}

}  // namespace qt

namespace {

QImage ImageOf(int width, int height, const std::vector<Color>& pixels) {
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return {};
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) line[x] = 0xFF000000u | pixels[y * width + x];
  }
  return image;
}

}  // namespace

void RegisterImage(int id, int width, int height, const std::vector<Color>& pixels) {
  const QImage image = ImageOf(width, height, pixels);
  if (image.isNull()) return;
  std::vector<QImage>& sizes = qt::Images()[id];
  std::erase_if(sizes, [&](const QImage& old) { return old.size() == image.size(); });
  sizes.push_back(image);
}

void RegisterImageMaker(int id, std::function<void()> make) {
  qt::Makers()[id] = std::move(make);
}

bool SavePicturePng(const std::string& path, int width, int height,
                    const std::vector<Color>& pixels) {
  const QImage image = ImageOf(width, height, pixels);
  return !image.isNull() && image.save(QString::fromStdString(path), "PNG");
}

}  // namespace plat
