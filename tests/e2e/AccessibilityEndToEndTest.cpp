// The real program read from outside, from the accessibility bus, as a
// screen reader reads it: the main window's page tabs, their selection, and
// a tab pressed through the bus.
#include "EndToEndFixture.h"
#include "XSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glimmerand;
using namespace glimmerand::e2e;

namespace {

struct Node {
  int Depth;
  std::string Role, Name;
  bool Selected;
};

std::vector<Node> Parse(const std::vector<std::string>& lines) {
  std::vector<Node> nodes;
  for (const std::string& line : lines) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
      fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    if (fields.size() == 4)
      nodes.push_back({std::stoi(fields[0]), fields[1], fields[2], fields[3] == "1"});
  }
  return nodes;
}

// The tabs of each page-tab list, in tree order, as "name" or "name*" when
// selected.
std::vector<std::vector<std::string>> TabLists(const std::vector<Node>& nodes) {
  std::vector<std::vector<std::string>> lists;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].Role != "page tab list") continue;
    lists.emplace_back();
    for (std::size_t j = i + 1; j < nodes.size() && nodes[j].Depth > nodes[i].Depth; ++j)
      if (nodes[j].Depth == nodes[i].Depth + 1 && nodes[j].Role == "page tab")
        lists.back().push_back(nodes[j].Name + (nodes[j].Selected ? "*" : ""));
  }
  return lists;
}

}  // namespace

class AccessibilityEndToEnd : public EndToEnd {
protected:
  bool WithAccessibilityBus() const override { return true; }
};

TEST_F(AccessibilityEndToEnd, TheMainWindowsPageTabsAreReadFromTheBusAndPressedThroughIt) {
  Start({});
  const std::string main = Server->WaitForWindow(kMainWindowNoAlbum, kWindowTimeout);
  ASSERT_FALSE(main.empty()) << "no main window";

  // Without an album: the main tabs Albums, HTML and Help, the first
  // selected; then the sub-tabs of the Albums page, whose Import page is
  // hidden.
  const std::vector<Node> atStart = Parse(Server->AccessibleTree(kMainWindowNoAlbum));
  ASSERT_FALSE(atStart.empty()) << "the main window is not on the accessibility bus";
  const std::vector<std::vector<std::string>> lists = TabLists(atStart);
  ASSERT_GE(lists.size(), 2u);
  EXPECT_EQ(lists[0], (std::vector<std::string>{"Albums (*.qal)*", "HTML", "Help"}));
  EXPECT_EQ(lists[1], (std::vector<std::string>{"Available albums*", "Recently used albums"}));

  // The fields are named by their labels: the album name's edit by the
  // label above it, the description's memo likewise.
  std::vector<std::string> texts;
  for (const Node& node : atStart)
    if (node.Role == "text" && !node.Name.empty()) texts.push_back(node.Name);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Album name:   (select drive and directory in tab 'available albums')");
  EXPECT_EQ(texts[1], "Album description:");

  // Pressed through the bus, the HTML tab is selected, as by a click.
  const std::vector<std::vector<std::string>> afterPress =
      TabLists(Parse(Server->AccessibleTree(kMainWindowNoAlbum, "HTML")));
  ASSERT_FALSE(afterPress.empty());
  EXPECT_EQ(afterPress[0], (std::vector<std::string>{"Albums (*.qal)", "HTML*", "Help"}));

  ASSERT_TRUE(Server->RequestClose(main));
  EXPECT_EQ(Running->WaitForExit(kExitTimeout), 0);
}
