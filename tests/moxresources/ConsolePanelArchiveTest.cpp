// The console panel's node archive as the library carries it: stored exactly in the property
// list form, built into the console's node tree, with its IDs, class name and bindings.
#include <gtest/gtest.h>

#include <map>

#include "platform/moxcore/PropListXML.h"
#include "platform/moxui/building/UI_ArchiveView.h"
#include "platform/moxui/building/UI_NodeBuilder.h"
#include "platform/moxui/controls/UI_StaticText.h"
#include "platform/moxui/controls/UI_TextButton.h"
#include "platform/moxui/controls/UI_TextEdit_M.h"
#include "platform/moxui/controls/UI_TextEdit_MS.h"
#include "platform/moxui/manager/OS_ResourceManager.h"
#include "resources/LibraryResources.h"

namespace moxworkspace::resources {
namespace {

using moxcore::RectT;
using namespace moxui;

// Registration has to come before the lookup, and it is repeated by each test that calls this. The
// size check catches a resource that was cut short or padded. The checks are EXPECT ones since
// ASSERT cannot be used in a function that returns a value.
moxcore::UTF8String ArchiveText() {
    RegisterLibraryResources();
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(ui::OS_ResourceManager().GetBinary("ConsolePanel", "xml", bytes));
    EXPECT_EQ(bytes.size(), ConsolePanelResourceSize());
    return moxcore::UTF8String(bytes.begin(), bytes.end());
}

// Reads the archive and writes it back, then compares the texts exactly. An archive that still
// parses but is laid out differently from the writer's output fails here.
TEST(ConsolePanelArchiveTest, TheResourceIsInTheExactStoredForm) {
    moxcore::UTF8String const text = ArchiveText();
    moxcore::PropList list;
    moxcore::proplist::utils::ReadPropList(text, list);
    moxcore::UTF8String again;
    moxcore::proplist::utils::WritePropListXML(list, again, /*withDeclaration=*/true);
    EXPECT_EQ(again, text);
}

TEST(ConsolePanelArchiveTest, ItBuildsTheConsoleTreeWithItsIDsAndBindings) {
    building::UI_NodeBuilder const builder(ArchiveText());
    std::map<moxcore::UTF8String, ui::UI_Node*> nodes;
    std::vector<std::u16string> offered;
    boost::intrusive_ptr<controls::UI_TextEdit> command;
    // The callback supplies nodes for class names the builder does not make itself. A plain text
    // edit stands in for the console's own class and is kept, so that the tree can be checked for
    // that very object.
    auto root = builder.Build(nullptr, nodes, [&](std::u16string const& className) {
        offered.push_back(className);
        command = new controls::UI_TextEdit(17, 0);
        return boost::intrusive_ptr<ui::UI_Node>(command);
    });
    EXPECT_EQ(offered, std::vector<std::u16string>{u"moxworkspace::sharedui::CommandEditText"});
    // Checked before the lookups below, because operator[] on the map adds a null entry for a
    // missing ID.
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_EQ(nodes["ConsolePanelView"], root.get());
    EXPECT_NE(dynamic_cast<ui::UI_TransformSubView*>(root.get()), nullptr);
    EXPECT_EQ(root->UI_GetLocalRectF(), RectT<float>(30, 16, 483, 394));
    EXPECT_NE(dynamic_cast<controls::UI_TextEdit_MS*>(nodes["ConsoleOut"]), nullptr);
    EXPECT_EQ(nodes["ConsoleIn"], command.get());
    auto* clear = dynamic_cast<controls::UI_TextButton*>(nodes["ClearButton"]);
    auto* help = dynamic_cast<controls::UI_TextButton*>(nodes["HelpButton"]);
    ASSERT_NE(clear, nullptr);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(clear->GetText(), u"Clear");
    EXPECT_EQ(help->GetText(), u"Help");
    EXPECT_EQ(help->GetTextIndent(), 2.0f);
    EXPECT_TRUE(clear->IsSpringLoaded());
    EXPECT_FALSE(clear->UI_WantsKeyboardFocus());
    ASSERT_EQ(root->AsContainer()->GetChildCount(), 5u);
    // The label is reached by position, as it is not among the five named nodes: those are the
    // root and four of its five children.
    auto* label = dynamic_cast<controls::UI_StaticText*>(root->AsContainer()->GetChild(1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->UI_GetNodeID(), "UI_StaticText");
    EXPECT_EQ(label->GetText(), u"Command:");
    EXPECT_EQ(label->GetTruncation(), controls::kTruncateEndEllipsis);
    for (auto const& child : root->AsContainer()->GetChildren()) {
        EXPECT_TRUE(child->UI_IsShown());
    }

    // The panel gives the root its own size: every control keeps its distances.
    struct Case {
        ui::UI_Node* node;
        RectT<float> at483x394;
        RectT<float> at600x500;
    };
    // The root grows by 117 in width and 106 in height. The output takes up both (451 + 117 = 568,
    // 300 + 106 = 406), the input widens and moves down, the label only moves down, and the
    // buttons move right and down (413 + 117 = 530, 359 + 106 = 465).
    Case const cases[] = {
        {nodes["ConsoleOut"], {16, 16, 451, 300}, {16, 16, 568, 406}},
        {label, {16, 328, 60, 19}, {16, 434, 60, 19}},
        {nodes["ConsoleIn"], {88, 329, 379, 18}, {88, 435, 496, 18}},
        {clear, {413, 359, 54, 19}, {530, 465, 54, 19}},
        {help, {347, 359, 54, 19}, {464, 465, 54, 19}},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.node->UI_GetLocalRectF(), c.at483x394) << c.node->UI_GetNodeID();
    }
    // The root's origin changes as well, but the children's rectangles are relative to it, so only
    // the new size shows in them.
    root->UI_SetLocalRectF(RectT<float>(0, 0, 600, 500));
    for (Case const& c : cases) {
        EXPECT_EQ(c.node->UI_GetLocalRectF(), c.at600x500) << c.node->UI_GetNodeID();
    }
}

}  // namespace
}  // namespace moxworkspace::resources
