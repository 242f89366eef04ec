// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Modal dialogs built from templates. As on the handheld a dialog covers the owner's client area
// (or, set up full screen, everything below the title strip) and runs its own event loop; the
// owner's clock keeps ticking behind it.
#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <map>

#include "platform/platform.h"
#include "platform/qt/accessible.h"
#include "platform/qt/device_widget.h"
#include "platform/qt/seams.h"
#include "platform/qt/state.h"

namespace plat {
namespace qt {
namespace {

constexpr int kCaptionHeight = 26;  // client pixels, the height of the title strip
constexpr int kFontSize = 11;
const QColor kDialogColor(0xFF, 0xFF, 0xFF);
const QColor kCaptionColor(0x10, 0x30, 0x80);

// A tap anywhere on a radio button's box presses it, as with the stylus on the handheld.
class DialogRadio : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// Push-like radio buttons: plainly raised, and pressed in while checked.
const char* const kPushRadioStyle =
    "QPushButton { border: 1px solid #7b7b7b; background: #f4f4f4; color: black; }"
    "QPushButton:checked { border: 2px solid #303030; background: #31599c; color: white; }"
    "QPushButton:focus { border: 2px dotted #d04000; }";
// Where the keys are, plainly: the toolkit's own focus mark is faint on a white dialog.
const char* const kFocusRingStyle = "QPushButton:focus { border: 2px dotted #d04000; }";

struct Control {
  DialogControl def;
  QPointer<QWidget> widget;
};

struct Dialog {
  Handle handle = kNone;
  Handle owner = kNone;
  std::string caption;
  DialogProc proc = nullptr;
  void* param = nullptr;
  QPointer<QWidget> widget;
  QPointer<QWidget> captionBar;
  QPointer<QLabel> captionText;
  std::vector<Control> controls;
  int closeControl = 0;
  bool fullScreen = false;
  bool ended = false;
  int result = 0;
  QEventLoop* loop = nullptr;
};

std::map<Handle, std::unique_ptr<Dialog>> dialogs;

Dialog* FindDialog(Handle dialog) {
  auto it = dialogs.find(dialog);
  return it == dialogs.end() ? nullptr : it->second.get();
}

bool IsRadio(ControlKind kind) {
  return kind == ControlKind::Radio || kind == ControlKind::PushRadio;
}

QAbstractButton* ButtonOf(Dialog& d, int id) {
  if (id == 0) return nullptr;
  for (Control& c : d.controls)
    if (c.def.id == id) return qobject_cast<QAbstractButton*>(c.widget.data());
  return nullptr;
}

constexpr int kDone = 1;  // the done button of a full-screen dialog

QAbstractButton* CloseButton(Dialog& d) {
  return ButtonOf(d, d.fullScreen && ButtonOf(d, kDone) ? kDone : d.closeControl);
}

// The buttons the keys go round, in the template's order, and the radio buttons among them.
std::vector<QAbstractButton*> Buttons(Dialog& d, bool radiosOnly) {
  std::vector<QAbstractButton*> buttons;
  for (Control& c : d.controls) {
    auto* b = qobject_cast<QAbstractButton*>(c.widget.data());
    if (b && b->isEnabled() && b->isVisible() && (!radiosOnly || IsRadio(c.def.kind)))
      buttons.push_back(b);
  }
  return buttons;
}

// The button `step` places on from `from` among these, going round.
QAbstractButton* Neighbour(const std::vector<QAbstractButton*>& buttons, QObject* from, int step) {
  const int n = static_cast<int>(buttons.size());
  for (int i = 0; i < n; ++i)
    if (buttons[i] == from) return buttons[((i + step) % n + n) % n];
  return n ? buttons[0] : nullptr;
}

// The dialog's own widget: the keys stay in it, as a modal dialog's do.
class DialogWidget : public QWidget {
 public:
  DialogWidget(Handle dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {}

  bool eventFilter(QObject* control, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    Dialog* d = FindDialog(dialog_);
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!d || !button) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Return presses the dialog's default button, the one that closes it, wherever the focus
    // is, as in a desktop dialog (without one, the focused button); Space presses the focused
    // control, which the button does by itself.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      QAbstractButton* ok = CloseButton(*d);
      (ok ? ok : button)->click();
      return true;
    }
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    if (!back && key != Qt::Key_Right && key != Qt::Key_Down) return false;
    // Arrows go through the radio buttons and press the one they reach, as a tap would.
    const std::vector<QAbstractButton*> radios = Buttons(*d, true);
    if (std::find(radios.begin(), radios.end(), button) != radios.end()) {
      QAbstractButton* next = Neighbour(radios, button, back ? -1 : 1);
      next->setFocus(Qt::OtherFocusReason);
      next->click();
    }
    return true;
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Escape and Return leave as the button that closes it does; no other key goes past the
    // dialog.
    Dialog* d = FindDialog(dialog_);
    const int key = e->key();
    if ((key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) && d)
      if (QAbstractButton* close = CloseButton(*d)) close->click();
  }
  bool focusNextPrevChild(bool next) override {
    Dialog* d = FindDialog(dialog_);
    if (!d) return false;
    if (QAbstractButton* b = Neighbour(Buttons(*d, false), focusWidget(), next ? 1 : -1))
      b->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }

