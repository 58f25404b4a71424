#include <gtest/gtest.h>

#include "platform/htmlhelp/chm_context_map.h"

namespace kelmora::htmlhelp {
namespace {

// F1 on the formatter window's backup box asks for topic 1000, F1 on the
// module selection window's module box for topic 1001.
TEST(HelpFile, ContextTopicsOpenThePagesOfTheirControls) {
  const ContextMap map = readContextMap(KELMORA_HELP_FILE);
  EXPECT_EQ(map, (ContextMap{{1000, "/backup_file.html"}, {1001, "/module_to_format.html"}}));
}

}  // namespace
}  // namespace kelmora::htmlhelp
