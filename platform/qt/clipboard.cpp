// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The desktop clipboard through the toolkit.
#include <QClipboard>
#include <QGuiApplication>

#include "platform/platform.h"

namespace plat {

std::string GetClipboardText() {
  if (!QGuiApplication::instance()) return {};
  return QGuiApplication::clipboard()->text().toStdString();
}

void SetClipboardText(const std::string& text) {
  if (!QGuiApplication::instance()) return;
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace plat
