// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The handheld's window system, shell and drawing services, as this program needs them. Plain C++:
// the Qt implementation lives in platform/qt/ and no Qt type crosses this header. Nothing here
// knows about the game.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat {

using Handle = int;  // a window or a dialog; 0 is none
constexpr Handle kNone = 0;

// Message numbers.
constexpr uint32_t kMsgCreate = 1;
constexpr uint32_t kMsgDestroy = 2;
constexpr uint32_t kMsgActivate = 6;
constexpr uint32_t kMsgPaint = 15;
constexpr uint32_t kMsgClose = 16;
constexpr uint32_t kMsgEraseBackground = 20;
constexpr uint32_t kMsgKeyDown = 256;  // key code in wParam, the modifiers held in lParam
constexpr uint32_t kMsgSettingChange = 26;
constexpr uint32_t kMsgInitDialog = 272;
constexpr uint32_t kMsgCommand = 273;
constexpr uint32_t kMsgTimer = 275;
constexpr uint32_t kMsgStylusDown = 513;

// Key codes of the key-down message: digits and letters are their upper-case characters.
constexpr uint32_t kKeyBack = 0x08;
constexpr uint32_t kKeyTab = 0x09;
constexpr uint32_t kKeyEscape = 0x1B;
constexpr uint32_t kKeyLeft = 0x25;
constexpr uint32_t kKeyUp = 0x26;
constexpr uint32_t kKeyRight = 0x27;
constexpr uint32_t kKeyDown = 0x28;
constexpr uint32_t kKeyDelete = 0x2E;
constexpr uint32_t kKeyNumpad0 = 0x60;  // to kKeyNumpad0 + 9
constexpr uint32_t kKeyF10 = 0x79;
constexpr uint32_t kKeyF11 = 0x7A;
// Modifier bits of the key-down message.
constexpr uint32_t kModCtrl = 1;
constexpr uint32_t kModShift = 2;
constexpr uint32_t kModAlt = 4;

constexpr uint32_t LowWord(uint32_t v) {
  return v & 0xFFFF;
}
constexpr uint32_t HighWord(uint32_t v) {
  return (v >> 16) & 0xFFFF;
}
constexpr uint32_t MakeLong(uint32_t low, uint32_t high) {
  return (low & 0xFFFF) | (high << 16);
}

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool operator==(const Rect&) const = default;
};
struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

// The emulated handheld screen: a title strip, the main window's client area, the menu bar.
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
constexpr int kTitleStripHeight = 26;
constexpr int kMenuBarHeight = 26;

// ---- Program, windows, messages -------------------------------------------------------------

using WindowProc = int32_t (*)(Handle window, uint32_t msg, uint32_t wParam, uint32_t lParam);

// Must run first; false when no display can be opened (the reason goes to standard error). The
// program's name names its settings folder and temporary files (platform/program_name.h).
bool InitPlatform(int argc, char** argv, const std::string& programName);
// The name of the program's desktop entry without ".desktop", by which a desktop shell (on
// Wayland in particular) finds the window's icon and name.
void SetDesktopFileName(const std::string& name);

struct WindowClass {
  std::string name;
  WindowProc proc = nullptr;
  int icon = 0;  // an image registered with RegisterImage, shown as the window icon
};
// The program's one class of main window; registering again replaces it.
void RegisterWindowClass(const WindowClass& wc);

// A running copy of this user's session with a window of this class and title, or kNone.
Handle FindWindow(const std::string& className, const std::string& title);
// Brings a window, also one found in another copy, to the front. False when it cannot be
// reached: a copy that holds the name but does not answer.
bool SetForegroundWindow(Handle window);
// The folder or lock file of another user's that let FindWindow hold no other copy back, so a
// second copy may start beside this one; empty when there is none.
std::string ForeignInstanceLock();

// Creates the program's one top-level window (it fills the screen below the title strip) and
// sends it the create message before returning. kNone on failure, and while another is alive. The
// user data travels with the window, so its procedure finds its owner from the handle, already
// during the create message.
Handle CreateMainWindow(const std::string& className, const std::string& title,
                        void* userData = nullptr);
