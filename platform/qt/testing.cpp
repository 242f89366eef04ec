// Test access to the main window: stylus and keys through the real widget, zoom, pixels.
#include "platform/testing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "platform/qt/device_widget.h"
#include "platform/qt/hooks.h"
#include "platform/qt/state.h"

namespace plat::testing {
namespace {

// Each & goes, so "&Yes" reads "Yes". The hook is shown labels in this form and its answer is
// compared in the same form, so both uses must strip alike.
QString WithoutMarks(QString text) {
  return text.remove('&');
}

// Answers the modal window in front once; the one answered last is left alone until another
// comes to the front (a file dialog is in front again after its question is answered). An
// answered message box is hidden before its exec returns, so until it is gone the window behind
// it may still be about to close; nothing is answered meanwhile.
void AnswerLiveModal() {
  // Both pointers clear themselves when their widget is deleted, so a later dialog at the same
  // address is not taken for the answered one, and a deleted box stops holding back the next
  // answer.
  static QPointer<QWidget> answered;
  static QPointer<QMessageBox> closingBox;
  const auto& hook = qt::CurrentHooks().liveModal;
  QWidget* modal = QApplication::activeModalWidget();
  if (!hook || !modal || modal == answered || closingBox || !modal->isVisible()) return;
  // Noted before the hook runs, so a tick that arrives while the hook is still busy does not ask
  // about the same dialog again.
  answered = modal;
  LiveModal seen;
  auto* files = qobject_cast<QFileDialog*>(modal);
  auto* box = qobject_cast<QMessageBox*>(modal);
  seen.fileDialog = files != nullptr;
  if (box) {
    seen.text = box->text().toStdString();
    for (QAbstractButton* b : box->buttons())
      seen.buttons.push_back(WithoutMarks(b->text()).toStdString());
  }
  const QString answer = QString::fromStdString(hook(seen));
  if (answer.isEmpty()) {
    modal->close();
  } else if (files) {
    files->selectFile(answer);
    // Called by name because accept is protected in QFileDialog. Queued, it runs after this timer
    // callback has returned, so the poll can still answer a question that accept puts up and waits
    // on.
    QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
  } else if (box) {
    closingBox = box;
    for (QAbstractButton* b : box->buttons())
      if (WithoutMarks(b->text()) == answer)
        QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
  }
}

}  // namespace

void SetLiveModalHook(std::function<std::string(const LiveModal&)> hook) {
  // One timer is made on the first call and kept for later ones. It also ticks inside the event
  // loop of a modal dialog, which is how a dialog gets answered while the code that opened it is
  // blocked. With an empty hook the ticks do nothing.
  static QTimer* poll = nullptr;
  if (!poll) {
    poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, &AnswerLiveModal);
  }
  qt::CurrentHooks().liveModal = std::move(hook);
  poll->start();
}

void StylusDown(Handle window, int x, int y) {
  qt::Window* w = qt::FindWindowRecord(window);
  if (!w || !w->widget) return;
  // The centre of the zoomed client pixel, as a mouse press on the desktop widget.
  const int z = w->frame.zoom;
  // With zoom 3, client x 10 lands on 10 * 3 + 3 / 2 = 31, the middle of the pixels 30 to 32.
  const QPointF at =
      w->widget->ClientDeviceRect().topLeft() + QPointF(x * z + z / 2, y * z + z / 2);
  const QPointF global = w->widget->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(w->widget, &press);
  // The press is handled before sendEvent returns and may have destroyed the widget; the QPointer
  // is null then and no release is sent.
  if (!w->widget) return;
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(w->widget, &release);
}

