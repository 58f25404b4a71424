#pragma once

#include <Qt>

class QWidget;

namespace kelmora::forms {
class Form;
}

namespace kelmora::qt {

// What a dialog's frame offers: a title bar (with the system menu), a close
// box and a minimize button. Never a maximize button or a sizing border:
// the windows are laid out for one size.
struct WindowFrame {
  bool title = true;
  bool close = true;
  bool minimize = false;
};

// A form's frame: no title bar for a window without caption and close box
// (the about box), a close box with ControlBox, a minimize button with
// MinButton as well.
WindowFrame frameOf(const forms::Form& form);

// The Qt window flags of a dialog window with that frame.
Qt::WindowFlags dialogFlags(const WindowFrame& frame);

// Gives a top-level window that frame in a way the window manager reads it:
// each time the window is shown (before it is mapped), after Qt has written
// its own hints, the frame goes on the X11 window as _MOTIF_WM_HINTS
// (functions and decorations both flagged) and _NET_WM_WINDOW_TYPE_DIALOG.
// Qt's own hints leave the decorations open and ask for resizing, so a
// window manager offers every button. Elsewhere the window flags do.
void keepFrame(QWidget* window, const WindowFrame& frame);

}  // namespace kelmora::qt
