// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The layer's own bookkeeping: windows by handle, their framebuffers, the posted-message machinery.
// Shared by the files of platform/qt/ only.
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/qt/device_widget.h"
#include "platform/qt/menu_bar.h"
#include "platform/qt/single_instance.h"

class QAbstractButton;
class QAccessibleInterface;

namespace plat::qt {

// The part of the emulated screen the desktop window shows: everything below the title strip.
constexpr int kShownHeight = kScreenHeight - kTitleStripHeight;
constexpr int kDefaultZoom = 2;

// A picture in client pixels, held in the device pixels of the screen that shows it: `scale` of
// them per client pixel, any factor, so the picture is drawn at full sharpness instead of being
// stretched afterwards. The painter opens on first use and closes whenever someone else needs the
// pixels.
struct Surface {
  QImage image;
  double scale = 1;           // device pixels per client pixel
  int width = 0, height = 0;  // client pixels
  QRect drawn;                // device pixels drawn since the picture was last shown
  std::unique_ptr<QPainter> painter;

  QPainter& Painter();
  void Flush() { painter.reset(); }
  // Keeps what fits of the old picture when only the size changes; a new scale starts white.
  void Resize(int newWidth, int newHeight, double newScale);
  int Width() const { return width; }
  int Height() const { return height; }
  double Scale() const { return scale; }
  // The device edge of a client pixel edge; neighbouring shapes meet without gap or overlap.
  int ToDevice(int p) const { return static_cast<int>(std::lround(p * scale)); }
  // The client pixel whose device pixels hold device pixel d: the inverse of ToDevice.
  int FromDevice(int d) const;
  // The device pixel at the centre of a client pixel.
  int CentreOf(int p) const { return static_cast<int>((p + 0.5) * scale); }
  // Device pixels across a line of the given width in client pixels: the same for every line of
  // that width, so a one-pixel line never looks thinner in one place than in another. Rounded
  // down, so a line starting on its first device edge never reaches past its last.
  int Thickness(int w) const { return std::max(1, static_cast<int>(std::floor(w * scale))); }
  void Touch(const QRect& r) { drawn |= r; }
};

struct Window {
  Handle handle = kNone;
  std::string className, title;
  WindowProc proc = nullptr;
  int icon = 0;  // of its class
  void* userData = nullptr;
  Rect rect;  // emulated screen coordinates
  Surface frame;
  QPointer<DeviceWidget> widget;
  QPointer<MenuBarWidget> menuBar;
  QPointer<InstanceServer> server;
  std::map<int, std::unique_ptr<QTimer>> timers;
  bool shown = false;
  bool paintPending = false;  // uncovered and not yet repainted
  bool destroyed = false;
  int modalDepth = 0;  // dialogs open over it; input to the window is ignored meanwhile
};

// The scale of a first window: about three quarters of the available height (device pixels),
// never below one device pixel per client pixel.
double StartScale(QSize availableDevice);
// The widget size (desktop pixels at this device pixel ratio) that holds the picture at the scale.
QSize StartWidgetSize(double scale, double ratio);

Handle NewHandle();
Window* FindWindowRecord(Handle window);  // live windows only
// The main window while it is alive, also for owners given as kNone.
Window* AnyWindow();

// Paint the platform raises itself: erase background with a drawing context, then paint with 0.
void RaisePaint(Window& w);
// The same, after the events already queued (the client area was uncovered).
void PostUncoverPaint(Window& w);
void PostUncoverPaintAll();
// Fits the picture to the widget's size and scale again; redraws when the scale changed.
void FitWindow(Window& w);
void OnWindowDestroyed(Window& w);

// A window's drawing context (erase background and BeginPaint use it); closing it flushes.
Dc OpenWindowDc(Handle window);
void CloseWindowDc(Dc dc);

// An off-screen picture's surface; nullptr for any other drawing context.
Surface* MemorySurface(Dc dc);

// Images registered by number; a null image when unknown.
QImage RegisteredImage(int id);  // the largest picture of the number
QIcon RegisteredIcon(int id);    // every size of it
// The picture of the number for a box of desktop pixels at this many device pixels each: as
// large as fits, keeping its shape, with its device pixels the screen's own.
QPixmap RegisteredPixmap(int id, QSize box, double ratio);

// Desktop pixels per emulated screen pixel for the child widgets over a window's picture (the
// default zoom without a window), and a length in screen pixels at that zoom.
double WidgetZoom(const Window* w);
inline int Scaled(int pixels, double zoom) {
  return static_cast<int>(std::lround(pixels * zoom));
}

// Platform fonts for the layer's own widgets (menu bar, dialogs), at the given pixel size.
QFont UiFont(int pixelSize, bool bold = false);

// Single instance: the server a main window listens on.
void StartInstanceServer(Window& w);

// Runs fn from the event loop after the events already queued; low priority comes after all
// normal ones, as a repaint does.
void PostCall(std::function<void()> fn, bool lowPriority = false);
// Whether the latest press was a key rather than a mouse button: what it opens then starts
// where the keys can go on.
bool InputByKey();

// Child widgets of the desktop window follow its zoom and layout.
void PlaceMenuBar(Window& w);
void PlaceDialogs(Window& w);
// Presses the button that closes the newest dialog over the window; false when none is open.
bool PressCloseButton(Handle owner);
// A control of a dialog that has not yet returned; nullptr when there is none.
QAbstractButton* DialogButton(Handle dialog, int control);
// Whether the dialog is open: not yet ended by its procedure.
bool DialogOpen(Handle dialog);
// The dialog's own widget, and the number of the control a widget of it is; nullptr and 0 for
// none.
QWidget* WidgetOfDialog(Handle dialog);
int DialogControlId(Handle dialog, const QWidget* widget);
// A dialog and its radio buttons as assistive technology sees them; nullptr for other objects.
QAccessibleInterface* NewDialogInterface(QObject* object);

}  // namespace plat::qt
