/*
 * Drives Qt windows from the forms model: loading a form builds its window and widgets, later
 * model changes are written into them, and hiding or unloading it wakes the modal loops that wait
 * for it. bindings_ leads from a form to its window and widgets, controls_ leads back from a
 * widget to its control, and the two have to be cleared together. While syncing_ is set, widget
 * signals stem from the model and not from the user. Deferred captions wait in pending_ until a
 * zero timer or the next event pump writes them.
 */
#include "platform/qt/qt_backend.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <ctime>

#include "platform/forms/form.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/guarded.h"
#include "platform/forms/label.h"
#include "platform/forms/session.h"
#include "platform/forms/timer.h"
#include "platform/qt/fonts.h"
#include "platform/qt/form_window.h"
#include "platform/qt/input_filter.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_text.h"

namespace kelmora::qt {

namespace {

// DoEvents runs once per line of a long operation: the coarse clock costs a
// fraction of the precise one and is exact enough for a frame interval.
std::chrono::steady_clock::time_point coarseNow() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return std::chrono::steady_clock::time_point(std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec));
}

double screenDpi(double asked) {
  if (asked > 0) return asked;
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInch() : 96.0;
}

}  // namespace

// A clock passed in replaces coarseNow. filter_ is declared last and so destroyed first, which
// also ends the connections and single-shot timers that use it as their context before the maps
// go.
QtBackend::QtBackend(Clock clock, double dotsPerInch)
    : pacer_(clock ? std::move(clock) : Clock(coarseNow)),
      scale_(screenDpi(dotsPerInch)),
      filter_(std::make_unique<InputFilter>(*this)) {
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, filter_.get(),
                   [this](QWindow* now) { focusWindowChanged(now); });
}

QtBackend::~QtBackend() {
  for (auto& [timer, qtimer] : timers_) delete qtimer;
  for (auto& [form, b] : bindings_) delete b.window.data();
  if (overrideCursor_) QApplication::restoreOverrideCursor();
}

QtBackend::Binding* QtBackend::binding(const forms::Form& form) {
  const auto it = bindings_.find(&form);
  return it == bindings_.end() ? nullptr : &it->second;
}

const QtBackend::Binding* QtBackend::binding(const forms::Form& form) const {
  const auto it = bindings_.find(&form);
  return it == bindings_.end() ? nullptr : &it->second;
}

QWidget* QtBackend::window(const forms::Form& form) const {
  const Binding* b = binding(form);
  return b ? b->window.data() : nullptr;
}

// Goes through the form's binding, so the result is null once the form is unloaded, and also when
// Qt has already destroyed the widget. Callers have to test it.
QWidget* QtBackend::widget(const forms::Control& control) const {
  const Binding* b = binding(control.form());
  if (!b) return nullptr;
  const auto it = b->widgets.find(&control);
  return it == b->widgets.end() ? nullptr : it->second.data();
}

forms::Control* QtBackend::control(const QObject* w) const {
  const auto it = controls_.find(w);
  return it == controls_.end() ? nullptr : it->second;
}

QWidget* QtBackend::dialogParent() const {
  forms::Form* front = forms::activeForm();
  QWidget* w = front ? window(*front) : nullptr;
  return w ? w : owner_.data();
}

// A form freed without unloading leaves its raw address behind as a key. Only the weak pointer can
// tell, and the stale form and control addresses are compared but never dereferenced.
void QtBackend::collect() {
  for (auto it = bindings_.begin(); it != bindings_.end();) {
    if (!it->second.form.expired()) {
      ++it;
      continue;
    }
    *it->second.alive = false;
    // controls_ is keyed by widget, so it is searched by value, which removes all objects that
    // lead to the control.
    for (const auto& [control, w] : it->second.widgets)
      std::erase_if(controls_, [c = control](const auto& entry) { return entry.second == c; });
    if (it->second.window) it->second.window->deleteLater();
    it = bindings_.erase(it);
  }
}

