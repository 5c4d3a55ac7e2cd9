/*
 * Turns a node archive into a tree of UI nodes in two stages. The constructor checks the whole
 * archive and keeps it as a tree of ArchivedNode records, throwing through Bad at the first
 * mistake. Build then walks those records, creates a node for each, applies the recorded
 * properties and hooks children to their parents together with their bindings. The property and
 * kind tables drive the checking, while the setters are picked by the class of the node actually
 * made, which may come from the caller's custom function. Since Build only reads the records, one
 * builder can make many separate trees.
 */
#include "platform/moxui/building/UI_NodeBuilder.h"

#include <cmath>

#include "platform/moxcore/Error.h"
#include "platform/moxcore/Localizer.h"
#include "platform/moxcore/PropListXML.h"
#include "platform/moxui/building/UI_ArchiveView.h"
#include "platform/moxui/controls/UI_Divider.h"
#include "platform/moxui/controls/UI_PictureButton.h"
#include "platform/moxui/controls/UI_Popup.h"
#include "platform/moxui/controls/UI_StaticImage.h"
#include "platform/moxui/controls/UI_StaticText.h"
#include "platform/moxui/controls/UI_TextButton.h"
#include "platform/moxui/controls/UI_TextEdit_M.h"
#include "platform/moxui/controls/UI_TextEdit_MS.h"
#include "platform/moxui/utility/ToolkitErrors.h"