void KeyPress(Handle window, char key, bool ctrl) {
  qt::Window* w = qt::FindWindowRecord(window);
  if (!w || !w->widget) return;
  const char upper = static_cast<char>(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
  // Qt's codes for printable ASCII keys equal their characters, so '5' passes through as it is.
  // Case survives only in the text: 'a' and 'A' give the same key, and Shift is not reported.
  const int qtKey = upper >= 'A' && upper <= 'Z' ? Qt::Key_A + (upper - 'A') : upper;
  const Qt::KeyboardModifiers mods = ctrl ? Qt::ControlModifier : Qt::NoModifier;
  // Ctrl with a letter carries its control character: Ctrl+C gives 'C' - 'A' + 1 = 3.
  const QString text =
      ctrl && upper >= 'A' && upper <= 'Z' ? QString(QChar(upper - 'A' + 1)) : QString(QChar(key));
  QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
  QCoreApplication::sendEvent(w->widget, &press);
  if (!w->widget) return;
  QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
  QCoreApplication::sendEvent(w->widget, &release);
}

// Unlike KeyPress, this takes the platform's key codes and sends events without text. Letters must
// be given in upper case; a code that matches nothing goes out as key 0.
void PressKey(Handle window, uint32_t key, uint32_t modifiers) {
  qt::Window* w = qt::FindWindowRecord(window);
  if (!w || !w->widget) return;
  int qtKey = 0;
  Qt::KeyboardModifiers mods;
  if (key >= '0' && key <= '9') {
    qtKey = Qt::Key_0 + static_cast<int>(key - '0');
  } else if (key >= kKeyNumpad0 && key <= kKeyNumpad0 + 9) {
    qtKey = Qt::Key_0 + static_cast<int>(key - kKeyNumpad0);
    // Both rows of digits map to the same Qt keys; this modifier alone tells them apart.
    mods |= Qt::KeypadModifier;
  } else if (key >= 'A' && key <= 'Z') {
    qtKey = Qt::Key_A + static_cast<int>(key - 'A');
  } else {
    const std::pair<uint32_t, int> named[] = {
        {kKeyBack, Qt::Key_Backspace}, {kKeyDelete, Qt::Key_Delete}, {kKeyLeft, Qt::Key_Left},
        {kKeyUp, Qt::Key_Up},          {kKeyRight, Qt::Key_Right},   {kKeyDown, Qt::Key_Down}};
    for (const auto& [code, qt] : named)
      if (code == key) qtKey = qt;
  }
  if (modifiers & kModCtrl) mods |= Qt::ControlModifier;
  if (modifiers & kModShift) mods |= Qt::ShiftModifier;
  if (modifiers & kModAlt) mods |= Qt::AltModifier;
  QKeyEvent press(QEvent::KeyPress, qtKey, mods);
  QCoreApplication::sendEvent(w->widget, &press);
  if (!w->widget) return;
  QKeyEvent release(QEvent::KeyRelease, qtKey, mods);
  QCoreApplication::sendEvent(w->widget, &release);
}

void SetZoom(Handle window, int zoom) {
  qt::Window* w = qt::FindWindowRecord(window);
  if (!w || zoom < 1) return;
  if (w->widget) w->widget->resize(kScreenWidth * zoom, qt::kShownHeight * zoom);
  qt::ApplyZoom(*w, zoom);
}

int StartZoomFor(Size available) {
  return qt::StartZoom(QSize(available.width, available.height));
}

int Zoom(Handle window) {
  const qt::Window* w = qt::FindWindowRecord(window);
  // 0 can only mean no window, as SetZoom refuses anything below 1.
  return w ? w->frame.zoom : 0;
}

Color ClientPixel(Handle window, int x, int y) {
  qt::Window* w = qt::FindWindowRecord(window);
  // Bounds are in client pixels. Outside them, or without a window, the result is 0, the same as a
  // black pixel.
  if (!w || x < 0 || y < 0 || x >= w->frame.Width() || y >= w->frame.Height()) return 0;
  // Ends any open painter first, so that what it drew is in the image before the pixel is read.
  w->frame.Flush();
  // Samples the middle of the scaled pixel, away from its edges, and drops the alpha byte:
  // 0xFFFF0000 becomes 0xFF0000.
  return w->frame.image.pixel(w->frame.CentreOf(x), w->frame.CentreOf(y)) & 0xFFFFFF;
}

}  // namespace plat::testing
