#pragma once

#include <memory>

#include "ide/vbe.h"
#include "platform/core/windows_sdk.h"

namespace kelmora::wine {

// The stand-in IDE's main window: a real top-level window of this thread
// whose handle the in-memory VBE gives as MainWindow.hWnd, so the add-ins'
// windows can be owned by it as they are by the IDE's. Destroyed with the
// object; the model then says "no window" again.
class StandInMainWindow {
 public:
  explicit StandInMainWindow(std::shared_ptr<ide::VBE> vbe);
  ~StandInMainWindow();
  StandInMainWindow(const StandInMainWindow&) = delete;
  StandInMainWindow& operator=(const StandInMainWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  // Shows it without taking the focus, as the IDE is on screen behind its add-ins.
  void show();

 private:
  std::shared_ptr<ide::VBE> vbe_;
  HWND hwnd_ = nullptr;
};

}  // namespace kelmora::wine
