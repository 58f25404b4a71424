#include "ide/late_bound/late_bound_objects.h"

namespace kelmora::ide::late {

std::shared_ptr<VBComponent> LateCodeModule::Parent() { return wrap<LateVBComponent>(module_.get("Parent"), host_); }
std::string LateCodeModule::Name() const { return module_.get("Name").toString(); }
int32_t LateCodeModule::CountOfLines() const { return module_.get("CountOfLines").toInt32(); }

// The range is passed on unchecked; one the IDE refuses surfaces as the RuntimeError of the failed
// call.
std::string LateCodeModule::Lines(int32_t start, int32_t count) const {
  return module_.get("Lines", {start, count}).toString();
}

void LateCodeModule::DeleteLines(int32_t start, int32_t count) { module_.call("DeleteLines", {start, count}); }

void LateCodeModule::InsertLines(int32_t line, std::string_view text) {
  module_.call("InsertLines", {line, com::Variant(text)});
}

void LateCodeModule::ReplaceLine(int32_t line, std::string_view text) {
  module_.call("ReplaceLine", {line, com::Variant(text)});
}

std::shared_ptr<ide::CodePane> LateCodeModule::CodePane() { return wrap<LateCodePane>(module_.get("CodePane"), host_); }

std::shared_ptr<ide::CodeModule> LateCodePane::CodeModule() {
  return wrap<LateCodeModule>(pane_.get("CodeModule"), host_);
}
void LateCodePane::Show() { pane_.call("Show"); }

}  // namespace kelmora::ide::late
