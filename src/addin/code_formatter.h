#pragma once

#include <memory>

#include "addin/addin_object.h"
#include "formatter/ui/frm_main.h"
#include "formatter/ui/wizard_context.h"

namespace kelmora::addin {

// The formatter add-in's connection class, menu button "Code Formatter".
// Show() opens the module selection window modeless (the same window again
// while it lives); Hide() closes it.
class CodeFormatter : public AddInObject<ICodeFormatter>, public formatter::AddInManager {
 public:
  CodeFormatter() : AddInObject(std::string(kCodeFormatterCaption)) {}
  ~CodeFormatter() override;

  bool IsLoaded() const override { return AddInObject::IsLoaded(); }
  void IsLoaded(bool value) override { AddInObject::IsLoaded(value); }
  void Show() override;
  void Hide() override;

  // The module selection window while it exists.
  const std::shared_ptr<formatter::frmMain>& mainWindow() const { return mFrmMain; }

 private:
  void unloadMainWindow() override;

  std::shared_ptr<formatter::frmMain> mFrmMain;
};

}  // namespace kelmora::addin
