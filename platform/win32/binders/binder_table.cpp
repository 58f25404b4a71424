/*
 * Maps each control kind to the binder object that drives its window. One constant binder serves
 * all controls of its kind, so whatever belongs to a single control has to come in through the
 * arguments of the binder's methods.
 */
#include "platform/win32/binders/binder_table.h"

#include "platform/forms/kind_table.h"
#include "platform/win32/binders/button_binders.h"
#include "platform/win32/binders/frame_binder.h"
#include "platform/win32/binders/label_binder.h"
#include "platform/win32/binders/list_binders.h"
#include "platform/win32/binders/slider_binder.h"
#include "platform/win32/binders/surface_binders.h"
#include "platform/win32/binders/tab_strip_binder.h"
#include "platform/win32/binders/text_box_binder.h"

namespace kelmora::win32 {

namespace {

using forms::ControlKind;

// The constexpr table below stores the addresses of these objects, which works because they have
// static storage; a local or temporary binder could not stand there.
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
const UserControlBinder kUserControl;

// In the order of ControlKind.
constexpr forms::KindTable<WindowBinder> kBinders{{
    {ControlKind::Label, &kLabel},
    {ControlKind::TextBox, &kTextBox},
    {ControlKind::CommandButton, &kCommandButton},
    {ControlKind::CheckBox, &kCheckBox},
    {ControlKind::ComboBox, &kComboBox},
    {ControlKind::ListBox, &kListBox},
    {ControlKind::Frame, &kFrame},
    {ControlKind::Slider, &kSlider},
    {ControlKind::TabStrip, &kTabStrip},
    {ControlKind::Image, &kImage},
    {ControlKind::Shape, nullptr},
    {ControlKind::Timer, nullptr},
    {ControlKind::CommonDialog, nullptr},
    {ControlKind::UserControl, &kUserControl},
}};
// Checked while compiling: a kind added to or moved in ControlKind needs its row at the matching
// place.
static_assert(forms::inKindOrder(kBinders));

}  // namespace

// The result points at a static object, so callers must not delete it.
const WindowBinder* windowBinder(ControlKind kind) { return forms::rowFor(kBinders, kind); }

}  // namespace kelmora::win32
