#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelmora::settings {

// An INI document that keeps every line it was read from: "[Section]" headers,
// "Key=Value" entries, and anything else (comments, blank or damaged lines),
// which is carried through a rewrite untouched. Section and key names match
// without regard to ASCII case; the first entry of a name wins.
//
// Values are bytes. A value that begins or ends with a blank, or begins with a
// double quote, is written between double quotes so that it reads back exactly;
// values can hold any byte except CR and LF, which the writer refuses.
class IniDocument {
 public:
  // Never fails: lines that are not understood are kept as opaque lines.
  static IniDocument parse(std::string_view bytes);
  // The document with LF line ends.
  std::string serialize() const;

  std::optional<std::string> get(std::string_view section, std::string_view key) const;
  // Raises RuntimeError 5 for a name or value that the file cannot hold
  // (see validSection/validKey/validValue).
  void set(std::string_view section, std::string_view key, std::string_view value);
  // True when something was removed.
  bool remove(std::string_view section, std::string_view key);
  bool removeSection(std::string_view section);

  // Names of the sections in file order (each once), and the entries of one section.
  std::vector<std::string> sections() const;
  std::vector<std::pair<std::string, std::string>> entries(std::string_view section) const;

  static bool validSection(std::string_view name);
  static bool validKey(std::string_view name);
  static bool validValue(std::string_view value);

 private:
  std::vector<std::string> lines_;
};

}  // namespace kelmora::settings
