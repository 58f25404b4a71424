/*
 * Turns exceptions into error entries and writes an entry as a single line in one of two formats.
 * diagnosticOf splits an exception into name, optional line and text, and diagnosticLine later
 * escapes or flattens that text for the chosen format. textNaming drops the file mention the same
 * way but returns plain text, with the new name put at its end.
 */
#include "apps/kelmora/diagnostic.h"

#include "platform/core/runtime_error.h"

namespace kelmora::cli {

namespace {

// Workflow commands end at a line break and split their properties at ','
// and ':', so those are written as percent escapes.
std::string escaped(std::string_view text, bool property) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      // The percent sign is escaped as well, or text that already looks like an escape would be
      // decoded: "50%" becomes "50%25".
      case '%': out += "%25"; break;
      case '\r': out += "%0D"; break;
      case '\n': out += "%0A"; break;
      case ':': out += property ? "%3A" : ":"; break;
      case ',': out += property ? "%2C" : ","; break;
      default: out += c;
    }
  }
  return out;
}

// One line each: a line break inside the text would start another entry.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

// A file error's description without its closing ": FILE".
std::string withoutMention(const core::RuntimeError& error) {
  std::string text = error.Description();
  // File() is dereferenced unchecked, so callers must first make sure that the error has a file.
  const std::string mention = ": " + *error.File();
  // For the file "A.bas", "File not found: A.bas" becomes "File not found"; a description that is
  // nothing but the mention is kept, so the text does not end up empty.
  if (text.size() > mention.size() && text.ends_with(mention)) text.resize(text.size() - mention.size());
  return text;
}

}  // namespace

std::optional<ErrorFormat> errorFormatNamed(std::string_view name) {
  if (name == "gcc") return ErrorFormat::Compiler;
  if (name == "github") return ErrorFormat::Github;
  return std::nullopt;
}

std::string diagnosticLine(const Diagnostic& diagnostic, ErrorFormat format) {
  std::string line;
  if (format == ErrorFormat::Github) {
    line = "::error file=" + escaped(diagnostic.file, true);
    if (diagnostic.line) line += ",line=" + std::to_string(*diagnostic.line);
    return line + "::" + escaped(diagnostic.text, false) + "\n";
  }
  line = diagnostic.file;
  if (diagnostic.line) line += ":" + std::to_string(*diagnostic.line);
  return line + ": error: " + oneLine(diagnostic.text) + "\n";
}

Diagnostic diagnosticOf(const std::exception& e, std::string_view file, const std::string& name) {
  const auto* error = dynamic_cast<const core::RuntimeError*>(&e);
  if (error == nullptr || !error->File()) return {name, std::nullopt, core::describe(e)};
  if (error->Line()) {
    // A line number means something only in the file it was counted in, so an error in another
    // file gets no line beside `name`.
    if (*error->File() == file) return {name, error->Line(), error->Description()};
    return {name, std::nullopt, core::describe(e)};
  }
  return {name, std::nullopt, withoutMention(*error)};
}

std::string textNaming(const std::exception& e, const std::string& name) {
  const auto* error = dynamic_cast<const core::RuntimeError*>(&e);
  if (error == nullptr || !error->File() || error->Line()) return core::describe(e);
  return withoutMention(*error) + ": " + name;
}

}  // namespace kelmora::cli
