// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Message boxes with an icon and OK or Yes and No.
#include <QMessageBox>

#include "platform/platform.h"
#include "platform/qt/accessible.h"
#include "platform/qt/device_widget.h"
#include "platform/qt/seams.h"
#include "platform/qt/state.h"

namespace plat {
namespace {

// Shows a modal box over the owner window and turns the button chosen into the caller's result
// code, with the icon and the buttons read from separate bit groups of the style.
QMessageBox::Icon IconOf(uint32_t style) {
  switch (style & 0xF0) {
    case kMbIconQuestion:
      return QMessageBox::Question;
    case kMbIconExclamation:
      return QMessageBox::Warning;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int MessageBox(Handle owner, const std::string& text, const std::string& caption, uint32_t style) {
  // A hook answers in place of the box, so nothing is shown and the owner is not looked up.
  if (const auto& hook = qt::TheSeams().messageBox) return hook(text, caption, style);
  const bool yesNo = (style & 0xF) == kMbYesNo;
  qt::Window* w = qt::FindWindowRecord(owner);
  QMessageBox box(IconOf(style), QString::fromStdString(caption), QString::fromStdString(text),
                  yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                  w ? w->widget.data() : nullptr);
  const int answer = box.exec();
  qt::PostUncoverPaintAll();
  qt::ReturnToWindow(owner);
  // A box with only OK gives kIdOk however it was closed; with Yes and No, anything but Yes counts
  // as No.
  if (!yesNo) return kIdOk;
  return answer == QMessageBox::Yes ? kIdYes : kIdNo;
}

}  // namespace plat
