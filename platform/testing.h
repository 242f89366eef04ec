// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Hooks for headless tests: they stand in for a person at the modal parts of the screen and read
// back what was drawn. They live in a library of their own (platform/testing/) that only tests
// and benchmarks link; the game holds none of it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat::testing {

// Makes the screen queries report other sizes.
void EmulateScreen(std::optional<Size> rawFrameBuffer, Size metrics);
// Brushes, pens and fonts not yet deleted.
int LiveObjectCount();
// An off-screen picture's pixels at zoom 1 (each client pixel sampled at its centre), row by row.
std::vector<Color> ReadMemoryDc(Dc dc);

// Answers a message box instead of showing it; gets text, caption, style.
void SetMessageBoxHook(std::function<int(const std::string&, const std::string&, uint32_t)> hook);
// Chooses from a pop-up menu instead of showing it: returns a command, or 0 for none.
void SetPopupMenuHook(std::function<int(const std::vector<MenuItem>&, int x, int y)> hook);
// Answers a file dialog instead of showing it: (save?, filter label) -> path or nullopt.
void SetFileDialogHook(
    std::function<std::optional<std::string>(bool save, const std::string& filterLabel)> hook);
// Called once a dialog has been initialised; may press its controls (and end it).
void SetDialogHook(std::function<void(Handle dialog, int templateId)> hook);
// Answers each clipboard read (of the markup when `html`) as another program holding the
// clipboard would, one that answers late or not at all among them.
void SetClipboardOwnerHook(std::function<ClipboardData(bool html)> hook);
// A modal window the toolkit shows itself (a message box, a file dialog), as a person sees it.
struct LiveModal {
  bool fileDialog = false;
  std::string text;                  // a message box's text
  std::vector<std::string> buttons;  // its button texts, without their shortcut marks
  std::string filter;                // a file dialog's filter, as its filter box shows it
};
// Lets those windows really open; the hook answers each one in front: with the text of the button
// to press, or for a file dialog the name to type before its accept button. Empty closes it.
void SetLiveModalHook(std::function<std::string(const LiveModal&)> hook);
void ClearHooks();

// Presses a dialog control as a person would (radio buttons check themselves first).
void ClickDialogControl(Handle dialog, int control);
// Whether a dialog is still open: not yet ended by its procedure.
bool DialogIsOpen(Handle dialog);
// A key pressed in a shown dialog, where its keyboard focus is; the control that has the focus.
enum class DialogKey { Return, Space, Escape, Tab, Down };
void PressDialogKey(Handle dialog, DialogKey key);
int FocusedDialogControl(Handle dialog);
// Presses the main window with the stylus at client coordinates, through the real widget.
void StylusDown(Handle window, int x, int y);
// Presses a key with or without Ctrl, through the real widget and the accelerator table.
void KeyPress(Handle window, char key, bool ctrl);
// Presses a key by its key-down code with the modifier bits, through the real widget.
void PressKey(Handle window, uint32_t key, uint32_t modifiers = 0);
// Taps a menu-bar button as a person would; ignored when it is disabled.
void TapMenuBarButton(Handle window, int command);
std::string MenuBarButtonText(Handle window, int command);
// Processes pending events (posted messages among them) until none are left.
void ProcessEvents();
// Headless copies are each a session of their own; copies that name the same session here find
// each other, as copies on one display do.
void ShareInstanceSession(const std::string& session);
// How many times the bell rang.
int BeepCount();
// Called when the program ends its process itself, just before it does; it may end it first.
void SetProcessEndingHook(void (*hook)(int code));
// How long a later start waits for a copy that holds the name to listen, before it takes that
// copy as one that does not answer; 0 or less: the game's own wait.
void SetInstanceListenWait(int ms);
// How long a later start waits for the answer of a copy it asked to come to the front; 0 or less:
// the game's own wait.
void SetInstanceAnswerWait(int ms);
// How many requests to come to the front this copy's windows have received.
int RaiseRequestsReceived();
// Minimises the window as a person does from the desktop's task bar, and tells whether it is.
void MinimizeWindow(Handle window);
bool IsWindowMinimized(Handle window);

// Accessibility as assistive technology sees it. Records from then on each event the layer raises
// for its items (the described items, the menu bar's buttons) as "Event role 'name'", also where
// no assistive technology listens.
void RecordAccessibleEvents();
std::vector<std::string> TakeAccessibleEvents();
// The objects below the window in tree order, one a line: a space per level below the first,
// role, 'name', then its states.
std::vector<std::string> AccessibleTree(Handle window);
// Runs the press action of the object at a place below the window (child indices, level by
// level); false when it has none.
bool PressAccessible(Handle window, const std::vector<int>& place);

// Sizes the desktop window for the emulated screen at a whole zoom (desktop pixels per pixel).
void SetZoom(Handle window, int zoom);
// Sizes the desktop window in desktop pixels; the emulated screen fits itself in.
void ResizeWindow(Handle window, Size size);
// Device pixels per emulated screen pixel.
double Scale(Handle window);
// Where the emulated screen lies in a desktop window of this size at this device pixel ratio:
// device pixels per pixel and the device offset of its top-left corner.
struct ScreenFit {
  double scale = 0;
  int left = 0, top = 0;
};
ScreenFit FitFor(Size window, double ratio);
// The size in desktop pixels of a first window, when the screen's available area has this size
// in desktop pixels at this device pixel ratio.
Size StartSizeFor(Size available, double ratio);
// The client area's pixel at (x, y), sampled at the centre of its zoomed block.
Color ClientPixel(Handle window, int x, int y);
// The client area's picture in device pixels: its size and a pixel of it.
Size FrameSize(Handle window);
Color FramePixel(Handle window, int x, int y);
// Presses the main window with the stylus at a device pixel of the client area's picture.
void StylusDownAtPixel(Handle window, int x, int y);
// The pictures shown over the window (in its dialogs), in the order they were made: the picture's
// device pixels, row by row, and how many device pixels each desktop pixel of the picture and of
// the control showing it holds.
struct ShownPicture {
  Size size;         // device pixels
  Size controlSize;  // the control's size, in device pixels
  double ratio = 1;  // the picture's device pixels per desktop pixel
  double controlRatio = 1;
  std::vector<Color> pixels;
};
std::vector<ShownPicture> ShownPictures(Handle window);
// Every rectangle drawn with Rectangle() since the last call, in client coordinates. The trace
// of rectangles and texts is kept only from the first call of either on.
std::vector<Rect> TakeDrawnRectangles();
// Every text drawn since the last call, with its rectangle.
std::vector<std::pair<std::string, Rect>> TakeDrawnTexts();

}  // namespace plat::testing

// The window calls that only tests make.
namespace plat {
// Whether a dialog's radio button or check box is checked.
bool IsDlgButtonChecked(Handle dialog, int control);
// Sends the message from the event loop, after the events already queued.
void PostMessage(Handle window, uint32_t msg, uint32_t wParam, uint32_t lParam);
}  // namespace plat
