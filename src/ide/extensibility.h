#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ide/ide_types.h"

namespace kelmora::ide {

// ConnectMode of OnConnection.
inline constexpr int32_t kConnectAfterStartup = 0;
inline constexpr int32_t kConnectStartup = 1;
inline constexpr int32_t kConnectExternal = 2;
inline constexpr int32_t kConnectCommandLine = 3;

// RemoveMode of OnDisconnection.
inline constexpr int32_t kDisconnectHostShutdown = 0;
inline constexpr int32_t kDisconnectUserClosed = 1;

// What the host knows of a loaded add-in.
struct AddIn {
  std::string ProgId;
  std::string Guid;
  std::string Description;
  bool Connect = false;
};

using CustomArgs = std::vector<std::any>;

// Implemented by each add-in's connection class, called by the host.
class IDTExtensibility {
 public:
  virtual ~IDTExtensibility() = default;
  virtual void OnConnection(std::shared_ptr<VBE> VBInst, int32_t ConnectMode, std::shared_ptr<AddIn> AddInInst,
                            CustomArgs& custom) = 0;
  virtual void OnDisconnection(int32_t RemoveMode, CustomArgs& custom) = 0;
  virtual void OnStartupComplete(CustomArgs& custom) = 0;
  virtual void OnAddInsUpdate(CustomArgs& custom) = 0;
};

}  // namespace kelmora::ide