void* GetWindowUserData(Handle window);  // nullptr for an unknown window
Rect GetWindowRect(Handle window);       // screen coordinates
void MoveWindow(Handle window, const Rect& r);
Rect GetClientRect(Handle window);  // (0, 0, width, height)
// Shows the window; the first show raises erase background (20), then paint (15) with 0.
void ShowWindow(Handle window);
void UpdateWindow(Handle window);
// The desktop window over the whole screen, without its frame, or back as it was.
void SetFullScreen(Handle window, bool fullScreen);
bool IsFullScreen(Handle window);
void DestroyWindow(Handle window);  // sends destroy

int32_t SendMessage(Handle window, uint32_t msg, uint32_t wParam, uint32_t lParam);
void PostQuitMessage(int code);
// Close (16) destroys the window; everything else is ignored with result 0.
int32_t DefWindowProc(Handle window, uint32_t msg, uint32_t wParam, uint32_t lParam);

struct Accelerator {
  bool ctrl = false;
  char key = 0;  // upper-case letter
  int command = 0;
};
// Runs until the quit message; key presses matching the table become commands (273) to the
// window, other key presses on it key-down messages (256), everything else is dispatched. While
// a dialog, message box or menu is open, keys go to it; F11 and Escape, which a dialog drawn over
// the window leaves alone, still reach the window. Returns the quit code.
int RunMessageLoop(Handle window, const std::vector<Accelerator>& accelerators);

void SetTimer(Handle window, int id, int periodMs);  // message 275 with the id as wParam
uint32_t GetTickCount();                             // milliseconds, monotonic
void SetWaitCursor(bool wait);                       // wait cursor, or back to the arrow
// Waits without handling input: what was painted stays on screen, presses wait in the queue.
void Sleep(int ms);
[[noreturn]] void ExitProcess(int code);

// The shell's input panel: a desktop has none; accepted and without visible effect.
void ForceSoftKeyboardDown(Handle window);

// The toolkit's own texts (standard buttons, file dialogs, their questions) in a language given
// by its two-letter code; English when the language is "en" or its translation is not installed.
void SetToolkitLanguage(const std::string& code);

// The desktop's clipboard. A read waits for the program that holds it until the deadline (a
// GetTickCount value) at most, painting and taking input meanwhile; a form larger than the limit
// is refused from its size before any of it is copied.
enum class ClipboardStatus {
  kOk,        // data holds the form; empty when the clipboard holds none
  kTooLarge,  // data is empty, size is what the owner offered
  kNoAnswer,  // the owner sent nothing in time
  kBusy,      // another read is under way
};
struct ClipboardData {
  ClipboardStatus status = ClipboardStatus::kOk;
  std::string data;
  size_t size = 0;
};
ClipboardData GetClipboardText(size_t limit, uint32_t deadline);
ClipboardData GetClipboardHtml(size_t limit, uint32_t deadline);
// Replaces what the clipboard holds with a text of our own.
void SetClipboardText(const std::string& text);

// ---- Screen size ----------------------------------------------------------------------------

// The display driver's raw frame-buffer query (nullopt when it fails) and the screen metrics.
std::optional<Size> QueryRawFrameBuffer();
Size GetScreenMetrics();

// ---- Message boxes --------------------------------------------------------------------------

constexpr uint32_t kMbOk = 0x0;
constexpr uint32_t kMbYesNo = 0x4;
constexpr uint32_t kMbIconQuestion = 0x20;
constexpr uint32_t kMbIconExclamation = 0x30;
constexpr int kIdOk = 1;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;
int MessageBox(Handle owner, const std::string& text, const std::string& caption, uint32_t style);

// ---- Menu bar -------------------------------------------------------------------------------

