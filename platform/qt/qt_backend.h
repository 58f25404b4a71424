#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/forms/backend.h"
#include "platform/forms/event_pacer.h"
#include "platform/forms/pending_captions.h"
#include "platform/qt/geometry.h"

class QEventLoop;
class QWindow;
class QTimer;

namespace kelmora::forms {
class Control;
}

namespace kelmora::qt {

class FormWindow;

// The Qt 6 Widgets backend of the forms toolkit: each loaded form is a
// top-level window and each control a widget bound to its model object.
// The model stays the truth: property changes are pushed into the widgets,
// and the user's input goes back through forms::input, so events and the
// controls' own behaviour are the same as on the headless backend.
//
//   QApplication app(argc, argv);
//   qt::QtBackend qtBackend;
//   forms::ScopedBackend installed(qtBackend);
//   forms::theForm<FrmError>()->Show(forms::vbModal);
//
// Needs a QApplication; everything runs on its thread.
class QtBackend : public forms::Backend {
 public:
  using Clock = forms::EventPacer::Clock;

  // `clock` is the time DoEvents coalesces by (tests pass their own; none:
  // the system's monotonic clock);
  // `dotsPerInch` 0 takes the primary screen's logical resolution.
  explicit QtBackend(Clock clock = {}, double dotsPerInch = 0);
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  const TwipScale& scale() const { return scale_; }
  // The native window of a loaded form, the widget of a control; null when
  // it has none (not loaded, timers, common dialogs).
  QWidget* window(const forms::Form& form) const;
  QWidget* widget(const forms::Control& control) const;
  // The control a widget stands for, or null.
  forms::Control* control(const QObject* widget) const;

  // DoEvents really processes events at most once per interval (a screen
  // frame by default); calls in between return at once.
  void pumpInterval(std::chrono::milliseconds interval) { pacer_.interval(interval); }
  int64_t pumps() const { return pacer_.pumps(); }
  // The host's main window: every form's window is owned by it, so the
  // window manager keeps them above it. None: forms are free windows.
  void ownerWindow(QWidget* owner) { owner_ = owner; }

  void formLoaded(forms::Form& form) override;
  void formShown(forms::Form& form) override;
  void formHidden(forms::Form& form) override;
  void formActivated(forms::Form& form) override;
  void formUnloaded(forms::Form& form) override;
  void propertyChanged(forms::Element& element, forms::Property property) override;
  void runModal(forms::Form& form) override;
  void runUntil(const std::function<bool()>& done) override;
  forms::VbMsgBoxResult messageBox(const forms::MessageBoxRequest& request) override;
  forms::FileDialogOutcome fileDialog(const forms::FileDialogRequest& request) override;
  void doEvents() override;
  bool eventsDue() override;
  void mousePointerChanged(int16_t pointer) override;
  void timerChanged(forms::Timer& timer) override;
  void timerDestroyed(forms::Timer& timer) override;

  // Shows the label captions set since the last event pump. Captions of
  // labels are applied lazily: a long run sets a progress label per line,
  // and only the last one before a repaint can be seen.
  void flushPending();

  // Drops the windows of forms that were destroyed without unloading
  // (releaseAllForms); also done whenever a form loads.
  void collect();

  // The window that owns dialogs now: the active form's, else the host's.
  QWidget* dialogParent() const;

 private:
  friend class FormWindow;
  friend class InputFilter;
  friend class WidgetInput;

  struct Binding {
    std::weak_ptr<forms::Form> form;
    QPointer<FormWindow> window;
    std::map<const forms::Control*, QPointer<QWidget>> widgets;
    std::vector<QEventLoop*> loops;  // modal loops waiting for this form
    std::shared_ptr<bool> alive;     // false once unloaded: late signals do nothing
  };

  Binding* binding(const forms::Form& form);
  const Binding* binding(const forms::Form& form) const;
  QWidget* createWidget(Binding& b, forms::Control& control, QWidget* parent);
  void applyAll(forms::Control& control, QWidget* w);
  void apply(forms::Control& control, QWidget* w, forms::Property property);
  void applyForm(forms::Form& form, FormWindow* w, forms::Property property);
  void placeForm(forms::Form& form, FormWindow* w);
  void quitLoops(Binding& b);
  void syncFocus(forms::Form& form);
  // The window a form's window is kept above: the active form's for a modal
  // one, else the host's main window.
  QWidget* ownerFor(const forms::Form& form) const;
  void focusWindowChanged(QWindow* now);

  forms::EventPacer pacer_;
  TwipScale scale_;
  QPointer<QWidget> owner_;
  bool overrideCursor_ = false;
  bool syncing_ = false;  // widgets are being set from the model: their signals are not input
  std::map<const forms::Form*, Binding> bindings_;
  std::map<const QObject*, forms::Control*> controls_;
  std::map<const forms::Timer*, QTimer*> timers_;
  std::set<const forms::Timer*> firing_;
  forms::PendingCaptions pending_;
  std::unique_ptr<QObject> filter_;
};

}  // namespace kelmora::qt
