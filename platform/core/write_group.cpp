#include "platform/core/write_group.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>

#include "platform/core/held_journal.h"
#include "platform/core/write_journal.h"
#include "platform/core/write_recovery.h"

namespace kelmora::core {

namespace fs = std::filesystem;

namespace {

thread_local WriteGroup* activeGroup = nullptr;

std::string freshGroupName() {
  static constexpr std::string_view kDigits = "0123456789abcdef";
  thread_local std::mt19937_64 random{std::random_device{}()};
  std::string name;
  for (uint64_t bits = random(), i = 0; i < 16; ++i, bits >>= 4) name += kDigits[bits & 15];
  return name;
}

}  // namespace

struct WriteGroup::Member {
  WriteTarget target;
  FileIdentity folder;
  std::optional<std::string> expectedBytes;  // what the caller read: nullopt when none was read
  bool expectsNone = false;                  // the caller read that there was no file
  FileIdentity expectedIdentity;
  std::string bytes;
  bool inPlace = false;  // it has other hard links: written over itself
  TempFile staged;
  FileIdentity stagedIdentity;
  // While the group is committed:
  OpenFile old;  // the previous file, when there was one
  FolderEntry seen;
  std::string previous;
  TempFile backup;  // the previous bytes
  std::optional<HeldJournal> journal;
  bool placing = false;

