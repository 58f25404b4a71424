/*
 * Checks the INI text model purely in memory: parse reads text, get, set and remove work on
 * entries, and serialize gives the text back. Names match without regard to case, and the first of
 * two equal keys wins. Edits leave the other lines as they were, and set throws on names or values
 * that would not read back.
 */
#include "platform/settings/ini_document.h"

#include <gtest/gtest.h>

#include "platform/core/runtime_error.h"

namespace kelmora::settings {
namespace {

using namespace std::string_literals;

TEST(IniDocument, ReadsWhatItCanOfADamagedFile) {
  // The line ends are a mix of CRLF, LF and a lone CR, and each must end its line. The s suffix
  // keeps the NUL byte from cutting the string short.
  const std::string bytes =
      "orphan=before any section\r\n"
      "[Configurations\n"  // no closing bracket: not a header, so still in no section
      "lost=1\n"
      "\x00\xff garbage\n"
      "[ Configurations ]\r"
      "  Help File = C:\\help\\x.chm  \n"
      "no equals sign\n"
      "=no key\n"
      "; Help File=comment\n"
      "help file=second entry loses\n"
      "[Indexer]\n"
      "ExcludeList_Path=\"  spaced  \"\n"s;
  const IniDocument doc = IniDocument::parse(bytes);
  EXPECT_EQ(doc.get("configurations", "HELP FILE"), "C:\\help\\x.chm");
  // Quotes protect the outer spaces, which are trimmed from an unquoted value such as Help File
  // above.
  EXPECT_EQ(doc.get("Indexer", "ExcludeList_Path"), "  spaced  ");
  EXPECT_FALSE(doc.get("Configurations", "lost"));
  EXPECT_FALSE(doc.get("", "orphan"));
  EXPECT_EQ(doc.sections(), (std::vector<std::string>{"Configurations", "Indexer"}));
  // Only the first Help File line counts: the comment, the duplicate and the lines without a key
  // or an equals sign are no entries.
  EXPECT_EQ(doc.entries("Configurations").size(), 1u);
}

TEST(IniDocument, RewritesOnlyTheLinesItChanges) {
  IniDocument doc = IniDocument::parse("; kept comment\n[A]\nx=1\n\n[B]\ny=2\n[a]\nz=3\n");
  doc.set("a", "X", "10");            // replaced in place, first spelling kept
  doc.set("A", "w", "new");           // appended to the first block of A, before the blank line
  doc.set("C", "k", "v");             // a new section at the end
  EXPECT_EQ(doc.get("A", "z"), "3");  // a section split in two blocks is one section
  EXPECT_EQ(doc.serialize(), "; kept comment\n[A]\nx=10\nw=new\n\n[B]\ny=2\n[a]\nz=3\n\n[C]\nk=v\n");
  EXPECT_TRUE(doc.remove("b", "Y"));
  EXPECT_FALSE(doc.remove("B", "y"));
  EXPECT_TRUE(doc.removeSection("A"));
  // Both blocks of A go together with the blank lines that ended them, while B keeps its header
  // although it has no entries left.
  EXPECT_EQ(doc.serialize(), "; kept comment\n[B]\n[C]\nk=v\n");
  EXPECT_FALSE(doc.removeSection("A"));
}

TEST(IniDocument, ValuesReadBackExactly) {
  // Outer blanks and literal quotes are the delicate values, since parse trims the former and
  // strips the latter unless the writer protects them.
  const std::string values[] = {"",
                                "plain",
                                " leading",
                                "trailing\t",
                                "\"quoted\"",
                                "\"open",
                                "close\"",
                                "a=b=c",
                                "; not a comment",
                                "[not a section]",
                                "nul\0byte"s,
                                "\xff\x80\x01",
                                "C:\\Program Files\\Kelmora\\VerodezadOrid.chm"};
  for (const auto& value : values) {
    IniDocument doc;
    doc.set("S", "k", value);
    EXPECT_EQ(IniDocument::parse(doc.serialize()).get("S", "k"), value) << value;
  }
}

TEST(IniDocument, RefusesWhatTheFileCannotHold) {
  struct Case {
    std::string section, key, value;
  };
  // Each of these would be read differently: a line break splits the entry, "a=b" ends the key at
  // "a", "[k" looks like a header, ";k" like a comment, and outer spaces are trimmed.
  const Case cases[] = {
      {"S", "k", "two\nlines"}, {"S", "k", "cr\r"}, {"S", "a=b", "v"}, {"S", "", "v"},   {"", "k", "v"},
      {"S", " k", "v"},         {"S\n", "k", "v"},  {"S", "[k", "v"},  {"S", ";k", "v"}, {" S", "k", "v"},
  };
  for (const auto& c : cases) {
    IniDocument doc;
    try {
      doc.set(c.section, c.key, c.value);
      ADD_FAILURE() << "accepted [" << c.section << "] " << c.key << "=" << c.value;
    } catch (const core::RuntimeError& e) {
      EXPECT_EQ(e.Number(), core::err::kInvalidProcedureCall);
    }
    // A refused set must not leave a half-made section behind.
    EXPECT_EQ(doc.serialize(), "");
  }
}

}  // namespace
}  // namespace kelmora::settings
