#pragma once

// The forms toolkit: windows and controls in the VB manner, as model objects
// that hold their state and raise their events, with a backend (headless
// for tests and the command line, Qt for the desktop) that shows them and
// feeds the user's input back.
//
// Declaring a window: derive from forms::Form, declare every control as a
// member made by add() from its layout row (twips; kind-specific settings
// in the second argument), bind the control handlers in the constructor,
// override the Form_ events. Handlers keep the names the system gives them.
//
//   class FrmError : public forms::Form {
//    public:
//     FrmError() : Form({.Name = "FrmError", .Caption = "Error List", .Width = 4800, .Height = 3600}) {
//       Command1.Click = [this] { Command1_Click(); };
//       Label1.on(&forms::Label::Click, [this](int16_t Index) { Label1_Click(Index); });
//     }
//
//     // Layout, in tab order.
//     forms::ListBox& List1 = add<forms::ListBox>(
//         {.Name = "List1", .Left = 120, .Top = 120, .Width = 4455, .Height = 2205});
//     forms::Frame& Frame1 = add<forms::Frame>(
//         {.Name = "Frame1", .Left = 120, .Top = 2400, .Width = 4455, .Height = 600, .Caption = "Summary"});
//     forms::ControlArray<forms::Label>& Label1 = addArray<forms::Label>(
//         {{.Name = "Label1", .Index = 0, .Container = &Frame1, .Left = 120, .Top = 240, .Width = 2000, .Height = 255},
//          {.Name = "Label1", .Index = 1, .Container = &Frame1, .Left = 2200, .Top = 240, .Width = 2000, .Height =
//          255}});
//     forms::CommandButton& Command1 = add<forms::CommandButton>(
//         {.Name = "Command1", .Left = 3360, .Top = 3120, .Width = 1215, .Height = 375, .Caption = "&Close"},
//         {.Default = true, .Cancel = true});
//
//    private:
//     void Form_Load() override { Label1(0).Caption("Total 0 errors detected.."); }
//     void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override { ... }
//     void Command1_Click() { Unload(); }
//     void Label1_Click(int16_t Index) { ... }
//   };
//
// Layout fields are designated in their declared order (Name, Index,
// Container, Left, Top, Width, Height, Caption, ToolTipText, Enabled,
// Visible, HelpContextID, WhatsThisHelpID, Tag, FontName, FontBold,
// FontSize, ForeColor, BackColor). Properties are read as `CmdFmt.Enabled()` and set
// as `CmdFmt.Enabled(false)`.
//
// Using a window, as VB code uses a default instance:
//   auto err = forms::theForm<FrmError>();  // made and loaded (Form_Load) on first use
//   err->List1.AddItem("Error On Line: 12");
//   err->Show(forms::vbModal);             // returns when it is hidden or unloaded
// Unload() releases the default instance; the next theForm<FrmError>() is a
// fresh window. newForm<T>() makes a separate instance (VB's New).
//
// Services: MsgBox, DoEvents, Screen().MousePointer(vbHourglass), App(),
// LoadResPicture(104, vbResIcon), the CommonDialog control, user controls
// with a drawing surface (user_control.h), PropertyBag.
//
// Driving a window from a test (tests/support/forms/scripted_user.h):
//   forms::ScriptedUser user;
//   auto err = forms::theForm<FrmError>();
//   user.click("Command1");                 // queued
//   err->Show(forms::vbModal);              // the modal loop performs the queue
//   EXPECT_FALSE(err->IsLoaded());
//
//   user.click("CmdFile").saveDialog(path)  // a click and the dialog it opens
//       .click("CmdFmt")
//       .call([&] { EXPECT_TRUE(win->CmdAdd.Enabled()); })
//       .click("CmdClose").answer("Add code ..?", forms::vbYes);
//   win->Show(forms::vbModal);
//   EXPECT_EQ(user.boxes().size(), 1u);
// Modeless windows: queue, then user.run(). A click while a command runs:
// user.click("CmdFmt").meanwhile().click("CmdStop") (performed by the
// command's DoEvents). Timers: user.wait(ms) queued, or
// user.advanceClock(ms) at once. Code that waits for a choice in a modeless
// window uses DoEventsUntil([&] { return bOK; }), not a DoEvents loop.
// Read back: user.boxes() (Prompt, Title, Icon(), Buttons(), Answer),
// user.dialogs(), user.headless().changes(control, Property::Caption).

#include "platform/forms/backend.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/constants.h"
#include "platform/forms/control.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/label.h"
#include "platform/forms/list_control.h"
#include "platform/forms/picture.h"
#include "platform/forms/property_bag.h"
#include "platform/forms/services.h"
#include "platform/forms/slider.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/forms/user_control.h"
#include "platform/forms/user_input.h"
