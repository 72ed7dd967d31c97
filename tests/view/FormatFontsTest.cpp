/*
 * Checks the way from a TextFormat to the font selected in a device context. DescribeFormatFont
 * turns a format into a FontSpec, with face lists resolved against the installed faces. CFontCache
 * then keeps one font per description and hands out a slot index, which later calls pass back to
 * skip the description. SelectCurrentFormatFont and SelectFormatFont join both steps, so a format
 * change shows only once the caller's slot index is unusable again. The last test covers view
 * state beside fonts: the shared window size, the browser's back and forward flags, and a format
 * reset.
 */
#include "LayoutFixture.h"

#include <functional>

#include "platform/FontFaces.h"

namespace {

using FormatFontsTest = LayoutTest;

// The defaults are a plain 400-weight font, so an expectation spells out only what differs. The
// flags are positional: an underlined font has to pass weight and italic first, as in Spec(def,
// 16, 400, false, true).
FontSpec Spec(const std::string& face, int height, int weight = 400, bool italic = false,
              bool underline = false, bool strike = false)
{
    FontSpec s;
    s.faceName = face;
    s.pixelHeight = height;
    s.weight = weight;
    s.italic = italic;
    s.underline = underline;
    s.strike = strike;
    return s;
}

// Each case changes one thing in a fresh format of the default size, which is 16 pixels high.
// Subscript therefore lands on the 13 pixels of size 2, and teletype on 16 * 5 / 6 = 13.33, cut to
// 13.
TEST_F(FormatFontsTest, FormatsChooseTheExpectedFont)
{
    const std::string def = "Times New Roman";
    struct Case {
        const char* why;
        std::function<void(TextFormat&)> set;
        // Passed as DescribeFormatFont's second argument. The two preformatted rows set the same
        // flag and differ in this value alone: true gives the fixed face, false keeps the default
        // one.
        bool current;
        FontSpec expected;
    } cases[] = {
        {"the default format", [](TextFormat&) {}, false, Spec(def, 16)},
        {"size 1", [](TextFormat& f) { f.size = 1; }, false, Spec(def, 11)},
        {"size 2", [](TextFormat& f) { f.size = 2; }, false, Spec(def, 13)},
        {"size 4", [](TextFormat& f) { f.size = 4; }, false, Spec(def, 19)},
        {"size 5", [](TextFormat& f) { f.size = 5; }, false, Spec(def, 24)},
        {"size 6", [](TextFormat& f) { f.size = 6; }, false, Spec(def, 32)},
        {"size 7", [](TextFormat& f) { f.size = 7; }, false, Spec(def, 48)},
        {"a negative size is a pixel height", [](TextFormat& f) { f.size = -20; }, false, Spec(def, 20)},
        {"subscript takes the next size down", [](TextFormat& f) { f.subscript = true; }, false,
         Spec(def, 13)},
        {"bold", [](TextFormat& f) { f.bold = true; }, false, Spec(def, 16, 700)},
        {"strong", [](TextFormat& f) { f.strong = true; }, false, Spec(def, 16, 700)},
        {"a heading", [](TextFormat& f) { f.heading = true; }, false, Spec(def, 16, 700)},
        {"bold and strong together", [](TextFormat& f) { f.bold = f.strong = true; }, false,
         Spec(def, 16, 900)},
        {"italic", [](TextFormat& f) { f.italic = true; }, false, Spec(def, 16, 400, true)},
        {"emphasis is italic", [](TextFormat& f) { f.emphasis = true; }, false, Spec(def, 16, 400, true)},
        {"underline", [](TextFormat& f) { f.underline = true; }, false, Spec(def, 16, 400, false, true)},
        {"a link is underlined", [](TextFormat& f) { f.link = true; }, false,
         Spec(def, 16, 400, false, true)},
        {"strike", [](TextFormat& f) { f.strike = true; }, false, Spec(def, 16, 400, false, false, true)},
        {"teletype: fixed face at 5/6 of the height", [](TextFormat& f) { f.teletype = true; }, false,
         Spec("Courier New", 13)},
        {"preformatted current format: fixed face, full height", [](TextFormat& f) { f.preformatted = true; },
         true, Spec("Courier New", 16)},
        {"a stored format's preformatted flag keeps the face", [](TextFormat& f) { f.preformatted = true; },
         false, Spec(def, 16)},
        {"an own face", [](TextFormat& f) { f.faceName = "Verdana"; }, false, Spec("Verdana", 16)},
        {"a short face list gives its first face",
         [](TextFormat& f) { f.faceName = "Arial,Helvetica,sans-serif"; }, false, Spec("Arial", 16)},
        {"a long face list gives its first face too",
         [](TextFormat& f) { f.faceName = "Verdana,Arial,Helvetica,Geneva,sans-ser"; }, false,
         Spec("Verdana", 16)},
    };
    for (const Case& c : cases) {
        TextFormat format;
        c.set(format);
        EXPECT_EQ(view.DescribeFormatFont(format, c.current), c.expected) << c.why;
    }
}

// The faces of a system with the Liberation and DejaVu families only.
class FewFaces : public IFontFaces {
public:
    bool HasFamily(const std::string& family) override
    {
        for (const char* face : {"Liberation Sans", "Liberation Serif", "Liberation Mono", "DejaVu Sans"})
            if (family == face)
                return true;
        return false;
    }
};

TEST_F(FormatFontsTest, FaceListsComeToTheirFirstInstalledFace)
{
    // Declared before the scope that takes it, so it is destroyed after it.
    FewFaces faces;
    CFontFacesScope scope(faces);
    struct Case {
        const char* list;
        FontSpec expected;
        const char* why;
    } cases[] = {
        {"sans-serif", Spec("Liberation Sans", 16), "the generic sans-serif family"},
        {"serif", Spec("Liberation Serif", 16), "the generic serif family"},
        {"monospace", Spec("Liberation Mono", 13), "the generic monospace family alone is drawn at 13 pixels"},
        {"'Courier New', monospace", Spec("Liberation Mono", 16), "a list naming a face keeps the size"},
        {"Verdana, \"DejaVu Sans\", sans-serif", Spec("DejaVu Sans", 16),
         "a missing first face gives way to the next installed one, quotes dropped"},
        {"Verdana, Arial, sans-serif", Spec("Liberation Sans", 16), "Arial's metric twin stands for it"},
        {"Tahoma, Geneva", Spec("Liberation Serif", 16), "no face there: the default face's twin"},
        {"Times New Roman", Spec("Liberation Serif", 16), "the default face itself"},
    };
    for (const Case& c : cases) {
        TextFormat format;
        // Only the face list is set and the size stays at its default, so the 13 pixels of a lone
        // monospace come from the list itself.
        format.faceName = c.list;
        EXPECT_EQ(view.DescribeFormatFont(format, false), c.expected) << c.why;
    }
    TextFormat teletype;
    teletype.teletype = true;
    EXPECT_EQ(view.DescribeFormatFont(teletype, false), Spec("Liberation Mono", 13)) << "teletype's fixed face";
}

TEST_F(FormatFontsTest, FaceCutKeepsWholeCharacters)
{
    // The text is 36 bytes long and the é takes bytes 31 and 32. A cut after byte 31 would leave
    // half a character, so the result stops at 30 bytes, while a name of exactly 32 bytes stays
    // whole.
    const std::string face = std::string(30, 'a') + "\xC3\xA9" + "bbbb";
    EXPECT_EQ(CInputView::CutFaceName(face), std::string(30, 'a'));
    EXPECT_EQ(CInputView::CutFaceName(std::string(32, 'x')), std::string(32, 'x'));
}

TEST_F(FormatFontsTest, FontCacheSharesFontsBySlot)
{
    CFontCache cache;
    const FontSpec a = Spec("A", 16);
    // The index goes both ways: -1 says no slot is known yet and makes the cache go by the
    // description, and the call writes the chosen slot back.
    int index = -1;
    int height = 0;
    bool created = false;
    cache.SelectCachedFont(dc, a, &index, &height, &created);
    EXPECT_TRUE(created);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(height, 18);
    int again = -1;
    cache.SelectCachedFont(dc, a, &again, nullptr, &created);
    EXPECT_FALSE(created) << "the same description makes one font";
    EXPECT_EQ(again, 0);
    int b = -1;
    cache.SelectCachedFont(dc, Spec("B", 10), &b, nullptr, nullptr);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(dc.GetFont(), Spec("B", 10));
    // A usable index goes straight to its slot.
    cache.SelectCachedFont(dc, Spec("ignored", 99), &index, nullptr, nullptr);
    EXPECT_EQ(dc.GetFont(), a);
    // Slot 0 has been selected three times by now: when created, by its description and by its
    // index. The count is still 1, so not every selection adds to it.
    EXPECT_EQ(cache.GetUseCount(0), 1);

    // Full: every new description replaces the last slot, which is never
    // used by index.
    for (int i = 2; i < CFontCache::kSlotCount; ++i)
        cache.SelectCachedFont(dc, Spec("F" + std::to_string(i), 12), nullptr, nullptr, nullptr);
    EXPECT_EQ(cache.GetCreatedCount(), CFontCache::kSlotCount);
    int slot = -1;
    cache.SelectCachedFont(dc, Spec("new", 12), &slot, nullptr, nullptr);
    EXPECT_EQ(slot, CFontCache::kReplaceSlot);
    EXPECT_EQ(*cache.GetSlotFont(CFontCache::kReplaceSlot), Spec("new", 12));
    // The slot variable still holds the replace slot from the call before. That index is not
    // usable, so the description decides and "newer" takes the place of "new".
    cache.SelectCachedFont(dc, Spec("newer", 12), &slot, nullptr, nullptr);
    EXPECT_EQ(slot, CFontCache::kReplaceSlot);
    EXPECT_EQ(*cache.GetSlotFont(CFontCache::kReplaceSlot), Spec("newer", 12));
    EXPECT_FALSE(cache.IsUsableSlot(CFontCache::kReplaceSlot));
    // Again the stale index is passed over. "A" is found by its description in slot 0, which shows
    // that replacing leaves the earlier slots alone.
    cache.SelectCachedFont(dc, Spec("A", 16), &slot, nullptr, nullptr);
    EXPECT_EQ(slot, 0);
}

TEST_F(FormatFontsTest, SelectCurrentFormatFontUsesTheRunsSlot)
{
    view.CharFormat().bold = true;
    int slot = -1;
    int height = 0;
    view.SelectCurrentFormatFont(dc, &slot, &height);
    EXPECT_EQ(dc.GetFont(), Spec("Times New Roman", 16, 700));
    EXPECT_EQ(view.GetCurrentFont(), dc.GetFont());
    EXPECT_EQ(height, 18);
    // The format changes, the slot is still usable: the slot decides.
    view.CharFormat().bold = false;
    view.SelectCurrentFormatFont(dc, &slot, &height);
    EXPECT_EQ(dc.GetFont().weight, 700);
    // A forgotten slot describes the font again.
    slot = -1;
    view.SelectCurrentFormatFont(dc, &slot, &height);
    EXPECT_EQ(dc.GetFont().weight, 400);

    TextFormat italic;
    italic.italic = true;
    int other = -1;
    // The return value is the font that was selected before the call, here the 400-weight one, so
    // a caller can put it back.
    const FontSpec previous = view.SelectFormatFont(dc, italic, &other, nullptr);
    EXPECT_EQ(previous.weight, 400);
    EXPECT_TRUE(dc.GetFont().italic);
    ASSERT_NE(view.GetCharWidths(other), nullptr);
    // One wide character of 16 pixels and one letter of 8 make 24. The literal is split because
    // "a" is a hex digit and would otherwise be read as part of the \xA5 escape.
    EXPECT_EQ(view.GetCharWidths(other)->TextWidth("\xE6\x97\xA5"
                                                   "a",
                                                   dc),
              24);
}

TEST_F(FormatFontsTest, ViewStateFollowsSizesAndBrowserEvents)
{
    CInputView second;
    // True because the size differs from the last one recorded; only then is the view marked for
    // layout.
    EXPECT_TRUE(view.OnSize(0, 611, 422));
    EXPECT_TRUE(view.m_pass.m_needsLayout);
    EXPECT_FALSE(second.OnSize(0, 611, 422)) << "the last size is shared by all views";
    EXPECT_FALSE(second.m_pass.m_needsLayout);
    EXPECT_TRUE(second.OnSize(2, 611, 422)) << "a maximise always marks";

    view.OnBrowserCommandStateChange(1, true);
    view.OnBrowserCommandStateChange(2, true);
    // Command -1 names neither direction: both flags set just above must survive it, although it
    // passes false.
    view.OnBrowserCommandStateChange(-1, false);
    EXPECT_TRUE(view.CanBrowserGoForward());
    EXPECT_TRUE(view.CanBrowserGoBack());
    view.OnBrowserCommandStateChange(2, false);
    EXPECT_FALSE(view.CanBrowserGoBack());

    EXPECT_EQ(view.m_screen.m_viewMode, CInputView::VIEWMODE_PAGE);
    EXPECT_EQ(view.m_options.m_themeName, "Default Theme");
    EXPECT_EQ(view.m_caret.m_selectionAnchor, CPoint(-100000, -100000));
    view.CharFormat().size = 6;
    view.CharFormat().fontSlot = 4;
    // The reset restores size and face but leaves the font slot, so the slot index 4 outlives the
    // format it was chosen for.
    view.ResetTextFormat(nullptr);
    EXPECT_EQ(view.CharFormat().size, 3);
    EXPECT_EQ(view.CharFormat().faceName, kUseDefaultFace);
    EXPECT_EQ(view.CharFormat().fontSlot, 4);
}

} // namespace
