#include "platform/core/write_journal.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace kelmora::core {

namespace fs = std::filesystem;

namespace {

// The layout, one record a line; names and texts carry their length, so
// they may hold any byte:
//   kelmora-journal 1
//   in-place VOLUME INDEX LEN:LEAF SIZE    followed by SIZE bytes of previous text
// or
//   group LEN:NAME
//   member i|r VOLUME INDEX LEN:FOLDER LEN:LEAF LEN:STAGED LEN:BACKUP
// then
//   end
// and, on a group being put back, the record "rollback".
constexpr std::string_view kMagic = "kelmora-journal 1\n";
constexpr std::string_view kEnd = "end\n";
constexpr std::string_view kRollback = "rollback\n";
constexpr size_t kNameMax = 255;  // bytes on POSIX, UTF-16 units on Windows

std::string pathBytes(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

fs::path pathOf(std::string_view bytes) { return fs::path(std::u8string(bytes.begin(), bytes.end())); }

void putText(std::string& out, std::string_view text) {
  out += std::to_string(text.size());
  out += ':';
  out += text;
}

void putIdentity(std::string& out, const FileIdentity& id) {
  out += std::to_string(id.volume) + ' ' + std::to_string(id.index);
}

// Reads the records back; every take answers false once the text does not fit.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool empty() const { return text_.empty(); }
  bool literal(std::string_view word) {
    if (!text_.starts_with(word)) return false;
    text_.remove_prefix(word.size());
    return true;
  }
  bool number(uint64_t& value) {
    const auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
    if (ec != std::errc() || end == text_.data()) return false;
    text_.remove_prefix(static_cast<size_t>(end - text_.data()));
    return true;
  }
  bool bytes(uint64_t count, std::string_view& out) {
    if (count > text_.size()) return false;
    out = text_.substr(0, static_cast<size_t>(count));
    text_.remove_prefix(static_cast<size_t>(count));
    return true;
  }
  bool text(std::string_view& out) {
    uint64_t size = 0;
    return number(size) && literal(":") && bytes(size, out);
  }
  bool identity(FileIdentity& id) { return number(id.volume) && literal(" ") && number(id.index); }

 private:
  std::string_view text_;
};

// A name inside one folder: no separator, no way up.
bool plainName(const fs::path& name) {
  return name.empty() || (name == name.filename() && name != "." && name != "..");
}

bool readMember(Cursor& in, GroupMember& member) {
  std::string_view folder, leaf, staged, backup;
  member.inPlace = in.literal("i");
  if (!member.inPlace && !in.literal("r")) return false;
  if (!in.literal(" ") || !in.identity(member.stagedIdentity) || !in.literal(" ") || !in.text(folder) ||
      !in.literal(" ") || !in.text(leaf) || !in.literal(" ") || !in.text(staged) || !in.literal(" ") ||
      !in.text(backup) || !in.literal("\n"))
    return false;
  member.folder = pathOf(folder);
  member.leaf = pathOf(leaf);
  member.staged = pathOf(staged);
  member.backup = pathOf(backup);
  return member.folder.is_absolute() && !member.leaf.empty() && plainName(member.leaf) && plainName(member.staged) &&
         plainName(member.backup);
}

// The records after the magic line up to "end": false when they do not fit.
bool readBody(Cursor& in, Journal& journal) {
  if (in.literal("in-place ")) {
    journal.kind = Journal::Kind::InPlace;
    uint64_t size = 0;
    std::string_view leaf, previous;
    if (!in.identity(journal.file) || !in.literal(" ") || !in.text(leaf) || !in.literal(" ") || !in.number(size) ||
        !in.literal("\n") || !in.bytes(size, previous) || !in.literal("\n"))
      return false;
    journal.leaf = pathOf(leaf);
    journal.previous = std::string(previous);
    return !journal.leaf.empty() && plainName(journal.leaf) && in.literal(kEnd);
  }
  std::string_view group;
  if (!in.literal("group ") || !in.text(group) || !in.literal("\n")) return false;
  journal.kind = Journal::Kind::Group;
  journal.group = std::string(group);
  while (in.literal("member ")) {
    GroupMember member;
    if (!readMember(in, member)) return false;
    journal.members.push_back(std::move(member));
  }
  return in.literal(kEnd);
}

}  // namespace

fs::path withSuffix(const fs::path& leaf, std::string_view suffix) {
  fs::path::string_type name = leaf.native();
  if (name.size() + suffix.size() > kNameMax) {
    name.resize(kNameMax - suffix.size());
    // Never half a character: no lead surrogate, no UTF-8 sequence cut short.
    if constexpr (sizeof(name[0]) == 2) {
      if (!name.empty() && (name.back() & 0xFC00) == 0xD800) name.pop_back();
    } else {
      while (!name.empty() && (name.back() & 0xC0) == 0x80) name.pop_back();
      if (!name.empty() && (name.back() & 0xC0) == 0xC0) name.pop_back();
    }
  }
  name.append(suffix.begin(), suffix.end());
  return name;
}

bool isJournalName(const fs::path& leaf) {
  const std::string name = pathBytes(leaf);
  return name.size() > kJournalSuffix.size() && name.ends_with(kJournalSuffix);
}

std::string encodeJournal(const Journal& journal) {
  std::string out(kMagic);
  if (journal.kind == Journal::Kind::InPlace) {
    out += "in-place ";
    putIdentity(out, journal.file);
    out += ' ';
    putText(out, pathBytes(journal.leaf));
    out += ' ' + std::to_string(journal.previous.size()) + '\n';
    out += journal.previous;
    out += '\n';
  } else {
    out += "group ";
    putText(out, journal.group);
    out += '\n';
    for (const GroupMember& m : journal.members) {
      out += m.inPlace ? "member i " : "member r ";
      putIdentity(out, m.stagedIdentity);
      for (const fs::path* path : {&m.folder, &m.leaf, &m.staged, &m.backup}) {
        out += ' ';
        putText(out, pathBytes(*path));
      }
      out += '\n';
    }
  }
  out += kEnd;
  if (journal.rollingBack) out += kRollback;
  return out;
}

std::string_view rollbackRecord() { return kRollback; }

JournalState decodeJournal(std::string_view bytes, Journal& journal) {
  journal = {};
  // Written whole before anything else happens, so a journal cut anywhere
  // (even in its first line) is one whose write never began.
  if (bytes.size() < kMagic.size()) return kMagic.starts_with(bytes) ? JournalState::Torn : JournalState::Foreign;
  Cursor in(bytes);
  if (!in.literal(kMagic)) return JournalState::Foreign;
  if (!readBody(in, journal)) {
    journal = {};
    return JournalState::Torn;
  }
  // A rollback record cut short is no rollback yet: nothing was put back.
  journal.rollingBack = journal.kind == Journal::Kind::Group && in.literal(kRollback);
  return JournalState::Whole;
}

}  // namespace kelmora::core
