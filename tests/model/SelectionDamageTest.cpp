// Painting the selection from state: a change asks for repaints of exactly
// the characters and frames that changed (what was painted last is in the
// saved fields), and a paint draws the handles of one selected object only.
// Fixed metrics: a character is 8 pixels wide; a highlight band starts one
// pixel right of the character before it.
#include "../view/RecordingWindowLink.h"
#include "SelectionFixture.h"
#include "util/FixedMetricsDC.h"

namespace {

class SelectionDamage : public SelectionTest {
protected:
    void SetUp() override
    {
        // Without this link the repaint requests of the view would not reach the recorder.
        view.m_screen.m_pWindowLink = &link;
    }
    // The damage of one PaintSelectionChanges over the page.
    std::vector<CRect> Damage()
    {
        // Emptied first so the result holds this pass only. The pass also records the present
        // selection as painted, so calling this twice without a change in between gives an empty
        // second result.
        link.repaints.clear();
        Tree().PaintSelectionChanges(&dc, &view, Tree().GetRoot());
        return link.repaints;
    }
    // The band of characters [first, end) of a one-line run starting at x.
    static CRect Band(const CRect& line, int first, int end)
    {
        // With the line starting at 10, characters 2 to 4 cover 10 + 16 + 1 = 27 up to 10 + 32 + 1
        // = 43. A band from character 0 starts at the line's own edge, 10, without the extra
        // pixel.
        return CRect(first == 0 ? line.left : line.left + 8 * first + 1, line.top, line.left + 8 * end + 1,
                     line.bottom);
    }
    // Gives the bounding box of all rectangles, so tests of objects do not depend on how the
    // damage is cut up or ordered. It starts from an empty rectangle, which a union ignores.
    static CRect Union(const std::vector<CRect>& rects)
    {
        CRect all;
        for (const CRect& r : rects)
            all.UnionRect(all, r);
        return all;
    }
    // The names of the selected elements whose handles a paint draws.
    std::string HandleOwner()
    {
        // No owner becomes the empty string, which the case tables use for "no handles".
        CElement* owner = CPageTree::FindHandleOwner(Tree().GetRoot(), false);
        return owner ? Name(owner) : "";
    }

