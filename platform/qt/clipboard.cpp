// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The desktop clipboard. Writing goes through the toolkit. On X, reading asks the X server for
// the selection on a connection of its own and waits for the owner's answer in the event loop
// with a deadline: the toolkit's own read blocks the window for up to 5 s per request, three
// requests a paste, and copies all of a huge selection before anyone can refuse it.
#include <xcb/xcb.h>

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/seams.h"

namespace plat {

namespace {

struct Free {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

// The reader's own X connection and window, made at the first read.
struct Reader {
  xcb_connection_t* connection = nullptr;
  xcb_window_t window = 0;
  xcb_atom_t clipboard = 0, utf8 = 0, plainUtf8 = 0, html = 0, incr = 0, property = 0;
  std::deque<Reply<xcb_generic_event_t>> events;  // read from the connection, not yet looked at
  bool busy = false;
};

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

Reader* XReader() {
  static Reader reader;
  static bool tried = false;
  if (tried) return reader.connection ? &reader : nullptr;
  tried = true;
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return nullptr;
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  reader.connection = c;
  reader.window = xcb_generate_id(c);
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(c, XCB_COPY_FROM_PARENT, reader.window, it.data->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
  reader.clipboard = Atom(c, "CLIPBOARD");
  reader.utf8 = Atom(c, "UTF8_STRING");
  reader.plainUtf8 = Atom(c, "text/plain;charset=utf-8");
  reader.html = Atom(c, "text/html");
  reader.incr = Atom(c, "INCR");
  reader.property = Atom(c, "KWADRATORIUM_CLIPBOARD");
  xcb_flush(c);
  return &reader;
}

// Waits, the window's events handled meanwhile, for an event that the test accepts; the events
// it passes over are dropped. False at the deadline or when the connection breaks.
bool WaitForEvent(Reader& r, uint32_t deadline,
                  const std::function<bool(const xcb_generic_event_t&)>& accept) {
  auto take = [&]() -> bool {
    while (xcb_generic_event_t* e = xcb_poll_for_event(r.connection)) r.events.emplace_back(e);
    while (!r.events.empty()) {
      const Reply<xcb_generic_event_t> e = std::move(r.events.front());
      r.events.pop_front();
      if (accept(*e)) return true;
    }
    return false;
  };
  if (take()) return true;
  QEventLoop loop;
  bool found = false;
  QSocketNotifier notifier(xcb_get_file_descriptor(r.connection), QSocketNotifier::Read);
  QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [&] {
    if (take()) {
      found = true;
      loop.quit();
    } else if (xcb_connection_has_error(r.connection)) {
      loop.quit();
    }
  });
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  const int32_t left = static_cast<int32_t>(deadline - GetTickCount());
  if (left <= 0) return false;
  timer.start(left);
  loop.exec();
  return found;
}

uint8_t Kind(const xcb_generic_event_t& e) {
  return e.response_type & 0x7F;
}

// The property's type and size in bytes, read without its contents.
std::pair<xcb_atom_t, size_t> PropertySize(Reader& r) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      r.connection,
      xcb_get_property(r.connection, 0, r.window, r.property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
      nullptr));
  if (!reply) return {XCB_ATOM_NONE, 0};
  return {reply->type, reply->bytes_after};
}

// The property's contents, which it deletes: the owner of an incremental transfer then sends
// the next part.
std::string TakeProperty(Reader& r, size_t size, xcb_atom_t* type = nullptr) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      r.connection,
      xcb_get_property(r.connection, 1, r.window, r.property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                       static_cast<uint32_t>((size + 3) / 4)),
      nullptr));
  if (!reply) return {};
  if (type) *type = reply->type;
  const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return std::string(data, static_cast<size_t>(xcb_get_property_value_length(reply.get())));
}

