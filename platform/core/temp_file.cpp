#include "platform/core/temp_file.h"

#include <utility>

namespace kelmora::core {

TempFile::TempFile(TempFile&& other) noexcept
    : folder_(std::move(other.folder_)),
      file_(std::move(other.file_)),
      name_(std::exchange(other.name_, {})),
      identity_(other.identity_),
      kept_(other.kept_) {}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    discard();
    folder_ = std::move(other.folder_);
    file_ = std::move(other.file_);
    name_ = std::exchange(other.name_, {});
    identity_ = other.identity_;
    kept_ = other.kept_;
  }
  return *this;
}

TempFile::~TempFile() { discard(); }

int TempFile::seal() {
  FolderEntry entry;
  if (const int e = file_.status(entry)) return e;
  identity_ = entry.identity;
  // Where open files hold no names, it stays open, and held, until it is in place.
  return Folder::openFilesPinNames() ? file_.close() : 0;
}

}  // namespace kelmora::core
