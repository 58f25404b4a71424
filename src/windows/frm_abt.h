/*
 * Lays out a small form of labels and a picture, with setters for the caller to fill it before
 * showing it. The controls are references to objects the form adds in its member initialisers;
 * these run after the Form base and before the constructor body, so the handlers wired there find
 * them in place. The form's own click and key handlers cover what the controls' handlers do not.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/forms.h"

namespace kelmora::windows {

namespace forms = kelmora::forms;

// The about box shared by both add-ins. Callers fill it and show it modally:
//   auto abt = forms::theForm<frmAbt>();
//   abt->setWarning(text, 0x800080, 0xFFFFFF);
//   abt->AboutPicture(Icon());
//   abt->Show(forms::vbModal);
// A click anywhere on it, or Escape, closes it and releases it.
class frmAbt : public forms::Form {
 public:
  frmAbt();

  // An empty `mWarn` hides the warning and leaves both colours unused.
  void setWarning(const std::string& mWarn, forms::Color BackCol, forms::Color ForeCol);
  // Writes both labels of the title, so the shadow keeps the same text.
  void setTitle(const std::string& newTitle);
  // Takes the whole line: the word "Version" that Form_Load puts before the number is not added
  // here.
  void setVersion(const std::string& newVS);
  void AboutPicture(forms::PicturePtr mpic);

  // The title twice: index 1 white and 90 twips to the left, as its shadow.
  forms::ControlArray<forms::Label>& Label1 = addArray<forms::Label>({{.Name = "Label1",
                                                                       .Index = 1,
                                                                       .Left = 150,
                                                                       .Top = 150,
                                                                       .Width = 4200,
                                                                       .Height = 495,
                                                                       .FontName = "Courier New",
                                                                       .FontBold = true,
                                                                       .FontSize = 18,
                                                                       .ForeColor = forms::vbWhite},
                                                                      {.Name = "Label1",
                                                                       .Index = 0,
                                                                       .Left = 240,
                                                                       .Top = 150,
                                                                       .Width = 4200,
                                                                       .Height = 495,
                                                                       .FontName = "Courier New",
                                                                       .FontBold = true,
                                                                       .FontSize = 18}},
                                                                     {.Alignment = 0, .BackStyleOpaque = false});
  forms::Label& Label2 = add<forms::Label>({.Name = "Label2", .Left = 240, .Top = 780, .Width = 4200, .Height = 255});
  forms::Label& Label3 = add<forms::Label>({.Name = "Label3", .Left = 240, .Top = 1140, .Width = 4200, .Height = 735});
  // Hidden until setWarning gets a text. It starts at 2040, clear of Label3, which ends at 1140 +
  // 735 = 1875.
  forms::Label& LblWarn =
      add<forms::Label>({.Name = "LblWarn", .Left = 120, .Top = 2040, .Width = 5160, .Height = 495, .Visible = false});
  forms::Image& Img = add<forms::Image>({.Name = "Img", .Left = 4680, .Top = 150, .Width = 480, .Height = 480});

 private:
  void Form_Load() override;
  // Clicks on the bare form arrive here; those on a control go to the handlers set in the
  // constructor.
  void Form_Click() override { Unload(); }
  // Relies on KeyPreview, set in the constructor, which lets the form see a key before the control
  // with the focus.
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
};

}  // namespace kelmora::windows