  std::optional<Expected> expected() const {
    if (expectsNone) return Expected{std::nullopt, {}};
    if (!expectedBytes) return std::nullopt;
    return Expected{std::string_view(*expectedBytes), expectedIdentity};
  }
};

WriteGroup::WriteGroup() = default;
WriteGroup::~WriteGroup() = default;

FileIdentity WriteGroup::add(const fs::path& path, std::string_view bytes, const std::optional<Expected>& expected) {
  auto m = std::make_unique<Member>();
  m->target = locateWriteTarget(path);
  recoverBeforeTouching(m->target);
  refuseUnwritable(m->target);
  checkWrite(m->target.folder->identity(m->folder), m->target);
  const auto earlier = std::find_if(members_.begin(), members_.end(), [&](const std::unique_ptr<Member>& other) {
    return other->folder == m->folder && other->target.leaf == m->target.leaf;
  });
  if (earlier != members_.end()) {
    // Written again in the same group: what the caller read is what the
    // group staged, and what it must find on disk is what was there first.
    if (expected && (!expected->bytes || *expected->bytes != (*earlier)->bytes)) throw FileChangedError(m->target.path);
    m->expectedBytes = (*earlier)->expectedBytes;
    m->expectsNone = (*earlier)->expectsNone;
    m->expectedIdentity = (*earlier)->expectedIdentity;
  } else if (expected) {
    m->expectsNone = !expected->bytes;
    if (expected->bytes) m->expectedBytes = std::string(*expected->bytes);
    m->expectedIdentity = expected->identity;
  }
  m->bytes = std::string(bytes);
  m->inPlace = m->target.before.exists() && m->target.before.links > 1;
  m->staged = stageBytes(m->target, bytes, true);
  // Its name must hold it still: a folder removed meanwhile holds nothing.
  FolderEntry named;
  checkWrite(m->target.folder->entry(m->staged.name(), named), m->target);
  if (named.identity != m->staged.identity()) failWrite(ENOENT, m->target);
  m->stagedIdentity = m->staged.identity();
  const FileIdentity identity = m->inPlace ? m->target.before.identity : m->stagedIdentity;
  if (earlier != members_.end()) members_.erase(earlier);
  members_.push_back(std::move(m));
  return identity;
}

namespace {

// The previous file of a member, checked and kept aside; nothing is placed yet.
void keepPrevious(WriteGroup::Member& m) {
  const WriteTarget& t = m.target;
  if (const std::optional<Expected> expected = m.expected()) {
    m.old = openUnchanged(t, *expected, m.seen);
  } else {
    const int e = t.folder->openRead(t.leaf, m.old);
    if (e != ENOENT) checkWrite(e, t);
    if (m.old.valid()) checkWrite(m.old.status(m.seen), t);
  }
  if (!m.old.valid()) {
    // A file with other names that is gone since it was added is another program's doing.
    if (m.inPlace) throw FileChangedError(t.path);
    return;
  }
  if (m.inPlace) {
    OpenFile writable;
    checkWrite(t.folder->openWrite(t.leaf, writable), t);
    if (!stillThere(t, writable, m.seen)) throw FileChangedError(t.path);
    m.old = std::move(writable);
  }
  checkWrite(m.old.readAll(m.previous), t);
  m.backup = stageBytes(t, m.previous, true, false);
}

Journal describe(const std::vector<std::unique_ptr<WriteGroup::Member>>& members) {
  Journal journal;
  journal.kind = Journal::Kind::Group;
  journal.group = freshGroupName();
  for (const auto& m : members)
    journal.members.push_back(
        {m->target.folder->path(), m->target.leaf, m->staged.name(), m->backup.name(), m->stagedIdentity, m->inPlace});
  return journal;
}

bool appeared(const WriteTarget& t) {
  FolderEntry now;
  checkWrite(t.folder->entry(t.leaf, now), t);
  return now.exists();
}

void place(WriteGroup::Member& m) {
  const WriteTarget& t = m.target;
  injectStep(WriteStep::Rename, t);
  // Checked again just before it is replaced.
  const bool changed = m.old.valid() ? !stillThere(t, m.old, m.seen) : m.expectsNone && appeared(t);
  if (changed) throw FileChangedError(t.path);
  if (!m.inPlace && Folder::openFilesPinNames()) m.old.close();
  injectStep(WriteStep::Replace, t);
  m.placing = true;
  if (m.inPlace) checkWrite(overwrite(m.old, m.bytes), t);
  else checkWrite(m.staged.replace(t.leaf), t);
}

// Puts one member back as it was; 0 or the errno.
int restore(WriteGroup::Member& m) {
  const WriteTarget& t = m.target;
  if (!m.placing) return 0;
  if (m.inPlace) return overwrite(m.old, m.previous);
  FolderEntry now;
  if (const int e = t.folder->entry(t.leaf, now)) return e;
  if (now.identity != m.stagedIdentity) return 0;  // its rename never happened
  return m.backup.name().empty() ? t.folder->remove(t.leaf) : m.backup.replace(t.leaf);
}

}  // namespace

void WriteGroup::commit() {
  // Committed or not, the group is spent: what it staged goes now, but for
  // what its journals keep for the next run.
  struct Spent {
    std::vector<std::unique_ptr<Member>>& members;
    ~Spent() { members.clear(); }
  } spent{members_};
  if (members_.empty()) return;
  for (auto& m : members_) keepPrevious(*m);
  const Journal journal = describe(members_);
  for (auto& m : members_) m->journal.emplace(HeldJournal::write(m->target, journal, false));
  for (size_t i = 0; i < members_.size(); ++i) {
    try {
      place(*members_[i]);
    } catch (...) {
      putBack(i);
      throw;
    }
  }
  std::vector<FileIdentity> synced;
  for (auto& m : members_) {
    if (std::find(synced.begin(), synced.end(), m->folder) != synced.end()) continue;
    // Not on disk yet: the journals stay, and the next run completes the group.
    if (const int e = m->target.folder->sync()) {
      for (auto& held : members_) held->journal->keep();
      failWrite(e, m->target);
    }
    synced.push_back(m->folder);
  }
  for (auto& m : members_) checkWrite(m->journal->remove(), m->target);
  for (auto& m : members_)
    if (m->old.valid() && !m->inPlace && m->expectedBytes) keepLateChange(m->target, m->old, m->previous);
}

void WriteGroup::putBack(size_t failed) {
  bool whole = true;
  for (auto& m : members_) whole = m->journal->append(rollbackRecord()) == 0 && whole;
  for (size_t j = failed + 1; j-- > 0;) whole = restore(*members_[j]) == 0 && whole;
  if (whole) return;
  // The first failure is the one reported; what could not be put back now,
  // the next run puts back from the journals and the files beside them.
  for (auto& m : members_) {
    m->journal->keep();
    m->staged.keep();
    m->backup.keep();
  }
}

ScopedWriteGroup::ScopedWriteGroup(WriteGroup& group) : previous_(activeGroup) { activeGroup = &group; }
ScopedWriteGroup::~ScopedWriteGroup() { activeGroup = previous_; }
WriteGroup* ScopedWriteGroup::active() { return activeGroup; }

}  // namespace kelmora::core
