/*
 * Classifies what paths lead to with the error-code forms of std::filesystem, and both functions
 * share one mapping from file types to EntryKind.
 */
#include "platform/core/folder_listing.h"

namespace kelmora::core {

namespace fs = std::filesystem;

namespace {

EntryKind kindOf(fs::file_type type) {
  switch (type) {
    case fs::file_type::regular: return EntryKind::File;
    case fs::file_type::directory: return EntryKind::Folder;
    case fs::file_type::none:
    case fs::file_type::not_found: return EntryKind::Missing;
    default: return EntryKind::Other;
  }
}

}  // namespace

EntryKind entryKind(const fs::path& path, std::error_code& ec) {
  const fs::file_status status = fs::status(path, ec);
  // Absence is an answer here, not a failure.
  if (ec == std::errc::no_such_file_or_directory) ec.clear();
  return kindOf(status.type());
}

std::vector<ListedEntry> listFolder(const fs::path& folder, std::error_code& ec) {
  std::vector<ListedEntry> entries;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;  // an entry that vanished meanwhile is Missing
    // This looks at the entry itself while status follows it, so a dangling link is Missing with
    // `link` true.
    const bool link = it->is_symlink(typeError);
    entries.push_back({it->path(), kindOf(it->status(typeError).type()), link});
  }
  // A partial listing could pass for a whole one.
  if (ec) entries.clear();
  return entries;
}

}  // namespace kelmora::core