 private:
  Handle dialog_;
};

const char* const kRadioButton = "kwRadioButton";  // a checkable button told as a radio button

// A radio button as assistive technology should know it: the toolkit tells a checkable button
// that is not exclusive by itself as a check box, and exclusivity here comes with the press.
class RadioInterface : public QAccessibleWidget {
 public:
  explicit RadioInterface(QAbstractButton* b) : QAccessibleWidget(b, QAccessible::RadioButton) {}
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? Button()->text() : QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = Button()->isChecked();
    return s;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && Button()->isEnabled()) Button()->click();
  }

 private:
  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A press reaches the procedure after an automatic radio button has checked itself and
// unchecked the others of the dialog.
void OnPressed(Handle dialog, QAbstractButton* pressed) {
  Dialog* d = FindDialog(dialog);
  if (!d) return;
  int id = 0;
  bool radio = false;
  for (Control& c : d->controls)
    if (c.widget == pressed) {
      id = c.def.id;
      radio = IsRadio(c.def.kind);
    }
  if (radio)
    for (Control& c : d->controls)
      if (IsRadio(c.def.kind) && c.widget)
        static_cast<QAbstractButton*>(c.widget.data())->setChecked(c.widget == pressed);
  if (d->proc) d->proc(dialog, kMsgCommand, MakeLong(static_cast<uint32_t>(id), 0), 0);
}

QWidget* MakeControl(Dialog& d, const DialogControl& def) {
  const QString text = QString::fromStdString(def.text);
  QWidget* parent = d.widget;
  QAbstractButton* button = nullptr;
  switch (def.kind) {
    case ControlKind::Text:
      return new QLabel(text, parent);
    case ControlKind::CenteredText: {
      auto* label = new QLabel(text, parent);
      label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      return label;
    }
    case ControlKind::Icon:
    case ControlKind::Picture: {
      auto* label = new QLabel(parent);
      label->setAlignment(Qt::AlignCenter);
      return label;
    }
    case ControlKind::GroupBox:
      return new QGroupBox(text, parent);
    case ControlKind::PushButton:
      button = new QPushButton(text, parent);
      button->setStyleSheet(kFocusRingStyle);
      break;
    case ControlKind::Radio:
      button = new DialogRadio(text, parent);
      break;
    case ControlKind::PushRadio:
      button = new QPushButton(text, parent);
      button->setCheckable(true);
      button->setStyleSheet(kPushRadioStyle);
      break;
  }
  if (!button) return new QWidget(parent);
  button->setAutoExclusive(false);  // exclusivity is handled with the press, as on the handheld
  button->setFocusPolicy(Qt::StrongFocus);
  button->installEventFilter(d.widget);
  if (IsRadio(def.kind)) {
    button->setProperty(kRadioButton, true);
    // An interface the toolkit made for the new button before it was marked is made again.
    QAccessible::deleteAccessibleInterface(
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(button)));
  }
  const Handle h = d.handle;
  QObject::connect(button, &QAbstractButton::clicked, [h, button] { OnPressed(h, button); });
  return button;
}

void MakeCaptionBar(Dialog& d) {
  if (d.captionBar) return;
  d.captionBar = new QWidget(d.widget);
  d.captionBar->setAutoFillBackground(true);
  QPalette palette = d.captionBar->palette();
  palette.setColor(QPalette::Window, kCaptionColor);
  palette.setColor(QPalette::WindowText, Qt::white);
  d.captionBar->setPalette(palette);
  d.captionText = new QLabel(QString::fromStdString(d.caption), d.captionBar);
  d.captionBar->show();
  d.captionText->show();
}

// A rectangle of dialog pixels in desktop pixels at the zoom: its edges scaled, so neighbours
// still meet.
QRect ScaledRect(int x, int y, int width, int height, double z) {
  return QRect(QPoint(Scaled(x, z), Scaled(y, z)),
               QPoint(Scaled(x + width, z) - 1, Scaled(y + height, z) - 1));
}

