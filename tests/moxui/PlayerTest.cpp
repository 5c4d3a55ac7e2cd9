// The player view: what it accepts, PNG images scaled to fit, text wrapped to the view, and
// files it cannot play refused with an error and a message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>

#include "platform/moxcore/Error.h"
#include "platform/moxui/drawing/SupplierInterface.h"
#include "platform/moxui/manager/OS_NodeManager.h"
#include "platform/moxui/player/ZephylPlayerView.h"
#include "platform/moxui/utility/ToolkitErrors.h"

namespace moxui::testing {
namespace {

using moxcore::File;
using moxcore::RectT;
using namespace moxui::zephyl;

// Writes small files to a temporary folder, opens them in a player view and checks the content
// kind, layout, wrapped lines or error that result. The fixture creates the view inside a parent,
// which owns it, and gives it a size of 200 x 200 that the expected rectangles and line lengths
// depend on. For wrapping long text a supplier with fixed-width fonts replaces the real ones, so
// line lengths are exact and the measuring work can be counted.
class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() {
        // The process ID and the test's name keep runs in parallel from sharing, or removing, each
        // other's files.
        dir = std::filesystem::temp_directory_path() /
              ("moxui-player-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        parent = new ui::UI_SubView();
        view = dynamic_cast<ZephylPlayerView*>(CreatePlayerView(parent.get()).get());
        view->UI_SetLocalRectF(RectT<float>(0, 0, 200, 200));
    }
    ~PlayerTest() override { std::filesystem::remove_all(dir); }

    File Write(std::string const& name, std::string const& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the file is opened. Binary mode keeps line ends as given.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return File(moxcore::UTF8to16((dir / name).string()));
    }
    File Folder(std::string const& name) {
        std::filesystem::create_directories(dir / name);
        return File(moxcore::UTF8to16((dir / name).string()));
    }
    File WritePNG(std::string const& name, int w, int h) {
        // A new surface is fully transparent; the tests look at its size, not its pixels.
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_surface_write_to_png(s, (dir / name).string().c_str());
        cairo_surface_destroy(s);
        return File(moxcore::UTF8to16((dir / name).string()));
    }

    // Declared first and so destroyed last, after the nodes held by parent.
    ui::OS_NodeManager manager;
    std::filesystem::path dir;
    boost::intrusive_ptr<ui::UI_SubView> parent;
    // Not owned: valid for as long as parent keeps its child.
    ZephylPlayerView* view = nullptr;
};

TEST_F(PlayerTest, ItAcceptsPNGAndTextAndLivesInItsParent) {
    EXPECT_EQ(ZephylPlayerInstance::GetExtensions(),
              (std::vector<std::u16string>{u".png", u".txt"}));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(parent->GetChildCount(), 1u);
    EXPECT_NE(dynamic_cast<PlayerViewInterface*>(parent->GetChild(0)), nullptr);
    // A null parent is allowed and gives a view that stands alone.
    EXPECT_EQ(CreatePlayerView(nullptr)->UI_GetParentNode(), nullptr);
}

TEST_F(PlayerTest, ImagesAreScaledToFitAndCentred) {
    struct Case {
        int w, h;
        RectT<float> expected;  // in the 200 x 200 view
    };
    // The smaller of the two ratios is used, also for enlarging. 40 x 20 is scaled by 5 to 200 x
    // 100, leaving 50 above; 400 x 800 by a quarter to 100 x 200, leaving 50 on the left.
    for (Case const c : {Case{40, 20, {0, 50, 200, 100}}, Case{400, 800, {50, 0, 100, 200}}}) {
        // The same file name is written anew for each case, so the width check also shows that the
        // file was read again.
        view->OpenFile(WritePNG("picture.png", c.w, c.h));
        EXPECT_EQ(view->GetContentKind(), ContentKind::kImage);
        EXPECT_EQ(view->GetImage().GetWidth(), c.w);
        EXPECT_EQ(view->GetImageRect(), c.expected);
        EXPECT_TRUE(view->GetMessage().empty());
    }
}

TEST_F(PlayerTest, TextIsWrappedToTheViewWidth) {
    view->OpenFile(Write("notes.txt", "short\r\n" + std::string(60, 'w') + " end\nlast"));
    EXPECT_EQ(view->GetContentKind(), ContentKind::kText);
    std::vector<std::u16string> const lines = view->GetWrappedLines();
    // Real font widths vary, so this is a lower bound: the first and last lines plus at least two
    // for the long paragraph between them.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), u"short");
    EXPECT_EQ(lines.back(), u"last");
    view->CloseFile();
    EXPECT_EQ(view->GetContentKind(), ContentKind::kNone);
}

// Fonts in which every UTF-16 unit is 10 pixels wide, counting the units they measure.
class FixedPitchSupplier : public drawbot::SupplierInterface {
public:
    class Font : public drawbot::FontInterface {
    public:
        explicit Font(std::size_t* measured) : mMeasured(measured) {}
        moxcore::UTF8String const& GetName() const override { return mName; }
        float GetSize() const override { return 10.0f; }
        moxcore::PointT<float> MeasureText(std::u16string const& text) const override {
            *mMeasured += text.size();
            return {10.0f * static_cast<float>(text.size()), 12.0f};
        }

