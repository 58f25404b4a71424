/*
 * Holds a component loaded from a Visual Basic file to what loading and saving promise, reporting
 * each broken promise through check(). checkLoadedComponent only reads the component: its code
 * lines, then its designer, whose control count is compared with the Begin lines in the raw text.
 * checkRewrite edits the same component, saves it and compares the file on disk with the original
 * bytes, or with a second load when those bytes mix line breaks.
 */
#include "fuzz/support/vb_file_checks.h"

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "ide/code_module.h"
#include "ide/component_kinds.h"
#include "ide/designer.h"
#include "ide/form_description.h"
#include "ide/memory_component.h"
#include "ide/project_loader.h"
#include "ide/vb_component.h"
#include "platform/core/runtime_error.h"

namespace kelmora::fuzz {

namespace {

std::vector<std::string> codeLines(ide::CodeModule& module) {
  std::vector<std::string> lines;
  // Module lines are numbered from 1, so line i lands at index i - 1; rewrite() turns this round
  // with i + 1.
  for (int32_t i = 1; i <= module.CountOfLines(); ++i) lines.push_back(module.Lines(i, 1));
  return lines;
}

// Every line replaced by its own text, as a write-back of formatted code
// does: each member stays, with its hidden attributes.
void rewrite(ide::CodeModule& module, const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) module.ReplaceLine(static_cast<int32_t>(i + 1), lines[i]);
}

// Begin lines of the text before the code, the designer's own excluded.
int32_t nestedBeginLines(const ide::ComponentText& text) {
  if (!text.hasDescription) return 0;
  int32_t begins = 0;
  for (const ide::LineSpan& span : ide::lineSpans(text.prefix)) {
    const std::string_view line(text.prefix.data() + span.begin, span.end - span.begin);
    if (ide::isBeginLine(ide::trim(line))) ++begins;
  }
  // The outermost Begin is the designer itself. A form with a frame that holds one button has
  // three Begin lines and gives 2.
  return begins - 1;
}

void checkDesigner(ide::VBComponent& component) {
  auto* memory = dynamic_cast<ide::MemoryComponent*>(&component);
  // The description text is reached only through MemoryComponent, so nothing below can run without
  // it.
  if (!check(memory != nullptr, "a loaded component is held in memory")) return;
  if (!ide::hasDesigner(component.Type())) {
    try {
      component.Designer();
      // Reached only when Designer() returned instead of raising.
      check(false, "a component without a designer raises for it");
    } catch (const core::RuntimeError& e) {
      check(e.Number() == core::err::kObjectVariableNotSet, "a missing designer raises error 91");
    }
    return;
  }
  const auto controls = component.Designer()->VBControls();
  check(controls->Count() == nestedBeginLines(memory->text()), "a designer holds one control per nested Begin line");
  check(component.DesignerWindow()->Caption() == component.Name(),
        "the designer window is captioned with the component's name");
  for (int32_t i = 1; i <= controls->Count(); ++i) {
    const auto control = controls->Item(i);
    const std::string cls = control->ClassName();
    // A class that starts with a brace may hold dots; in any other, a dot would mean a prefix, as
    // in VB.TextBox.
    check(cls.starts_with('{') || cls.find('.') == std::string::npos, "a control's class has no library prefix");
    const auto properties = control->Properties();
    if (check(properties->Count() >= 1, "a control has its name"))
      check(properties->Item(1)->Name() == "Name", "a control's first property is its name");
  }
}

}  // namespace

bool breaksInOneStyle(std::string_view bytes) {
  std::string_view first;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    // CR LF counts as one break of length 2. In "a\r\nb\nc" the first break is CR LF and the one
    // at index 4 is a lone LF, so the result is false.
    const size_t length = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
    const std::string_view brk = bytes.substr(i, length);
    if (first.empty()) first = brk;
    if (brk != first) return false;
    // Steps over the LF of a pair, which would otherwise be taken for a break of its own.
    i += length - 1;
  }
  return true;
}

void checkLoadedComponent(ide::VBComponent& component) {
  check(!component.IsDirty(), "a loaded component is unchanged");
  const auto module = component.CodeModule();
  for (const std::string& line : codeLines(*module)) check(!hasLineBreak(line), "a code line holds no line break");
  checkDesigner(component);
}

void checkRewrite(ide::VBComponent& component, std::string_view original) {
  const auto module = component.CodeModule();
  // Taken before the edit, these lines are the reference for each later comparison, the reloaded
  // copy included.
  const std::vector<std::string> lines = codeLines(*module);
  rewrite(*module, lines);
  check(codeLines(*module) == lines, "replacing the lines by themselves gives them back");
  // Without code lines rewrite() replaces nothing, so the component has to stay unchanged.
  check(component.IsDirty() == !lines.empty(), "an edit marks the component changed");
  component.Save();
  check(!component.IsDirty(), "a saved component is unchanged");
  const std::string saved = readWholeFile(component.FileName());
  if (breaksInOneStyle(original)) {
    check(saved == original, "load then save is byte-identical");
    return;
  }
  // Read back as a module: a project may list a file of any extension.
  const auto copy = scratchFile("Reloaded.bas");
  writeScratchFile(copy, saved);
  const auto again = ide::loadComponentFile(copy);
  const auto reloaded = again->CodeModule();
  check(codeLines(*reloaded) == lines, "a file rewritten in one style reads back the same lines");
  // The saved bytes now break in one style, so this second round must reproduce them exactly, even
  // though the first could not be compared with the original.
  rewrite(*reloaded, lines);
  again->Save();
  check(readWholeFile(copy) == saved, "a file rewritten in one style stays so");
}

}  // namespace kelmora::fuzz
