// Building node trees from node archives: kinds, IDs, custom nodes, properties, bindings that
// follow the parent's size, and archives that are refused whole.
#include <gtest/gtest.h>

#include <map>

#include "platform/moxcore/Error.h"
#include "platform/moxcore/PropListXML.h"
#include "platform/moxui/building/UI_NodeBuilder.h"
#include "platform/moxui/controls/UI_Divider.h"
#include "platform/moxui/controls/UI_StaticText.h"
#include "platform/moxui/controls/UI_TextButton.h"
#include "platform/moxui/controls/UI_TextEdit_M.h"
#include "platform/moxui/nodes/UI_SubView.h"
#include "platform/moxui/utility/ToolkitErrors.h"

namespace moxui::testing {
namespace {

using building::UI_NodeBuilder;
using moxcore::PropList;
using moxcore::RectT;

// Builds node archives in memory, turns them into node trees with UI_NodeBuilder and checks the
// resulting nodes. AddNode writes one node's entries, and Archive supplies a valid root that a
// test extends or spoils. Constructing the builder already checks the archive, so malformed ones
// fail there; Build then makes the nodes, asks an optional callback for custom ones and reports
// those that have an ID. The reported pointers are plain ones into the tree, so the returned root
// must be kept while they are used.
PropList* AddNode(PropList* parent, char const* key, char const* kind, char const* id,
                  std::vector<long> bounds,
                  std::vector<bool> bindings = {false, false, false, false}) {
    // Without a key the node becomes the archive's root. With one it goes into the parent's
    // "children" list, which must already exist: Archive makes it for the root, other parents need
    // their own first.
    PropList* n =
        key ? parent->GetSubList("children")->NewSubList(key) : parent->NewSubList("root");
    n->SetValue("kind", kind);
    if (id != nullptr) {
        n->SetValue("id", id);
    }
    n->SetValue("bounds", std::move(bounds));
    // In the same order as the entries of bindings, which must hold four values as they are read
    // by index without a check.
    char const* names[] = {"BindBottomEdgeToParentBottom", "BindLeftEdgeToParentRight",
                           "BindRightEdgeToParentRight", "BindTopEdgeToParentBottom"};
    for (int i = 0; i < 4; ++i) {
        // Indexing a vector<bool> yields a proxy object; the cast makes it a real bool, so a
        // boolean value is stored.
        n->SetValue(names[i], static_cast<bool>(bindings[static_cast<std::size_t>(i)]));
    }
    return n;
}

// A 200 x 100 root holding one child per binding combination of interest.
struct Archive {
    PropList list;
    // Points into list, so an Archive is passed by reference; a copy's root would still refer to
    // the first one's list.
    PropList* root;
    Archive() {
        list.SetValue("UINodeArchive", 1L);
        root = AddNode(&list, nullptr, "moxui::ui::UI_SubView", "Root", {0, 0, 200, 100});
        root->NewSubList("properties")->SetValue("LayoutChildren", true);
        root->NewSubList("children");
    }
};

// The root grows by 100 across and 50 down, and a bound edge moves by that much. For "grows" the
// right edge goes from 60 to 160 and the bottom from 30 to 80, so 50 x 20 becomes 150 x 70. With
// all four edges bound the node moves and keeps its size.
TEST(NodeBuilderTest, BindingsKeepEdgesAtTheirDistancesWhenTheRootIsResized) {
    Archive a;
    struct Case {
        char const* id;
        std::vector<bool> bindings;  // bottom-bottom, left-right, right-right, top-bottom
        RectT<float> after;          // in a 300 x 150 root
    };
    Case const cases[] = {
        {"fixed", {false, false, false, false}, {10, 10, 50, 20}},
        {"grows", {true, false, true, false}, {10, 10, 150, 70}},
        {"bottomRight", {true, true, true, true}, {110, 60, 50, 20}},
        {"stretchesAtBottom", {true, false, true, true}, {10, 60, 150, 20}},
    };
    // Only the last digit is advanced, which gives distinct keys for up to ten children.
    char key[] = "0000";
    for (Case const& c : cases) {
        AddNode(a.root, key, "moxui::controls::UI_StaticText", c.id, {10, 10, 50, 20}, c.bindings);
        ++key[3];
    }
    std::map<moxcore::UTF8String, ui::UI_Node*> nodes;
    auto root = UI_NodeBuilder(a.list).Build(nullptr, nodes);
    // The root and four children. Checked first because looking up a missing ID in the map below
    // would insert a null pointer.
    ASSERT_EQ(nodes.size(), 5u);
    for (Case const& c : cases) {
        EXPECT_EQ(nodes[c.id]->UI_GetLocalRectF(), RectT<float>(10, 10, 50, 20)) << c.id;
    }
    root->UI_SetLocalRectF(RectT<float>(0, 0, 300, 150));
    for (Case const& c : cases) {
        EXPECT_EQ(nodes[c.id]->UI_GetLocalRectF(), c.after) << c.id;
    }
    // Returning to the first size must restore the first bounds, so repeated resizing leaves no
    // drift.
    root->UI_SetLocalRectF(RectT<float>(0, 0, 200, 100));  // and back
    EXPECT_EQ(nodes["grows"]->UI_GetLocalRectF(), RectT<float>(10, 10, 50, 20));
}

TEST(NodeBuilderTest, CustomNodesStandInForClassNamesAndGetTheArchiveProperties) {
    Archive a;
    PropList* in = AddNode(a.root, "0000", "moxui::controls::UI_TextEdit_M", "In", {5, 5, 100, 18});
    // The class name is what gets offered to the callback; the kind remains for builds without
    // one.
    in->SetValue("className", u"app::CommandField");
    in->NewSubList("properties")->SetValue("text", u"typed");
    PropList* label =
        AddNode(a.root, "0001", "moxui::controls::UI_StaticText", nullptr, {5, 30, 60, 19});
    PropList* lp = label->NewSubList("properties");
    // The text after the equals sign is what the node shows, here "Command:".
    lp->SetValue("text", u"$$$/test/Label=Command:");
    lp->SetValue("alignment", "RightBottom");
    lp->SetValue("textTruncation", "path ellipsis");
    lp->SetValue("fontSize", 13L);
    PropList* button =
        AddNode(a.root, "0002", "moxui::controls::UI_TextButton", "Go", {5, 60, 54, 19});
    PropList* bp = button->NewSubList("properties");
    // The key may also stand in parentheses, which are dropped with it, leaving "Go".
    bp->SetValue("text", u"($$$/test/Go=Go)");
    bp->SetValue("springLoaded", false);
    bp->SetValue("downOffsetX", 1L);
    bp->SetValue("wantsFocus", false);

    std::vector<std::u16string> offered;
    std::vector<moxcore::UTF8String> reported;
    boost::intrusive_ptr<controls::UI_TextEdit> custom;
    auto root = UI_NodeBuilder(a.list).Build(
        nullptr, [&](moxcore::UTF8String const& id, ui::UI_Node*) { reported.push_back(id); },
        [&](std::u16string const& className) -> boost::intrusive_ptr<ui::UI_Node> {
            offered.push_back(className);
            // Kept outside the callback so that the test can check that this very object ended up
            // in the tree.
            custom = new controls::UI_TextEdit(17, 0);
            return custom;
        });
    // The label and the button have no class name, so the callback is not asked about them.
    EXPECT_EQ(offered, std::vector<std::u16string>{u"app::CommandField"});
    // Parents are reported before their children and siblings in archive order. The label has no
    // ID and is left out, though it is still built.
    EXPECT_EQ(reported, (std::vector<moxcore::UTF8String>{"Root", "In", "Go"}));
    auto* container = root->AsContainer();
    ASSERT_EQ(container->GetChildCount(), 3u);
    EXPECT_EQ(container->GetChild(0), custom.get());
    EXPECT_EQ(custom->UI_GetNodeID(), "In");
    EXPECT_EQ(custom->GetValue(), u"typed");
    EXPECT_TRUE(custom->UI_IsShown());
    auto* text = dynamic_cast<controls::UI_StaticText*>(container->GetChild(1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), u"Command:");
    EXPECT_EQ(text->GetAlignment(), controls::kAlignRightBottom);
    EXPECT_EQ(text->GetTruncation(), controls::kTruncatePathEllipsis);
    EXPECT_EQ(text->GetFontSize(), 13.0f);
    auto* go = dynamic_cast<controls::UI_TextButton*>(container->GetChild(2));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetText(), u"Go");
    EXPECT_FALSE(go->IsSpringLoaded());
    EXPECT_EQ(go->GetDownOffset().x, 1.0f);
    EXPECT_FALSE(go->UI_WantsKeyboardFocus());

