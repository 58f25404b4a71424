#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelmora::indexer {

// What one analysis found, as the information panel shows it.
struct AnalysisSummary {
  std::string ProjectName;
  bool IsDirty = false;  // the project has unsaved changes
  int32_t VBFormCount = 0;
  int32_t MDIFormCount = 0;
  int32_t PropPageCount = 0;
  int32_t ActiveXCtlCount = 0;
  int32_t DocObjCount = 0;
  int32_t DesignerCount = 0;
  int32_t MsFormCount = 0;  // the VBA editor's UserForms
  int32_t TotalControls = 0;
};

// The captions of the information panel's labels, top to bottom.
struct InfoPanelCaptions {
  std::string lblProj;
  std::string lblPrjStat;
  std::string lblMDI;
  std::string LblForms;
  std::string lblActive;
  std::string lblMsFrm;
  std::string LblProp;
  std::string LblDOB;
  std::string LblDsr;
  std::string lblControls;
};

// Every label shows this until the first analysis.
inline constexpr std::string_view kNotAnalysed = "*";

InfoPanelCaptions infoPanelCaptions(const AnalysisSummary& summary);

// True and False as the report and the panel write them.
std::string_view truthWord(bool value);

}  // namespace kelmora::indexer
