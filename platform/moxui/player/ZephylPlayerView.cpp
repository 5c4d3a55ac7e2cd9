/*
 * Shows one content file at a time: an image scaled to the view, wrapped text, or a centred
 * message when there is neither. OpenFile empties the view, picks the kind from the extension,
 * reads the whole file and fills mImage or mText. mKind is set last and decides what UI_Draw
 * paints. Line wrapping is not stored: it is worked out again from the view's current width at
 * each draw or query.
 */
#include "platform/moxui/player/ZephylPlayerView.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/moxcore/Error.h"
#include "platform/moxcore/Localizer.h"
#include "platform/moxui/controls/UI_StaticImage.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "platform/moxui/utility/ToolkitErrors.h"

namespace moxui::zephyl {

namespace {
constexpr char kNotPlayable[] = "$$$/moxui/player/NotPlayable=This file cannot be played.";
constexpr char kNoFile[] = "$$$/moxui/player/NoFile=No content.";
constexpr float kMargin = 4.0f;

bool ReadAll(moxcore::UTF16String const& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(moxcore::UTF16to8(path), std::ios::binary);
    if (!in) {
        return false;
    }
    try {
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (std::ios_base::failure const&) {
        return false;  // a folder, or a read error part-way
    }
    return !in.bad();
}

// How many units of `text` from `start` fit in `width`: at least one character, and never
// half a surrogate pair. Runs of doubling length are measured until one is too wide, then the
// fitting length is halved in on, so a line costs a few times its own length to measure
// however long its paragraph is.
std::size_t FitLength(drawbot::FontP const& font, moxcore::UTF16String const& text,
                      std::size_t start, float width) {
    std::size_t const rest = text.size() - start;
    auto fits = [&](std::size_t n) { return font.GetTextWidth(text.substr(start, n)) <= width; };
    // The gap between `good` and `bad` closes to one. With 10 units left of which 6 fit, 1, 2 and
    // 4 fit and 8 does not; then 6 fits, 7 does not, and the result is 6.
    std::size_t good = 0;        // a length that fits
    std::size_t bad = rest + 1;  // a length that does not
    for (std::size_t n = 1;; n *= 2) {
        std::size_t const m = std::min(n, rest);
        if (!fits(m)) {
            bad = m;
            break;
        }
        good = m;
        if (m == rest) {
            break;
        }
    }
    while (bad - good > 1) {
        std::size_t const mid = good + (bad - good) / 2;
        (fits(mid) ? good : bad) = mid;
    }
    // One unit is taken even when none fits; a length of zero would keep the loop in WrapLines on
    // the same spot forever.
    std::size_t cut = std::max<std::size_t>(good, 1);
    if (moxcore::SplitsSurrogatePair(text, start + cut)) {
        // Stepping back from one unit would give zero, so there the cut takes in the second half
        // of the pair instead.
        cut = cut > 1 ? cut - 1 : cut + 1;
    }
    return cut;
}
}  // namespace

ZephylPlayerView::ZephylPlayerView() {
    UI_SetNodeID("ZephylPlayerView");
    mMessage = Localize(kNoFile);
}

ZephylPlayerView::~ZephylPlayerView() = default;

moxcore::UTF16String ZephylPlayerView::Localize(char const* locString) const {
    if (mLocalize) {
        return moxcore::UTF8to16(mLocalize(locString));
    }
    return moxcore::Localizer::Get().Localize(locString);
}

void ZephylPlayerView::SetLocalizeFunction(LocalizeFunction localize) {
    mLocalize = std::move(localize);
    // The shown message was made with the previous function and has to be made again. The path
    // tells which one it was: CloseFile clears mFile, while Fail leaves it set.
    if (mKind == ContentKind::kNone) {
        mMessage = Localize(mFile.FullPath().empty() ? kNoFile : kNotPlayable);
    }
    UI_Invalidate();
}

void ZephylPlayerView::CloseFile() {
    mFile = moxcore::File();
    mKind = ContentKind::kNone;
    mImage = drawbot::ImageP();
    mText.clear();
    mMessage = Localize(kNoFile);
    UI_Invalidate();
}

void ZephylPlayerView::Fail(char const* locString) {
    mKind = ContentKind::kNone;
    mImage = drawbot::ImageP();
    mText.clear();
    mMessage = Localize(locString);
    UI_Invalidate();
}

void ZephylPlayerView::OpenFile(moxcore::File const& file) {
    // Starting from the empty state means a failed open cannot leave the previous file's image or
    // text behind.
    CloseFile();
    mFile = file;
    ContentKind const kind = ZephylPlayerInstance::KindForExtension(file.GetExtension(true));
    if (kind == ContentKind::kNone) {
        Fail(kNotPlayable);
        moxcore::ThrowError(moxcore::errors::kLevel,
                            "$$$/moxui/player/Error/Format=The player does not play \"@0\" files.",
                            ui::errors::kToolkitGroup, ui::errors::kBadArgument,
                            {file.GetExtension(true)});
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadAll(file.FullPath(), bytes)) {
        Fail(kNotPlayable);
        moxcore::ThrowError(moxcore::errors::kLevel,
                            "$$$/mox/files/Error/FileNotFound=The file \"@0\" cannot be read.",
                            moxcore::errors::kCoreGroup, moxcore::errors::kFileNotFound,
                            {file.FullPath()});
    }
    if (kind == ContentKind::kImage) {
        try {
            mImage = drawbot::FileImageP(UI_GetDrawSupplier(), bytes);
        } catch (...) {
            // The message is set up first, then the decoder's own error goes on to the caller
            // unchanged.
            Fail(kNotPlayable);
            throw;
        }
    } else {
        mText = moxcore::UTF8to16(std::string(bytes.begin(), bytes.end()));
    }
    // mKind stays kNone until the content is in place, so an exception from the text conversion
    // leaves nothing half loaded to draw.
    mKind = kind;
    mMessage.clear();
    UI_Invalidate();
}

moxcore::RectT<float> ZephylPlayerView::GetImageRect() const {
    return controls::FitImageRect(UI_GetLocalRectF(false), static_cast<float>(mImage.GetWidth()),
                                  static_cast<float>(mImage.GetHeight()), /*scaleUp=*/true);
}

std::vector<moxcore::UTF16String> ZephylPlayerView::GetWrappedLines() const {
    return WrapLines(moxcore::UTF16String::npos);
}

std::vector<moxcore::UTF16String> ZephylPlayerView::WrapLines(std::size_t maxLines) const {
    std::vector<moxcore::UTF16String> lines;
    drawbot::FontP const font(UI_GetDrawSupplier(), ui::kTextStyleFixed);
    // The margin is taken off both sides: a view 200 wide leaves 192 for text.
    float const width = UI_GetLocalRectF(false).width - 2 * kMargin;
    std::size_t start = 0;
    // The `<=` lets a text that ends in a newline give a last empty line: "a\n" becomes "a" and
    // "".
    while (start <= mText.size()) {
        std::size_t end = mText.find(u'\n', start);
        if (end == moxcore::UTF16String::npos) {
            end = mText.size();
        }
        moxcore::UTF16String para = mText.substr(start, end - start);
        // A CR before the newline is dropped, so CRLF files show the same lines as LF files.
        if (!para.empty() && para.back() == u'\r') {
            para.pop_back();
        }
        // Greedy wrapping at spaces; a word longer than the width is cut where it runs out.
        std::size_t from = 0;
        while (width > 0 && from < para.size()) {
            std::size_t const cut = from + FitLength(font, para, from, width);
            if (cut == para.size()) {
                break;
            }
            // In "aaa bbb ccc" with 5 units fitting, `cut` is 5 and the search goes back to the
            // space at 3, giving "aaa"; the next line starts at 4. The search begins at `cut`
            // itself, so a word that ends exactly there stays whole.
            std::size_t space = cut;
            while (space > from && para[space] != u' ') {
                --space;
            }
            std::size_t const breakAt = space > from ? space : cut;
            lines.push_back(para.substr(from, breakAt - from));
            if (lines.size() == maxLines) {
                return lines;
            }
            // Only the one space at the break is swallowed; further spaces open the next line.
            from = para[breakAt] == u' ' ? breakAt + 1 : breakAt;
        }
        lines.push_back(para.substr(from));
        if (end == mText.size() || lines.size() == maxLines) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

void ZephylPlayerView::UI_Draw(ui::Drawbot* drawbot) const {
    drawbot::SurfaceInterface* s = drawbot->GetSurface();
    moxcore::RectT<float> const r = UI_GetLocalRectF(false);
    s->FillRect(r, ui::GetColor(mKind == ContentKind::kText ? ui::kColorEditBackground
                                                            : ui::kColorPanelBackground));
    if (mKind == ContentKind::kImage) {
        s->DrawImage(mImage, GetImageRect(), 1.0f);
    } else if (mKind == ContentKind::kText) {
        drawbot::FontP const font(UI_GetDrawSupplier(), ui::kTextStyleFixed);
        float const lh = font.MeasureText(u"Ag").y;
        float y = r.top + kMargin;
        // Only the lines that can show are wrapped (one spare for rounding).
        std::size_t const fitting =
            lh > 0.0f ? static_cast<std::size_t>(std::max(0.0f, (r.height - kMargin) / lh)) + 2
                      : moxcore::UTF16String::npos;
        // For a height of 100 and a line height of 16, (100 - 4) / 16 is 6 and the cap is 8 lines;
        // a line height of zero lifts the cap.
        for (moxcore::UTF16String const& line : WrapLines(fitting)) {
            if (y > r.GetBottom()) {
                break;
            }
            s->DrawText(line, font, ui::GetColor(ui::kColorPanelText),
                        moxcore::RectT<float>(r.left + kMargin, y, r.width - 2 * kMargin, lh),
                        drawbot::TextAlignment::kLeft);
            y += lh;
        }
    } else {
        drawbot::FontP const font(UI_GetDrawSupplier(), ui::kTextStyleStandard);
        s->DrawText(mMessage, font, ui::GetColor(ui::kColorDisabledText), r,
                    drawbot::TextAlignment::kCenter);
    }
    UI_Node::UI_Draw(drawbot);
}

boost::intrusive_ptr<ui::UI_Node> CreatePlayerView(ui::UI_Node* parent) {
    // With no parent, or one that is not a container, the returned pointer is what keeps the view
    // alive.
    boost::intrusive_ptr<ZephylPlayerView> view(new ZephylPlayerView());
    if (ui::UI_Container* container = parent ? parent->AsContainer() : nullptr) {
        container->ChildPushBack(view);
    }
    return view;
}

}  // namespace moxui::zephyl
