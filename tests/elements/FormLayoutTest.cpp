// Forms and fields read through the HTML reader and laid out with the
// fixed-metrics device context: the default field font is 16 pixels high,
// so a field character is 16 / 3 pixels wide; fields draw and measure their
// text in a 13-pixel font, 6 pixels a character and 14 high.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../view/PageFixture.h"
#include "elements/FormElements.h"
#include "model/TreeNode.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"

namespace {

// Each test puts a page in with Read, Build or LoadPage, lays it out at a given width, then asks
// for boxes or paints and reads the records the device context kept. Boxes are asked for only
// after LayOut, and Paint comes after it too, since both show the result of the last layout.
class FormLayout : public PageTest {
protected:
    // Walks the tree from its root on each call, so elements deleted or added since the last call
    // are accounted for. Tests that pair elements by index rely on this order being the order in
    // the page.
    std::vector<CElement*> All() const { return Elements(doc->GetPageTree()->GetRoot()); }
    std::vector<CElement*> AllOf(int tagCode) const
    {
        std::vector<CElement*> out;
        for (CElement* e : All())
            if (e->GetTagCode() == tagCode)
                out.push_back(e);
        return out;
    }
    // A missing element fails the test without ending it; the null that comes back is turned into
    // an empty rectangle by Box, so the comparisons after it still run.
    CElement* First(int tagCode) const
    {
        const std::vector<CElement*> found = AllOf(tagCode);
        if (found.empty()) {
            ADD_FAILURE() << "no element " << tagCode;
            return nullptr;
        }
        return found.front();
    }
    CRect Box(CElement* e) { return e ? e->GetLineRect(&view, 0, false) : CRect(); }
    // The text is compared whole, blanks included: the run after a field is " end", not "end".
    // With equal runs the first one counts, so tests give their runs different texts. A run that
    // isn't there is a failure of its own, which tells it apart from a run that is there with an
    // empty box.
    CRect RunBox(const std::string& text)
    {
        for (CElement* e : All())
            if (e->IsTextRun() && e->GetText() == text)
                return Box(e);
        ADD_FAILURE() << "no run " << text;
        return CRect();
    }
    void Paint()
    {
        // Without this, records of an earlier paint would be counted again by tests that expect an
        // exact number of them.
        dc.ClearRecords();
        view.PaintPage(dc, CRect(0, 0, 800, 600));
    }
};

TEST_F(FormLayout, FieldBoxesFollowTheirAttributes)
{
    struct Case {
        const char* why;
        const char* body;
        int tag;
        int width;
        int height;
    };
    // Character widths are multiplied before rounding down: 20 characters are 20 * 16 / 3 = 106
    // and 5 are 80 / 3 = 26, where 5 times a rounded 5 would give 25. The short SUBMIT label would
    // need 2 * 6 + 16 = 28, so the 6 character minimum of 32 wins. List heights fit 16 a row and 8
    // more: 24 for one row, 56 for three.
    const Case cases[] = {
        {"no TYPE: a text field of 20 characters", "<input name=a>", TAG_INPUT, 106, 20},
        {"SIZE 5 with MAXLENGTH 3: 3 characters", "<input size=5 maxlength=3>", TAG_INPUT, 16, 20},
        {"MAXLENGTH 30 leaves SIZE 5", "<input size=5 maxlength=30>", TAG_INPUT, 26, 20},
        {"MAXLENGTH narrows a field with a WIDTH too", "<input width=50 size=5 maxlength=2>", TAG_INPUT, 10, 20},
        {"WIDTH and HEIGHT in pixels", "<input width=50 height=30>", TAG_INPUT, 50, 30},
        {"a SUBMIT with a short VALUE is 6 characters", "<input type=submit value=ab>", TAG_INPUT, 32, 20},
        {"a SUBMIT as wide as its label in the field font (6 a letter) and 16 beside it",
         "<input type=submit value=\"Send this form\">", TAG_INPUT, 14 * 6 + 16, 20},
        {"a RESET without VALUE", "<input type=reset>", TAG_INPUT, 32, 20},
        {"a CHECKBOX is 12 x 12 whatever its SIZE", "<input type=checkbox size=30>", TAG_INPUT, 12, 12},
        {"a RADIO is 12 x 12", "<input type=radio checked>", TAG_INPUT, 12, 12},
        {"a FILE field has a box of its size", "<input type=file size=10>", TAG_INPUT, 53, 20},
        {"an IMAGE without picture or WIDTH: 40 wide", "<input type=image src=\"missing-picture.gif\">",
         TAG_INPUT, 40, 16},
        {"an IMAGE without picture with WIDTH and HEIGHT", "<input type=image width=30 height=20>", TAG_INPUT,
         30, 20},
        {"a SELECT: the longest option + 25, one row", "<select><option>One<option>Longer option</select>",
         TAG_SELECT, 13 * 6 + 25, 24},
        {"a SELECT of SIZE 3 is 56 high", "<select size=3><option>a<option>b</select>", TAG_SELECT, 31, 56},
        {"a SELECT without options", "<select name=s></select>", TAG_SELECT, 25, 24},
        {"a TEXTAREA of ROWS 2 COLS 10", "<textarea rows=2 cols=10>hi</textarea>", TAG_TEXTAREA, 98, 49},
        {"a TEXTAREA without ROWS and COLS", "<textarea></textarea>", TAG_TEXTAREA, 26, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.body);
        LayOut(640);
        // First takes the first element with the tag, so each row's page holds just one field of
        // the kind it measures.
        const CRect box = Box(First(c.tag));
        EXPECT_EQ(c.width, box.Width());
        EXPECT_EQ(c.height, box.Height());
    }
}

TEST_F(FormLayout, FieldsSitInTheLineAndMoveThePen)
{
    Read("<p>Name <input name=a> <input type=checkbox> end</p>");
    LayOut(640);
    const std::vector<CElement*> inputs = AllOf(TAG_INPUT);
    // Ends the test here on a wrong count, because both entries are indexed next.
    ASSERT_EQ(2u, inputs.size());
    const CRect field = Box(inputs[0]);
    const CRect check = Box(inputs[1]);
    const CRect end = RunBox(" end");
    // On whole pixels this is the same as right <= left: the text may touch the field but not run
    // into it.
    EXPECT_LT(RunBox("Name ").right, field.left + 1);
    EXPECT_LE(field.right, check.left);
    EXPECT_LE(check.right, end.left);
    // All on one line, on its bottom; the check box is raised 4 pixels.
    EXPECT_EQ(end.bottom, field.bottom);
    EXPECT_EQ(end.bottom - 4, check.bottom);
}

TEST_F(FormLayout, OptionTextShowsOnlyInTheList)
{
    Read("<p>a <select name=s><option>One<option selected>Longer option</select> b</p>");
    LayOut(640);
    const CRect list = Box(First(TAG_SELECT));
    // The options' runs take no place in the line: the text after the
    // list follows it.
    EXPECT_LE(list.right, RunBox(" b").left);
    // RunBox reports a failure when no run has this text, so this passes only if the option's run
    // is still in the tree and was given no place.
    EXPECT_EQ(RunBox("One"), CRect());
    Paint();
    // Counting the drawn texts catches what the boxes can't: an option drawn by the list and once
    // more as a run of the line would count 2.
    std::vector<std::string> texts;
    for (const DrawRecord& r : dc.GetRecords())
        if (r.kind == DrawKind::Text)
            texts.push_back(r.text);
    EXPECT_EQ(1, std::count(texts.begin(), texts.end(), "One")) << "drawn once, in the list";
    EXPECT_EQ(1, std::count(texts.begin(), texts.end(), "Longer option")) << "drawn once, in the list";
}

TEST_F(FormLayout, ListMeasuresTheOptionsItHoldsNow)
{
    Read("<select name=s><option>short<option>the longest one</select>");
    LayOut(640);
    CElement* list = First(TAG_SELECT);
    // "the longest one" has 15 characters, so the list is 115 wide; once it is gone, "short" with
    // 5 characters leaves 55. A width remembered from the first layout would stay at 115.
    EXPECT_EQ(15 * 6 + 25, Box(list).Width());
    // The longest option deleted: the next layout no longer counts it.
    CTreeNode* last = list->GetTreeNode()->GetLastChild();
    // Makes sure that the node about to be deleted is the long option, and not some other child at
    // the end of the list.
    ASSERT_TRUE(last && last->GetTagCode() == TAG_OPTION);
    doc->GetPageTree()->DeleteNode(last, &view);
    LayOut(640);
    EXPECT_EQ(5 * 6 + 25, Box(First(TAG_SELECT)).Width());
}

TEST_F(FormLayout, FieldsKeepTheirControlIds)
{
    Read("<form><input name=a><input type=checkbox><input type=radio><input type=submit>"
         "<input type=reset><input type=file><select><option>x</select></form>");
    LayOut(640);
    struct Expect {
        int kind;
        int id;
    };
    // Kind and id of each field in page order after the first layout, kept to be compared with the
    // later layouts. FORM, OPTION and text runs match neither cast and are passed over.
    std::vector<Expect> first;
    for (CElement* e : All()) {
        if (auto* input = dynamic_cast<CInputElement*>(e))
            first.push_back({input->m_control.kind, input->m_control.id});
        else if (auto* list = dynamic_cast<CSelectElement*>(e))
            first.push_back({list->m_control.kind, list->m_control.id});
    }
    // The FILE field gets neither a kind nor an id and uses up no number, so the list after it has
    // 15005 and not 15006.
    const std::vector<std::pair<int, int>> expected = {
        {FORMCONTROL_EDIT, 15000},   {FORMCONTROL_CHECK, 15001}, {FORMCONTROL_RADIO, 15002},
        {FORMCONTROL_SUBMIT, 15003}, {FORMCONTROL_RESET, 15004}, {0, 0},
        {FORMCONTROL_LIST, 15005}};
    ASSERT_EQ(expected.size(), first.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].first, first[i].kind);
        EXPECT_EQ(expected[i].second, first[i].id);
    }
    // A second layout reuses the ids; the counter stays.
    LayOut(640);
    // A different width makes the lines anew, which must not number the fields again either.
    LayOut(500);
    // Steps through the recorded fields in the same order as the first loop; it moves on for the
    // FILE field too, whose id has to stay 0.
    size_t i = 0;
    for (CElement* e : All()) {
        if (auto* input = dynamic_cast<CInputElement*>(e)) {
            EXPECT_EQ(first[i++].id, input->m_control.id);
        } else if (auto* list = dynamic_cast<CSelectElement*>(e)) {
            EXPECT_EQ(first[i++].id, list->m_control.id);
        }
    }
    // Seven fields less the FILE field. Numbering them anew in each of the three layouts would
    // have brought the counter to 18.
    EXPECT_EQ(6, doc->m_nFormControlCounter);
}