    // Without a custom node the archive's kind is made.
    auto plain = UI_NodeBuilder(a.list).Build(nullptr);
    EXPECT_NE(dynamic_cast<controls::UI_TextEdit_M*>(plain->AsContainer()->GetChild(0)), nullptr);
}

TEST(NodeBuilderTest, BadArchivesAreRefusedWhole) {
    struct Case {
        char const* what;
        // Breaks one thing in an otherwise valid archive, so a refusal can be put down to that
        // change.
        std::function<void(Archive&)> spoil;
    };
    Case const cases[] = {
        {"other version", [](Archive& a) { a.list.SetValue("UINodeArchive", 2L); }},
        {"no root", [](Archive& a) { a.list.RemoveValue("root"); }},
        {"unknown kind",
         [](Archive& a) {
             AddNode(a.root, "0000", "moxui::controls::UI_Slider", "S", {0, 0, 1, 1});
         }},
        {"three bounds",
         [](Archive& a) {
             AddNode(a.root, "0000", "moxui::controls::UI_Divider", nullptr, {0, 0, 1});
         }},
        {"negative size",
         [](Archive& a) {
             AddNode(a.root, "0000", "moxui::controls::UI_Divider", nullptr, {0, 0, -1, 1});
         }},
        {"property of another kind",
         [](Archive& a) {
             // The font size is accepted for static text, so the refusal is about the pairing of
             // property and kind, not an unknown name.
             AddNode(a.root, "0000", "moxui::controls::UI_TextEdit", "E", {0, 0, 1, 1})
                 ->NewSubList("properties")
                 ->SetValue("fontSize", 11L);
         }},
        {"wrong value kind",
         [](Archive& a) { a.root->GetSubList("properties")->SetValue("LayoutChildren", 1L); }},
        {"unknown choice",
         [](Archive& a) {
             AddNode(a.root, "0000", "moxui::controls::UI_StaticText", "T", {0, 0, 1, 1})
                 ->NewSubList("properties")
                 ->SetValue("alignment", "Middle");
         }},
        {"children of a control",
         [](Archive& a) {
             PropList* e =
                 AddNode(a.root, "0000", "moxui::controls::UI_TextEdit", "E", {0, 0, 1, 1});
             // AddNode needs this list to exist, and it is also what makes the archive bad, as the
             // kind takes no children.
             e->NewSubList("children");
             AddNode(e, "0000", "moxui::controls::UI_Divider", nullptr, {0, 0, 1, 1});
         }},
    };
    for (Case const& c : cases) {
        // A fresh archive for each case, so that one fault does not carry over to the next.
        Archive a;
        c.spoil(a);
        try {
            // Build is not called: the constructor alone has to refuse.
            UI_NodeBuilder builder(a.list);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (moxcore::Error const& e) {
            EXPECT_EQ(e.GetGroup(), ui::errors::kToolkitGroup) << c.what;
            EXPECT_EQ(e.GetCode(), building::kBadNodeArchive) << c.what;
        }
    }
    EXPECT_THROW(UI_NodeBuilder("<prop.map version='4'>"), moxcore::Error);
}

TEST(NodeBuilderTest, ACustomNodeThatCannotHoldTheArchiveChildrenIsRefused) {
    Archive a;
    a.root->SetValue("className", u"app::Panel");
    AddNode(a.root, "0000", "moxui::controls::UI_Divider", "Line", {0, 50, 200, 2});
    // Made outside the try block because this archive is valid in itself. An error here would fail
    // the test instead of passing for the expected one.
    UI_NodeBuilder const builder(a.list);
    std::vector<moxcore::UTF8String> reported;
    try {
        builder.Build(
            nullptr, [&](moxcore::UTF8String const& id, ui::UI_Node*) { reported.push_back(id); },
            [](std::u16string const&) -> boost::intrusive_ptr<ui::UI_Node> {
                return new controls::UI_Divider();  // a node without children
            });
        ADD_FAILURE() << "the children were dropped";
    } catch (moxcore::Error const& e) {
        EXPECT_EQ(e.GetGroup(), ui::errors::kToolkitGroup);
        EXPECT_EQ(e.GetCode(), building::kBadNodeArchive);
    }
    // Not even the root's ID was reported, so the caller is left with no pointers into a tree that
    // was given up.
    EXPECT_TRUE(reported.empty());
}

TEST(NodeBuilderTest, AnArchiveReadsFromItsStoredForm) {
    Archive a;
    // Only the right edge is bound. When the root widens from 200 to 400 the line's right edge
    // follows, so its width becomes 400 while its top and height stay.
    AddNode(a.root, "0000", "moxui::controls::UI_Divider", "Line", {0, 50, 200, 2},
            {false, false, true, false});
    moxcore::UTF8String xml;
    moxcore::proplist::utils::WritePropListXML(a.list, xml, /*withDeclaration=*/true);
    std::map<moxcore::UTF8String, ui::UI_Node*> nodes;
    auto root = UI_NodeBuilder(xml).Build(nullptr, nodes);
    root->UI_SetLocalRectF(RectT<float>(0, 0, 400, 100));
    EXPECT_EQ(nodes.at("Line")->UI_GetLocalRectF(), RectT<float>(0, 50, 400, 2));
}

}  // namespace
}  // namespace moxui::testing
