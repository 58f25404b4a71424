#include "platform/qt/binders/binder_table.h"

#include <array>

#include "platform/qt/binders/button_binders.h"
#include "platform/qt/binders/frame_binder.h"
#include "platform/qt/binders/image_binder.h"
#include "platform/qt/binders/label_binder.h"
#include "platform/qt/binders/list_binders.h"
#include "platform/qt/binders/slider_binder.h"
#include "platform/qt/binders/surface_binders.h"
#include "platform/qt/binders/tab_strip_binder.h"
#include "platform/qt/binders/text_box_binder.h"

namespace kelmora::qt {

namespace {

using forms::ControlKind;

const LabelBinder kLabel;
const TextBoxBinder kTextBox;
const CommandButtonBinder kCommandButton;
const CheckBoxBinder kCheckBox;
const ComboBoxBinder kComboBox;
const ListBoxBinder kListBox;
const FrameBinder kFrame;
const SliderBinder kSlider;
const TabStripBinder kTabStrip;
const ImageBinder kImage;
const ShapeBinder kShape;
const UserControlBinder kUserControl;

struct Row {
  ControlKind kind;
  const WidgetBinder* binder;
};

// In the order of ControlKind.
constexpr std::array kBinders{
    Row{ControlKind::Label, &kLabel},
    Row{ControlKind::TextBox, &kTextBox},
    Row{ControlKind::CommandButton, &kCommandButton},
    Row{ControlKind::CheckBox, &kCheckBox},
    Row{ControlKind::ComboBox, &kComboBox},
    Row{ControlKind::ListBox, &kListBox},
    Row{ControlKind::Frame, &kFrame},
    Row{ControlKind::Slider, &kSlider},
    Row{ControlKind::TabStrip, &kTabStrip},
    Row{ControlKind::Image, &kImage},
    Row{ControlKind::Shape, &kShape},
    Row{ControlKind::Timer, nullptr},
    Row{ControlKind::CommonDialog, nullptr},
    Row{ControlKind::UserControl, &kUserControl},
};
static_assert(kBinders.size() == static_cast<size_t>(ControlKind::UserControl) + 1, "a row for every kind");
static_assert([] {
  for (size_t i = 0; i < kBinders.size(); ++i)
    if (static_cast<size_t>(kBinders[i].kind) != i) return false;
  return true;
}(), "rows in the order of ControlKind");

}  // namespace

const WidgetBinder* widgetBinder(ControlKind kind) { return kBinders[static_cast<size_t>(kind)].binder; }

}  // namespace kelmora::qt
