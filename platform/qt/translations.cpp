// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The toolkit's own translations, loaded from where the system keeps them.
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "platform/platform.h"

namespace plat {

void SetToolkitLanguage(const std::string& code) {
  static std::unique_ptr<QTranslator> current;
  if (!QCoreApplication::instance()) return;
  if (current) QCoreApplication::removeTranslator(current.get());
  current.reset();
  if (code == "en") return;  // the toolkit's own language
  auto translator = std::make_unique<QTranslator>();
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!translator->load("qtbase_" + QString::fromStdString(code), folder)) return;
  QCoreApplication::installTranslator(translator.get());
  current = std::move(translator);
}

}  // namespace plat
