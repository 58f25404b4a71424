#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/guarded.h"
#include "platform/forms/label.h"
#include "platform/forms/list_control.h"
#include "platform/forms/slider.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_control.h"
#include "platform/forms/user_input.h"
#include "platform/qt/fonts.h"
#include "platform/qt/form_window.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/surface_widget.h"

namespace kelmora::qt {

using forms::ControlKind;
using forms::Property;

namespace {

QFont toFont(const forms::Element& e) { return vbFont(e.FontName(), e.FontSize(), e.FontBold()); }

// The palette roles a kind paints its face and text with.
std::pair<QPalette::ColorRole, QPalette::ColorRole> colourRoles(ControlKind kind) {
  switch (kind) {
    case ControlKind::TextBox:
    case ControlKind::ListBox:
    case ControlKind::ComboBox: return {QPalette::Base, QPalette::Text};
    case ControlKind::CommandButton: return {QPalette::Button, QPalette::ButtonText};
    default: return {QPalette::Window, QPalette::WindowText};
  }
}

QTabBar* tabBarOf(QWidget* w) { return w->findChild<QTabBar*>(); }

// A frame's caption that is wider than the frame (a face wider than the one
// the layout was made for) is drawn narrower until it fits, never cut off.
void fitFrameCaption(QGroupBox* box, const QFont& font) {
  QFont fitted = font;
  box->setFont(fitted);
  const QString text = QString(box->title()).remove('&');
  const auto room = [&] {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    return box->width() - label.left() - 2;
  };
  for (int stretch = fitted.stretch() > 0 ? fitted.stretch() : 100;
       stretch > 50 && QFontMetrics(fitted).horizontalAdvance(text) > room(); stretch -= 5) {
    fitted.setStretch(stretch - 5);
    box->setFont(fitted);
  }
}

void fillList(QWidget* w, const forms::ListControl& list) {
  QStringList items;
  items.reserve(list.ListCount());
  for (int32_t i = 0; i < list.ListCount(); ++i) items << fromAnsi(list.List(i));
  if (auto* lw = qobject_cast<QListWidget*>(w)) {
    lw->clear();
    lw->addItems(items);
    lw->setCurrentRow(list.ListIndex());
  } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
    cb->clear();
    cb->addItems(items);
    cb->setCurrentIndex(list.ListIndex());
    if (cb->isEditable()) cb->setEditText(fromAnsi(list.Text()));
  }
}

void fillTabs(QWidget* w, const forms::TabStrip& strip) {
  QTabBar* bar = tabBarOf(w);
  while (bar->count() > 0) bar->removeTab(0);
  for (int32_t i = 1; i <= strip.TabCount(); ++i) bar->addTab(caption(strip.Tabs(i).Caption));
  if (strip.TabCount() > 0) bar->setCurrentIndex(strip.SelectedItem().Index - 1);
}

}  // namespace

double QtBackend::unitsPerTwip(const forms::Control& control) const {
  const auto* uc = dynamic_cast<const forms::UserControl*>(control.Container());
  return uc ? 1.0 / twipsPerUnit(*uc) : 1.0;
}

