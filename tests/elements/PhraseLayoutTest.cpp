// Font and phrase elements laid out and drawn with the fixed-metrics device
// context: the format each text run records from the FONT, BASEFONT,
// phrase, EM and logical-style elements around it, what the drawing walk
// paints it in, and the tidying of format elements by the layout walk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../document/ReadPageFixture.h"
#include "elements/PhraseElements.h"
#include "model/TreeNode.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"

namespace {

// The fields of a format that the phrase tags change, as one text:
// "size N" and the names of the flags that are on, and "red" for the
// FONT colour of the cases.
std::string Describe(const TextFormat& f)
{
    std::string out = "size " + std::to_string(f.size);
    // Names are appended in the order of this table, so an expected text must list its flags the
    // same way: a B inside a CITE gives "size 3 bold emphasis". The mask drops the top byte of the
    // colour before the comparison, and a colour other than pure red adds no word.
    const std::pair<bool, const char*> flags[] = {
        {f.bold, "bold"},           {f.italic, "italic"},       {f.emphasis, "emphasis"},
        {f.underline, "underline"}, {f.strike, "strike"},       {f.strong, "strong"},
        {f.subscript, "sub"},       {f.superscript, "sup"},     {f.teletype, "tt"},
        {f.blink, "blink"},         {(f.textColor & 0xFFFFFF) == RGB(255, 0, 0), "red"},
    };
    for (const auto& [on, name] : flags)
        if (on)
            out += std::string(" ") + name;
    return out;
}

// The helpers search the page tree anew on each call, so a test sees the elements that exist after
// a layout has removed or joined some.
class PhraseLayout : public ReadPageTest {
protected:
    // The pointers belong to the tree. A layout may remove elements, so fetch the list again
    // afterwards instead of keeping it.
    std::vector<CElement*> All() const { return Elements(doc->GetPageTree()->GetRoot()); }
    // Keeps the order of All(), which lets the tests take front() for the first element of a tag
    // and back() for the inner one of two nested FONTs.
    std::vector<CElement*> OfTag(int tag) const
    {
        std::vector<CElement*> out;
        for (CElement* e : All())
            if (e->GetTagCode() == tag)
                out.push_back(e);
        return out;
    }
    CRect RunBox(const std::string& text)
    {
        CElement* run = Run(text);
        return run ? run->GetLineRect(&view, 0, false) : CRect();
    }
    // Lays the page out as the window does and paints it; the text records.
    std::vector<DrawRecord> Paint()
    {
        view.m_pass.m_needsLayout = true;
        view.LayoutPage(dc, CSize(400, 300), 0, 0);
        // Whatever the layout recorded is dropped here, so the texts returned come from PaintPage
        // alone.
        dc.ClearRecords();
        view.PaintPage(dc, CRect(0, 0, 800, 600));
        std::vector<DrawRecord> texts;
        for (const DrawRecord& r : dc.GetRecords())
            if (r.kind == DrawKind::Text)
                texts.push_back(r);
        return texts;
    }
    // Finds the first record whose whole text matches, or null. The pointer leads into the
    // caller's vector, so that vector must outlive it.
    static const DrawRecord* Drawn(const std::vector<DrawRecord>& records, const std::string& text)
    {
        for (const DrawRecord& r : records)
            if (r.text == text)
                return &r;
        return nullptr;
    }
    std::string Written() { return WritePagePlain(*doc); }
};

// Each body is read and laid out, then every listed run is found by its text and its format
// compared as a Describe() text. The runs of one body therefore need texts that differ.
TEST_F(PhraseLayout, RunsTakeTheFormatOfTheTagsAroundThem)
{
    struct Case {
        const char* why;
        const char* body;
        std::vector<std::pair<const char*, const char*>> runs; // text, format
    };
    // Sizes start from the page's 3. BIG adds one without a limit, so inside SIZE=7 it gives 8,
    // while FONT is held to 1 to 7: from 2, "+9" would be 11 and becomes 7, and "-5" would be -3
    // and becomes 1. Those siblings all count from the enclosing 2, not from each other. After
    // BASEFONT 5, "+1" gives 6.
    const Case cases[] = {
        {"each flag tag turns its own field on and off again",
         "<b>b</b><i>i</i><u>u</u><ins>ins</ins><strike>k</strike><s>s</s><del>del</del><strong>st</strong>"
         "<sub>sub</sub><sup>sup</sup><tt>tt</tt><blink>bl</blink>x",
         {{"b", "size 3 bold"}, {"i", "size 3 italic"}, {"u", "size 3 underline"}, {"ins", "size 3 underline"},
          {"k", "size 3 strike"}, {"s", "size 3 strike"}, {"del", "size 3 strike"}, {"st", "size 3 strong"},
          {"sub", "size 3 sub"}, {"sup", "size 3 sup"}, {"tt", "size 3 tt"}, {"bl", "size 3 blink"},
          {"x", "size 3"}}},
        {"BIG inside BIG is two sizes larger, and no size stops BIG",
         "<big>a<big>b<font size=7><big>c</big></font></big></big>d",
         {{"a", "size 4"}, {"b", "size 5"}, {"c", "size 8"}, {"d", "size 3"}}},
        {"SMALL at size 1 stays 1", "<small>a<font size=1><small>b</small></font></small>",
         {{"a", "size 2"}, {"b", "size 1"}}},
        {"FONT SIZE=\"+2\" at 3 lays out at 5 and restores 3", "<font size=\"+2\">a</font>b",
         {{"a", "size 5"}, {"b", "size 3"}}},
        {"a relative size moves from the size in force; sizes stay within 1 to 7",
         "<font size=2>a<font size=-1>b</font><font size=+9>c</font><font size=-5>d</font></font>",
         {{"a", "size 2"}, {"b", "size 1"}, {"c", "size 7"}, {"d", "size 1"}}},
        {"a SIZE without a number changes nothing", "<font size=big>a</font>", {{"a", "size 3"}}},
        {"FONT COLOR reaches the run and stops at the end tag", "<font color='#FF0000'>a</font>b",
         {{"a", "size 3 red"}, {"b", "size 3"}}},
        {"a COLOR that names no colour leaves the colour in force",
         "<font color=#ff0000><font color=nosuchcolour>a</font></font>", {{"a", "size 3 red"}}},
        {"BASEFONT SIZE=5 holds for the rest of the page, across blocks",
         "a<basefont size=5>b<p>c</p><font size=\"+1\">d</font>",
         {{"a", "size 3"}, {"b", "size 5"}, {"c", "size 5"}, {"d", "size 6"}}},
        {"EM, CITE and the others of their kind emphasise",
         "<em>a</em><cite>b</cite><code>c</code><var>d</var>e",
         {{"a", "size 3 emphasis"}, {"b", "size 3 emphasis"}, {"c", "size 3 emphasis"}, {"d", "size 3 emphasis"},
          {"e", "size 3"}}},
        {"CITE keeps a B read inside it: its text is emphasised and bold", "<cite>a<b>b</b>c</cite>",
         {{"a", "size 3 emphasis"}, {"b", "size 3 bold emphasis"}, {"c", "size 3 emphasis"}}},
        {"ADDRESS emphasises its text", "<address>a</address>b", {{"a", "size 3 emphasis"}, {"b", "size 3"}}},
        {"a B inside a B is nested: the text after the inner one stays bold", "<b>a<b>b</b>c</b>d",
         {{"a", "size 3 bold"}, {"b", "size 3 bold"}, {"c", "size 3 bold"}, {"d", "size 3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.body);
        LayOut(2000);
        for (const auto& [text, format] : c.runs) {
            CElement* run = Run(text);
            // A missing run has to end the test here, because the next line calls Format() through
            // the pointer.
            ASSERT_NE(run, nullptr) << text;
            EXPECT_EQ(Describe(run->Format()), format) << text;
        }
        // Checked after each body, including the one with BASEFONT SIZE=5, so a size that leaked
        // out of the walk would show at the case that caused it.
        EXPECT_EQ(doc->GetFontSize(), 3) << "the page's format is back after the layout";
    }
}

// The flag is set by the layout, so each body is laid out before the elements are asked for it.
TEST_F(PhraseLayout, NoEffectFlagTellsWhetherTheElementChangedTheFormat)
{
    struct Case {
        const char* why;
        const char* body;
        int tag;
        std::vector<bool> noEffect; // of the elements of tag, in document order
    };
    const Case cases[] = {
        {"a B in bold text changes nothing", "<b>a<b>b</b></b>", TAG_B, {false, true}},
        {"an I in emphasised text still sets italic", "<em><i>a</i></em>", TAG_I, {false}},
        {"SMALL always counts as a change", "<font size=1><small>a</small></font>", TAG_SMALL, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.body);
        LayOut(400);
        std::vector<bool> flags;
        // The cast to a reference throws if an element of the tag is not a CPhraseElement, so a
        // wrong class fails the test instead of being passed over.
        for (CElement* e : OfTag(c.tag))
            flags.push_back(dynamic_cast<CPhraseElement&>(*e).m_bNoEffect);
        EXPECT_EQ(flags, c.noEffect);
    }

    // With nested FONTs the flag checked is the inner one's, whose outer FONT has already set the
    // same colour or face. The colours there differ only in the case of their hex digits and still
    // count as equal. A lone SIZE="+1" moves 3 to 4, so it is a change.
    const std::pair<const char*, bool> fonts[] = {
        {"<font size=\"3\">a</font>", true},     // the size in force, as the editor writes it
        {"<font size=2>a</font>", false},
        {"<font size=\"+1\">a</font>", false},
        {"<font color=#ff0000>a</font>", false}, // the page's default colour is replaced
        {"<font color=#ff0000><font color=#FF0000>a</font></font>", true},
        {"<font face=Arial><font face=Arial>a</font></font>", true},
    };
    for (const auto& [body, noEffect] : fonts) {
        SCOPED_TRACE(body);
        Read(body);
        LayOut(400);
        EXPECT_EQ(dynamic_cast<CFontElement&>(*OfTag(TAG_FONT).back()).m_bNoEffect, noEffect);
    }
}

TEST_F(PhraseLayout, BaseFontDoesNotReachTextBeforeItOnTheNextLayout)
{
    Read("a<basefont size=5 color=#ff0000 face=Arial>b");
    // The page is read once and laid out twice. If BASEFONT's values stayed in the page defaults
    // after the first pass, "a" would come out as "size 5 red" in the second.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        LayOut(400);
        EXPECT_EQ(Describe(Run("a")->Format()), "size 3");
        EXPECT_EQ(Describe(Run("b")->Format()), "size 5 red");
        EXPECT_EQ(doc->GetDefaultFontSize(), 3) << "the page defaults are the page's again";
        EXPECT_NE(doc->GetDefaultFace(), "Arial");
    }
}

// Paint() does its own layout, so there is no LayOut() call before it. The checks use the font and
// colour recorded for each text, not the format stored in the run.
TEST_F(PhraseLayout, DrawingPaintsInTheFormatLayoutGave)
{
    Read("<address>x</address><em>e</em><i>i</i><font color=#ff0000>r</font><cite>c</cite>p");
    const std::vector<DrawRecord> texts = Paint();
    struct Expect {
        const char* text;
        bool italic;
        bool red;
    };
    // ADDRESS, EM and CITE only set emphasis in the format, yet they must reach the device context
    // as an italic font, just like I. The plain "p" at the end shows that neither the italic nor
    // the red carries on past its element.
    const Expect expected[] = {
        {"x", true, false}, {"e", true, false}, {"i", true, false},
        {"r", false, true}, {"c", true, false}, {"p", false, false},
    };
    for (const Expect& x : expected) {
        SCOPED_TRACE(x.text);
        const DrawRecord* r = Drawn(texts, x.text);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->font.italic, x.italic);
        EXPECT_EQ((r->color & 0xFFFFFF) == RGB(255, 0, 0), x.red);
    }
    EXPECT_EQ(doc->GetFontSize(), 3);
    EXPECT_FALSE(doc->GetEmphasis()) << "drawing put the format back";
    EXPECT_TRUE(doc->GetDefaultTextColorFlag());
}

// Lines are compared through the boxes of the runs: equal tops mean the same line, a larger top
// means a lower one.
TEST_F(PhraseLayout, AddressStandsOnLinesOfItsOwn)
{
    // An I beside the text keeps it on the line; an ADDRESS ends the line
    // before and after itself.
    Read("a<i>x</i>b");
    LayOut(400);
    EXPECT_EQ(RunBox("x").top, RunBox("a").top);
    EXPECT_EQ(RunBox("b").top, RunBox("x").top);

    Read("a<address>x</address>b");
    LayOut(400);
    EXPECT_GT(RunBox("x").top, RunBox("a").top);
    EXPECT_EQ(RunBox("x").left, RunBox("a").left) << "the address starts at the line start";
    // Touching is allowed: "b" may start exactly at the bottom of "x", since no gap is asked for.
    EXPECT_GE(RunBox("b").top, RunBox("x").bottom) << "what follows starts below it";
    EXPECT_EQ(RunBox("b").left, RunBox("a").left);
}

TEST_F(PhraseLayout, WalkRemovesPhrasesTheEditingEmptiedAndKeepsReadOnes)
{
    Read("<p><i class=\"icon\"></i>a<b>b</b></p>");
    // The user deletes the B's text: the B is left empty.
    CElement* bold = OfTag(TAG_B).front();
    // Only the text's node is deleted. The B stays in the tree, so the pointer to it can still be
    // used until the layout.
    doc->GetPageTree()->DeleteNode(Run("b")->GetTreeNode(), &view);
    bold->SetFromPage(false); // made by the editor, as a typed B is
    LayOut(400);
    EXPECT_TRUE(OfTag(TAG_B).empty()) << "the emptied B went";
    ASSERT_EQ(OfTag(TAG_I).size(), 1u) << "the read empty I stays";
    EXPECT_NE(Written().find("<p><i class=\"icon\"></i>a</p>"), std::string::npos) << Written();
}

TEST_F(PhraseLayout, WalkDissolvesAMarkedElementAndMovesTheCaretOffIt)
{
    struct Case {
        const char* why;
        const char* body;
        const char* caretOn; // the run that holds the caret after the layout ("" for the P)
        int caretOffset;
    };
    // In the first case the caret lands before "b"; "b" and "c" then become one run, so it stands
    // at offset 0 of "bc". In the second nothing follows the U, so it goes back to "a", offset 1,
    // past its single character. The third falls back to the P. The "z" in the next paragraph is
    // never chosen, as the caret stays in its own.
    const Case cases[] = {
        {"to the next caret stop in the paragraph, at its start (the runs after it then join)",
         "<p>a<u>b</u>c</p>", "bc", 0},
        {"to the previous stop when the element ends the paragraph", "<p>a<u></u></p><p>z</p>", "a", 1},
        {"to the paragraph when it has no other stop", "<p><u></u></p><p>z</p>", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.body);
        CElement* u = OfTag(TAG_U).front();
        CElement* paragraph = OfTag(TAG_P).front();
        // Marking alone changes nothing in the tree; the element is dissolved by the LayOut()
        // below, after which this pointer must not be used.
        u->SetRemovalMark(true);
        view.m_caret.m_pCurrentElement = u;
        LayOut(400);
        EXPECT_TRUE(OfTag(TAG_U).empty()) << "the marked element went";
        // The run is looked up only after the layout, because "bc" does not exist until the walk
        // has joined its two parts. The P was found beforehand and survives.
        CElement* expected = *c.caretOn ? Run(c.caretOn) : paragraph;
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(view.m_caret.m_pCurrentElement, expected);
        if (*c.caretOn) {
            EXPECT_EQ(expected->GetCaretOffset(), c.caretOffset);
        }
    }
    // What the element held stays where it stood.
    Read("<p>a<u>b<i>c</i></u>d</p>");
    // The U holds both a text and an element. Both move up into the P in order, and "b" joins the
    // "a" before it while "c" keeps its I.
    OfTag(TAG_U).front()->SetRemovalMark(true);
    LayOut(400);
    EXPECT_NE(Written().find("<p>ab<i>c</i>d</p>"), std::string::npos) << Written();
}

// The same page is laid out twice, first as read and then with its elements marked as made by the
// editor, so that mark alone accounts for the different results.
TEST_F(PhraseLayout, WalkJoinsFontsTheEditorMadeAndLeavesReadOnes)
{
    const char* page = "<p><font color=#ff0000>a</font><font color=#ff0000>b</font><b><br></b></p>";
    Read(page);
    LayOut(400);
    EXPECT_EQ(OfTag(TAG_FONT).size(), 2u) << "read FONTs stay as read";
    EXPECT_EQ(OfTag(TAG_B).size(), 1u);

    // Reading the page again gives the second half a fresh tree that the first layout has not
    // touched.
    Read(page);
    // The mark is cleared on each element the tree lists, not just on the FONTs and the B.
    for (CElement* e : All())
        e->SetFromPage(false);
    LayOut(400);
    EXPECT_EQ(OfTag(TAG_FONT).size(), 1u) << "two FONTs of one look the editor made are one";
    EXPECT_TRUE(OfTag(TAG_B).empty()) << "a B that holds only a BR goes";
    // Only the B around it is removed; the BR itself must stay, or the line break would be lost.
    EXPECT_EQ(OfTag(TAG_BR).size(), 1u);
    // Joining the FONTs also joins their texts, so the run is found as "ab" and no longer as "a"
    // and "b".
    EXPECT_EQ(Describe(Run("ab")->Format()), "size 3 red") << "the joined runs keep the colour";
}

TEST_F(PhraseLayout, CopiesOfEmphasisKeepClassAndStyle)
{
    Read("<em class=note style=\"color:red\">a</em>");
    auto* em = dynamic_cast<CContainerElement*>(OfTag(TAG_EM).front());
    ASSERT_NE(em, nullptr);
    // The clone belongs to this pointer and not to the page tree, so the cast pointer below is
    // valid only as long as it lives.
    const std::unique_ptr<CElement> copy = em->Clone(1);
    // The copy has to be a CEmphasisElement itself; a plain container with the same attributes
    // would give null here.
    auto* copied = dynamic_cast<CEmphasisElement*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetClass(), em->GetClass());
    EXPECT_EQ(copied->GetStyle(), em->GetStyle());
}

} // namespace
