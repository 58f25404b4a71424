/*
 * Fills the about box's labels and closes it on a click or a plain Escape. The constructor wires
 * one closing handler to the controls; Form_Load writes the title and version from the
 * application's data, and the fixed credit. The setters write to the same labels, so whichever
 * runs last decides what is shown.
 */
#include "windows/frm_abt.h"

#include <utility>

namespace kelmora::windows {

namespace {
// Name, e-mail and city of the author, one per line.
constexpr std::string_view kCredit = "Written by VadivozOZuzUR Avodave\ravodave@vantrel.example\rOrvalen";
}  // namespace

frmAbt::frmAbt()
    : Form({.Name = "frmAbt", .Caption = "", .Width = 5490, .Height = 2850, .KeyPreview = true, .ControlBox = false}) {
  const auto close = [this] { Unload(); };
  Label1.on(&forms::Label::Click, [close](int16_t) { close(); });
  Label2.Click = close;
  Label3.Click = close;
  LblWarn.Click = close;
  Img.Click = close;
}

void frmAbt::Form_Load() {
  const forms::AppInfo& app = forms::App();
  Label1(0).Caption(std::string(app.ProductName));
  Label1(1).Caption(Label1(0).Caption());
  Label2.Caption("Version " + std::to_string(app.Major) + "." + std::to_string(app.Minor) + "." +
                 std::to_string(app.Revision));
  Label3.Caption(std::string(kCredit));
}

// The box has no buttons, so no Cancel button answers Escape.
void frmAbt::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  // Shift holds the modifier keys, so Escape with Shift, Ctrl or Alt down is left alone.
  if (KeyCode != forms::vbKeyEscape || Shift != 0) return;
  // The key comes by reference: zero marks it as used up before the form unloads.
  KeyCode = 0;
  Unload();
}

void frmAbt::setWarning(const std::string& mWarn, forms::Color BackCol, forms::Color ForeCol) {
  // An empty text only hides the label; its colours and caption stay until the next warning.
  if (mWarn.empty()) {
    LblWarn.Visible(false);
    return;
  }
  LblWarn.BackColor(BackCol);
  LblWarn.ForeColor(ForeCol);
  LblWarn.Caption(mWarn);
  LblWarn.Visible(true);
}

void frmAbt::setTitle(const std::string& newTitle) {
  Label1(0).Caption(newTitle);
  Label1(1).Caption(newTitle);
}

void frmAbt::setVersion(const std::string& newVS) { Label2.Caption(newVS); }

void frmAbt::AboutPicture(forms::PicturePtr mpic) { Img.Picture(std::move(mpic)); }

}  // namespace kelmora::windows