void Layout(Dialog& d) {
  if (!d.widget) return;
  Window* w = FindWindowRecord(d.owner);
  DeviceWidget* device = w ? w->widget.data() : nullptr;
  const double z = WidgetZoom(w);
  const Rect screenArea{0, kTitleStripHeight, kScreenWidth, kScreenHeight};
  QRect area;
  if (device)
    area = d.fullScreen ? device->ScreenToDevice(screenArea) : device->ClientDeviceRect();
  else
    area = ScaledRect(0, 0, kScreenWidth,
                      d.fullScreen ? kShownHeight : kShownHeight - kMenuBarHeight, z);
  if (device)
    d.widget->setGeometry(area);
  else
    d.widget->resize(area.size());

  const QFont font = UiFont(Scaled(kFontSize, z));
  d.widget->setFont(font);
  int top = 0;
  if (d.captionBar) {
    top = Scaled(kCaptionHeight, z);
    d.captionBar->setGeometry(0, 0, area.width(), top);
    d.captionText->setFont(UiFont(Scaled(kFontSize, z), true));
    d.captionText->setGeometry(Scaled(6, z), 0, area.width() - Scaled(50, z), top);
    if (QAbstractButton* done = ButtonOf(d, 1); done && done->parent() == d.captionBar)
      done->setGeometry(area.width() - Scaled(42, z), Scaled(3, z), Scaled(38, z),
                        top - Scaled(6, z));
  }
  const QFontMetrics metrics(font);
  for (Control& c : d.controls) {
    if (!c.widget || c.widget->parent() != d.widget) continue;
    const DialogControl& def = c.def;
    QRect r = ScaledRect(def.x * 7 / 4, def.y * 2, def.width * 7 / 4, def.height * 2, z)
                  .translated(0, top);
    // Static text wider than its box would be cut off by this font: let it overflow instead.
    const int textWidth =
        metrics.horizontalAdvance(QString::fromStdString(def.text)) + Scaled(2, z);
    if (def.kind == ControlKind::Text && textWidth > r.width()) r.setWidth(textWidth);
    if (def.kind == ControlKind::CenteredText && textWidth > r.width())
      r.adjust(-(textWidth - r.width()) / 2, 0, (textWidth - r.width() + 1) / 2, 0);
    c.widget->setGeometry(r);
    c.widget->setFont(font);  // a style sheet on the control would otherwise drop the dialog's
    if (def.kind == ControlKind::Radio) {
      const int side = Scaled(12, z);  // the check circle grows with the zoom like everything else
      c.widget->setStyleSheet(
          QString("QRadioButton::indicator { width: %1px; height: %1px; }").arg(side));
    }
    if (def.kind == ControlKind::Icon || def.kind == ControlKind::Picture) {
      const QPixmap picture = RegisteredPixmap(def.image, r.size(), c.widget->devicePixelRatioF());
      if (!picture.isNull()) static_cast<QLabel*>(c.widget.data())->setPixmap(picture);
    }
  }
}

}  // namespace

void PlaceDialogs(Window& w) {
  for (auto& [handle, d] : dialogs)
    if (d->owner == w.handle) Layout(*d);
}

bool PressCloseButton(Handle owner) {
  Dialog* newest = nullptr;
  for (auto& [handle, d] : dialogs)
    if (d->owner == owner && !d->ended) newest = d.get();
  QAbstractButton* close = newest ? CloseButton(*newest) : nullptr;
  if (close) close->click();
  return newest != nullptr;
}

QAccessibleInterface* NewDialogInterface(QObject* object) {
  if (auto* dialog = dynamic_cast<DialogWidget*>(object))
    return new QAccessibleWidget(dialog, QAccessible::Dialog);
  if (auto* b = qobject_cast<QAbstractButton*>(object); b && b->property(kRadioButton).toBool())
    return new RadioInterface(b);
  return nullptr;
}

QAbstractButton* DialogButton(Handle dialog, int control) {
  Dialog* d = FindDialog(dialog);
  return d ? ButtonOf(*d, control) : nullptr;
}

bool DialogOpen(Handle dialog) {
  const Dialog* d = FindDialog(dialog);
  return d && !d->ended;
}

QWidget* WidgetOfDialog(Handle dialog) {
  const Dialog* d = FindDialog(dialog);
  return d ? d->widget.data() : nullptr;
}

int DialogControlId(Handle dialog, const QWidget* widget) {
  if (const Dialog* d = FindDialog(dialog); d && widget)
    for (const Control& c : d->controls)
      if (c.widget == widget) return c.def.id;
  return 0;
}

}  // namespace qt