ClipboardData ReadX(Reader& r, xcb_atom_t target, size_t limit, uint32_t deadline) {
  ClipboardData result;
  xcb_delete_property(r.connection, r.window, r.property);
  r.events.clear();
  xcb_convert_selection(r.connection, r.window, r.clipboard, target, r.property, XCB_CURRENT_TIME);
  xcb_flush(r.connection);
  xcb_atom_t answered = XCB_ATOM_NONE;
  const bool notified = WaitForEvent(r, deadline, [&](const xcb_generic_event_t& e) {
    if (Kind(e) != XCB_SELECTION_NOTIFY) return false;
    const auto& n = reinterpret_cast<const xcb_selection_notify_event_t&>(e);
    if (n.requestor != r.window || n.selection != r.clipboard) return false;
    answered = n.property;
    return true;
  });
  if (!notified) {
    result.status = ClipboardStatus::kNoAnswer;
    return result;
  }
  if (answered == XCB_ATOM_NONE) return result;  // no such form
  const auto [type, size] = PropertySize(r);
  if (type != r.incr) {
    result.size = size;
    if (size > limit) {
      xcb_delete_property(r.connection, r.window, r.property);
      xcb_flush(r.connection);
      result.status = ClipboardStatus::kTooLarge;
      return result;
    }
    result.data = TakeProperty(r, size);
    return result;
  }
  // An incremental transfer: a lower bound of the size first, then the parts, each announced
  // by a new value of the property; an empty part ends it.
  std::string bound = TakeProperty(r, size);
  uint32_t lowerBound = 0;
  if (bound.size() >= 4) std::memcpy(&lowerBound, bound.data(), 4);
  result.size = lowerBound;
  if (lowerBound > limit) {
    result.status = ClipboardStatus::kTooLarge;
    return result;
  }
  xcb_flush(r.connection);
  for (;;) {
    const bool part = WaitForEvent(r, deadline, [&](const xcb_generic_event_t& e) {
      if (Kind(e) != XCB_PROPERTY_NOTIFY) return false;
      const auto& n = reinterpret_cast<const xcb_property_notify_event_t&>(e);
      return n.window == r.window && n.atom == r.property && n.state == XCB_PROPERTY_NEW_VALUE;
    });
    if (!part) {
      result.data.clear();
      result.status = ClipboardStatus::kNoAnswer;
      return result;
    }
    const size_t partSize = PropertySize(r).second;
    if (result.data.size() + partSize > limit) {
      result.size = result.data.size() + partSize;
      result.data.clear();
      result.data.shrink_to_fit();
      result.status = ClipboardStatus::kTooLarge;
      return result;
    }
    const std::string chunk = TakeProperty(r, partSize);
    xcb_flush(r.connection);
    if (chunk.empty()) break;
    result.data += chunk;
  }
  result.size = result.data.size();
  return result;
}

// Through the toolkit: no X server (Wayland, or no display at all).
ClipboardData ReadToolkit(const char* mime, size_t limit) {
  ClipboardData result;
  if (!QGuiApplication::instance()) return result;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasFormat(mime)) return result;
  const QByteArray bytes = data->data(mime);
  result.size = static_cast<size_t>(bytes.size());
  if (result.size > limit) {
    result.status = ClipboardStatus::kTooLarge;
    return result;
  }
  result.data = bytes.toStdString();
  return result;
}

ClipboardData Read(bool html, size_t limit, uint32_t deadline) {
  if (qt::TheSeams().clipboardOwner) return qt::TheSeams().clipboardOwner(html);
  const bool x = QGuiApplication::instance() && QGuiApplication::platformName() == "xcb";
  Reader* r = x ? XReader() : nullptr;
  if (!r) return ReadToolkit(html ? "text/html" : "text/plain", limit);
  if (r->busy) return {.status = ClipboardStatus::kBusy, .data = {}, .size = 0};
  r->busy = true;
  ClipboardData result;
  // Text in the forms owners offer it: most as UTF8_STRING, some only by its MIME name, old ones
  // only as Latin-1 STRING, whose digits and rules are the same bytes.
  const xcb_atom_t text[] = {r->utf8, r->plainUtf8, XCB_ATOM_STRING};
  for (const xcb_atom_t target : html ? std::vector<xcb_atom_t>{r->html}
                                      : std::vector<xcb_atom_t>(std::begin(text), std::end(text))) {
    result = ReadX(*r, target, limit, deadline);
    if (result.status != ClipboardStatus::kOk || !result.data.empty()) break;
  }
  r->busy = false;
  return result;
}

}  // namespace

ClipboardData GetClipboardText(size_t limit, uint32_t deadline) {
  return Read(false, limit, deadline);
}

ClipboardData GetClipboardHtml(size_t limit, uint32_t deadline) {
  return Read(true, limit, deadline);
}

void SetClipboardText(const std::string& text) {
  // Without an application object the text is dropped silently.
  if (!QGuiApplication::instance()) return;
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace plat