void QtBackend::formLoaded(forms::Form& form) {
  // Must run before the lookup below: a new form can sit at the address of a freed one and would
  // otherwise take over its old binding.
  collect();
  Binding& b = bindings_[&form];
  b.form = form.weak_from_this();
  // Shared, so that whoever holds a copy still sees it turn false after the binding itself is
  // erased.
  b.alive = std::make_shared<bool>(true);
  auto* w = new FormWindow(form, *this);
  b.window = w;
  w->installEventFilter(filter_.get());
  syncing_ = true;
  form.forEachControl([&](forms::Control& c) {
    // A control whose container has no widget yet lands directly on the window, so containers have
    // to be visited before their contents.
    QWidget* parent = w;
    if (forms::Control* container = c.Container()) {
      const auto it = b.widgets.find(container);
      if (it != b.widgets.end() && it->second) parent = it->second;
    }
    if (QWidget* cw = createWidget(b, c, parent)) {
      b.widgets[&c] = cw;
      applyAll(c, cw);
    }
  });
  // A label's access key moves the focus to the control after it, as VB does.
  const auto& controls = form.Controls();
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i]->Kind() != forms::ControlKind::Label) continue;
    auto* label = qobject_cast<QLabel*>(widget(*controls[i]));
    // The first later control that takes the focus ends the search. If that one has no widget, the
    // label stays without a buddy.
    for (size_t j = i + 1; label && j < controls.size(); ++j)
      if (controls[j]->takesFocus()) {
        if (QWidget* next = widget(*controls[j])) {
          label->setBuddy(next);
          // QLabel treats "&" as an access key only when it has a buddy, so the caption is applied
          // again now.
          apply(*controls[i], label, forms::Property::Caption);
        }
        break;
      }
  }
  placeForm(form, w);
  applyForm(form, w, forms::Property::Picture);
  // A form in vbButtonFace gets no palette of its own and keeps following the application's.
  if (form.BackColor() != forms::vbButtonFace) applyForm(form, w, forms::Property::BackColor);
  syncing_ = false;
}

void QtBackend::placeForm(forms::Form& form, FormWindow* w) {
  w->setWindowTitle(plainCaption(form.Caption()).isEmpty() ? QStringLiteral(" ") : fromAnsi(form.Caption()));
  w->setFixedSize(scale_.toPixels(form.ScaleWidth()), scale_.toPixels(form.ScaleHeight()));
  // Left and Top both 0 count as no position, and the window is centred. On a free area of 1000 x
  // 700 at 0, 0, whose centre Qt gives as 499, 349, a 400 x 300 window goes to 299, 199. If just
  // one of them is 0, the position is used as it is.
  if (form.Left() != 0 || form.Top() != 0) {
    w->move(scale_.toPixels(form.Left()), scale_.toPixels(form.Top()));
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    w->move(screen->availableGeometry().center() - QPoint(w->width() / 2, w->height() / 2));
  }
  w->setEnabled(form.Enabled());
  w->setFont(vbFont(form.FontName(), form.FontSize(), form.FontBold()));
}

void QtBackend::applyForm(forms::Form& form, FormWindow* w, forms::Property property) {
  switch (property) {
    case forms::Property::Caption: w->setWindowTitle(fromAnsi(form.Caption())); break;
    // Runs all of placeForm, so title, enabled state and font are set again too, and a form at 0,
    // 0 is centred anew.
    case forms::Property::Geometry: placeForm(form, w); break;
    case forms::Property::Enabled: w->setEnabled(form.Enabled()); break;
    case forms::Property::Picture: w->setWindowIcon(toIcon(form.Icon() ? form.Icon() : forms::AppIcon())); break;
    case forms::Property::WindowState:
      if (form.WindowState() == forms::vbMinimized) w->showMinimized();
      else if (form.isShown()) w->showNormal();
      break;
    case forms::Property::BackColor: {
      QPalette pal = w->palette();
      pal.setColor(QPalette::Window, toQColor(form.BackColor(), QApplication::palette()));
      w->setPalette(pal);
      break;
    }
    case forms::Property::Surface: w->update(); break;
    default: break;
  }
}

// A modal form may already be the active one. The comparison with its own window keeps it from
// becoming its own owner; it then falls back to the host's window.
QWidget* QtBackend::ownerFor(const forms::Form& form) const {
  const auto& modal = forms::session().modal;
  if (std::find(modal.begin(), modal.end(), &form) != modal.end())
    if (QWidget* front = dialogParent(); front && front != window(form)) return front;
  return owner_ ? owner_->window() : nullptr;
}