    CRecordingWindowLink link; // the repaints the view asks its window for
};

TEST_F(SelectionDamage, OnlyTheCharactersThatChangedAreRepainted)
{
    Build("HTML\n  BODY\n    P\n      \"abcdefgh\"\n");
    LayOut(400);
    CElement* run = Find("abcdefgh");
    const CRect line = run->GetLineRect(&view, 0, false);
    // Pins the left edge so that a change in page layout is noticed here and not as wrong bands
    // below.
    ASSERT_EQ(line.left, 10);
    struct Step {
        int start, end; // -1: not selected
        std::vector<CRect> damage;
        // The steps depend on their order: each compares with what the step before left painted.
        // After {6, 8}, the step {1, 7} adds characters 1 to 6 and drops 7 to 8, while character 6
        // is in both ranges and stays untouched.
        const char* why;
    } steps[] = {
        {2, 4, {Band(line, 2, 4)}, "a new selection: its characters"},
        {2, 5, {Band(line, 4, 5)}, "grown by one character: that character"},
        {2, 4, {Band(line, 4, 5)}, "shrunk back: the same character"},
        {4, 2, {}, "the same range reversed: nothing"},
        {6, 8, {Band(line, 2, 4), Band(line, 6, 8)}, "a jump: the old range and the new one"},
        {1, 7, {Band(line, 1, 6), Band(line, 7, 8)}, "overlapping: between the starts and between the ends"},
        {0, 7, {Band(line, 0, 1)}, "to the start of the run: from its left edge"},
        {-1, -1, {Band(line, 0, 7)}, "cleared: all it had"},
        {-1, -1, {}, "nothing changed: nothing"},
    };
    for (const Step& s : steps) {
        if (s.start >= 0)
            SelectText(run, s.start, s.end);
        else
            run->SetSelected(false);
        // The list is compared exactly, so order counts as well: the band nearer the start of the
        // run comes first.
        EXPECT_EQ(Damage(), s.damage) << s.why;
        EXPECT_EQ(run->IsSavedSelected(), s.start >= 0) << s.why << ": recorded as painted";
    }
}

TEST_F(SelectionDamage, ObjectsRepaintTheirFrameAndHandles)
{
    Build("HTML\n  BODY\n    P\n      \"abc\"\n      IMG width=40 height=20\n");
    LayOut(400);
    CElement* img = Find("IMG");
    CElement* run = Find("abc");
    // The mark area reaches 4 pixels beyond the picture's box on each side, so that the frame and
    // handles drawn outside the box are repainted too.
    const CRect area = CRazoruDoc::SelectionMarkArea(&view, img);
    const CRect box = img->GetLineRect(&view, 0, false);
    EXPECT_EQ(area, CRect(box.left - 4, box.top - 4, box.right + 4, box.bottom + 4));

    img->SelectWhole(1);
    std::vector<CRect> damage = Damage();
    ASSERT_FALSE(damage.empty());
    EXPECT_EQ(Union(damage), area) << "the frame and the handles of the selected picture";

    SelectText(run, 0, 3);
    damage = Damage();
    // The picture's own selection has not changed, but its handles must go as soon as it is no
    // longer the only selected element. Its area therefore belongs to the damage, beside the band
    // of the new text.
    EXPECT_EQ(Union(damage), Union({area, Band(run->GetLineRect(&view, 0, false), 0, 3)}))
        << "a second selected element takes the handles away";

    run->SetSelected(false);
    damage = Damage();
    EXPECT_EQ(Union(damage), Union({area, Band(run->GetLineRect(&view, 0, false), 0, 3)}))
        << "the picture alone again gets its handles back";
    // A further pass finds the saved state equal to the present one and asks for nothing.
    EXPECT_TRUE(Damage().empty());
}

TEST_F(SelectionDamage, OneSelectedObjectShowsHandles)
{
    const char* page = "HTML\n  BODY\n    P\n      \"text\"\n      IMG\n"
                       "    FORM\n      SELECT\n        OPTION id=a\n        OPTION id=b\n"
                       "      INPUT type=Checkbox id=check\n      INPUT type=\"image\" id=image\n"
                       "      INPUT id=field\n      INPUT type=password id=secret\n"
                       "    APPLET code=x\n      PARAM\n"
                       "    TABLE\n      TR\n        TD\n";
    struct Case {
        // These are looked up by name, with # and an id where a tag occurs more than once. SELECT
        // and APPLET are listed with their children to show that those do not count as further
        // objects.
        std::vector<const char*> selected;
        const char* owner;
        const char* why;
    } cases[] = {
        {{"IMG"}, "IMG", "a picture alone"},
        {{"IMG", "text"}, "", "a picture and a run: no handles"},
        {{"SELECT", "OPTION#a", "OPTION#b"}, "SELECT", "a SELECT with its options counts as one"},
        {{"APPLET", "PARAM"}, "APPLET", "an APPLET's parameters do not count"},
        {{"INPUT#check"}, "", "a check box has none, whatever the case of its TYPE"},
        {{"INPUT#image"}, "INPUT#image", "an image input, its TYPE quoted"},
        {{"INPUT#field"}, "INPUT#field", "a field without TYPE is a text field"},
        {{"INPUT#secret"}, "INPUT#secret", "a password field"},
        {{"TABLE"}, "", "tables have none"},
        {{"text"}, "", "text has none"},
        {{}, "", "nothing selected"},
    };
    for (const Case& c : cases) {
        // A fresh page for each case, so no selection is carried over.
        Build(page);
        for (const char* name : c.selected)
            Find(name)->SelectWhole(1);
        EXPECT_EQ(HandleOwner(), c.owner) << c.why;
    }
}

TEST_F(SelectionDamage, APaintDrawsTheHandlesOfTheSingleObject)
{
    Build("HTML\n  BODY\n    P\n      IMG width=40 height=20\n      INPUT id=field\n");
    LayOut(400);
    // Paints into a new context on each call, so records do not add up, and picks the handles out
    // of everything drawn by their look: black filled squares of 6 by 6 pixels. Changing the size
    // or color of handles means changing this filter.
    auto handles = [&]() {
        CFixedMetricsDC paint;
        Tree().DrawSingleObjectHandles(paint, &view, Tree().GetRoot(), 0);
        std::vector<CRect> squares;
        for (const DrawRecord& r : paint.GetRecords())
            if (r.kind == DrawKind::FillRect && r.color == RGB(0, 0, 0) && r.rect.Width() == 6 &&
                r.rect.Height() == 6)
                squares.push_back(r.rect);
        return squares;
    };
    CElement* img = Find("IMG");
    img->SelectWhole(1);
    const CRect box = img->GetLineRect(&view, 0, false);
    EXPECT_EQ(handles().size(), 8u);
    // A handle is centered on its point, 3 pixels to each side; the first one sits on the top left
    // corner of the picture.
    EXPECT_EQ(handles().front(), CRect(box.left - 3, box.top - 3, box.left + 3, box.top + 3));

    img->SetSelected(false);
    // The field is placed by hand: its class lays out no box of its own.
    CElement* field = Find("INPUT#field");
    const CRect fieldBox(100, 40, 160, 62);
    field->SetLineRect(&view, 0, fieldBox, false);
    // Marks the field as laid out, which the layout would otherwise have done; a page without any
    // laid-out element draws nothing.
    field->SetLayoutFlags(LAYOUT_LAID_OUT);
    field->SelectWhole(1);
    // For this box the middle is (40 + 62) / 2 = 51, so the handles span 48 to 54 in height,
    // around x = 100 and x = 160. A text field has only these two, where the picture has eight.
    const int midY = (fieldBox.top + fieldBox.bottom) / 2;
    EXPECT_EQ(handles(), (std::vector<CRect>{{fieldBox.left - 3, midY - 3, fieldBox.left + 3, midY + 3},
                                             {fieldBox.right - 3, midY - 3, fieldBox.right + 3, midY + 3}}));

    view.m_screen.m_suppressHandles = true;
    EXPECT_TRUE(handles().empty()) << "a paint that asks for none";
    view.m_screen.m_suppressHandles = false;

    // A page without any laid-out element draws nothing, not even the
    // highlight.
    Build("HTML\n  BODY\n    P\n      \"text\"\n");
    // The new page is selected but deliberately not laid out, so even the text highlight must be
    // missing from the records.
    Find("text")->SelectWhole(1);
    CFixedMetricsDC paint;
    Tree().DrawSingleObjectHandles(paint, &view, Tree().GetRoot(), 0);
    EXPECT_TRUE(paint.GetRecords().empty());
}

TEST_F(SelectionDamage, MarkableTags)
{
    // The two flags are the answers for kinds 2 and 1. They are independent: IMG has both, TD
    // neither, UL only kind 2, and P only kind 1.
    struct Case {
        int tag;
        bool kind2;
        bool kind1;
    } cases[] = {
        {TAG_IMG, true, true},   {TAG_P, false, true},     {TAG_TABLE, false, true}, {TAG_TD, false, false},
        {TAG_TEXT, false, true}, {TAG_LISTING, false, true}, {TAG_UL, true, false},  {TAG_FORM, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CRazoruDoc::IsMarkableTag(c.tag, 2), c.kind2) << c.tag;
        EXPECT_EQ(CRazoruDoc::IsMarkableTag(c.tag, 1), c.kind1) << c.tag;
        // A kind other than the two tested above must be refused for each tag in the table, even
        // for IMG, which accepts both.
        EXPECT_FALSE(CRazoruDoc::IsMarkableTag(c.tag, 3)) << c.tag;
    }
}

} // namespace
