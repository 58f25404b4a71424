/*
 * Turns the result of one analysis into the label texts of the information panel, each a fixed
 * prefix followed by a name, a word or a count.
 */
#include "indexer/core/analysis_summary.h"

namespace kelmora::indexer {

namespace {
std::string counted(std::string_view prefix, int32_t count) { return std::string(prefix) + std::to_string(count); }
}  // namespace

std::string_view truthWord(bool value) { return value ? "True" : "False"; }

InfoPanelCaptions infoPanelCaptions(const AnalysisSummary& s) {
  InfoPanelCaptions c;
  c.lblProj = "Project Name: " + s.ProjectName;
  // The label speaks of being saved, the opposite of IsDirty, so a project with unsaved changes
  // reads "Project has been saved: False".
  c.lblPrjStat = "Project has been saved: " + std::string(truthWord(!s.IsDirty));
  c.lblMDI = counted("MDI form: ", s.MDIFormCount);
  c.LblForms = counted("VB Forms: ", s.VBFormCount);
  c.lblActive = counted("ActiveX Controls: ", s.ActiveXCtlCount);
  c.lblMsFrm = counted("Ms Forms: ", s.MsFormCount);
  c.LblProp = counted("Property pages: ", s.PropPageCount);
  c.LblDOB = counted("ActiveX Documents: ", s.DocObjCount);
  c.LblDsr = counted("Designers: ", s.DesignerCount);
  c.lblControls = counted("Total Controls: ", s.TotalControls);
  return c;
}

}  // namespace kelmora::indexer