void QtBackend::formShown(forms::Form& form) {
  Binding* b = binding(form);
  if (!b || !b->window) return;
  FormWindow* w = b->window;
  // Modality and owner are decided before the window is mapped: showing it,
  // hiding it and showing it again races the window manager, which may leave
  // an unmapped window that Qt still counts as a modal one.
  const auto& modal = forms::session().modal;
  w->setWindowModality(std::find(modal.begin(), modal.end(), &form) != modal.end() ? Qt::ApplicationModal
                                                                                   : Qt::NonModal);
  // windowHandle() is null until the native window exists. winId() creates it without showing it,
  // for the owner as well.
  w->winId();
  if (QWidget* owner = ownerFor(form)) {
    owner->winId();
    w->windowHandle()->setTransientParent(owner->windowHandle());
  } else {
    // Clears the owner left from an earlier showing.
    w->windowHandle()->setTransientParent(nullptr);
  }
  b->window->show();
  b->window->raise();
  b->window->activateWindow();
  syncFocus(form);
}

void QtBackend::formHidden(forms::Form& form) {
  Binding* b = binding(form);
  if (!b) return;
  if (b->window) b->window->hide();
  quitLoops(*b);
}

void QtBackend::formActivated(forms::Form& form) {
  Binding* b = binding(form);
  if (!b || !b->window || !b->window->isVisible()) return;
  b->window->raise();
  b->window->activateWindow();
}

void QtBackend::formUnloaded(forms::Form& form) {
  Binding* b = binding(form);
  if (!b) return;
  quitLoops(*b);
  // Waiting captions of this form go first, or flushPending would later be handed labels of an
  // unloaded form.
  pending_.drop(form);
  *b->alive = false;
  for (const auto& [control, w] : b->widgets)
    std::erase_if(controls_, [c = control](const auto& e) { return e.second == c; });
  if (b->window) {
    // A message box or file dialog over the window goes with it, as owned
    // windows do; it lives on the stack of the code that asked, so it is
    // closed (unanswered) and let go, never deleted with its parent.
    for (QDialog* dialog : b->window->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
      // The flags are passed along because setParent without them resets the window flags.
      dialog->setParent(nullptr, dialog->windowFlags());
      dialog->reject();
    }
    // deleteLater acts only once control is back in an event loop, so the window is hidden right
    // away.
    b->window->hide();
    // Later: the widget whose signal unloaded the form may still be on the stack.
    b->window->deleteLater();
  }
  // `b` points into this map, so the entry goes last.
  bindings_.erase(&form);
}

// The form is the element whose form() is itself, and anything else is treated as a control. Both
// casts rest on this.
void QtBackend::propertyChanged(forms::Element& element, forms::Property property) {
  if (&element == &element.form()) {
    auto& form = static_cast<forms::Form&>(element);
    if (Binding* b = binding(form); b && b->window) applyForm(form, b->window, property);
    return;
  }
  auto& control = static_cast<forms::Control&>(element);
  if (forms::PendingCaptions::deferred(control, property)) {
    // Runs on the next turn of the event loop, and not at all if filter_ is gone by then.
    if (widget(control) && pending_.add(control)) QTimer::singleShot(0, filter_.get(), [this] { flushPending(); });
    return;
  }
  QWidget* w = widget(control);
  if (!w) return;
  // Restored rather than cleared, because this call can be nested in another one that still needs
  // the flag set.
  const bool was = syncing_;
  syncing_ = true;
  apply(control, w, property);
  syncing_ = was;
}

void QtBackend::flushPending() {
  const bool was = syncing_;
  syncing_ = true;
  pending_.flush([this](forms::Control& label) {
    if (QWidget* w = widget(label)) apply(label, w, forms::Property::Caption);
  });
  syncing_ = was;
}

