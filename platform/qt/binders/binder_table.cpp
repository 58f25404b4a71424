/*
 * Maps a control kind to the one binder object that serves all controls of that kind. The binders
 * are constants without fields, so sharing them is possible: what belongs to a single control
 * comes in through the arguments of create and apply. The table holds only their addresses and is
 * built at compile time.
 */
#include "platform/qt/binders/binder_table.h"

#include "platform/forms/kind_table.h"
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

// These have static storage, which makes their addresses constant expressions that the constexpr
// table below can hold.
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

// In the order of ControlKind.
constexpr forms::KindTable<WidgetBinder> kBinders{{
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
    {ControlKind::Shape, &kShape},
    {ControlKind::Timer, nullptr},
    {ControlKind::CommonDialog, nullptr},
    {ControlKind::UserControl, &kUserControl},
}};
// A kind added or moved in the enum needs its row at the same place here, or the build stops.
static_assert(forms::inKindOrder(kBinders));

}  // namespace

// The caller does not own the result and has to test it for null before use.
const WidgetBinder* widgetBinder(ControlKind kind) { return forms::rowFor(kBinders, kind); }

}  // namespace kelmora::qt