QWidget* QtBackend::createWidget(Binding& b, forms::Control& control, QWidget* parent) {
  auto alive = b.alive;
  forms::Control* c = &control;
  // Signals of a widget are the user's input only while the form is loaded
  // and the widget is not being set from the model.
  const auto live = [this, alive] { return *alive && !syncing_; };
  // After input: the handler may have unloaded the form (and dropped it).
  const auto after = [this, c, alive] {
    if (*alive) syncFocus(c->form());
  };
  QWidget* w = nullptr;
  switch (control.Kind()) {
    case ControlKind::Label: {
      auto* label = new QLabel(parent);
      const auto& l = static_cast<forms::Label&>(control);
      label->setAlignment((l.Alignment() == 1 ? Qt::AlignRight : l.Alignment() == 2 ? Qt::AlignHCenter : Qt::AlignLeft) |
                          Qt::AlignTop);
      label->setWordWrap(true);
      label->setTextFormat(Qt::PlainText);
      label->setAutoFillBackground(l.BackStyleOpaque());
      w = label;
      break;
    }
    case ControlKind::TextBox: {
      auto& box = static_cast<forms::TextBox&>(control);
      if (box.MultiLine()) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setTabChangesFocus(false);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, live, after, edit, &box] {
          if (!live()) return;
          forms::guarded(*this, [&] { forms::input::editText(box, linesToAnsi(edit->toPlainText())); });
          after();
        });
        controls_[edit->viewport()] = c;
        w = edit;
      } else {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(true);
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this, live, after, alive, edit, &box](const QString& text) {
          if (!live()) return;
          const int caret = edit->cursorPosition();
          forms::guarded(*this, [&] {
            if (forms::input::editText(box, toAnsi(text)).empty() && *alive) {
              syncing_ = true;
              box.SelStart(caret);
              syncing_ = false;
            }
          });
          after();
        });
        w = edit;
      }
      break;
    }
    case ControlKind::CommandButton: {
      auto* button = new QPushButton(parent);
      button->setAutoDefault(false);
      QObject::connect(button, &QPushButton::clicked, button, [this, live, after, c] {
        if (!live()) return;
        forms::guarded(*this, [&] { forms::input::click(*c); });
        after();
      });
      w = button;
      break;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(parent);
      QObject::connect(box, &QCheckBox::clicked, box, [this, live, after, alive, c, box] {
        if (!live()) return;
        forms::guarded(*this, [&] { forms::input::click(*c); });
        if (!*alive) return;
        // The model toggled (or refused): the box shows its Value either way.
        syncing_ = true;
        apply(*c, box, Property::Value);
        syncing_ = false;
        after();
      });
      w = box;
      break;
    }
    case ControlKind::ComboBox: {
      auto& combo = static_cast<forms::ComboBox&>(control);
      auto* cb = new QComboBox(parent);
      cb->setEditable(combo.Style() != forms::vbComboDropdownList);
      QObject::connect(cb, &QComboBox::activated, cb, [this, live, after, &combo](int index) {
        if (!live()) return;
        forms::guarded(*this, [&] { forms::input::select(combo, index); });
        after();
      });
      if (QLineEdit* edit = cb->lineEdit()) {
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this, live, &combo](const QString& text) {
          if (!live()) return;
          forms::guarded(*this, [&] {
            if (forms::input::refusal(combo).empty()) combo.Text(toAnsi(text));
          });
        });
        controls_[edit] = c;
        edit->installEventFilter(filter_.get());
        edit->setMouseTracking(true);
      }
      w = cb;
      break;
    }
    case ControlKind::ListBox: {
      auto& list = static_cast<forms::ListBox&>(control);
      auto* lw = new QListWidget(parent);
      lw->setSelectionMode(QAbstractItemView::SingleSelection);
      // The selection, not the current row: a list taking the focus moves its
      // current row without the user choosing anything.
      QObject::connect(lw, &QListWidget::itemSelectionChanged, lw, [this, live, after, &list, lw] {
        const int row = lw->currentRow();
        if (!live() || row < 0 || !lw->item(row)->isSelected() || row == list.ListIndex()) return;
        forms::guarded(*this, [&] { forms::input::select(list, row); });
        after();
      });
      QObject::connect(lw, &QListWidget::itemDoubleClicked, lw, [this, live, c] {
        if (!live() || !forms::input::refusal(*c).empty()) return;
        forms::guarded(*this, [&] { c->DblClick.raise(); });
      });
      controls_[lw->viewport()] = c;
      lw->viewport()->installEventFilter(filter_.get());
      lw->viewport()->setMouseTracking(true);
      w = lw;
      break;
    }
    case ControlKind::Frame: w = new QGroupBox(parent); break;
    case ControlKind::Slider: {
      auto& slider = static_cast<forms::Slider&>(control);
      auto* s = new QSlider(Qt::Horizontal, parent);
      s->setTickPosition(QSlider::TicksBelow);
      s->setSingleStep(slider.SmallChange());
      s->setPageStep(slider.LargeChange());
      QObject::connect(s, &QSlider::valueChanged, s, [this, live, after, alive, &slider, s](int value) {
        if (!live()) return;
        forms::guarded(*this, [&] { forms::input::slide(slider, value); });
        if (*alive && slider.Value() != value) {
          syncing_ = true;
          s->setValue(slider.Value());
          syncing_ = false;
        }
        after();
      });
      w = s;
      break;
    }
    case ControlKind::TabStrip: {
      auto& strip = static_cast<forms::TabStrip&>(control);
      auto* holder = new QWidget(parent);
      auto* layout = new QVBoxLayout(holder);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->setSpacing(0);
      auto* bar = new QTabBar(holder);
      bar->setDrawBase(false);
      bar->setExpanding(false);
      auto* panel = new QFrame(holder);
      panel->setFrameShape(QFrame::StyledPanel);
      layout->addWidget(bar);
      layout->addWidget(panel, 1);
      QObject::connect(bar, &QTabBar::currentChanged, bar, [this, live, after, &strip](int index) {
        if (!live() || index < 0) return;
        forms::guarded(*this, [&] { forms::input::selectTab(strip, index + 1); });
        after();
      });
      controls_[bar] = c;
      bar->installEventFilter(filter_.get());
      holder->setFocusProxy(bar);  // the focus shows on the tabs
      holder->lower();  // the strip lies beneath the controls placed over it
      w = holder;
      break;
    }
    case ControlKind::Image: {
      auto* label = new QLabel(parent);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      w = label;
      break;
    }
    case ControlKind::Shape: w = new ShapeWidget(static_cast<forms::Shape&>(control), parent); break;
    case ControlKind::UserControl:
      w = new SurfaceWidget(static_cast<forms::UserControl&>(control), scale_, parent);
      w->setFocusPolicy(control.takesFocus() ? Qt::TabFocus : Qt::NoFocus);
      break;
    case ControlKind::Timer:
    case ControlKind::CommonDialog: return nullptr;
  }
  controls_[w] = c;
  w->installEventFilter(filter_.get());
  w->setMouseTracking(true);
  return w;
}

