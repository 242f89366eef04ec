// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Drawing objects and drawing contexts over a window's framebuffer or an off-screen picture.
// Coordinates are client pixels; every operation scales them by the surface's scale itself, so
// edges land on exact device pixels, lines of one width are equally thick everywhere, and text is
// laid out at the scaled size.
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "platform/platform.h"
#include "platform/qt/seams.h"
#include "platform/qt/state.h"

namespace plat {
namespace qt {
namespace {

enum class ObjectKind { Brush, Pen, Font };
struct DrawObject {
  ObjectKind kind = ObjectKind::Brush;
  Color color = 0;
  int width = 1;
  FontDesc font;
};

struct DcState {
  Handle window = kNone;            // a window's framebuffer, or
  std::unique_ptr<Surface> memory;  // an off-screen picture
  Object brush = 0, pen = 0, font = 0;
  bool opaque = true;
  Color bkColor = 0xFFFFFF;
  Color textColor = 0x000000;
};

std::map<Object, DrawObject> objects;
Object nextObject = 0;
std::map<Dc, DcState> dcs;
Dc nextDc = 0;

QColor ToQColor(Color c) {
  return QColor::fromRgb(static_cast<QRgb>(c));
}

const DrawObject* FindObject(Object id, ObjectKind kind) {
  auto it = objects.find(id);
  return it != objects.end() && it->second.kind == kind ? &it->second : nullptr;
}

Surface* SurfaceOf(DcState& dc) {
  if (dc.memory) return dc.memory.get();
  Window* w = FindWindowRecord(dc.window);
  return w && !w->frame.image.isNull() ? &w->frame : nullptr;
}

DcState* FindDc(Dc dc) {
  auto it = dcs.find(dc);
  return it == dcs.end() ? nullptr : &it->second;
}

QRect DeviceRect(const Surface& s, int left, int top, int right, int bottom) {
  return QRect(QPoint(s.ToDevice(left), s.ToDevice(top)),
               QPoint(s.ToDevice(right) - 1, s.ToDevice(bottom) - 1));
}

// The pixel span a pen of this width covers across a one-pixel path at position p.
int PenLow(int p, int width) {
  return p - (width - 1) / 2;
}
int PenHigh(int p, int width) {
  return PenLow(p, width) + width;
}

// The toolkit keeps glyphs up to this size in a cache and draws larger ones outline by outline,
// which at a 4K screen's size costs milliseconds per board.
constexpr int kOutlineTextSize = 64;

QFont FontAt(const FontDesc& desc, double scale) {
  using Key = std::tuple<int, int, bool, long>;
  static std::map<Key, QFont> cache;
  const Key key{desc.height, desc.weight, desc.fixedPitch, std::lround(scale * 1000)};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (cache.size() > 64) cache.clear();  // a window dragged through many sizes

  QFont font(desc.fixedPitch ? "DejaVu Sans Mono" : "DejaVu Sans");
  font.setStyleHint(desc.fixedPitch ? QFont::Monospace : QFont::SansSerif,
                    QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(desc.weight, 100, 900)));
  if (desc.height < 0) {
    // A character height rather than a cell height.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(-desc.height * scale))));
  } else {
    // The largest pixel size whose cell (ascent + descent) still fits the height asked for.
    const int cell = static_cast<int>(std::lround((desc.height > 0 ? desc.height : 16) * scale));
    auto cellOf = [&](int px) {
      font.setPixelSize(px);
      return QFontMetrics(font).height();
    };
    int px = std::max(1, cell * 100 / 116);
    while (px > 1 && cellOf(px) > cell) --px;
    while (cellOf(px + 1) <= cell) ++px;
    font.setPixelSize(px);
  }
  cache[key] = font;
  return font;
}

// A character the toolkit draws outline by outline, kept as a picture from its first drawing on:
// a board shows the same few digits in the same few colours again and again, and a clock's new
// text each second is made of the same eleven characters. The toolkit lays characters at
// fractions of a pixel, so a picture is kept for each sixteenth of a pixel of offset it is drawn
// at: its pen starts that offset to the right of and below the picture's pixel `origin`.
constexpr int kGlyphSteps = 16;

struct GlyphPicture {
  QImage image;
  QPoint origin;
};

const GlyphPicture& GlyphOf(QChar ch, const QFont& font, const QColor& color, QPoint step) {
  using Key = std::tuple<char16_t, QString, QRgb, int, int>;
  static std::map<Key, GlyphPicture> cache;
  static qsizetype bytes = 0;
  const Key key{ch.unicode(), font.key(), color.rgba(), step.x(), step.y()};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (bytes > (32 << 20)) {  // a window dragged through many sizes
    cache.clear();
    bytes = 0;
  }
  // The character's ink with a margin for its smoothed edges and the offset.
  const QRect ink = QFontMetrics(font).boundingRect(ch).adjusted(-2, -2, 3, 3);
  GlyphPicture glyph{
      QImage(ink.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied),
      -ink.topLeft()};
  glyph.image.fill(Qt::transparent);
  QPainter p(&glyph.image);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setFont(font);
  p.setPen(color);
  p.drawText(QPointF(glyph.origin) + QPointF(step) / kGlyphSteps, QString(ch));
  p.end();
  bytes += glyph.image.sizeInBytes();
  return cache[key] = std::move(glyph);
}

// Draws a text of large characters from their pictures, where the toolkit lays the line: from the
// left of its box at the baseline, each character after the advance of those before it.
void DrawFromGlyphs(QPainter& p, const QString& text, const QRectF& line, const QColor& color) {
  const QFontMetricsF metrics(p.font());
  // A position as a whole pixel and the steps of a pixel's fraction past it.
  const auto split = [](double v) {
    const int steps = static_cast<int>(std::lround(v * kGlyphSteps));
    const int whole = static_cast<int>(std::floor(static_cast<double>(steps) / kGlyphSteps));
    return std::pair<int, int>(whole, steps - whole * kGlyphSteps);
  };
  const auto [y, stepY] = split(line.top() + metrics.ascent());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isSpace()) continue;
    const auto [x, stepX] = split(line.left() + metrics.horizontalAdvance(text.left(i)));
    const GlyphPicture& glyph = GlyphOf(text[i], p.font(), color, QPoint(stepX, stepY));
    p.drawImage(QPoint(x, y) - glyph.origin, glyph.image);
  }
}