int DialogBox(Handle owner, const DialogTemplate& tmpl, DialogProc proc, void* param) {
  auto record = std::make_unique<qt::Dialog>();
  qt::Dialog& d = *record;
  const Handle h = qt::NewHandle();
  d.handle = h;
  d.owner = owner;
  d.caption = tmpl.caption;
  d.proc = proc;
  d.param = param;
  d.closeControl = tmpl.closeControl;
  qt::Window* w = qt::FindWindowRecord(owner);
  d.widget = new qt::DialogWidget(h, w ? w->widget.data() : nullptr);
  d.widget->setAccessibleName(QString::fromStdString(tmpl.name.empty() ? tmpl.caption : tmpl.name));
  d.widget->setAutoFillBackground(true);
  QPalette palette = d.widget->palette();
  palette.setColor(QPalette::Window, qt::kDialogColor);
  d.widget->setPalette(palette);
  if (!w) d.widget->setWindowTitle(QString::fromStdString(tmpl.caption));
  if (!tmpl.caption.empty()) qt::MakeCaptionBar(d);
  // Group boxes first, so that they lie behind the controls they frame.
  for (int pass = 0; pass < 2; ++pass)
    for (const DialogControl& def : tmpl.controls)
      if ((def.kind == ControlKind::GroupBox) == (pass == 0))
        d.controls.push_back({def, qt::MakeControl(d, def)});
  // Its texts as its description, so a screen reader reads them as it opens, short ones too.
  QStringList texts;
  for (const DialogControl& def : tmpl.controls)
    if ((def.kind == ControlKind::Text || def.kind == ControlKind::CenteredText) &&
        !def.text.empty())
      texts << QString::fromStdString(def.text);
  d.widget->setAccessibleDescription(texts.join(", "));
  qt::dialogs[h] = std::move(record);
  qt::Layout(d);

  if (w) ++w->modalDepth;
  if (proc) proc(h, kMsgInitDialog, 0, 0);
  bool shown = false;
  if (const auto& hook = qt::TheSeams().dialogShown) {
    if (!d.ended) hook(h, tmpl.id);
    if (!d.ended) {  // nobody is there to close it
      d.ended = true;
      d.result = -1;
    }
  } else if (!d.ended) {
    shown = true;
    if (!w) d.widget->setWindowModality(Qt::ApplicationModal);
    d.widget->show();
    d.widget->raise();
    if (QAbstractButton* close = qt::CloseButton(d)) close->setFocus(Qt::OtherFocusReason);
    QEventLoop loop;
    d.loop = &loop;
    loop.exec();
    d.loop = nullptr;
  }
  const int result = d.result;
  delete d.widget.data();
  qt::dialogs.erase(h);
  if (qt::Window* still = qt::FindWindowRecord(owner)) {
    --still->modalDepth;
    if (shown) qt::PostUncoverPaint(*still);
    // The keys go back to the window, where they were before the dialog.
    if (shown && still->modalDepth == 0 && still->widget)
      still->widget->setFocus(Qt::OtherFocusReason);
  }
  return result;
}

void* GetDialogParam(Handle dialog) {
  const qt::Dialog* d = qt::FindDialog(dialog);
  return d ? d->param : nullptr;
}

void EndDialog(Handle dialog, int result) {
  if (!qt::DialogOpen(dialog)) return;
  qt::Dialog* d = qt::FindDialog(dialog);
  d->ended = true;
  d->result = result;
  if (d->loop) d->loop->exit();
}

void CheckDlgButton(Handle dialog, int control, bool checked) {
  QAbstractButton* b = qt::DialogButton(dialog, control);
  if (b && b->isCheckable()) b->setChecked(checked);
}

void InitFullScreenDialog(Handle dialog) {
  qt::Dialog* d = qt::FindDialog(dialog);
  if (!d || d->fullScreen) return;
  d->fullScreen = true;
  qt::MakeCaptionBar(*d);
  if (!qt::ButtonOf(*d, qt::kDone)) {
    auto* done = new QPushButton("ok", d->captionBar);
    done->setStyleSheet(qt::kFocusRingStyle);
    done->installEventFilter(d->widget);
    const Handle h = d->handle;
    QObject::connect(done, &QAbstractButton::clicked, [h, done] { qt::OnPressed(h, done); });
    d->controls.push_back({DialogControl{ControlKind::PushButton, qt::kDone, "ok"}, done});
    done->show();
  }
  qt::Layout(*d);
}

}  // namespace plat