void QtBackend::applyAll(forms::Control& control, QWidget* w) {
  for (Property p : {Property::Geometry, Property::Font, Property::ForeColor, Property::Range, Property::Value,
                     Property::List, Property::Tabs, Property::Caption, Property::Picture, Property::ToolTipText,
                     Property::Locked, Property::Enabled, Property::Visible})
    apply(control, w, p);
}

void QtBackend::apply(forms::Control& control, QWidget* w, Property property) {
  switch (property) {
    case Property::Caption:
      switch (control.Kind()) {
        case ControlKind::Label: {
          // "&" marks an access key only when the label has a control to pass the focus to.
          auto* label = static_cast<QLabel*>(w);
          QString text = label->buddy() ? caption(control.Caption()) : plainCaption(control.Caption());
          text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
          text.replace('\r', '\n');
          label->setText(text);
          break;
        }
        case ControlKind::TextBox:
          if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            const QString text = fromAnsi(control.Caption());
            if (edit->text() != text) edit->setText(text);
          } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            const QString text = linesFromAnsi(control.Caption());
            if (plain->toPlainText() != text) plain->setPlainText(text);
          }
          break;
        case ControlKind::CommandButton:
        case ControlKind::CheckBox: static_cast<QAbstractButton*>(w)->setText(caption(control.Caption())); break;
        case ControlKind::Frame:
          static_cast<QGroupBox*>(w)->setTitle(caption(control.Caption()));
          fitFrameCaption(static_cast<QGroupBox*>(w), toFont(control));
          break;
        case ControlKind::ComboBox: {
          auto* cb = static_cast<QComboBox*>(w);
          if (cb->isEditable() && cb->currentText() != fromAnsi(control.Caption()))
            cb->setEditText(fromAnsi(control.Caption()));
          break;
        }
        default: break;
      }
      break;
    case Property::Enabled: w->setEnabled(control.Enabled()); break;
    case Property::Visible: w->setVisible(control.Visible()); break;
    case Property::Geometry: {
      const double k = 1.0 / unitsPerTwip(control);
      const auto px = [&](forms::Twips t) { return scale_.toPixels(static_cast<forms::Twips>(t * k)); };
      w->setGeometry(px(control.Left()), px(control.Top()), px(control.Width()), px(control.Height()));
      if (auto* box = qobject_cast<QGroupBox*>(w)) fitFrameCaption(box, toFont(control));
      break;
    }
    case Property::ToolTipText:
      w->setToolTip(fromAnsi(control.ToolTipText()));
      break;
    case Property::Font:
      if (auto* box = qobject_cast<QGroupBox*>(w))
        fitFrameCaption(box, toFont(control));
      else
        w->setFont(toFont(control));
      break;
    case Property::ForeColor:
    case Property::BackColor: {
      QPalette pal = w->palette();
      const auto [face, text] = colourRoles(control.Kind());
      const QPalette base = QApplication::palette();
      const forms::Color defaultFace = face == QPalette::Base ? forms::vbWindowBackground : forms::vbButtonFace;
      const forms::Color defaultText = face == QPalette::Base ? forms::vbWindowText : forms::vbButtonText;
      if (control.BackColor() != defaultFace) pal.setColor(face, toQColor(control.BackColor(), base));
      if (control.ForeColor() != defaultText) pal.setColor(text, toQColor(control.ForeColor(), base));
      w->setPalette(pal);
      break;
    }
    case Property::Picture:
      if (control.Kind() == ControlKind::Image) {
        const auto& image = static_cast<forms::Image&>(control);
        auto* label = static_cast<QLabel*>(w);
        label->setScaledContents(image.Stretch());
        label->setPixmap(toPixmap(image.Picture()));
      } else if (control.Kind() == ControlKind::CommandButton) {
        static_cast<QPushButton*>(w)->setIcon(toIcon(static_cast<forms::CommandButton&>(control).Picture()));
      }
      break;
    case Property::Value:
      if (control.Kind() == ControlKind::CheckBox) {
        const int16_t v = static_cast<forms::CheckBox&>(control).Value();
        static_cast<QCheckBox*>(w)->setCheckState(v == forms::vbChecked   ? Qt::Checked
                                                  : v == forms::vbGrayed ? Qt::PartiallyChecked
                                                                         : Qt::Unchecked);
      } else if (control.Kind() == ControlKind::Slider) {
        static_cast<QSlider*>(w)->setValue(static_cast<forms::Slider&>(control).Value());
      }
      break;
    case Property::Range:
      if (control.Kind() == ControlKind::Slider) {
        const auto& s = static_cast<forms::Slider&>(control);
        static_cast<QSlider*>(w)->setRange(s.Min(), s.Max());
      }
      break;
    case Property::List:
      if (auto* list = dynamic_cast<forms::ListControl*>(&control)) fillList(w, *list);
      break;
    case Property::ListIndex:
      if (auto* list = dynamic_cast<forms::ListControl*>(&control)) {
        if (auto* lw = qobject_cast<QListWidget*>(w)) lw->setCurrentRow(list->ListIndex());
        if (auto* cb = qobject_cast<QComboBox*>(w)) {
          cb->setCurrentIndex(list->ListIndex());
          if (cb->isEditable()) cb->setEditText(fromAnsi(list->Text()));
        }
      }
      break;
    case Property::Selection:
      if (auto* box = dynamic_cast<forms::TextBox*>(&control)) {
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
          if (box->SelLength() > 0)
            edit->setSelection(box->SelStart(), box->SelLength());
          else
            edit->setCursorPosition(box->SelStart());
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
          // Offsets count the CR LF pairs of the model as one character each.
          const auto toShown = [&](int32_t offset) {
            const std::string& t = box->Text();
            int32_t shown = offset;
            for (int32_t i = 0; i + 1 < offset && i + 1 < static_cast<int32_t>(t.size()); ++i)
              if (t[static_cast<size_t>(i)] == '\r' && t[static_cast<size_t>(i) + 1] == '\n') --shown;
            return shown;
          };
          QTextCursor cursor = plain->textCursor();
          cursor.setPosition(toShown(box->SelStart()));
          cursor.setPosition(toShown(box->SelStart() + box->SelLength()), QTextCursor::KeepAnchor);
          plain->setTextCursor(cursor);
        }
      }
      break;
    case Property::Locked:
      if (auto* box = dynamic_cast<forms::TextBox*>(&control)) {
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setReadOnly(box->Locked());
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) plain->setReadOnly(box->Locked());
      }
      break;
    case Property::Tabs:
      if (auto* strip = dynamic_cast<forms::TabStrip*>(&control)) fillTabs(w, *strip);
      break;
    case Property::SelectedTab:
      if (auto* strip = dynamic_cast<forms::TabStrip*>(&control); strip && strip->TabCount() > 0)
        tabBarOf(w)->setCurrentIndex(strip->SelectedItem().Index - 1);
      break;
    case Property::Appearance:
    case Property::Surface: w->update(); break;
    case Property::Tag:
    case Property::HelpContextID:
    case Property::WindowState:
    case Property::Interval: break;
  }
}

}  // namespace kelmora::qt
