// The view's caret stops and the caret's step over line breaks, on pages
// laid out with the fixed-metrics context, and the caret walks through a
// page nested 100,000 deep.
#include "PageFixture.h"
#include "model/ElementFactory.h"
#include "model/TreeNode.h"

namespace {

// Build and LayOut come first in each test; these helpers then look up elements in the page that
// stands and step from them.
class CaretStops : public PageTest {
protected:
    // The first element below the BODY with tag and, for a run, text.
    CElement* Find(int tag, const std::string& text = "")
    {
        // The first match in document order wins, so TAG_P gives the paragraph around "one" on the
        // page below. An empty text matches on the tag alone, which means a run cannot be asked
        // for by being empty.
        for (CElement* e : Elements(Body()))
            if (e->GetTagCode() == tag && (text.empty() || e->GetText() == text))
                return e;
        // ADD_FAILURE records the miss but does not end the test; the caller goes on with null.
        ADD_FAILURE() << tag << " " << text;
        return nullptr;
    }
    CElement* Run(const std::string& text) { return Find(TAG_TEXT, text); }
    // A readable name of an element for the tables: a run's text, else its
    // tag name; "-" for none.
    static std::string Name(const CElement* e)
    {
        // Tested before the element is touched, so a step that reports success with a null element
        // shows up as "-" in a comparison.
        if (!e)
            return "-";
        return e->IsTextRun() ? e->GetText() : e->GetTagName();
    }
    std::string Next(CElement* from, int mode)
    {
        // The view moves the pointer it is given, so the step works on a copy and from stays
        // available for the check after it.
        CElement* e = from;
        const int r = view.NextCaretElement(&e, mode);
        // A step answers 0 when it moved. With another answer the pointer must be unchanged, which
        // the loops below rely on to find the last stop.
        EXPECT_TRUE(r == 0 || e == from) << "the element is left as it was at the end";
        // No run on these pages has the text "end", so the word can't be mistaken for an element's
        // name.
        return r == 0 ? Name(e) : "end";
    }
    std::string Prev(CElement* from, int code)
    {
        CElement* e = from;
        const int r = view.PrevCaretElement(&e, code);
        // The same rule as in Next, and the last argument is a step code here and not a mode.
        EXPECT_TRUE(r == 0 || e == from) << "the element is left as it was at the end";
        return r == 0 ? Name(e) : "end";
    }
};

// A page with a BR, a table with a TD and a TH, a list, an empty
// paragraph, an empty form and an image; the FORM is flagged as layout
// flags a form.
const char* const kStopsPage = "HTML\n"
                               "  BODY\n"
                               "    P\n"
                               "      \"one\"\n"
                               "      BR\n"
                               "      \"two\"\n"
                               "    TABLE\n"
                               "      TR\n"
                               "        TD\n"
                               "          \"cell\"\n"
                               "        TH\n"
                               "          P\n"
                               "            \"head\"\n"
                               "    UL\n"
                               "      LI\n"
                               "        \"item\"\n"
                               "    P\n"
                               "    FORM\n"
                               "    P\n"
                               "      \"field\"\n"
                               "    P\n"
                               "      \"pre \"\n"
                               "      IMG\n"
                               "      \"post\"\n";

class CaretStopsOnPage : public CaretStops {
protected:
    // The flags are set after LayOut, on the elements as layout left them. The stop lists below
    // expect "FORM" for this element, though it has no content.
    void SetUp() override
    {
        Build(kStopsPage);
        LayOut(400);
        Find(TAG_FORM)->SetLayoutFlags(LAYOUT_SKIPPED | LAYOUT_PROPAGATE);
    }
};

TEST_F(CaretStopsOnPage, ForwardStopsInDocumentOrder)
{
    std::vector<std::string> stops;
    CElement* at = Run("one");
    // The pointer is both start and result: each successful step continues from the stop just
    // found, and the failing one ends the loop without moving it.
    while (view.NextCaretElement(&at, 2) == 0)
        stops.push_back(Name(at));
    // The start "one" is not listed, as a step reports only where it arrives. The single "P" is
    // the empty paragraph between the list and the form; the others lead straight into their runs.
    EXPECT_EQ(stops, (std::vector<std::string>{"BR", "two", "cell", "head", "item", "P", "FORM", "field",
                                               "pre ", "IMG", "post"}))
        << "paragraphs with content are passed over into their runs; the empty P, a BR and the FORM stop";
    EXPECT_EQ(at, Run("post")) << "the last stop stays";
}

TEST_F(CaretStopsOnPage, BackwardStopsInDocumentOrder)
{
    std::vector<std::string> stops;
    CElement* at = Run("post");
    while (view.PrevCaretElement(&at, 2) == 0)
        stops.push_back(Name(at));
    // The three "P" are, in this order, the paragraph around "field", the empty one and the one
    // around "head". The next step starts from the paragraph itself and goes on backward, so
    // "field" and "head" do not appear in the list.
    EXPECT_EQ(stops, (std::vector<std::string>{"IMG", "pre ", "P", "FORM", "P", "item", "P", "cell", "two",
                                               "BR", "one"}))
        << "the own paragraph is passed; a paragraph before it stops (the caret key then enters it), and so "
           "do the empty one and the TH's paragraph";
}

TEST_F(CaretStopsOnPage, ModesAndStepCodes)
{
    // This is the paragraph around "one". In mode 1 the walk leaves it whole, with "one", BR and
    // "two", then passes TABLE, TR and TD and arrives at "cell".
    CElement* firstP = Find(TAG_P);
    CElement* table = Find(TAG_TABLE);
    // The expected value is what Name gives, a run's text or a tag name, or "end" when the step
    // finds nothing.
    struct Case {
        CElement* from;
        bool backward;
        int mode; // the mode forward, the step code backward
        const char* want;
        const char* why;
    } cases[] = {
        {firstP, false, 0, "one", "mode 0 enters the start's children"},
        {firstP, false, 1, "cell", "mode 1 does not"},
        {Run("cell"), false, 2, "head", "mode 2 passes the TH's paragraph"},
        {Run("cell"), false, 116, "P", "mode 116 stops at it: the start is not nested in it"},
        {Run("two"), false, 4, "FORM", "another mode is the step code: TR, TD, TH and LI are passed"},
        {table, false, 4, "FORM", "from the table too"},
        {Run("item"), true, 4, "TABLE",
         "backward the LI and the list are passed, then the TR, TH, TD and TR"},
        {Run("one"), true, 2, "end", "nothing before the first run"},
        {Run("post"), false, 2, "end", "nothing after the last one"},
    };
    // Next and Prev return a std::string, so the comparison with the const char* is one of
    // characters and not of addresses.
    for (const Case& c : cases)
        EXPECT_EQ(c.backward ? Prev(c.from, c.mode) : Next(c.from, c.mode), c.want) << c.why;

    // A null start must be answered with 1, like the end of the page, and not be followed.
    CElement* none = nullptr;
    EXPECT_EQ(view.NextCaretElement(&none, 2), 1);
    // The run belongs to the fixture's page, while this view was given no document. The call has
    // to fail and leave the pointer as it was.
    CInputView alone;
    CElement* run = Run("one");
    EXPECT_EQ(alone.NextCaretElement(&run, 2), 1) << "a view without a document has no stops";
    EXPECT_EQ(run, Run("one"));
}

// --- The caret's step over a BR ---------------------------------------------

TEST_F(CaretStops, ForwardOffABreakToTheNextStop)
{
    // Two breaks are needed: the first has a run after it, the second has nothing.
    Build("HTML\n  BODY\n    P\n      \"alpha beta gamma\"\n      BR\n      \"next\"\n      BR\n");
    LayOut(110);
    CElement* run = Run("alpha beta gamma");
    // At width 110 the pieces are "alpha beta " and "gamma". Without the wrap the run would be a
    // single line, and the page would no longer have a break that follows a wrapped run.
    ASSERT_EQ(run->GetLineLengths().size(), 2u) << "the run wraps into two pieces";
    CElement* br = Find(TAG_BR);
    // The caret is put behind the break, at offset 1, so that the 0 expected below can only come
    // from the move.
    br->SetCaret(1, 1, 0);
    view.SetCurrentElement(br, false);
    view.MoveCaretPastBreak(true);
    CElement* next = Run("next");
    EXPECT_EQ(view.GetCurrentElement(), next);
    EXPECT_EQ(next->GetCaretOffset(), 0);
    EXPECT_EQ(br->GetCaretOffset(), 0) << "the BR's caret goes to its start";

    // Find would give the first BR again, so the second is reached as the sibling after the run
    // "next".
    CElement* lastBr = next->GetTreeNode()->GetNextSibling()->GetElement();
    lastBr->SetCaret(1, 1, 0);
    view.SetCurrentElement(lastBr, false);
    view.MoveCaretPastBreak(true);
    EXPECT_EQ(view.GetCurrentElement(), lastBr) << "nothing after the last BR: the caret stays";
    // The offset is reset even though the caret has nowhere to go: from 1 back to 0 in the same
    // element.
    EXPECT_EQ(lastBr->GetCaretOffset(), 0);
}

TEST_F(CaretStops, BackwardOffABreakToTheEndOfThePreviousRun)
{
    // The first BR has a run before it. The second stands alone in its paragraph, so the way back
    // leads out of that paragraph.
    Build("HTML\n  BODY\n    P\n      \"alpha beta gamma\"\n      BR\n    P\n      BR\n");
    LayOut(110);
    CElement* run = Run("alpha beta gamma");
    CElement* br = Find(TAG_BR);
    view.SetCurrentElement(br, false);
    view.MoveCaretPastBreak(false);
    EXPECT_EQ(view.GetCurrentElement(), run);
    EXPECT_EQ(run->GetCaretOffset(), 16) << "after the last character";
    EXPECT_EQ(run->GetCaretColumn(), 5) << "at the end of the last piece, \"gamma\"";
    EXPECT_EQ(run->GetCaretLine(), 1);

    // The last element in document order is the BR of the second paragraph; the check of its tag
    // guards against a page built differently.
    CElement* startBr = Elements(Body()).back();
    ASSERT_EQ(startBr->GetTagCode(), TAG_BR);
    view.SetCurrentElement(startBr, false);
    view.MoveCaretPastBreak(false);
    EXPECT_EQ(view.GetCurrentElement(), startBr) << "the stop before is a paragraph: the caret stays";
}

// --- The caret's step over a line break of preformatted text ---------------

TEST_F(CaretStops, PreformattedLineBreaks)
{
    struct Case {
        const char* text;
        bool following; // a paragraph with a run "next" follows the PRE
        // Offsets count bytes of UTF-8. "café" takes 5, so the caret before its CR is at 5, one
        // character back is 3, and past the CR and LF is 7.
        int offset;     // the caret before, on line 0 unless said
        int line;
        bool forward;
        int wantOffset; // -1: the caret went to "next"
        int wantColumn;
        int wantLine;
        const char* why;
    } cases[] = {
        {"ab\r\ncd", false, 2, 0, true, 4, 0, 1, "on the CR: past the pair onto the next piece"},
        {"ab\r\ncd", false, 2, 0, false, 1, 1, 0, "back from the CR: one character"},
        {"ab\ncd", false, 2, 0, true, 3, 0, 1, "on the LF: past it"},
        {"ab\ncd", false, 2, 0, false, 1, 1, 0, "back from the LF"},
        {"café\r\nx", false, 5, 0, false, 3, 3, 0, "back over a two-byte character"},
        {"café\r\nx", false, 5, 0, true, 7, 0, 1, "forward after it"},
        {"日本\n語", false, 6, 0, false, 3, 3, 0, "back over a three-byte character"},
        {"日本\n語", false, 6, 0, true, 7, 0, 1, "past the LF"},
        {"ab\r\n", false, 2, 0, true, 1, 1, 0, "a break ending the page's text: one back"},
        {"ab\r\n", true, 2, 0, true, -1, 0, 0, "with a stop after: onto it"},
        {"ab\ncd\n", true, 5, 1, true, -1, 0, 0, "a final LF with a stop after"},
        {"ab\n ", false, 4, 1, true, 3, 0, 1,
         "after the blank of an empty last line, nothing after: before it"},
        {"ab\n ", false, 4, 1, false, 3, 0, 1, "backward too"},
        {"ab\n ", true, 4, 1, true, -1, 0, 0, "forward with a stop after"},
        {"abcd", false, 2, 0, true, 2, 2, 0, "no break: the caret stays"},
        {"ab\r\ncd", false, 0, 0, true, 0, 0, 0, "at the start: nothing"},
    };
    for (const Case& c : cases) {
        // The page description is itself made of lines, so a break in the text is written as a
        // backslash and a letter. The other bytes are copied one by one, which keeps characters of
        // several bytes whole.
        std::string description = "HTML\n  BODY\n    PRE\n      \"";
        for (char ch : std::string(c.text))
            description += ch == '\r'   ? std::string("\\r")
                           : ch == '\n' ? std::string("\\n")
                                        : std::string(1, ch);
        description += "\"\n";
        if (c.following)
            description += "    P\n      \"next\"\n";
        Build(description);
        LayOut(400);
        // Run compares the whole text, so it finds the element only if the escapes were turned
        // back into real CR and LF characters.
        CElement* run = Run(c.text);
        // The step over a line break depends on this format; the last part of the test shows the
        // same kind of text without it.
        ASSERT_TRUE(run->Format().preformatted) << c.why;
        // The caret is placed anew for each row, since each row builds its own page.
        run->SetCaret(c.offset, c.offset, c.line);
        run->PrevCharOffset(c.offset, true);
        view.SetCurrentElement(run, false);
        view.MoveCaretPastBreak(c.forward);
        if (c.wantOffset < 0) {
            EXPECT_EQ(view.GetCurrentElement(), Run("next")) << c.why;
            EXPECT_EQ(Run("next")->GetCaretOffset(), 0) << c.why;
            // Column and line are not compared in these rows; their zeros in the table only fill
            // the places.
            continue;
        }
        EXPECT_EQ(view.GetCurrentElement(), run) << c.why;
        EXPECT_EQ(run->GetCaretOffset(), c.wantOffset) << c.why;
        EXPECT_EQ(run->GetCaretColumn(), c.wantColumn) << c.why;
        EXPECT_EQ(run->GetCaretLine(), c.wantLine) << c.why;
    }

    // The same characters as in the PRE row, but in a P: there the caret went from 2 to 3, here it
    // stays at 2.
    Build("HTML\n  BODY\n    P\n      \"ab\\ncd\"\n");
    LayOut(400);
    CElement* wrapped = Run("ab\ncd");
    wrapped->SetCaret(2, 2, 0);
    view.SetCurrentElement(wrapped, false);
    view.MoveCaretPastBreak(true);
    EXPECT_EQ(wrapped->GetCaretOffset(), 2) << "only preformatted text has line breaks of its own";
}

// --- A page nested 100,000 deep ----------------------------------------------

// BODY( P(first) DIV(DIV(... DIV(deep) ... middle) ...) P(last) ): 100,000
// nested DIVs (skipped by layout, so never a stop), the run "deep" in the
// innermost, the run "middle" after the DIV at half depth.
class DeepPage : public CaretStops {
protected:
    // A walk that called itself once for each level would need 100,000 nested calls to reach the
    // innermost run.
    static constexpr int kDepth = 100000;
    void SetUp() override
    {
        // The tree is built node by node. As a description with two blanks per level, the
        // indentation of the DIVs alone would come to some ten billion characters.
        doc = std::make_unique<CRazoruDoc>();
        CPageTree* tree = doc->CreatePageTree(std::make_unique<CElement>());
        CTreeNode* html = tree->AppendChild(tree->GetRoot(), CreateElementOfTag(doc.get(), TAG_HTML));
        CTreeNode* body = tree->AppendChild(html, CreateElementOfTag(doc.get(), TAG_BODY));
        first = AddRun(tree, tree->AppendChild(body, CreateElementOfTag(doc.get(), TAG_P)), "first");
        CTreeNode* div = body;
        CTreeNode* half = nullptr;
        for (int i = 0; i < kDepth; ++i) {
            div = tree->AppendChild(div, CreateElementOfTag(doc.get(), TAG_DIV));
            // Only remembered here. Its run is appended after the loop, when the DIV already has
            // the next DIV as a child, so "middle" comes after "deep" in document order. Appended
            // at once, it would come before.
            if (i == kDepth / 2)
                half = div;
        }
        deep = AddRun(tree, div, "deep");
        middle = AddRun(tree, half, "middle");
        last = AddRun(tree, tree->AppendChild(body, CreateElementOfTag(doc.get(), TAG_P)), "last");
        ShowPage();
    }
    static CElement* AddRun(CPageTree* tree, CTreeNode* parent, const std::string& text)
    {
        CElement* run =
            tree->AppendChild(parent, CreateElementOfTag(tree->GetDocument(), TAG_TEXT))->GetElement();
        run->SetText(text);
        // The flag is set by hand, as this SetUp does not call LayOut. The DIVs are left without
        // it.
        run->SetLayoutFlags(LAYOUT_LAID_OUT);
        return run;
    }
    CPageTree& Tree() { return *doc->GetPageTree(); }
    // SetUp fills these with the elements of the tree's nodes; the tests compare them by address.
    CElement* first = nullptr;
    CElement* deep = nullptr;
    CElement* middle = nullptr;
    CElement* last = nullptr;
};

TEST_F(DeepPage, CaretStopsAreSteppedThroughBothWays)
{
    std::vector<CElement*> forward;
    // There is no increment: the step in the condition moves the pointer, and its failure after
    // "last" ends the loop.
    for (CElement* at = first; view.NextCaretElement(&at, 2) == 0;)
        forward.push_back(at);
    EXPECT_EQ(forward, (std::vector<CElement*>{deep, middle, last}));
    std::vector<CElement*> backward;
    for (CElement* at = last; view.PrevCaretElement(&at, 2) == 0;)
        backward.push_back(at);
    // The exact reverse of the way forward, with the start left out again: from "last" over the
    // climb into the nest and out to "first".
    EXPECT_EQ(backward, (std::vector<CElement*>{middle, deep, first}));
}

TEST_F(DeepPage, WalkersAndTheTreesNextCaretElement)
{
    std::vector<std::string> forward;
    CElement* at = first;
    int line = 0;
    // The tree's walker takes the same pointer in and out as the view's step, and 0 again means
    // that it found an element.
    while (Tree().StepForward(&view, false, &at, 2, &line, CPoint(), false, false, 0) == 0)
        forward.push_back(Name(at));
    // The walker reports the paragraph around "last", which the view's own step passed over in the
    // test before.
    EXPECT_EQ(forward, (std::vector<std::string>{"deep", "middle", "P", "last"}));
    std::vector<std::string> backward;
    at = last;
    // Each found element's own content lies after it: not entered again.
    while (Tree().StepBackward(&view, true, &at, 2, &line, CPoint(), false, false, 0) == 0)
        backward.push_back(Name(at));
    // Going backward a parent comes after its content, so the first "P" is the paragraph around
    // "last" and the final one the paragraph around "first".
    EXPECT_EQ(backward, (std::vector<std::string>{"P", "middle", "deep", "first", "P"}));

    // The tree's version returns the element found, so the start can be passed as it is.
    EXPECT_EQ(Tree().NextCaretElement(&view, first, 2), deep);
    EXPECT_EQ(Tree().NextCaretElement(&view, deep, 2), middle);
    EXPECT_EQ(Tree().NextCaretElement(&view, Body()->GetElement(), 2), first);
    // The BODY's children are the first paragraph, the outermost DIV and the last paragraph, so
    // this is the top of the nest.
    CTreeNode* outerDiv = Body()->GetFirstChild()->GetNextSibling();
    EXPECT_EQ(Tree().FindFirstObject(outerDiv), deep) << "the first object below the outer DIV";
}

} // namespace
