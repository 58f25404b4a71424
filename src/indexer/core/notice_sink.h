#pragma once

#include <string>

namespace kelmora::indexer {

// Shows a message box with the exclamation icon, an OK button and the
// add-in's default title.
struct NoticeSink {
  virtual ~NoticeSink() = default;
  virtual void showExclamation(const std::string& text) = 0;
};

}  // namespace kelmora::indexer