TEST_F(FormLayout, DraggingAFieldSetsItsSize)
{
    // An empty attribute list means that the drag must leave no SIZE behind. The values carry
    // their quotes because they are looked up in the written page.
    struct Case {
        const char* why;
        const char* body;
        int tag;
        CRect drag;
        std::vector<std::pair<std::string, std::string>> attributes; // written name and value
    };
    // List heights are turned back into rows: (80 - 8) / 16 gives 4, (30 - 8) / 16 gives 1, and 10
    // high would give 0 but is held at 1. The image takes the plain differences, 70 - 10 = 60 and
    // 55 - 10 = 45. The text area is dragged to the very box that ROWS 2 COLS 10 has in
    // FieldBoxesFollowTheirAttributes.
    const Case cases[] = {
        {"a text field dragged to 10 characters", "<input name=a>", TAG_INPUT, CRect(10, 10, 63, 26),
         {{"size", "\"8\""}}},
        {"an image field takes the rectangle", "<input type=image width=30 height=20>", TAG_INPUT,
         CRect(10, 10, 70, 55), {{"width", "\"60\""}, {"height", "\"45\""}}},
        {"a check box keeps its size", "<input type=checkbox>", TAG_INPUT, CRect(10, 10, 70, 55), {}},
        {"a list dragged to 80 high", "<select><option>x</select>", TAG_SELECT, CRect(10, 10, 60, 90),
         {{"size", "\"4\""}}},
        {"a list dragged to 30 high", "<select><option>x</select>", TAG_SELECT, CRect(10, 10, 60, 40),
         {{"size", "\"1\""}}},
        {"a list dragged to 10 high", "<select><option>x</select>", TAG_SELECT, CRect(10, 10, 60, 20),
         {{"size", "\"1\""}}},
        {"a text area dragged to 98 x 49", "<textarea>x</textarea>", TAG_TEXTAREA, CRect(10, 10, 108, 59),
         {{"rows", "\"2\""}, {"cols", "\"10\""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.body);
        LayOut(640);
        CElement* field = First(c.tag);
        doc->ResizeObjectToRect(&view, field, c.drag, 0);
        const std::string written = WritePagePlain(*doc);
        for (const auto& [name, value] : c.attributes) {
            // The blank in front makes the name match from its start, not as the tail of a longer
            // attribute name.
            EXPECT_NE(std::string::npos, written.find(" " + name + "=" + value)) << written;
        }
        if (c.attributes.empty()) {
            EXPECT_EQ(std::string::npos, written.find("size=")) << written;
        }
        // The next layout shows the new size.
        LayOut(640);
        if (c.tag == TAG_TEXTAREA) {
            EXPECT_EQ(CSize(98, 49), Box(First(c.tag)).Size());
        }
    }
}

TEST_F(FormLayout, FormFrameRunsAcrossTheLayoutAroundItsContent)
{
    Read("<p>before</p><form><input name=a></form><p>after</p>");
    LayOut(640);
    const CRect frame = Box(First(TAG_FORM));
    const CRect field = Box(First(TAG_INPUT));
    EXPECT_EQ(field.top, frame.top);
    EXPECT_EQ(field.bottom, frame.bottom);
    EXPECT_EQ(field.left, frame.left);
    EXPECT_EQ(640, frame.right) << "to the layout width";
    // Strictly above and below: the form breaks the line before and after itself, so neither
    // paragraph shares its lines.
    EXPECT_LT(RunBox("before").bottom, frame.top);
    EXPECT_GT(RunBox("after").top, frame.bottom);

    // The dotted grey frame, an editing aid drawn around it.
    Paint();
    std::vector<DrawRecord> frames;
    for (const DrawRecord& r : dc.GetRecords())
        if (r.kind == DrawKind::Polyline && r.pen.style == PenStyle::Dot)
            frames.push_back(r);
    // Exactly one, so nothing else on the page may be drawn as a dotted polyline; the entry is
    // read by index next.
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(RGB(128, 128, 128), frames[0].pen.color);
    EXPECT_EQ(frame, frames[0].rect);
    // Four corners and the first one again, as a polyline has to return to its start to close a
    // rectangle.
    EXPECT_EQ(5u, frames[0].points.size());
    // A dotted pen left selected would carry over into whatever is drawn next.
    EXPECT_EQ(PenStyle::Solid, dc.GetPen().style) << "the pen is put back";
}

TEST_F(FormLayout, EachFormFrameLiesAroundItsOwnContent)
{
    // Forms far down a long page, one in a table cell: each frame holds
    // its own field, whatever the forms before it were given.
    std::string body;
    // Forms 1 and 3 stand in table cells, the other three directly in the page. The tall picture
    // before each one pushes it at least another 4000 pixels down, so a frame left at an earlier
    // form's place can't match by chance.
    for (int i = 0; i < 5; ++i) {
        body += "<p><img width=20 height=4000></p>";
        const std::string field = "<input name=f" + std::to_string(i) + ">";
        body += i % 2 ? "<table><tr><td><form>" + field + "</form></td></tr></table>" : "<form>" + field + "</form>";
    }
    Read(body);
    LayOut(640);
    const std::vector<CElement*> forms = AllOf(TAG_FORM);
    const std::vector<CElement*> fields = AllOf(TAG_INPUT);
    ASSERT_EQ(5u, forms.size());
    ASSERT_EQ(5u, fields.size());
    // Every form holds one field, so the two lists pair up by index.
    for (size_t i = 0; i < forms.size(); ++i) {
        const CRect frame = Box(forms[i]);
        const CRect field = Box(fields[i]);
        // Field i has i + 1 pictures above it: the first lies below 4000, the last below 20000.
        EXPECT_GT(field.top, static_cast<int>(4000 * (i + 1))) << "form " << i;
        EXPECT_EQ(field.top, frame.top) << "form " << i;
        EXPECT_EQ(field.bottom, frame.bottom) << "form " << i;
        EXPECT_EQ(field.left, frame.left) << "form " << i;
        // Only an upper bound, since a frame in a table cell need not reach the layout width as
        // one in the page does.
        EXPECT_LE(frame.right, 640) << "form " << i;
    }
}

TEST_F(FormLayout, FormInARowAndNestedFormsDoNotBreak)
{
    // A FORM directly in a TR breaks no line: the cell's text stands
    // where it stands without the form.
    Build("HTML\n  BODY\n    TABLE\n      TR\n        TD\n          \"x\"\n");
    LayOut(640);
    const CRect plain = RunBox("x");
    // The tree is built directly to put the FORM between TR and TD, around the cell; the rest is
    // the same as in the plain tree, so the text's rectangle can be compared whole.
    Build("HTML\n  BODY\n    TABLE\n      TR\n        FORM\n          TD\n            \"x\"\n");
    LayOut(640);
    EXPECT_EQ(plain, RunBox("x"));

    // A form inside a form does not break before itself; the outer
    // frame holds the inner one.
    Build("HTML\n  BODY\n    FORM\n      \"a \"\n      FORM\n        \"b\"\n      \"c\"\n");
    LayOut(640);
    const CRect a = RunBox("a ");
    const CRect b = RunBox("b");
    EXPECT_EQ(a.top, b.top);
    EXPECT_LE(a.right, b.left);
    EXPECT_GT(RunBox("c").top, b.top) << "the inner form ends its line";
    const std::vector<CElement*> forms = AllOf(TAG_FORM);
    ASSERT_EQ(2u, forms.size());
    // A parent comes before its children in the list, so the first form is the outer one.
    CRect outer = Box(forms[0]);
    CRect inner = Box(forms[1]);
    CRect both;
    both.UnionRect(outer, inner);
    // The union equals the outer frame only if the inner frame sticks out on no side.
    EXPECT_EQ(outer, both);
    EXPECT_EQ(b.top, inner.top);
}

TEST_F(FormLayout, AFormTheEditorAddedIsNoBlock)
{
    // The reader puts a lone list into a form of its own, which is not
    // written: the list stays in its line, without a frame.
    view.SetDocument(nullptr);
    doc = std::make_unique<CRazoruDoc>();
    ShowPage();
    ASSERT_TRUE(doc->LoadPage(::testing::TempDir() + "lone-list.html",
                              "<html><body><p>Name: <select name=s><option>a</select> end</p></body></html>"));
    LayOut(640);
    CElement* form = First(TAG_FORM);
    // The page text has no FORM tag, so the form found must be the implied one. Without this check
    // the search for a frame below would also pass on a page with no form at all.
    ASSERT_TRUE(form && form->IsImplied());
    const CRect list = Box(First(TAG_SELECT));
    const CRect name = RunBox("Name: ");
    const CRect end = RunBox(" end");
    // One line: the three overlap from top to bottom, left to right.
    EXPECT_LE(name.right, list.left);
    EXPECT_LE(list.right, end.left);
    // The list is taller than the text, so overlap is tested instead of equal tops or bottoms.
    EXPECT_LT(list.top, name.bottom);
    EXPECT_LT(end.top, list.bottom);
    Paint();
    for (const DrawRecord& r : dc.GetRecords())
        EXPECT_FALSE(r.kind == DrawKind::Polyline && r.pen.style == PenStyle::Dot);
}

TEST_F(FormLayout, CheckedFieldsAreDrawnChecked)
{
    // Counts the marks of a checked field: black filled rectangles and ellipses with a black brush
    // that touch the box. Outlines in other colours or unfilled shapes don't count, so an
    // unchecked field gives 0.
    auto blackFills = [this](const CRect& box) {
        int count = 0;
        for (const DrawRecord& r : dc.GetRecords()) {
            // Only receives the intersection; what counts is whether IntersectRect reports one.
            CRect in;
            if ((r.kind == DrawKind::FillRect && r.color == RGB(0, 0, 0)) ||
                (r.kind == DrawKind::Ellipse && r.brush == RGB(0, 0, 0)))
                count += in.IntersectRect(r.rect, box) ? 1 : 0;
        }
        return count;
    };
    // Each checked field has an unchecked twin, which shows that the black marks come from CHECKED
    // and not from the field's own outline.
    Read("<input type=checkbox checked> <input type=checkbox> <input type=radio checked> <input type=radio>");
    LayOut(640);
    Paint();
    const std::vector<CElement*> inputs = AllOf(TAG_INPUT);
    ASSERT_EQ(4u, inputs.size());
    EXPECT_EQ(7, blackFills(Box(inputs[0]))) << "the tick's seven columns";
    EXPECT_EQ(0, blackFills(Box(inputs[1])));
    EXPECT_EQ(1, blackFills(Box(inputs[2]))) << "the radio button's dot";
    EXPECT_EQ(0, blackFills(Box(inputs[3])));
}

} // namespace

// The texts are looked at as drawn, not as measured: a field with the right box could still cut
// its label or draw it in another font.
TEST_F(FormLayout, FieldsShowTheirTextWholeInBlack)
{
    Read("<form><input type=submit value=Search><input value=abc>"
         "<select><option>Choice</select></form>");
    LayOut(640);
    Paint();
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"Search", "a button's label is not cut at its sides"},
        {"abc", "a text field's value stands whole in the field's height"},
        {"Choice", "a list's option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto texts = std::count_if(dc.GetRecords().begin(), dc.GetRecords().end(),
                                         [&](const DrawRecord& r) { return r.kind == DrawKind::Text && r.text == c.text; });
        // Needed before the loop, which would pass without checking anything if the text were
        // never drawn.
        ASSERT_EQ(texts, 1);
        for (const DrawRecord& r : dc.GetRecords()) {
            if (r.kind != DrawKind::Text || r.text != c.text)
                continue;
            EXPECT_EQ(r.color, RGB(0, 0, 0));
            EXPECT_EQ(r.font.pixelHeight, 13) << "the font the field was measured with";
            // The visible part equals the whole rectangle only when the clipping in force at the
            // time of drawing took nothing off any side.
            EXPECT_EQ(r.VisibleRect(), r.rect) << "nothing of it clipped";
        }
    }
}