// The device rows the opaque ground of a one-line text may cover: a line box of the font's cell
// height centred in client pixels, then scaled. The font's own line box at a scaled size is a row
// taller or shorter than the layout scaled, and centred in device pixels it can reach a row of
// the line drawn along the rectangle's edge. A text laid from the top (the banner) keeps its own.
QRect LineRows(const Surface& s, const Rect& r, int cellHeight, TextAlign align) {
  if (align == kAlignTopCenter || cellHeight <= 0 || cellHeight >= r.bottom - r.top)
    return DeviceRect(s, r.left, r.top, r.right, r.bottom);
  const int top = r.top + (r.bottom - r.top - cellHeight) / 2;
  return DeviceRect(s, r.left, top, r.right, top + cellHeight);
}

int TextFlags(TextAlign align) {
  const int keepBlanks = Qt::TextIncludeTrailingSpaces;
  switch (align) {
    case kAlignCenter:
      return Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | keepBlanks;
    case kAlignLeftVCenter:
      return Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | keepBlanks;
    case kAlignRightVCenter:
      return Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine | keepBlanks;
    case kAlignTopCenter:
      return Qt::AlignHCenter | Qt::AlignTop | keepBlanks;
  }
  return keepBlanks;
}

}  // namespace

QPainter& Surface::Painter() {
  if (!painter) {
    painter = std::make_unique<QPainter>(&image);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
  }
  return *painter;
}

int Surface::FromDevice(int d) const {
  int p = static_cast<int>(std::floor((d + 0.5) / scale));
  while (p > 0 && ToDevice(p) > d) --p;
  while (ToDevice(p + 1) <= d) ++p;
  return p;
}

void Surface::Resize(int newWidth, int newHeight, double newScale) {
  Flush();
  const bool sameScale = newScale == scale;
  scale = newScale;
  drawn = {};
  width = newWidth;
  height = newHeight;
  QImage fresh(ToDevice(width), ToDevice(height), QImage::Format_RGB32);
  fresh.fill(Qt::white);
  if (sameScale && !image.isNull()) {
    QPainter p(&fresh);
    p.drawImage(0, 0, image);
  }
  image = std::move(fresh);
}

QFont UiFont(int pixelSize, bool bold) {
  QFont font("DejaVu Sans");
  font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
  font.setPixelSize(std::max(1, pixelSize));
  font.setBold(bold);
  return font;
}

Dc OpenWindowDc(Handle window) {
  if (!FindWindowRecord(window)) return 0;
  const Dc dc = ++nextDc;
  dcs[dc].window = window;
  return dc;
}

void CloseWindowDc(Dc dc) {
  DcState* state = FindDc(dc);
  if (!state) return;
  if (Surface* s = SurfaceOf(*state)) s->Flush();
  dcs.erase(dc);
}

}  // namespace qt

using qt::DcState;
using qt::DrawObject;
using qt::ObjectKind;
using qt::Surface;

