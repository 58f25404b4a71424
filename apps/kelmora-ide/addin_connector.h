#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ide/vbe.h"
#include "platform/com/registry.h"

namespace kelmora::ide_host {

// Connects add-ins to the host's IDE by ProgID: their classes are created
// through the registry and the library's exports only, never linked in.
class AddInConnector {
 public:
  virtual ~AddInConnector() = default;
  virtual bool connected(std::string_view progId) const = 0;
  // Returns why it failed, or an empty string.
  virtual std::string connect(std::string_view progId, int32_t connectMode) = 0;
  virtual void disconnect(std::string_view progId, int32_t removeMode) = 0;
  virtual void disconnectAll(int32_t removeMode) = 0;
};

// The connector of add-in libraries through their host contract: each
// class is created by ProgID from `registry` and the library's exports, and
// given the host's forms session (so its windows use the host's backend).
std::unique_ptr<AddInConnector> makeLibraryConnector(std::shared_ptr<ide::VBE> vbe, com::Registry registry);

}  // namespace kelmora::ide_host