constexpr int kImageUndo = 3;  // the standard small command images
constexpr int kImageRedo = 4;
struct MenuBarButton {
  int command = 0;
  std::string text;       // empty for an image button
  int image = 0;          // 0, kImageUndo or kImageRedo
  std::string name = {};  // what assistive technology calls it; the text when empty
};
// Builds the bar below the client area; false when it cannot be built.
bool CreateMenuBar(Handle window, const std::vector<MenuBarButton>& buttons);
Rect GetMenuBarRect(Handle window);  // screen coordinates
void DestroyMenuBar(Handle window);
// Without a menu bar these do nothing.
void EnableMenuBarButton(Handle window, int command, bool enabled);
void SetMenuBarButtonText(Handle window, int command, const std::string& text);
// False also when there is no such button.
bool IsMenuBarButtonEnabled(Handle window, int command);
void SetMenuBarButtonName(Handle window, int command, const std::string& name);

// ---- Accessibility --------------------------------------------------------------------------

// What assistive technology (a screen reader) is told about the client area, which is otherwise
// one picture. The program describes it as a list after each change; an item keeps its identity
// by its place in the list and its role. The platform compares each list with the one before and
// raises the events itself, once the events already queued are handled, so a burst of changes
// becomes one: focus when the focused item moves, and name, description and state changes of
// everything but static texts. A static text changes silently (a clock would speak every second);
// it is read when asked for. What a screen reader must speak without being asked is announced:
// an alert when it appears, and an item's live text when it appears or changes (or its count
// does), unless the item has just taken the focus (the focus tells of it already).
enum class AccessibleRole { Table, Cell, Button, StaticText, Alert };
struct AccessibleItem {
  AccessibleRole role = AccessibleRole::StaticText;
  Rect rect = {};  // client pixels
  std::string name = {}, description = {};
  int parent = -1;          // index of the item holding it (a Table its Cells); -1: the window
  int row = 0, column = 0;  // a Cell's place in its Table
  bool focused = false, selected = false, checked = false, disabled = false;
  bool pressable = false;  // its press action taps its centre as the stylus would
  std::string live = {};   // announced when it changes; empty: nothing to announce
  int liveCount = 0;       // a new count announces the live text again, the same words too
  bool operator==(const AccessibleItem&) const = default;
};
void SetAccessibleItems(Handle window, const std::vector<AccessibleItem>& items);
// The desktop's bell: a key that can do nothing here.
void Beep();

// ---- Pop-up menus ---------------------------------------------------------------------------

struct MenuItem {
  int command = 0;  // 0 for a separator
  std::string text;
  bool checked = false;
  std::string name = {};      // what assistive technology calls it; the text when empty
  std::string shortcut = {};  // a key that gives the same command, shown beside the text
};
// Shows the menu with its bottom-left corner at the screen point; returns when it closes. The
// chosen item is posted to the owner as a command (273). Opened by a key, it starts with its first
// item highlighted; Left and Right leave it for the pop-up of the neighbouring text button of the
// menu bar, as desktop menu bars do.
void TrackPopupMenu(Handle owner, const std::vector<MenuItem>& items, int screenX, int screenY);

// ---- Drawing --------------------------------------------------------------------------------

using Color = uint32_t;  // 0xRRGGBB
using Object = int;      // brush, pen or font; 0 is none
constexpr Object kNullPen = -1;

Object CreateSolidBrush(Color color);
Object CreatePen(int width, Color color);  // solid
struct FontDesc {
  int height = 0;  // character cell height in pixels
  int weight = 400;
  bool fixedPitch = false;
};
Object CreateFont(const FontDesc& desc);
void DeleteObject(Object object);

using Dc = int;                // a drawing context; 0 is none
Dc BeginPaint(Handle window);  // the whole client area
// What was drawn is on the desktop screen when this returns.
void EndPaint(Handle window, Dc dc);
// An off-screen picture of the given size in client pixels, drawn at the given scale: device
// pixels per client pixel, a whole zoom or any fraction.
Dc CreateMemoryDc(int width, int height, double scale);
void DeleteMemoryDc(Dc dc);

void SelectObject(Dc dc, Object object);
void SetBkMode(Dc dc, bool opaque);
void SetBkColor(Dc dc, Color color);
void SetTextColor(Dc dc, Color color);
// Outline with the selected pen, filled with the selected brush.
void Rectangle(Dc dc, int left, int top, int right, int bottom);
void FillRect(Dc dc, const Rect& r, Object brush);
void Line(Dc dc, int x1, int y1, int x2, int y2);
enum TextAlign {
  kAlignCenter,        // centred both ways, one line
  kAlignLeftVCenter,   // left, centred vertically, one line
  kAlignRightVCenter,  // right, centred vertically, one line
  kAlignTopCenter,     // centred horizontally from the top
};
void DrawText(Dc dc, const std::string& utf8, const Rect& r, TextAlign align);