namespace {

Object Keep(const DrawObject& object) {
  const Object id = ++qt::nextObject;
  qt::objects[id] = object;
  if (const auto seen = qt::TheSeams().drawingObjects) seen(1);
  return id;
}

}  // namespace

Object CreateSolidBrush(Color color) {
  return Keep(DrawObject{ObjectKind::Brush, color, 0, {}});
}

Object CreatePen(int width, Color color) {
  return Keep(DrawObject{ObjectKind::Pen, color, std::max(1, width), {}});
}

Object CreateFont(const FontDesc& desc) {
  return Keep(DrawObject{ObjectKind::Font, 0, 0, desc});
}

void DeleteObject(Object object) {
  if (qt::objects.erase(object) == 0) return;
  if (const auto seen = qt::TheSeams().drawingObjects) seen(-1);
}

Dc BeginPaint(Handle window) {
  return qt::OpenWindowDc(window);
}

void EndPaint(Handle window, Dc dc) {
  qt::CloseWindowDc(dc);
  qt::Window* w = qt::FindWindowRecord(window);
  if (!w) return;
  // Only what was drawn goes to the screen: a clock tick at a large size copies a few thousand
  // pixels, not millions.
  if (w->widget && w->widget->isVisible() && !w->frame.drawn.isEmpty())
    w->widget->repaint(w->widget->FrameToWidget(w->frame.drawn));
  w->frame.drawn = {};
}

Dc CreateMemoryDc(int width, int height, double scale) {
  if (width <= 0 || height <= 0 || !(scale > 0)) return 0;
  const Dc dc = ++qt::nextDc;
  auto surface = std::make_unique<Surface>();
  surface->Resize(width, height, scale);
  qt::dcs[dc].memory = std::move(surface);
  return dc;
}

void DeleteMemoryDc(Dc dc) {
  DcState* state = qt::FindDc(dc);
  if (state && state->memory) qt::dcs.erase(dc);
}

Surface* qt::MemorySurface(Dc dc) {
  DcState* state = qt::FindDc(dc);
  return state ? state->memory.get() : nullptr;
}

std::vector<Color> ReadMemoryDcZoomed(Dc dc) {
  Surface* memory = qt::MemorySurface(dc);
  if (!memory) return {};
  Surface& s = *memory;
  s.Flush();
  const int width = s.image.width(), height = s.image.height();
  std::vector<Color> pixels;
  pixels.reserve(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(s.image.constScanLine(y));
    for (int x = 0; x < width; ++x) pixels.push_back(line[x] & 0xFFFFFF);
  }
  return pixels;
}

void SelectObject(Dc dc, Object object) {
  DcState* state = qt::FindDc(dc);
  if (!state) return;
  if (object == kNullPen) {
    state->pen = kNullPen;
    return;
  }
  auto it = qt::objects.find(object);
  if (it == qt::objects.end()) return;
  switch (it->second.kind) {
    case ObjectKind::Brush:
      state->brush = object;
      break;
    case ObjectKind::Pen:
      state->pen = object;
      break;
    case ObjectKind::Font:
      state->font = object;
      break;
  }
}

void SetBkMode(Dc dc, bool opaque) {
  if (DcState* state = qt::FindDc(dc)) state->opaque = opaque;
}

void SetBkColor(Dc dc, Color color) {
  if (DcState* state = qt::FindDc(dc)) state->bkColor = color;
}

void SetTextColor(Dc dc, Color color) {
  if (DcState* state = qt::FindDc(dc)) state->textColor = color;
}

void Rectangle(Dc dc, int left, int top, int right, int bottom) {
  DcState* state = qt::FindDc(dc);
  if (!state) return;
  if (const auto seen = qt::TheSeams().drawnRectangle) seen({left, top, right, bottom});
  Surface* s = qt::SurfaceOf(*state);
  if (!s || right <= left || bottom <= top) return;
  QPainter& p = s->Painter();
  // A fresh context draws with a white brush and a black one-pixel pen.
  const DrawObject* brush = qt::FindObject(state->brush, ObjectKind::Brush);
  const QRect fill = qt::DeviceRect(*s, left, top, right, bottom);
  p.fillRect(fill, qt::ToQColor(brush ? brush->color : 0xFFFFFF));
  s->Touch(fill);
  if (state->pen == kNullPen) return;
  const DrawObject* pen = qt::FindObject(state->pen, ObjectKind::Pen);
  const int w = pen ? pen->width : 1;
  const QColor color = qt::ToQColor(pen ? pen->color : 0);
  // The outline runs through the outermost pixels inside the rectangle, the pen centred on it.
  // Each side keeps to the outer edge of its span, so it is equally thick on every side.
  const QRect outer = qt::DeviceRect(*s, qt::PenLow(left, w), qt::PenLow(top, w),
                                     qt::PenHigh(right - 1, w), qt::PenHigh(bottom - 1, w));
  const int across = s->Thickness(w);
  p.fillRect(QRect(outer.left(), outer.top(), outer.width(), across), color);
  p.fillRect(QRect(outer.left(), outer.bottom() + 1 - across, outer.width(), across), color);
  p.fillRect(QRect(outer.left(), outer.top(), across, outer.height()), color);
  p.fillRect(QRect(outer.right() + 1 - across, outer.top(), across, outer.height()), color);
  s->Touch(outer);
}

