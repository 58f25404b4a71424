// Every control kind of the toolkit as the system's own control, driven by
// real mouse clicks and key strokes through the input queue.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/forms/test_window.h"
#include "tests/win32/win32_fixture.h"

namespace kelmora::win32::testing {
namespace {

using forms::testing::FrmTest;

bool logged(const FrmTest& win, const std::string& entry) {
  return std::find(win.log.begin(), win.log.end(), entry) != win.log.end();
}

RECT clientRect(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r;
}

// Where a control lies in its form's client area, in pixels.
RECT placed(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

LOGFONTW fontOf(HWND hwnd) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}
std::wstring faceOf(HWND hwnd) { return fontOf(hwnd).lfFaceName; }
LONG fontHeightOf(HWND hwnd) { return fontOf(hwnd).lfHeight; }

// A stdcall callback: on i686 a lambda does not convert to one.
BOOL CALLBACK findToolTips(HWND hwnd, LPARAM found) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

// A picture button as the formatter's refresh button is, and multi-line
// boxes as low as the indexer's default text and as tall as its entry box.
class FrmLooks : public forms::Form {
 public:
  FrmLooks() : Form({.Name = "FrmLooks", .Caption = "Looks", .Width = 4000, .Height = 4200}) {}
  forms::CommandButton& cmdRef =
      add<forms::CommandButton>({.Name = "cmdRef", .Left = 120, .Top = 120, .Width = 375, .Height = 375},
                                {.Picture = forms::LoadResPicture(104, forms::vbResIcon)});
  forms::TextBox& txtLow = add<forms::TextBox>(
      {.Name = "txtLow", .Left = 120, .Top = 600, .Width = 3000, .Height = 615}, {.MultiLine = true});
  forms::TextBox& txtTall = add<forms::TextBox>(
      {.Name = "txtTall", .Left = 120, .Top = 1320, .Width = 3000, .Height = 1935}, {.MultiLine = true});
};

SIZE iconSize(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return {};
  BITMAP bitmap{};
  GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return {bitmap.bmWidth, bitmap.bmHeight};
}

bool isEdgeColour(COLORREF colour) {
  for (const int part : {COLOR_3DHILIGHT, COLOR_3DLIGHT, COLOR_3DFACE, COLOR_3DSHADOW, COLOR_3DDKSHADOW})
    if (colour == GetSysColor(part)) return true;
  return false;
}

class Win32Widgets : public Win32Test {};

// Where FrmTest's controls lie, in pixels at each resolution the suite
// runs at (1440 twips an inch: 15, 12 and 10 twips a pixel).
struct Placed {
  int dpi;
  const char* name;
  RECT rect;
};
const Placed kPlaced[] = {
    // 6000 x 4500 twips outside, less the fixed frame.
    {96, "FrmTest", {0, 0, 392, 272}},  {96, "Text1", {8, 8, 208, 29}},      {96, "CmdGo", {216, 8, 296, 33}},
    {96, "Chk2", {16, 80, 149, 97}},  // inside Frame1: the frame's place plus its own
    {96, "List1", {8, 120, 141, 180}},  {120, "FrmTest", {0, 0, 490, 340}},  {120, "Text1", {10, 10, 260, 36}},
    {120, "CmdGo", {270, 10, 370, 41}}, {120, "Chk2", {20, 100, 187, 121}},  {120, "List1", {10, 150, 177, 225}},
    {144, "FrmTest", {0, 0, 588, 408}}, {144, "Text1", {12, 12, 312, 44}},   {144, "CmdGo", {324, 12, 444, 50}},
    {144, "Chk2", {24, 120, 224, 146}}, {144, "List1", {12, 180, 212, 270}},
};

TEST_F(Win32Widgets, GeometryIsTwipsAtTheScreensResolutionInVbsFont) {
  auto win = forms::theForm<FrmTest>();
  win->Show();
  ASSERT_EQ(backend.scale().dpi(), screenDpi()) << "the windows follow the screen's resolution";
  int rows = 0;
  for (const Placed& p : kPlaced) {
    if (p.dpi != backend.scale().dpi()) continue;
    ++rows;
    forms::Control* control = win->findControl(p.name);
    const RECT r = control ? placed(backend.handle(*control)) : clientRect(backend.window(*win));
    EXPECT_TRUE(EqualRect(&r, &p.rect)) << p.name << " at " << p.dpi << " dpi: " << r.left << "," << r.top << " - "
                                        << r.right << "," << r.bottom;
  }
  EXPECT_GT(rows, 0) << "no placements known at " << backend.scale().dpi() << " dpi";
  // VB's font in points: its pixel height grows with the resolution.
  EXPECT_EQ(faceOf(backend.handle(win->CmdGo)), L"MS Sans Serif");
  EXPECT_EQ(fontHeightOf(backend.handle(win->CmdGo)), -MulDiv(8, backend.scale().dpi(), 72));
  EXPECT_EQ(textOf(backend.handle(win->Chk1)), "&Option");
  EXPECT_EQ(textOf(backend.window(*win)), "Test");
  EXPECT_EQ(backend.handle(win->Timer1), nullptr);
  lookAt(backend.window(*win), "FrmTest");
}

TEST_F(Win32Widgets, ClicksAndKeysReachTheModel) {
  auto win = forms::theForm<FrmTest>();
  win->Show();
  user.click(at(win->CmdGo))
      .waitUntil("CmdGo_Click", [&] { return logged(*win, "CmdGo_Click"); })
      .click(at(win->Chk1))
      .waitUntil("Chk1 checked", [&] { return win->Chk1.Value() == forms::vbChecked; })
      .call([&] { EXPECT_EQ(SendMessageW(backend.handle(win->Chk1), BM_GETCHECK, 0, 0), BST_CHECKED); })
      // Typing: '#' is discarded by the box's KeyPress handler.
      .click(at(win->Text1))
      .focused(at(win->Text1))
      .type("ab#c")
      .waitUntil("Text1 typed", [&] { return win->Text1.Text() == "abc"; })
      .call([&] { EXPECT_TRUE(logged(*win, "Text1_KeyPress 35")); })
      // Enter clicks the Default button; Alt+O the check box of "&Option".
      .key(VK_RETURN)
      .waitUntil("Enter", [&] { return std::count(win->log.begin(), win->log.end(), "CmdGo_Click") == 2; })
      .key('O', NativeUser::kAlt)
      .waitUntil("Alt+O", [&] { return win->Chk1.Value() == forms::vbUnchecked; })
      // The list, the slider and the tab strip by their keys.
      // A click selects where it lands; keys then step.
      .click(at(win->List1))
      .focused(at(win->List1))
      .key(VK_HOME)
      .waitUntil("List1 at the top", [&] { return win->List1.ListIndex() == 0; })
      .key(VK_DOWN)
      .waitUntil("List1 moved", [&] { return win->List1.ListIndex() == 1; })
      // Tab order: the list, the combo box, the slider (a click on its track would page it).
      .key(VK_TAB)
      .focused(at(win->Combo1))
      .key(VK_TAB)
      .focused(at(win->Slider1))
      .key(VK_HOME)
      .waitUntil("Slider1 at its minimum", [&] { return win->Slider1.Value() == 0; })
      .key(VK_RIGHT)
      .waitUntil("Slider1 moved", [&] { return win->Slider1.Value() == 1; })
      // The multi-line box keeps its line break as CR LF.
      .click(at(win->TxtNotes))
      .focused(at(win->TxtNotes))
      .type("x")
      .key(VK_RETURN)
      .type("y")
      .waitUntil("TxtNotes typed", [&] { return win->TxtNotes.Text() == "x\r\ny"; })
      // Escape clicks the Cancel button, which unloads the window.
      .key(VK_ESCAPE)
      .waitUntil("unloaded", [&] { return !win->IsLoaded(); });
  user.run();
  EXPECT_TRUE(logged(*win, "CmdQuit_Click"));
  EXPECT_TRUE(logged(*win, "Slider1_Change 1"));
}

TEST_F(Win32Widgets, TabFollowsTheModelsTabOrder) {
  auto win = forms::theForm<FrmTest>();
  win->Show();
  user.click(at(win->Text1))
      .focused(at(win->Text1))
      .key(VK_TAB)
      .waitUntil("CmdGo focused", [&] { return GetFocus() == backend.handle(win->CmdGo); })
      .call([&] { EXPECT_EQ(win->ActiveControl(), &win->CmdGo); })
      .key(VK_TAB, 0, at(win->CmdGo))
      .waitUntil("CmdQuit focused", [&] { return GetFocus() == backend.handle(win->CmdQuit); })
      // Enter on a focused button clicks that button, not the Default one.
      .key(VK_RETURN)
      .waitUntil("unloaded", [&] { return !win->IsLoaded(); });
  user.run();
  EXPECT_FALSE(logged(*win, "CmdGo_Click"));
}

class Win32Keys : public Win32Test {
 protected:
  Win32Keys() { win->Show(); }