    private:
        // Points at the supplier's counter, so the supplier has to outlive its fonts.
        std::size_t* mMeasured;
        moxcore::UTF8String mName = "fixed";
    };
    std::shared_ptr<drawbot::FontInterface const> NewFont(moxcore::UTF8String const&,
                                                          float) const override {
        return std::make_shared<Font>(&measured);
    }
    std::shared_ptr<drawbot::ImageInterface const> NewImageFromPNG(std::uint8_t const*,
                                                                   std::size_t) const override {
        // Text needs neither images nor surfaces, so both are refused with null.
        return nullptr;
    }
    std::unique_ptr<drawbot::SurfaceInterface> NewImageSurface(long, long) const override {
        return nullptr;
    }
    // Mutable because NewFont is const yet hands out a pointer through which the fonts count.
    mutable std::size_t measured = 0;
};

class SuppliedView : public ui::UI_SubView {
public:
    explicit SuppliedView(drawbot::SupplierInterface const* supplier) : mSupplier(supplier) {}
    drawbot::SupplierInterface const* UI_GetDrawSupplier() const override { return mSupplier; }

private:
    // Not owned. The test declares the supplier before the view, so it is destroyed after it.
    drawbot::SupplierInterface const* mSupplier;
};

TEST_F(PlayerTest, LongParagraphsWrapWholeCharactersInWorkAlongTheirLength) {
    FixedPitchSupplier supplier;
    boost::intrusive_ptr<SuppliedView> fixedParent(new SuppliedView(&supplier));
    auto* fixed = dynamic_cast<ZephylPlayerView*>(CreatePlayerView(fixedParent.get()).get());
    fixed->UI_SetLocalRectF(RectT<float>(0, 0, 200, 200));  // 19 units to a line
    std::string words;
    for (int i = 0; i < 3000; ++i) {
        // Six letters and a space, repeated. Two words take 13 units and three would take 20, so
        // lines break after two. The text ends in letters, so no trailing space is lost.
        words += i % 7 == 6 ? ' ' : 'w';
    }
    std::string faces;
    for (int i = 0; i < 40; ++i) {
        // Nine faces fill 18 of the 19 units, so a break by unit count alone would cut the tenth
        // in half.
        faces += "\xF0\x9F\x98\x80";  // one face: two units
    }
    struct Case {
        char const* what;
        std::string text;
        std::u16string joint;  // what a line break took out
    };
    for (Case const& c : {Case{"words", words, u" "}, Case{"faces", faces, u""}}) {
        fixed->OpenFile(Write("long.txt", c.text));
        supplier.measured = 0;
        std::vector<std::u16string> const lines = fixed->GetWrappedLines();
        // Holds the work to a multiple of the length. Measuring the whole remainder for each of
        // some 214 lines would come to about 320,000 units, well over the 120,000 allowed for the
        // words.
        EXPECT_LE(supplier.measured, 40 * c.text.size()) << c.what;
        std::u16string joined;
        for (std::u16string const& line : lines) {
            EXPECT_LE(line.size(), 19u) << c.what;
            ASSERT_FALSE(line.empty()) << c.what;
            // A line ending in the first half of a surrogate pair would mean that a character was
            // split.
            EXPECT_FALSE(line.back() >= 0xD800 && line.back() <= 0xDBFF) << c.what;
            // Putting back what each break removed must give the whole text again, so nothing is
            // lost or doubled.
            joined += (joined.empty() ? u"" : c.joint) + line;
        }
        EXPECT_EQ(joined, moxcore::UTF8to16(c.text)) << c.what;
    }
}

TEST_F(PlayerTest, FilesItCannotPlayRaiseAndLeaveTheViewEmpty) {
    // The prefix marks text that went through this function, so the check on the message proves
    // that it was localized.
    view->SetLocalizeFunction([](char const* key) { return std::string("L:") + key; });
    struct Case {
        char const* what;
        File file;
        long group;
        long code;
    };
    Case const cases[] = {
        {"other extension", Write("movie.swf", "x"), ui::errors::kToolkitGroup,
         ui::errors::kBadArgument},
        {"missing file", File(moxcore::UTF8to16((dir / "gone.png").string())),
         moxcore::errors::kCoreGroup, moxcore::errors::kFileNotFound},
        {"not a PNG", Write("fake.png", "not an image"), ui::errors::kToolkitGroup,
         ui::errors::kBadImageData},
        {"a folder", Folder("folder.txt"), moxcore::errors::kCoreGroup,
         moxcore::errors::kFileNotFound},
    };
    for (Case const& c : cases) {
        // A good image is opened first, so an empty view afterwards shows that the failed open
        // cleared it.
        view->OpenFile(WritePNG("good.png", 4, 4));
        try {
            view->OpenFile(c.file);
            ADD_FAILURE() << c.what << " was played";
        } catch (moxcore::Error const& e) {
            EXPECT_EQ(e.GetGroup(), c.group) << c.what;
            EXPECT_EQ(e.GetCode(), c.code) << c.what;
        }
        EXPECT_EQ(view->GetContentKind(), ContentKind::kNone) << c.what;
        EXPECT_EQ(view->GetMessage().substr(0, 6), u"L:$$$/") << c.what;
    }
}

}  // namespace
}  // namespace moxui::testing
