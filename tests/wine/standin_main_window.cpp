/*
 * Creates a real top-level window and publishes its handle and caption in the in-memory model, so
 * code asking the model for the main window gets one that Windows knows. Construction registers
 * the class, creates the window and then fills in the model; destruction goes the other way.
 */
#include "tests/wine/standin_main_window.h"

#include <stdexcept>

#include "ide/memory_vbe.h"

namespace kelmora::wine {

namespace {

constexpr const wchar_t* kClass = L"KelmoraStandInIde";

ide::MemoryMainWindow& modelWindow(ide::VBE& vbe) { return dynamic_cast<ide::MemoryVBE&>(vbe).mainWindow(); }

bool registerClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &DefWindowProcW;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = kClass;
  // The class stays registered after a window is gone, so a second object in the same process
  // finds it already there, which counts as success.
  return ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

StandInMainWindow::StandInMainWindow(std::shared_ptr<ide::VBE> vbe) : vbe_(std::move(vbe)) {
  if (!registerClass()) throw std::runtime_error("the stand-in IDE's window class is not registered");
  hwnd_ = ::CreateWindowExW(0, kClass, L"Project1 - Stand-in IDE", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 740, nullptr,
                            nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (!hwnd_) throw std::runtime_error("the stand-in IDE's main window is not created");
  auto& window = modelWindow(*vbe_);
  window.caption("Project1 - Stand-in IDE");
  window.handle(static_cast<int32_t>(reinterpret_cast<intptr_t>(hwnd_)));
}

StandInMainWindow::~StandInMainWindow() {
  // Cleared first, so the model never gives out the handle of a destroyed window.
  modelWindow(*vbe_).handle(0);
  ::DestroyWindow(hwnd_);
}

void StandInMainWindow::show() { ::ShowWindow(hwnd_, SW_SHOWNOACTIVATE); }

}  // namespace kelmora::wine