  int64_t goClicks() const { return std::count(win->log.begin(), win->log.end(), "CmdGo_Click"); }

  std::shared_ptr<FrmTest> win = forms::theForm<FrmTest>();
};

// Tab leads from Text1 round every tab stop, out of the list, the combo
// box, the slider, the tab strip and the multi-line box, and Shift+Tab all
// the way back.
TEST_F(Win32Keys, TabAndShiftTabLeaveEveryControl) {
  ASSERT_EQ(tabRound(*win, win->Text1).back(), &win->TxtNotes) << "the multi-line box is the last stop";
  user.click(at(win->Text1)).focused(at(win->Text1));
  user.run();
  expectTabRound(*win);
  user.run();
  EXPECT_EQ(win->ActiveControl(), &win->Text1);
  EXPECT_EQ(win->TxtNotes.Text(), "") << "no tab typed into the multi-line box";
}

// Enter on each tab stop, reached by Tab from Text1: a focused button is
// pressed itself, the multi-line box breaks its line, anywhere else the
// Default button (CmdGo) is pressed, and a check box keeps its mark.
TEST_F(Win32Keys, EnterPressesTheFocusedButtonElseTheDefaultOne) {
  const std::vector<forms::Control*> stops = tabRound(*win, win->Text1);
  int64_t pressed = 0;
  for (size_t i = 0; i < stops.size(); ++i) {
    forms::Control* c = stops[i];
    if (c == &win->CmdQuit) continue;  // it unloads the window: the last row
    user.click(at(win->Text1)).focused(at(win->Text1));
    for (size_t k = 1; k <= i; ++k) user.key(VK_TAB);
    user.waitUntil("on " + c->displayName(), [this, c] { return focusOn(*c); }).key(VK_RETURN);
    if (c == &win->TxtNotes) user.waitUntil("a line break", [this] { return win->TxtNotes.Text() == "\r\n"; });
    else
      user.waitUntil("Enter on " + c->displayName() + " pressed CmdGo",
                     [this, n = ++pressed] { return goClicks() == n; });
  }
  user.click(at(win->Text1))
      .focused(at(win->Text1))
      .key(VK_TAB)
      .key(VK_TAB)
      .focused(at(win->CmdQuit))
      .key(VK_RETURN)
      .waitUntil("Enter on CmdQuit: unloaded", [this] { return !win->IsLoaded(); });
  user.run();
  EXPECT_EQ(goClicks(), pressed) << "Enter on CmdQuit pressed CmdQuit only";
  EXPECT_TRUE(logged(*win, "CmdQuit_Click"));
  EXPECT_EQ(win->Chk1.Value(), forms::vbUnchecked);
  EXPECT_EQ(win->Chk2.Value(), forms::vbChecked);
}

// A window whose one tab stop is a multi-line box: Tab types a tab there.
class FrmNotes : public forms::Form {
 public:
  FrmNotes() : Form({.Name = "FrmNotes", .Caption = "Notes", .Width = 4000, .Height = 2400}) {}
  forms::Label& lblNotes = add<forms::Label>(
      {.Name = "lblNotes", .Left = 120, .Top = 120, .Width = 3000, .Height = 255, .Caption = "&Notes"});
  forms::TextBox& TxtNotes = add<forms::TextBox>(
      {.Name = "TxtNotes", .Left = 120, .Top = 480, .Width = 3000, .Height = 1200}, {.MultiLine = true});
};

TEST_F(Win32Widgets, TabStaysInAMultiLineBoxThatIsTheOnlyTabStop) {
  auto win = forms::theForm<FrmNotes>();
  win->Show();
  user.click(at(win->TxtNotes))
      .focused(at(win->TxtNotes))
      .type("a")
      .key(VK_TAB)
      .type("b")
      .waitUntil("a tab typed", [&] { return win->TxtNotes.Text() == "a\tb"; })
      .call([&] { EXPECT_EQ(textOf(backend.handle(win->TxtNotes)), "a\tb"); });
  user.run();
  EXPECT_EQ(GetFocus(), backend.handle(win->TxtNotes));
}

TEST_F(Win32Widgets, TabStripComboAndImageByTheMouse) {
  auto win = forms::theForm<FrmTest>();
  win->Show();
  user.click(at(win->Img(1)))
      .waitUntil("Img_Click 1", [&] { return logged(*win, "Img_Click 1"); })
      .click(at(win->Combo1))
      .focused(at(win->Combo1))
      .key(VK_DOWN)
      .key(VK_RETURN)
      .waitUntil("Combo1 chose", [&] { return win->Combo1.ListIndex() >= 0; })
      .call([&] { EXPECT_TRUE(logged(*win, "Combo1_Click " + win->Combo1.Text())); });
  user.run();
  // A tab is selected by a click on it, which the model hears as TBS_Click.
  user.clickTab(at(win->TBS), 1);
  user.waitUntil("TBS_Click 2", [&] { return logged(*win, "TBS_Click 2"); });
  user.run();
  EXPECT_EQ(win->TBS.SelectedItem().Index, 2);
}

TEST_F(Win32Widgets, APictureButtonShowsItsPictureWithinItsEdge) {
  auto win = forms::theForm<FrmLooks>();
  win->Show();
  HWND button = backend.handle(win->cmdRef);
  const RECT client = clientRect(button);
  const int inset = 2 * (GetSystemMetrics(SM_CXEDGE) + 1);
  // The 32-pixel picture, or half of it where the button is too small for it
  // (25 pixels at 96 dpi, 31 at 120, 38 at 144).
  const SIZE shown = iconSize(reinterpret_cast<HICON>(SendMessageW(button, BM_GETIMAGE, IMAGE_ICON, 0)));
  const LONG side = client.right - inset >= 32 ? 32 : 16;
  EXPECT_EQ(shown.cx, side);
  EXPECT_EQ(shown.cy, side);
  UpdateWindow(button);
  HDC dc = GetDC(button);
  for (const POINT at : {POINT{0, client.bottom / 2}, POINT{client.right / 2, 0},
                         POINT{client.right - 1, client.bottom / 2}, POINT{client.right / 2, client.bottom - 1}})
    EXPECT_TRUE(isEdgeColour(GetPixel(dc, at.x, at.y))) << "the edge at " << at.x << "," << at.y;
  ReleaseDC(button, dc);
  lookAt(backend.window(*win), "FrmLooks");
}

TEST_F(Win32Widgets, AMultiLineBoxHasAScrollBarWhereItsThumbHasRoom) {
  auto win = forms::theForm<FrmLooks>();
  win->Show();
  const auto scrollBar = [&](const forms::TextBox& box) {
    return (GetWindowLongPtrW(backend.handle(box), GWL_STYLE) & WS_VSCROLL) != 0;
  };
  EXPECT_FALSE(scrollBar(win->txtLow)) << "two arrows and no room between them";
  EXPECT_TRUE(scrollBar(win->txtTall));
  // The low box still scrolls to its caret.
  std::string lines;
  for (int i = 1; i <= 12; ++i) lines += std::to_string(i) + "\r\n";
  win->txtLow.Text(lines);
  HWND low = backend.handle(win->txtLow);
  SendMessageW(low, EM_SETSEL, lines.size(), lines.size());
  SendMessageW(low, EM_SCROLLCARET, 0, 0);
  EXPECT_GT(SendMessageW(low, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(Win32Widgets, ModelChangesShowInTheWindows) {
  auto win = forms::theForm<FrmTest>();
  win->Show();
  win->Text1.Text("caf\xE9");  // ANSI é becomes UTF-16 at the window
  wchar_t text[16] = {};
  GetWindowTextW(backend.handle(win->Text1), text, 16);
  EXPECT_STREQ(text, L"caf\u00e9");
  win->TxtNotes.Text("one\r\ntwo");
  EXPECT_EQ(textOf(backend.handle(win->TxtNotes)), "one\r\ntwo");
  win->Frame1.Visible(false);
  EXPECT_FALSE(IsWindowVisible(backend.handle(win->Chk2))) << "what a hidden frame holds is hidden";
  win->Frame1.Visible(true);
  EXPECT_TRUE(IsWindowVisible(backend.handle(win->Chk2)));
  win->CmdGo.Enabled(false);
  EXPECT_FALSE(IsWindowEnabled(backend.handle(win->CmdGo)));
  win->List1.ListIndex(2);
  EXPECT_EQ(SendMessageW(backend.handle(win->List1), LB_GETCURSEL, 0, 0), 2);
  win->Slider1.Value(7);
  EXPECT_EQ(SendMessageW(backend.handle(win->Slider1), TBM_GETPOS, 0, 0), 7);
  win->TBS.SelectedItem(2);
  EXPECT_EQ(TabCtrl_GetCurSel(backend.handle(win->TBS)), 1);
  // Label captions show at the next pump, not at every change.
  win->lblHint.Caption("first");
  win->lblHint.Caption("second");
  EXPECT_EQ(textOf(backend.handle(win->lblHint)), "");
  forms::DoEvents();
  EXPECT_EQ(textOf(backend.handle(win->lblHint)), "second");
  win->Caption("Renamed");
  EXPECT_EQ(textOf(backend.window(*win)), "Renamed");
}

TEST_F(Win32Widgets, ToolTipsAndTheHourglass) {
  auto win = forms::theForm<FrmTest>();
  win->Text1.ToolTipText("The name");
  win->Show();
  HWND tips = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &findToolTips, reinterpret_cast<LPARAM>(&tips));
  ASSERT_NE(tips, nullptr);
  wchar_t text[64] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = backend.window(*win);
  tool.uId = reinterpret_cast<UINT_PTR>(backend.handle(win->Text1));
  tool.lpszText = text;
  SendMessageW(tips, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(text, L"The name");

  forms::Screen().MousePointer(forms::vbHourglass);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
  forms::Screen().MousePointer(forms::vbDefault);
  EXPECT_NE(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
}

TEST_F(Win32Widgets, TimersTickOnTheirInterval) {
  auto win = forms::theForm<FrmTest>();
  win->Show();
  win->Timer1.Enabled(true);
  user.waitUntil("Timer1_Timer", [&] { return logged(*win, "Timer1_Timer"); });
  user.run();
  win->Timer1.Enabled(false);
}

TEST_F(Win32Widgets, DoEventsPumpsOncePerInterval) {
  auto now = std::chrono::steady_clock::time_point(std::chrono::seconds(1));
  Win32Backend clocked([&] { return now; }, 96);
  forms::ScopedBackend installed(clocked);
  for (int i = 0; i < 1000; ++i) forms::DoEvents();
  EXPECT_EQ(clocked.pumps(), 1);
  now += std::chrono::milliseconds(16);
  for (int i = 0; i < 1000; ++i) forms::DoEvents();
  EXPECT_EQ(clocked.pumps(), 2);
}

}  // namespace
}  // namespace kelmora::win32::testing