namespace moxui::building {

using moxcore::PointT;
using moxcore::PropList;
using moxcore::PropValue;
using moxcore::UTF16String;
using moxcore::UTF8String;

namespace {

// Does not return, so code after a failed check can rely on the checked value.
[[noreturn]] void Bad(UTF8String const& what) {
    moxcore::ThrowError(moxcore::errors::kLevel,
                        "$$$/moxui/Error/BadNodeArchive=The node archive is not valid: @0",
                        ui::errors::kToolkitGroup, kBadNodeArchive, {what});
}

// Decides how ReadNode checks a value and which map of ArchivedNode receives it. A kChoice value
// is written as a word in the archive and kept as its index.
enum class PropType { kBool, kNumber, kText, kChoice };
struct PropDef {
    char const* name;
    PropType type;
    std::vector<UTF8String> choices;  // for kChoice, in the order of their values
};

// Accepted for every kind, though not used in one place: the two Center properties are read by the
// parent's BuildNode step when it makes the bindings, and LayoutChildren has an effect on archive
// views alone.
std::vector<PropDef> const kNodeProps = {{"tooltip", PropType::kText, {}},
                                         {"visible", PropType::kBool, {}},
                                         {"CenterHorizontal", PropType::kBool, {}},
                                         {"CenterVertical", PropType::kBool, {}},
                                         {"LayoutChildren", PropType::kBool, {}}};
std::vector<PropDef> const kControlProps = {{"enabled", PropType::kBool, {}},
                                            {"downState", PropType::kBool, {}},
                                            {"suppressFocusDrawing", PropType::kBool, {}},
                                            {"wantsFocus", PropType::kBool, {}}};
std::vector<PropDef> const kTextEditProps = {{"text", PropType::kText, {}}};
// The position of a word is the number handed to the setter: "Center" is 1 for SetAlignment and
// "end ellipsis" is 2 for SetTruncation. Reordering a list changes what existing archives mean.
std::vector<PropDef> const kStaticTextProps = {
    {"text", PropType::kText, {}},
    {"alignment", PropType::kChoice, {"LeftTop", "Center", "RightBottom"}},
    {"fontSize", PropType::kNumber, {}},
    {"multiLine", PropType::kBool, {}},
    {"textTruncation", PropType::kChoice, {"none", "end", "end ellipsis", "path ellipsis"}}};
std::vector<PropDef> const kButtonProps = {{"springLoaded", PropType::kBool, {}},
                                           {"changeFocusOnClick", PropType::kBool, {}},
                                           {"notificationOnMouseDown", PropType::kBool, {}},
                                           {"contentOffsetX", PropType::kNumber, {}},
                                           {"contentOffsetY", PropType::kNumber, {}},
                                           {"downOffsetX", PropType::kNumber, {}},
                                           {"downOffsetY", PropType::kNumber, {}}};
std::vector<PropDef> const kTextButtonProps = {
    {"text", PropType::kText, {}},
    {"textAlignment", PropType::kChoice, {"Left", "Center", "Right"}},
    {"textIndent", PropType::kNumber, {}},
    {"cornerRadius", PropType::kNumber, {}},
    {"strokeSize1", PropType::kNumber, {}},
    {"strokeSize2", PropType::kNumber, {}},
    {"defaultAppearance", PropType::kBool, {}}};

// Selects the properties a kind accepts and whether it may hold children, which is allowed for
// kView alone. It plays no part in applying the properties; BuildNode looks at the node's class
// for that.
enum class Family { kView, kTextEdit, kStaticText, kButton, kTextButton, kControl, kDivider };

struct KindDef {
    UTF8String name;
    Family family;
    boost::intrusive_ptr<ui::UI_Node> (*make)();
};

// One function per node class, all with the same signature, so that the kind table can store their
// addresses.
template <typename T>
boost::intrusive_ptr<ui::UI_Node> Make() {
    return boost::intrusive_ptr<ui::UI_Node>(new T());
}

// Built on first use and never changed afterwards, because ArchivedNode::kind points at its
// elements. A new kind needs a row here and a family whose properties its class can take.
std::vector<KindDef> const& Kinds() {
    static std::vector<KindDef> const kinds = {
        {"moxui::ui::UI_SubView", Family::kView, &Make<UI_ArchiveView<ui::UI_SubView>>},
        {"moxui::ui::UI_TransformSubView", Family::kView,
         &Make<UI_ArchiveView<ui::UI_TransformSubView>>},
        {"moxui::controls::UI_TextEdit", Family::kTextEdit, &Make<controls::UI_TextEdit>},
        {"moxui::controls::UI_TextEdit_M", Family::kTextEdit, &Make<controls::UI_TextEdit_M>},
        {"moxui::controls::UI_TextEdit_MS", Family::kTextEdit, &Make<controls::UI_TextEdit_MS>},
        {"moxui::controls::UI_StaticText", Family::kStaticText, &Make<controls::UI_StaticText>},
        {"moxui::controls::UI_Button", Family::kButton, &Make<controls::UI_Button>},
        {"moxui::controls::UI_TextButton", Family::kTextButton, &Make<controls::UI_TextButton>},
        {"moxui::controls::UI_PictureButton", Family::kButton, &Make<controls::UI_PictureButton>},
        {"moxui::controls::UI_Popup", Family::kControl, &Make<controls::UI_Popup>},
        {"moxui::controls::UI_StaticImage", Family::kControl, &Make<controls::UI_StaticImage>},
        {"moxui::controls::UI_Divider", Family::kDivider, &Make<controls::UI_Divider>},
    };
    return kinds;
}

// Joins the tables from general to special. A kTextButton gets the node, control, button and text
// button tables, 5 + 4 + 7 + 7 = 23 entries; a kDivider gets the 5 node entries. The pointers
// refer to the constant tables above and stay valid after the return.
std::vector<PropDef const*> PropsOf(Family family) {
    std::vector<PropDef const*> props;
    auto add = [&props](std::vector<PropDef> const& defs) {
        for (PropDef const& d : defs) {
            props.push_back(&d);
        }
    };
    add(kNodeProps);
    if (family != Family::kView && family != Family::kDivider) {
        add(kControlProps);
    }
    if (family == Family::kTextEdit) {
        add(kTextEditProps);
    } else if (family == Family::kStaticText) {
        add(kStaticTextProps);
    } else if (family == Family::kButton || family == Family::kTextButton) {
        add(kButtonProps);
    }
    if (family == Family::kTextButton) {
        add(kTextButtonProps);
    }
    return props;
}

// Accepts signed and unsigned 32-bit integers and floats; a boolean or a text fails. Large
// integers are rounded to the nearest float, so 16777217 is read as 16777216.
bool ReadNumber(PropValue const& v, float& out) {
    if (auto const* l = v.GetIf<std::int32_t>()) {
        out = static_cast<float>(*l);
        return true;
    }
    if (auto const* u = v.GetIf<std::uint32_t>()) {
        out = static_cast<float>(*u);
        return true;
    }
    if (auto const* f = v.GetIf<float>()) {
        out = *f;
        // Infinity and NaN are refused here, so they cannot reach a node's offsets or sizes.
        return std::isfinite(*f);
    }
    return false;
}

// Both string types are accepted, and UTF-8 is converted, so the rest of the code deals with
// UTF-16 alone.
bool ReadText(PropValue const& v, UTF16String& out) {
    if (auto const* s8 = v.GetIf<UTF8String>()) {
        out = moxcore::UTF8to16(*s8);
        return true;
    }
    if (auto const* s16 = v.GetIf<UTF16String>()) {
        out = *s16;
        return true;
    }
    return false;
}

// "$$$/key=default" and "($$$/key=default)" are localised; other texts stand as they are.
UTF16String LocalizeText(UTF16String const& text) {
    UTF16String inner = text;
    // The parentheses are dropped only around a localisable text: "($$$/a=Hi)" becomes "$$$/a=Hi",
    // while "(Hi)" fails the second test too and is returned with its parentheses.
    if (inner.size() >= 2 && inner.front() == u'(' && inner.back() == u')' &&
        inner.compare(1, 4, u"$$$/") == 0) {
        inner = inner.substr(1, inner.size() - 2);
    }
    if (inner.compare(0, 4, u"$$$/") != 0) {
        return text;
    }
    return moxcore::Localizer::Get().Localize(moxcore::UTF16to8(inner));
}

// The order here is the index into ArchivedNode::bindings, and BuildNode picks the flags by that
// number. Both places must change together.
char const* const kBindingKeys[4] = {"BindBottomEdgeToParentBottom", "BindLeftEdgeToParentRight",
                                     "BindRightEdgeToParentRight", "BindTopEdgeToParentBottom"};

}  // namespace

// One node as read and checked from the archive, before anything is built from it.
struct UI_NodeBuilder::ArchivedNode {
    // Points into the table of Kinds(). ReadNode throws for an unknown kind, so a record it
    // returns has this set.
    KindDef const* kind = nullptr;
    UTF8String id;
    // Kept apart from the text because an empty class name that is present is still passed to the
    // custom function.
    bool hasClassName = false;
    UTF16String className;
    // Relative to the parent, as in the design; the width and height are not negative.
    moxcore::RectT<float> bounds;
    bool bindings[4] = {false, false, false, false};
    // Checked properties: name → value (bool, float, text or choice index).
    std::map<UTF8String, bool> bools;
    // Like the other maps, holds just the properties the archive names, so a missing key means
    // that the node's default applies.
    std::map<UTF8String, float> numbers;
    std::map<UTF8String, UTF16String> texts;
    std::map<UTF8String, int> choices;
    std::vector<std::unique_ptr<ArchivedNode>> children;