void QtBackend::syncFocus(forms::Form& form) {
  forms::Control* active = form.ActiveControl();
  QWidget* w = active ? widget(*active) : nullptr;
  if (w && form.isShown() && !w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
}

// Only wakes the loops: runModal then tests isShown() itself and goes on waiting if the form is
// still shown.
void QtBackend::quitLoops(Binding& b) {
  for (QEventLoop* loop : b.loops) loop->quit();
}

void QtBackend::runModal(forms::Form& form) {
  Binding* b = binding(form);
  if (!b || !b->window) return;
  // A QPointer of its own, since the binding can be erased while the loop runs. It turns null when
  // the window is destroyed.
  QPointer<FormWindow> w = b->window;
  QEventLoop loop;
  b->loops.push_back(&loop);
  // A window destroyed under the loop (the backend went) ends it too.
  QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
  while (form.isShown() && w) loop.exec(QEventLoop::DialogExec);
  // `b` may be dangling after the loop, so the binding is looked up again. The loop lives on this
  // stack frame and must not stay in the list.
  if (Binding* still = binding(form)) std::erase(still->loops, &loop);
}

void QtBackend::focusWindowChanged(QWindow* now) {
  // The user went to the host's own window: the form that was in front is
  // no longer the active one, so coming back to it (or the host's menu
  // showing it again) activates it anew.
  if (!now || !owner_ || now != owner_->window()->windowHandle()) return;
  forms::Session& s = forms::session();
  const auto current = s.active.lock();
  if (!current || !s.modal.empty()) return;
  // Cleared before the event is raised, so a handler that asks for the active form finds none.
  // `current` keeps the form alive meanwhile.
  s.active.reset();
  if (current->IsLoaded()) forms::guarded(*this, [&] { forms::FormEvents::Deactivate(*current); });
}

// `done` is a plain function that sends no signal, so it is polled: a change is noticed about 10
// ms late at worst, or later if a handler keeps the loop busy.
void QtBackend::runUntil(const std::function<bool()>& done) {
  if (done()) return;
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.start();
  while (!done()) loop.exec();
}

bool QtBackend::eventsDue() { return pacer_.due(); }

void QtBackend::doEvents() {
  // A call that comes too early doesn't write the waiting captions either; they stay for the next
  // pump or the zero timer. In a real pump they are written first, so that its repaint shows them.
  if (!pacer_.take()) return;
  flushPending();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Qt stacks override cursors, so the old one is popped before a new one is pushed and at most one
// is ours. Hourglass and then vbDefault leaves none; any pointer other than these two shows as an
// arrow.
void QtBackend::mousePointerChanged(int16_t pointer) {
  if (overrideCursor_) {
    QApplication::restoreOverrideCursor();
    overrideCursor_ = false;
  }
  if (pointer == forms::vbDefault) return;
  QApplication::setOverrideCursor(pointer == forms::vbHourglass ? Qt::WaitCursor : Qt::ArrowCursor);
  overrideCursor_ = true;
}

void QtBackend::timerChanged(forms::Timer& timer) {
  // Refers to the map's own slot, null for a timer seen for the first time, so the assignment
  // below also registers the new QTimer.
  QTimer*& qtimer = timers_[&timer];
  if (!qtimer) {
    qtimer = new QTimer;
    forms::Timer* t = &timer;
    QObject::connect(qtimer, &QTimer::timeout, qtimer, [this, t] {
      // VB does not raise a timer's event again while its handler runs.
      if (firing_.contains(t) || !t->running()) return;
      // Keeps the form alive if the handler unloads it, because `t` is used again after the
      // handler returns.
      auto keep = t->form().weak_from_this().lock();
      firing_.insert(t);
      forms::guarded(*this, [&] { t->Tick.raise(); });
      firing_.erase(t);
    });
  }
  if (!timer.running()) {
    qtimer->stop();
    return;
  }
  // Starting a running QTimer restarts it, so a changed interval counts in full from now.
  qtimer->start(timer.Interval());
}

// The timer may go during its own Tick, with the QTimer still on the stack, hence deleteLater. Its
// firing_ mark must go too, or a later timer at the same address would seem to be busy.
void QtBackend::timerDestroyed(forms::Timer& timer) {
  const auto it = timers_.find(&timer);
  if (it == timers_.end()) return;
  it->second->stop();
  it->second->deleteLater();
  timers_.erase(it);
  firing_.erase(&timer);
}

}  // namespace kelmora::qt
