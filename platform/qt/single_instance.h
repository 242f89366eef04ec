// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Single instance: the local socket a main window listens on. A plain Unix socket watched by the
// event loop, so the program needs no network library at start-up.
#include <QObject>
#include <QString>

namespace plat::qt {

class InstanceServer : public QObject {
 public:
  // Belongs to the window's widget, so it is freed with it even at exit.
  InstanceServer(int fd, QString path, QObject* owner)
      : QObject(owner), fd_(fd), path_(std::move(path)) {}
  ~InstanceServer() override { close(); }
  // Stops listening and removes the socket file.
  void close();
  bool IsListening() const { return fd_ >= 0; }

 private:
  int fd_;
  QString path_;
};

}  // namespace plat::qt