    // Callers mostly pass the node's present value as the fallback, which makes setting an absent
    // property change nothing.
    bool Bool(char const* name, bool fallback) const {
        auto it = bools.find(name);
        return it == bools.end() ? fallback : it->second;
    }
    float Number(char const* name, float fallback) const {
        auto it = numbers.find(name);
        return it == numbers.end() ? fallback : it->second;
    }
};

namespace {

// Checks one node and, by calling itself, the nodes below it. The path grows with the child keys,
// as in "root/a/b", and serves to locate a mistake in the error text. An exception frees the
// records made so far, so no partial tree gets out.
std::unique_ptr<UI_NodeBuilder::ArchivedNode> ReadNode(PropList const& list, UTF8String const& path,
                                                       int depth) {
    // The root has depth 0, so 101 levels pass and the next one fails. The limit bounds the
    // recursion here and also in BuildNode, which follows the same tree.
    if (depth > 100) {
        Bad(path + ": nodes are nested too deeply");
    }
    auto archived = std::make_unique<UI_NodeBuilder::ArchivedNode>();
    static std::vector<UTF8String> const known = {"kind",          "id",
                                                  "className",     "bounds",
                                                  kBindingKeys[0], kBindingKeys[1],
                                                  kBindingKeys[2], kBindingKeys[3],
                                                  "properties",    "children"};
    // A misspelt optional entry would otherwise be ignored without notice, since the checks below
    // look up entries by name.
    for (auto const& entry : list) {
        if (std::find(known.begin(), known.end(), entry.first) == known.end()) {
            Bad(path + ": unknown entry \"" + entry.first + "\"");
        }
    }
    UTF8String kind;
    if (!list.GetValue("kind", kind)) {
        Bad(path + ": no kind");
    }
    for (KindDef const& k : Kinds()) {
        if (k.name == kind) {
            archived->kind = &k;
        }
    }
    if (archived->kind == nullptr) {
        Bad(path + ": unknown kind \"" + kind + "\"");
    }
    // HasKey separates a missing id, which is allowed and stays empty, from one of the wrong type,
    // which is an error. The class name and the binding flags are handled in the same way.
    if (list.HasKey("id") && !list.GetValue("id", archived->id)) {
        Bad(path + ": the id is no string");
    }
    if (list.HasKey("className")) {
        archived->hasClassName = true;
        if (!ReadText(*list.Find("className"), archived->className)) {
            Bad(path + ": the class name is no string");
        }
    }
    std::vector<long> bounds;
    // The size is tested before elements 2 and 3 are read. Left and top may be negative and a
    // width or height of 0 is accepted.
    if (!list.GetValue("bounds", bounds) || bounds.size() != 4 || bounds[2] < 0 || bounds[3] < 0) {
        Bad(path + ": bounds must be four numbers: left, top, width, height");
    }
    archived->bounds =
        moxcore::RectT<float>(static_cast<float>(bounds[0]), static_cast<float>(bounds[1]),
                              static_cast<float>(bounds[2]), static_cast<float>(bounds[3]));
    for (int i = 0; i < 4; ++i) {
        if (list.HasKey(kBindingKeys[i]) &&
            !list.GetValue(kBindingKeys[i], archived->bindings[i])) {
            Bad(path + ": " + kBindingKeys[i] + " is no boolean");
        }
    }
    // A null result can mean that the entry is absent or that it is no list; the else branch tells
    // the two apart. The children entry below is treated alike.
    if (PropList const* props = list.GetSubList("properties")) {
        // The names are checked against the archived kind even if a class name will lead to a
        // custom node, so a custom class cannot bring property names of its own.
        std::vector<PropDef const*> const defs = PropsOf(archived->kind->family);
        for (auto const& [name, value] : *props) {
            // The lambda captures name through an initialiser because a structured binding cannot
            // be captured directly before C++20.
            auto it = std::find_if(defs.begin(), defs.end(),
                                   [&name = name](PropDef const* d) { return name == d->name; });
            if (it == defs.end()) {
                Bad(path + ": " + kind + " has no property \"" + name + "\"");
            }
            PropDef const& d = **it;
            bool ok = false;
            if (d.type == PropType::kBool) {
                if (auto const* b = value.GetIf<bool>()) {
                    archived->bools[name] = *b;
                    ok = true;
                }
            } else if (d.type == PropType::kNumber) {
                float f = 0;
                ok = ReadNumber(value, f);
                archived->numbers[name] = f;
            } else {
                UTF16String text;
                ok = ReadText(value, text);
                if (ok && d.type == PropType::kChoice) {
                    // The comparison is exact, including case: "Center" is found and "center" is
                    // an error.
                    auto c = std::find(d.choices.begin(), d.choices.end(), moxcore::UTF16to8(text));
                    ok = c != d.choices.end();
                    // For an unknown word this is one past the last index, but Bad below throws
                    // before the record can be used.
                    archived->choices[name] = static_cast<int>(c - d.choices.begin());
                } else if (ok) {
                    archived->texts[name] = text;
                }
            }
            if (!ok) {
                Bad(path + ": property \"" + name + "\" has a value of the wrong kind");
            }
        }
    } else if (list.HasKey("properties")) {
        Bad(path + ": properties must be a list");
    }
    if (PropList const* children = list.GetSubList("children")) {
        // Children are kept in the order in which the list yields them, and BuildNode adds them in
        // that order. Their keys are not stored; they appear in error paths only.
        for (auto const& [key, value] : *children) {
            PropList const* child = value.GetSubList();
            if (child == nullptr) {
                Bad(path + ": child \"" + key + "\" is no list");
            }
            archived->children.push_back(ReadNode(*child, path + "/" + key, depth + 1));
        }
        // An empty children list is accepted for any kind, because there is nothing to lose.
        if (archived->kind->family != Family::kView && !archived->children.empty()) {
            Bad(path + ": a " + kind + " cannot hold children");
        }
    } else if (list.HasKey("children")) {
        Bad(path + ": children must be a list");
    }
    return archived;
}

template <typename T>
void IfIs(ui::UI_Node* node, void (*apply)(T*, UI_NodeBuilder::ArchivedNode const&),
          UI_NodeBuilder::ArchivedNode const& archived) {
    // Also matches classes derived from T, so one node can pass through several Apply functions. A
    // node of another class is left alone, which lets a custom node differ from its archived kind:
    // properties it has no setter for are skipped.
    if (T* t = dynamic_cast<T*>(node)) {
        apply(t, archived);
    }
}

void ApplyControl(controls::UI_ControlView* c, UI_NodeBuilder::ArchivedNode const& s) {
    c->SetEnabled(s.Bool("enabled", c->IsEnabled()));
    c->SetSuppressFocusDrawing(s.Bool("suppressFocusDrawing", c->GetSuppressFocusDrawing()));
    // Set only when the archive names it, so that otherwise the control's own choice stands; the
    // false passed as fallback is never used.
    if (s.bools.count("wantsFocus")) {
        c->SetWantsFocus(s.Bool("wantsFocus", false));
    }
    // A downState of false does the same as leaving it out: the control's value is not touched.
    if (s.Bool("downState", false)) {
        c->SetValue(1);
    }
}

// An absent text leaves the value alone, whereas an empty one is set. The same holds for the texts
// of static texts and text buttons.
void ApplyTextEdit(controls::UI_TextEdit* e, UI_NodeBuilder::ArchivedNode const& s) {
    if (auto it = s.texts.find("text"); it != s.texts.end()) {
        e->SetValue(LocalizeText(it->second));
    }
}

void ApplyStaticText(controls::UI_StaticText* t, UI_NodeBuilder::ArchivedNode const& s) {
    if (auto it = s.texts.find("text"); it != s.texts.end()) {
        t->SetText(LocalizeText(it->second));
    }
    if (auto it = s.choices.find("alignment"); it != s.choices.end()) {
        t->SetAlignment(it->second);
    }
    if (auto it = s.choices.find("textTruncation"); it != s.choices.end()) {
        t->SetTruncation(it->second);
    }
    // A size of 0 or less is passed over without an error, and the default font size stays.
    if (auto it = s.numbers.find("fontSize"); it != s.numbers.end() && it->second > 0) {
        t->SetFontSize(it->second);
    }
    t->SetMultiLine(s.Bool("multiLine", t->IsMultiLine()));
}

void ApplyButton(controls::UI_Button* b, UI_NodeBuilder::ArchivedNode const& s) {
    b->SetSpringLoaded(s.Bool("springLoaded", b->IsSpringLoaded()));
    b->SetChangeFocusOnClick(s.Bool("changeFocusOnClick", b->GetChangeFocusOnClick()));
    b->SetNotificationOnMouseDown(
        s.Bool("notificationOnMouseDown", b->GetNotificationOnMouseDown()));
    // Both parts are set in one call, so the present offset supplies the part the archive omits:
    // with (2, 3) and contentOffsetX 5 the result is (5, 3).
    PointT<float> const c = b->GetContentOffset();
    b->SetContentOffset({s.Number("contentOffsetX", c.x), s.Number("contentOffsetY", c.y)});
    PointT<float> const d = b->GetDownOffset();
    b->SetDownOffset({s.Number("downOffsetX", d.x), s.Number("downOffsetY", d.y)});
}

void ApplyTextButton(controls::UI_TextButton* b, UI_NodeBuilder::ArchivedNode const& s) {
    if (auto it = s.texts.find("text"); it != s.texts.end()) {
        b->SetText(LocalizeText(it->second));
    }
    if (auto it = s.choices.find("textAlignment"); it != s.choices.end()) {
        b->SetTextAlignment(it->second);
    }
    b->SetTextIndent(s.Number("textIndent", b->GetTextIndent()));
    b->SetCornerRadius(s.Number("cornerRadius", b->GetCornerRadius()));
    // The fallbacks are the fixed sizes 1 and 2 and not the button's present ones, so this call
    // sets both sizes even when the archive names neither.
    b->SetStrokeSizes(s.Number("strokeSize1", 1.0f), s.Number("strokeSize2", 2.0f));
    b->SetDefaultAppearance(s.Bool("defaultAppearance", b->GetDefaultAppearance()));
}

// Calls `f` with the node as the archive view it is, when it is one of the two kinds.
template <typename F>
void IfArchiveView(ui::UI_Node* node, F const& f) {
    // The two instantiations of UI_ArchiveView are unrelated types with no shared archive base, so
    // each is tried in turn. For the same reason `f` must be generic, such as a lambda taking
    // auto*. Other nodes are skipped silently.
    if (auto* v = dynamic_cast<UI_ArchiveView<ui::UI_SubView>*>(node)) {
        f(v);
    } else if (auto* t = dynamic_cast<UI_ArchiveView<ui::UI_TransformSubView>*>(node)) {
        f(t);
    }
}

// A plain pointer that does not keep the node alive; it relies on the tree being built to hold the
// node.
struct Reported {
    UTF8String id;
    ui::UI_Node* node;
};

// Makes one node and then its subtree. The ID is noted before the children are built, so
// `reported` lists a parent ahead of its descendants and siblings in archive order.
boost::intrusive_ptr<ui::UI_Node> BuildNode(UI_NodeBuilder::ArchivedNode const& s,
                                            UI_NodeBuilder::CustomNodeFunction const& custom,
                                            std::vector<Reported>& reported) {
    boost::intrusive_ptr<ui::UI_Node> node;
    if (s.hasClassName && custom) {
        node = custom(s.className);
    }
    // The archived kind is the way back when there is no class name, no custom function, or a
    // custom function that returns null for this name.
    if (!node) {
        node = s.kind->make();
    }
    // Tested before the children are built. Once past this check, `container` is not null whenever
    // the child loop below has something to do.
    ui::UI_Container* container = node->AsContainer();
    if (container == nullptr && !s.children.empty()) {
        // Its children would be dropped, and the IDs reported for them would outlive them.
        Bad("the custom node for \"" + moxcore::UTF16to8(s.className) +
            "\" cannot hold the archive's children");
    }
    if (!s.id.empty()) {
        node->UI_SetNodeID(s.id);
        reported.push_back(Reported{s.id, node.get()});
    }
    if (auto it = s.texts.find("tooltip"); it != s.texts.end()) {
        node->UI_SetToolTip(LocalizeText(it->second));
    }
    // These are separate tests and not alternatives. They run from the general class to the
    // special one, so where two Apply functions touch the same setting, the more special one has
    // the last word.
    IfIs<controls::UI_ControlView>(node.get(), &ApplyControl, s);
    IfIs<controls::UI_TextEdit>(node.get(), &ApplyTextEdit, s);
    IfIs<controls::UI_StaticText>(node.get(), &ApplyStaticText, s);
    IfIs<controls::UI_Button>(node.get(), &ApplyButton, s);
    IfIs<controls::UI_TextButton>(node.get(), &ApplyTextButton, s);
    IfArchiveView(node.get(),
                  [&s](auto* v) { v->SetLayoutChildren(s.Bool("LayoutChildren", false)); });
    // Comes before the archive's children are added, so a size change caused by this call finds
    // none of them to move. They keep their design rectangles until the view's size changes later.
    node->UI_SetLocalRectF(s.bounds);
    for (auto const& childNode : s.children) {
        boost::intrusive_ptr<ui::UI_Node> child = BuildNode(*childNode, custom, reported);
        NodeBindings b;
        b.design = childNode->bounds;
        // The bindings measure distances in the design, so they take the parent's archived size
        // and not the size the node reports. In a parent 200 wide, a child from 150 to 190 is 10
        // from the far edge.
        b.parentDesignSize = PointT<float>(s.bounds.width, s.bounds.height);
        b.bindBottomEdgeToParentBottom = childNode->bindings[0];
        b.bindLeftEdgeToParentRight = childNode->bindings[1];
        b.bindRightEdgeToParentRight = childNode->bindings[2];
        b.bindTopEdgeToParentBottom = childNode->bindings[3];
        b.centerHorizontal = childNode->Bool("CenterHorizontal", false);
        b.centerVertical = childNode->Bool("CenterVertical", false);
        // The bindings are stored under the child's address before the child is added, so they are
        // in place as soon as the view holds it. They are stored even with LayoutChildren off,
        // which allows switching it on later. A custom container that is no archive view gets
        // none, and its children are not laid out by bindings.
        IfArchiveView(node.get(), [&](auto* v) { v->SetChildBindings(child.get(), b); });
        container->ChildPushBack(child);
    }
    // Called even when the archive does not mention visibility, so a custom node that arrives
    // hidden is shown unless the archive says false.
    node->UI_Show(s.Bool("visible", true));
    return node;
}

}  // namespace

namespace {
// Lets the XML constructor hand a finished list to the other constructor in its initialiser, so
// both forms go through the same checks.
PropList ParseArchive(UTF8String const& archiveXML) {
    PropList archive;
    moxcore::proplist::utils::ReadPropList(archiveXML, archive);
    return archive;
}
}  // namespace

UI_NodeBuilder::UI_NodeBuilder(UTF8String const& archiveXML)
    : UI_NodeBuilder(ParseArchive(archiveXML)) {}

UI_NodeBuilder::UI_NodeBuilder(PropList const& archive) {
    long version = 0;
    // The version is looked at before the remaining entries, so an archive of another version is
    // reported as such and not as one with unknown entries. A missing version and one that cannot
    // be read as a number give the same error.
    if (!archive.GetValue("UINodeArchive", version)) {
        Bad("no UINodeArchive version");
    }
    if (version != kArchiveVersion) {
        Bad("version " + moxcore::ToDecimal(version) + " is not known");
    }
    PropList const* root = archive.GetSubList("root");
    if (root == nullptr) {
        Bad("no root node");
    }
    for (auto const& entry : archive) {
        if (entry.first != "UINodeArchive" && entry.first != "root") {
            Bad("unknown entry \"" + entry.first + "\"");
        }
    }
    // The path starts at "root" and the depth at 0; ReadNode extends both on the way down.
    mRoot = ReadNode(*root, "root", 0);
}

// Defined in this file because deleting the records needs the complete ArchivedNode type.
UI_NodeBuilder::~UI_NodeBuilder() = default;

// Makes new nodes on each call and returns the root, which the caller must hold for as long as it
// uses the reported pointers.
boost::intrusive_ptr<ui::UI_Node> UI_NodeBuilder::Build(ui::SupplierInterface const* supplier,
                                                        NodeIDFunction const& reportID,
                                                        CustomNodeFunction const& custom) const {
    // IDs are gathered first and reported at the end, so the callback sees a complete tree, and a
    // failure while building reports no ID at all.
    std::vector<Reported> reported;
    boost::intrusive_ptr<ui::UI_Node> root = BuildNode(*mRoot, custom, reported);
    // Only the root receives the supplier, and only if it is an archive view; for another root the
    // argument has no effect. The view keeps the bare pointer, so the supplier must outlive its
    // use there. With null, the view asks its base class instead.
    IfArchiveView(root.get(), [supplier](auto* v) { v->SetDrawSupplier(supplier); });
    if (reportID) {
        for (Reported const& r : reported) {
            reportID(r.id, r.node);
        }
    }
    return root;
}

boost::intrusive_ptr<ui::UI_Node> UI_NodeBuilder::Build(ui::SupplierInterface const* supplier,
                                                        std::map<UTF8String, ui::UI_Node*>& nodes,
                                                        CustomNodeFunction const& custom) const {
    // emplace does not overwrite: if an ID occurs twice, the node reported first stays, which is
    // the parent when a parent and its child share one. Entries already in the map are kept as
    // well.
    return Build(
        supplier, [&nodes](UTF8String const& id, ui::UI_Node* node) { nodes.emplace(id, node); },
        custom);
}

// The names are copied from the kind table once, in table order, and the returned reference stays
// valid between calls.
std::vector<UTF8String> const& UI_NodeBuilder::GetKinds() {
    static std::vector<UTF8String> const names = [] {
        std::vector<UTF8String> n;
        for (KindDef const& k : Kinds()) {
            n.push_back(k.name);
        }
        return n;
    }();
    return names;
}

}  // namespace moxui::building
