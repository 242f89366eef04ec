// Pictures by resource number.
#include <QImage>
#include <map>

#include "platform/platform.h"
#include "platform/qt/state.h"

namespace plat {
namespace qt {
namespace {

std::map<int, QImage>& Images() {
  static std::map<int, QImage> images;
  return images;
}

}  // namespace

QImage RegisteredImage(int id) {
  auto it = Images().find(id);
  return it == Images().end() ? QImage() : it->second;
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
  if (!image.isNull()) qt::Images()[id] = image;
}

bool SavePicturePng(const std::string& path, int width, int height,
                    const std::vector<Color>& pixels) {
  const QImage image = ImageOf(width, height, pixels);
  return !image.isNull() && image.save(QString::fromStdString(path), "PNG");
}

}  // namespace plat