// ---- Pictures -------------------------------------------------------------------------------

// Pictures by resource number: width × height pixels, row by row. A number holds one picture per
// size; registering a size again replaces it.
void RegisterImage(int id, int width, int height, const std::vector<Color>& pixels);
// A picture drawn for each size it is shown at, in device pixels, so it is never stretched: make
// gets a size of the picture's shape (width × height, also its size where it is shown at one
// device pixel per pixel) and returns that many pixels, row by row. It runs when the picture is
// first shown at a size, so pictures the first frame does not show wait until they are.
using PictureMaker = std::function<std::vector<Color>(int width, int height)>;
void RegisterSizedImage(int id, int width, int height, PictureMaker make);
// An off-screen picture's every device pixel at its scale, row by row.
std::vector<Color> ReadMemoryDcZoomed(Dc dc);
// Writes a picture as a PNG file; false when it cannot be written.
bool SavePicturePng(const std::string& path, int width, int height,
                    const std::vector<Color>& pixels);

// ---- Dialogs --------------------------------------------------------------------------------

enum class ControlKind {
  Text,
  CenteredText,
  Icon,
  Picture,
  PushButton,
  GroupBox,
  Radio,
  PushRadio
};
struct DialogControl {
  ControlKind kind = ControlKind::Text;
  int id = 0;  // control number; 0 for none
  std::string text;
  int image = 0;                            // for Icon and Picture
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
};
struct DialogTemplate {
  int id = 0;
  std::string caption;
  int width = 0, height = 0;  // dialog units
  std::vector<DialogControl> controls;
  std::string name = {};  // what assistive technology calls it; the caption when empty
  // The button that Escape and a request to close the window press, where the keys start: the
  // done button of a full-screen dialog, else this control (0: none).
  int closeControl = 0;
};
// Dialog units to client pixels: x × 7 / 4, y × 2.
using DialogProc = bool (*)(Handle dialog, uint32_t msg, uint32_t wParam, uint32_t lParam);
// Modal over the owner's client area: sends 272, then 273 (control number in the low word) for
// every button press, until EndDialog. Radio buttons check themselves. Returns the result.
// The keys work as in a desktop dialog: Tab and Shift+Tab go round its buttons, arrows move
// through its radio buttons and press the one they reach, Space and Return press.
// The parameter travels with the dialog, so its procedure finds its owner from the handle.
int DialogBox(Handle owner, const DialogTemplate& tmpl, DialogProc proc, void* param = nullptr);
void* GetDialogParam(Handle dialog);  // nullptr for an unknown dialog
void EndDialog(Handle dialog, int result);
void CheckDlgButton(Handle dialog, int control, bool checked);
// The shell's full-screen dialog set-up: a done button (control 1) in the caption, full screen.
void InitFullScreenDialog(Handle dialog);

// ---- File dialogs ---------------------------------------------------------------------------

// The chosen path, or nullopt when cancelled. A save dialog gives a name typed without an
// extension the pattern's own (a pattern "*.ext") and asks before it replaces that file. Where the
// name leads through a link, it asks `linkQuestion` instead when there is one, with %1 for the
// file's name and %2 for the folder the link leads to.
std::optional<std::string> GetSaveFileName(Handle owner, const std::string& filterLabel,
                                           const std::string& pattern,
                                           const std::string& linkQuestion = {});
std::optional<std::string> GetOpenFileName(Handle owner, const std::string& filterLabel,
                                           const std::string& pattern);
// The save dialogs' rule for a pattern "*.ext": a name that exists stays as it is (the dialog
// asks before replacing it); any other whose last component has no dot after its first character
// gets ".ext": ".hidden" becomes ".hidden.ext", "game." and "a.txt" stay as they are.
std::string CompleteSaveName(const std::string& path, const std::string& pattern);

}  // namespace plat
