// <windows.h> comes before the other system headers, which need its types.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/user_control.h"
#include "platform/win32/binders/binder_table.h"
#include "platform/win32/binders/window_binder.h"
#include "platform/win32/binders/window_site.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/window_classes.h"

namespace kelmora::win32 {

using forms::ControlKind;
using forms::Property;

namespace {

// How many twips one unit of a container's inner scale is.
double twipsPerUnit(const forms::Control* container) {
  // The cast gives null for a null container as well as for other kinds, so a control placed
  // straight on the form counts in twips.
  const auto* uc = dynamic_cast<const forms::UserControl*>(container);
  return uc && uc->ScaleMode() == forms::vbPixels ? forms::kTwipsPerPixel : 1.0;
}

bool isContainer(const forms::Control& c) {
  const WindowBinder* binder = windowBinder(c.Kind());
  return binder && binder->container();
}

// Counts the containers above c: 0 for a control straight on the form, 1 for one in a frame on the
// form.
int depth(const forms::Control& c) {
  int d = 0;
  for (const forms::Control* k = c.Container(); k; k = k->Container()) ++d;
  return d;
}

}  // namespace

// Gives the rectangle in pixels relative to the form's window, which is the parent of each
// control's window however deep the control is nested. Each Left and Top on the way up is in the
// units of that control's own container. For example, Left 10 in a pixel-scaled UserControl that
// sits at Left 1500 on the form adds up to 10 * kTwipsPerPixel + 1500 twips.
RECT Win32Backend::placement(const forms::Control& control) const {
  double left = control.Left() * twipsPerUnit(control.Container());
  double top = control.Top() * twipsPerUnit(control.Container());
  for (const forms::Control* k = control.Container(); k; k = k->Container()) {
    left += k->Left() * twipsPerUnit(k->Container());
    top += k->Top() * twipsPerUnit(k->Container());
  }
  const double unit = twipsPerUnit(control.Container());
  const auto px = [&](double twips) { return scale_.toPixels(static_cast<forms::Twips>(twips)); };
  const int x = px(left), y = px(top);
  // Width and height are converted apart from the position, so controls of equal size stay equal
  // in pixels wherever they lie.
  return {x, y, x + px(control.Width() * unit), y + px(control.Height() * unit)};
}

HWND Win32Backend::createWindow(Binding& b, forms::Control& control) {
  const WindowBinder* binder = windowBinder(control.Kind());
  if (!binder) return nullptr;
  const WindowSite site(*this);
  const NativeClass native = binder->nativeClass(site, control);
  HWND hwnd = CreateWindowExW(native.exStyle, native.name, L"", WS_CHILD | native.style, 0, 0, 0, 0, b.hwnd, nullptr,
                              thisModule(), nullptr);
  if (!hwnd) return nullptr;
  // By the text: a class name from another file may be another copy of the same literal.
  if (std::wstring_view(native.name) == kSurfaceClass)
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  else SetWindowSubclass(hwnd, &Win32Backend::controlProc, 1, reinterpret_cast<DWORD_PTR>(this));
  binder->created(site, control, hwnd);
  return hwnd;
}

HWND Win32Backend::keyWindow(forms::Control& control, HWND hwnd) const {
  const WindowBinder* binder = windowBinder(control.Kind());
  return binder ? binder->keyWindow(hwnd) : hwnd;
}

void Win32Backend::stackContainers(Binding& b) {
  // Containers lie beneath what they hold, and a tab strip beneath the
  // frames of its own level that sit on it: the last one sent to the bottom
  // ends lowest, so the outermost go last.
  std::vector<forms::Control*> containers;
  for (const auto& [control, hwnd] : b.windows)
    if (isContainer(*control)) containers.push_back(const_cast<forms::Control*>(control));
  const auto rank = [](const forms::Control* c) {
    return 2 * depth(*c) + (c->Kind() == ControlKind::TabStrip ? 0 : 1);
  };
  std::stable_sort(containers.begin(), containers.end(),
                   [&](const forms::Control* x, const forms::Control* y) { return rank(x) > rank(y); });
  for (forms::Control* c : containers)
    SetWindowPos(b.windows[c], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The order matters. Range precedes Value because a trackbar clamps its position: 250 would be cut
// to 100 under the default range. List precedes Caption because clearing a combo box also clears
// its edit text. Visible comes last so that the control appears only when complete. The list
// selection and the current tab need no entry, as fillList and fillTabs set them.
void Win32Backend::applyAll(forms::Control& control, HWND hwnd) {
  for (Property p : {Property::Geometry, Property::Font, Property::Range, Property::Value, Property::List,
                     Property::Tabs, Property::Caption, Property::Picture, Property::ToolTipText, Property::Locked,
                     Property::Enabled, Property::Visible})
    apply(control, hwnd, p);
}

// Inner controls are not child windows of their container, so Windows does not move, hide or
// disable them along with it. This walks the whole form and applies the property to each control
// that has the container anywhere above it.
void Win32Backend::applyToInner(forms::Control& container, Property property) {
  if (!isContainer(container)) return;
  container.form().forEachControl([&](forms::Control& c) {
    for (const forms::Control* k = c.Container(); k; k = k->Container())
      if (k == &container) {
        // Controls without a window, such as timers, are passed over.
        if (HWND hwnd = handle(c)) apply(c, hwnd, property);
        break;
      }
  });
}

void Win32Backend::setToolTip(Binding& b, forms::Control& control, HWND hwnd) {
  if (!b.tooltip) return;
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // TTF_IDISHWND says that uId is a window handle, and TTF_SUBCLASS lets the tooltip watch that
  // window's mouse messages by itself.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = b.hwnd;
  tool.uId = reinterpret_cast<UINT_PTR>(hwnd);
  // The old tool is found by hwnd and uId and removed first, so a changed text replaces it and an
  // empty text leaves the control without a tip.
  SendMessageW(b.tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (control.ToolTipText().empty()) return;
  std::wstring text = toWide(control.ToolTipText());
  tool.lpszText = text.data();
  SendMessageW(b.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Win32Backend::apply(forms::Control& control, HWND hwnd, Property property) {
  if (const WindowBinder* binder = windowBinder(control.Kind()))
    binder->apply(WindowSite(*this), control, hwnd, property);
}

}  // namespace kelmora::win32
