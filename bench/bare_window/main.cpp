// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The yardstick for the game's start-up: a bare Qt Widgets window of a given size with one text,
// reporting its first frame as the game does (bench/startup.py starts both).
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdlib>

#include "platform/qt/first_frame.h"

namespace {

class BareWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawText(rect(), Qt::AlignCenter, "Kwadratorium");
    plat::qt::NoteFramePainted(*this);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow window;
  window.setWindowTitle("Bare window");
  window.resize(argc > 2 ? std::atoi(argv[1]) : 240, argc > 2 ? std::atoi(argv[2]) : 320);
  window.show();
  return app.exec();
}
