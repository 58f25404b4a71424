/*
 * Answers a window's paint request from the model's current state. Image and user controls are
 * drawn into a memory bitmap that reaches the screen when the BufferedPaint object goes out of
 * scope, so an early return shows its result too. A form draws only shapes, straight to its
 * window, and leaves those lying directly on a user control to that control's own painting.
 */
#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/user_control.h"
#include "platform/win32/win32_backend.h"

namespace kelmora::win32 {

namespace {

// Draws a shape's outline into `r` in its border colour and width.
void drawShape(HDC dc, const forms::Shape& shape, RECT r) {
  if (!shape.effectivelyVisible()) return;
  const int width = std::max<int>(1, shape.BorderWidth());
  // PS_INSIDEFRAME keeps a wide border within the rectangle instead of centring it on the edge.
  HPEN pen = CreatePen(PS_INSIDEFRAME, width, toColorRef(shape.BorderColor()));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  // Kinds 1 and 3 use the largest centred square: 100 by 40 at the origin becomes 30,0 to 70,40.
  if (shape.ShapeKind() == 1 || shape.ShapeKind() == 3) {
    const LONG side = std::min(r.right - r.left, r.bottom - r.top);
    const LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    r = {cx - side / 2, cy - side / 2, cx - side / 2 + side, cy - side / 2 + side};
  }
  switch (shape.ShapeKind()) {
    case 2:
    case 3: Ellipse(dc, r.left, r.top, r.right, r.bottom); break;
    case 4: RoundRect(dc, r.left, r.top, r.right, r.bottom, 12, 12); break;
    default: Rectangle(dc, r.left, r.top, r.right, r.bottom); break;
  }
  // The pen must be out of the device context before it is deleted.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// Paints into a memory bitmap and shows it at once, so an animation does not flicker.
class BufferedPaint {
 public:
  // ps_ is declared before target_, so its zeroing comes before BeginPaint fills it.
  explicit BufferedPaint(HWND hwnd) : hwnd_(hwnd), target_(BeginPaint(hwnd, &ps_)) {
    GetClientRect(hwnd, &rect_);
    dc_ = CreateCompatibleDC(target_);
    // The bitmap is made from the window's context, as a new memory context would give a
    // monochrome one. An empty client area still gets one pixel.
    bitmap_ = CreateCompatibleBitmap(target_, std::max<LONG>(1, rect_.right), std::max<LONG>(1, rect_.bottom));
    old_ = SelectObject(dc_, bitmap_);
  }
  // The copy must come before the bitmap is released, and EndPaint last, since it gives up
  // target_.
  ~BufferedPaint() {
    BitBlt(target_, 0, 0, rect_.right, rect_.bottom, dc_, 0, 0, SRCCOPY);
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    EndPaint(hwnd_, &ps_);
  }
  BufferedPaint(const BufferedPaint&) = delete;
  BufferedPaint& operator=(const BufferedPaint&) = delete;

  HDC dc() const { return dc_; }
  const RECT& rect() const { return rect_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC target_;
  RECT rect_{};
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

}  // namespace

void Win32Backend::paintSurface(forms::Control& control, HWND hwnd) {
  BufferedPaint paint(hwnd);
  HDC dc = paint.dc();
  if (control.Kind() == forms::ControlKind::Image) {
    const auto& image = static_cast<forms::Image&>(control);
    // Transparent pixels show the colour of the container, or of the form when there is none.
    const forms::Element& under = control.Container() ? static_cast<forms::Element&>(*control.Container())
                                                      : static_cast<forms::Element&>(control.form());
    const COLORREF background = toColorRef(under.BackColor());
    FillRect(dc, &paint.rect(), gdi_.brush(background));
    if (image.Picture()) drawPicture(dc, *image.Picture(), paint.rect(), background, image.Stretch());
    return;
  }
  auto& surface = static_cast<forms::UserControl&>(control);
  FillRect(dc, &paint.rect(), gdi_.brush(toColorRef(surface.BackColor())));
  // Drawing is in the surface's scale units: pixels of 15 twips, or twips.
  const double unit = surface.ScaleMode() == forms::vbPixels ? forms::kTwipsPerPixel : 1.0;
  // With pixel units, 10 becomes 150 twips, which is 10 pixels again at 96 dpi and 15 at 144.
  const auto px = [&](double units) { return scale_.toPixels(static_cast<forms::Twips>(units * unit)); };
  for (const forms::Box& b : surface.boxes()) {
    // Corners may come in either order. FillRect and FrameRect leave out the right and bottom
    // edges, so one pixel is added to include them.
    const RECT r{px(std::min(b.X1, b.X2)), px(std::min(b.Y1, b.Y2)), px(std::max(b.X1, b.X2)) + 1,
                 px(std::max(b.Y1, b.Y2)) + 1};
    if (b.Fill) FillRect(dc, &r, gdi_.brush(toColorRef(*b.Fill)));
    FrameRect(dc, &r, gdi_.brush(toColorRef(b.Outline)));
  }
  surface.forEachControl([&](forms::Control& inner) {
    if (inner.Kind() != forms::ControlKind::Shape || inner.Container() != &surface) return;
    drawShape(dc, static_cast<forms::Shape&>(inner),
              {px(inner.Left()), px(inner.Top()), px(inner.Left() + inner.Width()), px(inner.Top() + inner.Height())});
  });
  // The border goes last, over boxes and shapes that reach the edge.
  if (surface.BorderStyle() != 0) FrameRect(dc, &paint.rect(), gdi_.brush(GetSysColor(COLOR_BTNSHADOW)));
}

void Win32Backend::paintForm(forms::Form& form, HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  form.forEachControl([&](forms::Control& c) {
    if (c.Kind() == forms::ControlKind::Shape && !dynamic_cast<forms::UserControl*>(c.Container()))
      drawShape(dc, static_cast<forms::Shape&>(c), placement(c));
  });
  // EndPaint must match BeginPaint even when no shape was drawn.
  EndPaint(hwnd, &ps);
}

}  // namespace kelmora::win32
