/*
 * Checks the viewer used when no help program is installed: it shows nothing, returns false and
 * passes an explanation to a callback.
 */
#include "platform/htmlhelp/missing_help_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelmora::htmlhelp {
namespace {

TEST(MissingHelpViewer, TellsWhichViewerToInstallWhenHelpIsAskedFor) {
  std::vector<std::string> told;
  // The callback holds a reference to told, which must therefore be declared before the viewer.
  MissingHelpViewer viewer([&](const std::string& message) { told.push_back(message); });
  EXPECT_FALSE(showContents(viewer, 0, "/opt/help/VerodezadOrid.chm"));
  EXPECT_FALSE(showContext(viewer, 0, "/opt/help/VerodezadOrid.chm", 1000));
  EXPECT_FALSE(viewer.htmlHelp(0, "/opt/help/VerodezadOrid.chm", 0x0012, 0));  // a command the system never sends
  // Three calls give two messages, because the unsupported command fails silently. The second
  // request repeats the message in full.
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0],
            "The help cannot be shown: no viewer of compiled HTML Help (.chm) files is installed.\r\n\r\n"
            "Install one of these viewers: kchmviewer, xchm.\r\n"
            "On Debian or Ubuntu, for example: sudo apt-get install xchm");
  EXPECT_EQ(told[1], told[0]);
}

}  // namespace
}  // namespace kelmora::htmlhelp
