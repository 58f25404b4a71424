#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ide/ide_types.h"

namespace kelmora::ide {

// A property of a control as its component file stores it. `Value` is the
// text after "=": a quoted string without its quotes, otherwise the value
// without a trailing comment. A BeginProperty block is a property whose value
// is the rest of its BeginProperty line; its members follow as "Block.Member".
class Property {
 public:
  virtual ~Property() = default;
  virtual std::string Name() const = 0;
  virtual std::string Value() const = 0;
};

// Items count from 1; a bad index or unknown name raises 9.
class Properties {
 public:
  virtual ~Properties() = default;
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<Property> Item(int32_t index) = 0;
  virtual std::shared_ptr<Property> Item(std::string_view name) = 0;
};

// One control of a designer; each element of a control array is its own
// control sharing the name (its "Index" property tells them apart).
class VBControl {
 public:
  virtual ~VBControl() = default;
  // The class without its library prefix: "CommandButton", "Toolbar", "Menu".
  virtual std::string ClassName() const = 0;
  // The class with its library: "VB.Label", "MSComctlLib.Toolbar".
  virtual std::string ProgId() const { return ClassName(); }
  virtual std::shared_ptr<ide::Properties> Properties() = 0;
};

// The controls of a designer in file order, nested ones included, the
// designer itself excluded.
class VBControls {
 public:
  virtual ~VBControls() = default;
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<VBControl> Item(int32_t index) = 0;
};

class Designer {
 public:
  virtual ~Designer() = default;
  virtual std::shared_ptr<ide::VBControls> VBControls() = 0;
};

}  // namespace kelmora::ide