void FillRect(Dc dc, const Rect& r, Object brush) {
  DcState* state = qt::FindDc(dc);
  const DrawObject* b = qt::FindObject(brush, ObjectKind::Brush);
  Surface* s = state ? qt::SurfaceOf(*state) : nullptr;
  if (!s || !b || r.right <= r.left || r.bottom <= r.top) return;
  const QRect device = qt::DeviceRect(*s, r.left, r.top, r.right, r.bottom);
  s->Painter().fillRect(device, qt::ToQColor(b->color));
  s->Touch(device);
}

void Line(Dc dc, int x1, int y1, int x2, int y2) {
  DcState* state = qt::FindDc(dc);
  Surface* s = state ? qt::SurfaceOf(*state) : nullptr;
  if (!s || state->pen == kNullPen) return;
  const DrawObject* pen = qt::FindObject(state->pen, ObjectKind::Pen);
  const int w = pen ? pen->width : 1;
  const QColor color = qt::ToQColor(pen ? pen->color : 0);
  QPainter& p = s->Painter();
  if (x1 == x2 || y1 == y2) {
    // A thin line leaves out its end point; a wide one reaches half its width past both ends.
    const bool horizontal = y1 == y2;
    int a = horizontal ? x1 : y1, b = horizontal ? x2 : y2;
    if (w == 1) {
      if (a == b) return;
      if (a < b) {
        b -= 1;
      } else {
        std::swap(a, b);
        a += 1;
      }
    } else {
      if (a > b) std::swap(a, b);
      a -= w / 2;
      b += w / 2;
    }
    const int across = horizontal ? y1 : x1;
    const int lo = s->ToDevice(qt::PenLow(across, w)), hi = lo + s->Thickness(w);
    const int from = s->ToDevice(a), to = s->ToDevice(b + 1);
    const QRect band = horizontal ? QRect(QPoint(from, lo), QPoint(to - 1, hi - 1))
                                  : QRect(QPoint(lo, from), QPoint(hi - 1, to - 1));
    p.fillRect(band, color);
    s->Touch(band);
    return;
  }
  const double z = s->Scale();
  QPen qpen(color, s->Thickness(w), Qt::SolidLine, w == 1 ? Qt::FlatCap : Qt::RoundCap);
  p.setPen(qpen);
  const QPointF from((x1 + 0.5) * z, (y1 + 0.5) * z), to((x2 + 0.5) * z, (y2 + 0.5) * z);
  p.drawLine(from, to);
  const int reach = s->Thickness(w);
  s->Touch(QRectF(from, to).normalized().toAlignedRect().adjusted(-reach, -reach, reach, reach));
}

void DrawText(Dc dc, const std::string& utf8, const Rect& r, TextAlign align) {
  DcState* state = qt::FindDc(dc);
  if (!state) return;
  if (const auto seen = qt::TheSeams().drawnText) seen(utf8, r);
  Surface* s = qt::SurfaceOf(*state);
  if (!s || r.right <= r.left || r.bottom <= r.top) return;
  const DrawObject* font = qt::FindObject(state->font, ObjectKind::Font);
  QPainter& p = s->Painter();
  const QRect box = qt::DeviceRect(*s, r.left, r.top, r.right, r.bottom);
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const int flags = qt::TextFlags(align);
  p.save();
  p.setFont(qt::FontAt(font ? font->font : FontDesc{}, s->Scale()));
  p.setClipRect(box);
  if (state->opaque) {
    const FontDesc desc = font ? font->font : FontDesc{};
    const int cell = desc.height == 0 ? 16 : desc.height;
    p.fillRect(p.boundingRect(box, flags, text) & box & qt::LineRows(*s, r, cell, align),
               qt::ToQColor(state->bkColor));
  }
  const QColor color = qt::ToQColor(state->textColor);
  if (p.font().pixelSize() >= qt::kOutlineTextSize) {
    qt::DrawFromGlyphs(p, text, p.boundingRect(QRectF(box), flags, text), color);
  } else {
    p.setPen(color);
    p.drawText(box, flags, text);
  }
  p.restore();
  s->Touch(box);
}

}  // namespace plat
