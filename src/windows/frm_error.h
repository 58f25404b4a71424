#pragma once

#include "platform/forms/forms.h"

namespace kelmora::windows {

namespace forms = kelmora::forms;

// The error list ("Error List"). The formatter fills it and shows it modally:
//   auto list = forms::theForm<FrmError>();
//   list->List1.Clear();
//   list->List1.AddItem("Error On Line: 12");
//   list->Label1.Caption("Total 1 errors detected..");
//   list->Show(forms::vbModal);
// "&Close" unloads it and releases it.
class FrmError : public forms::Form {
 public:
  FrmError() : Form({.Name = "FrmError", .Caption = "Error List", .Width = 4905, .Height = 3900, .MinButton = false}) {
    Command1.Click = [this] { Command1_Click(); };
  }

  forms::ListBox& List1 =
      add<forms::ListBox>({.Name = "List1", .Left = 120, .Top = 120, .Width = 4575, .Height = 2400});
  forms::Label& Label1 = add<forms::Label>({.Name = "Label1", .Left = 120, .Top = 2700, .Width = 3135, .Height = 375});
  // The only button: Enter and Escape close the list too.
  forms::CommandButton& Command1 = add<forms::CommandButton>(
      {.Name = "Command1", .Left = 3480, .Top = 2640, .Width = 1215, .Height = 420, .Caption = "&Close"},
      {.Default = true, .Cancel = true});

 private:
  void Command1_Click() { Unload(); }
};

}  // namespace kelmora::windows
