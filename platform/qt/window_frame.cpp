#include "platform/qt/window_frame.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/forms/form.h"

namespace kelmora::qt {

namespace {

// The Motif window manager hints: five 32-bit fields (flags, functions,
// decorations, input mode, status) with the bits of Motif's <Xm/MwmUtil.h>.
constexpr uint32_t kHintsFunctions = 1u << 0;
constexpr uint32_t kHintsDecorations = 1u << 1;
constexpr uint32_t kFunctionMove = 1u << 2;
constexpr uint32_t kFunctionMinimize = 1u << 3;
constexpr uint32_t kFunctionClose = 1u << 5;
constexpr uint32_t kDecorationBorder = 1u << 1;
constexpr uint32_t kDecorationTitle = 1u << 3;
constexpr uint32_t kDecorationMenu = 1u << 4;
constexpr uint32_t kDecorationMinimize = 1u << 5;

std::array<uint32_t, 5> motifHints(const WindowFrame& frame) {
  uint32_t functions = kFunctionMove;
  uint32_t decorations = kDecorationBorder;
  if (frame.title) decorations |= kDecorationTitle;
  if (frame.close) {
    functions |= kFunctionClose;
    decorations |= kDecorationMenu;
  }
  if (frame.minimize) {
    functions |= kFunctionMinimize;
    decorations |= kDecorationMinimize;
  }
  return {kHintsFunctions | kHintsDecorations, functions, decorations, 0, 0};
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t found = reply->atom;
  std::free(reply);
  return found;
}

void writeHints(QWidget* window, const WindowFrame& frame) {
  // Not on an X11 display (Qt's offscreen platform answers for X11 too, with no connection):
  // the window flags are all there is.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 && QGuiApplication::platformName() == "xcb" ? x11->connection() : nullptr;
  if (!connection) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t motif = atom(connection, "_MOTIF_WM_HINTS");
  const xcb_atom_t type = atom(connection, "_NET_WM_WINDOW_TYPE");
  const xcb_atom_t dialog = atom(connection, "_NET_WM_WINDOW_TYPE_DIALOG");
  // A server that names no atoms has lost the connection; Qt reports that itself.
  if (motif == XCB_ATOM_NONE || type == XCB_ATOM_NONE || dialog == XCB_ATOM_NONE) return;
  const std::array<uint32_t, 5> hints = motifHints(frame);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, static_cast<uint32_t>(hints.size()),
                      hints.data());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, type, XCB_ATOM_ATOM, 32, 1, &dialog);
  xcb_flush(connection);
}

// Writes the frame each time its window is shown: the show event comes
// before the window is mapped, so the window manager frames it from these.
class FrameKeeper : public QObject {
 public:
  FrameKeeper(QWidget* window, const WindowFrame& frame) : QObject(window), frame_(frame) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) writeHints(static_cast<QWidget*>(watched), frame_);
    return false;
  }

 private:
  WindowFrame frame_;
};

}  // namespace

WindowFrame frameOf(const forms::Form& form) {
  return {.title = form.ControlBox() || !form.Caption().empty(),
          .close = form.ControlBox(),
          .minimize = form.ControlBox() && form.MinButton()};
}

Qt::WindowFlags dialogFlags(const WindowFrame& frame) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
  if (frame.title) flags |= Qt::WindowTitleHint;
  if (frame.close) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (frame.minimize) flags |= Qt::WindowMinimizeButtonHint;
  return flags;
}

void keepFrame(QWidget* window, const WindowFrame& frame) { new FrameKeeper(window, frame); }

}  // namespace kelmora::qt
