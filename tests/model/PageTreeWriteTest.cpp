// The writing walk and the writers' selection-only write.
#include "../html/WriterTestSupport.h"
#include "model/ElementFactory.h"
#include "model/TagElement.h"
#include "util/AppHoldings.h"
#include "view/InputView.h"

namespace {

// An element that records each call of its writer.
class RecordingElement : public CTagElement {
public:
    // The log is kept by reference, so several elements append to one list, and that list has to
    // outlive the writing.
    RecordingElement(CRazoruDoc* doc, const TagTableEntry& row, std::string label,
                     std::vector<std::string>& log)
        : CTagElement(doc, row), m_label(std::move(label)), m_log(log)
    {
    }
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int*, int*) override
    {
        // An entry reads label, phase, depth, then marks that appear only when they apply. "D 100
        // d0 current" is D's open call at depth 0 while it is the view's current element. The mark
        // " wrong code" shows up if the walk passes a tag code other than the element's own, so a
        // plain equality check on the log catches that too. Nothing goes to the output, which
        // keeps these elements invisible in written text.
        m_log.push_back(m_label + " " + std::to_string(phase) + " d" + std::to_string(depth) +
                        (tagCode == GetTagCode() ? "" : " wrong code") +
                        (out.m_bCurrentElement ? " current" : ""));
        return 1;
    }

private:
    std::string m_label;
    std::vector<std::string>& m_log;
};

class WalkTest : public WriterTest {
protected:
    // Appends a recording element as the last child of parent. The tree takes ownership, so the
    // returned node stays usable only while the tree keeps it. The elements all carry the DIV row;
    // the label alone tells them apart.
    CTreeNode* Add(CTreeNode* parent, const std::string& label)
    {
        TagTableEntry row;
        LookupTagRow(&tables.tags, TAG_DIV, row);
        return doc->GetPageTree()->AppendChild(
            parent, std::make_unique<RecordingElement>(doc.get(), row, label, log));
    }
    std::vector<std::string> log;
};

TEST_F(WalkTest, CallsEveryElementOpenThenCloseInDocumentOrder)
{
    doc->CreatePageTree(std::make_unique<CElement>());
    CTreeNode* root = doc->GetPageTree()->GetRoot();
    CTreeNode* a = Add(root, "A");
    CTreeNode* b = Add(a, "B");
    Add(b, "C");
    CTreeNode* d = Add(a, "D");
    Add(d, "E");
    Add(root, "not reached"); // a sibling of the start node stays out

    CInputView view;
    // D is made the current element, so exactly its two entries must end in " current"; the flag
    // has to be off again for D's child E.
    view.m_caret.m_pCurrentElement = d->GetElement();
    CSource out(doc.get(), &view);
    out.BeginOutput(true);
    int indent = -1, newLine = 0;
    // The start node is written at the depth passed in and each level adds one: with -1, A is at
    // -1, B and D at 0, C and E at 1.
    EXPECT_EQ(doc->GetPageTree()->WriteSubtreeHtml(&view, out, a, -1, &indent, &newLine), 1);
    const std::vector<std::string> expected = {"A 100 d-1",        "B 100 d0",         "C 100 d1", "C 101 d1",
                                               "B 101 d0",         "D 100 d0 current", "E 100 d1", "E 101 d1",
                                               "D 101 d0 current", "A 101 d-1"};
    EXPECT_EQ(log, expected);

    // The second walk has no view, so no entry may be marked current, and it starts at depth 3: B
    // at 3, its child C at 4. D follows B as a sibling and must not appear.
    log.clear();
    doc->GetPageTree()->WriteSubtreeHtml(nullptr, out, b, 3, &indent, &newLine);
    EXPECT_EQ(log, (std::vector<std::string>{"B 100 d3", "C 100 d4", "C 101 d4", "B 101 d3"}))
        << "a subtree walk stays inside the subtree";
}

TEST_F(WalkTest, LongSiblingChainsAndDeepNestingNeedNoRecursion)
{
    doc->CreatePageTree(std::make_unique<CElement>());
    CTreeNode* top = Add(doc->GetPageTree()->GetRoot(), "top");
    CTreeNode* n = top;
    // Each new node becomes the parent of the next, giving a chain 3000 levels deep below top.
    for (int i = 0; i < 3000; ++i)
        n = Add(n, "deep");
    // These are children of top and so siblings of the first deep node. A walk that used a stack
    // frame per level or per sibling would be strained by one of the two shapes.
    for (int i = 0; i < 3000; ++i)
        Add(top, "wide");
    CSource out(doc.get(), nullptr);
    out.BeginOutput(true);
    int indent = -1, newLine = 0;
    doc->GetPageTree()->WriteSubtreeHtml(nullptr, out, top, -1, &indent, &newLine);
    // One top, 3000 deep and 3000 wide elements make 6001, each logged once at open and once at
    // close.
    ASSERT_EQ(log.size(), 2u * 6001u);
    // Entry 0 is top's open call at depth -1, so entry 3000 opens the last deep node at -1 + 3000
    // = 2999. It has no children, so its close call comes directly after. The close of top must be
    // the very last entry, after the wide siblings.
    EXPECT_EQ(log[3000], "deep 100 d2999");
    EXPECT_EQ(log[3001], "deep 101 d2999");
    EXPECT_EQ(log.back(), "top 101 d-1");
}

// Only the selected elements are written; unselected format elements are
// written around the selected pieces inside them.
TEST_F(WriterTest, SelectionOnlyWriteWrapsPiecesInTheirFormatElements)
{
    constexpr char kPage[] = R"(HTML
  BODY
    P
      B
        "one"
        "two"
      "three"
      I
        U
          "four"
)";
    // Node order: 0 HTML, 1 BODY, 2 P, 3 B, 4 one, 5 two, 6 three, 7 I, 8 U, 9 four.
    struct Row {
        // Node numbers in document order, as counted by Nth. The offsets below belong to the first
        // number in this list, so a row with offsets must start with a text node.
        std::vector<int> selected;
        int startOffset, endOffset; // of the first selected run (-1: whole)
        const char* expected;
        const char* why;
    };
    // In the row {5, 6}, "two" sits inside B and "three" after it, so B must open before "two" and
    // close before "three". Offsets 1 and 3 in "one" pick the characters from 1 up to but not
    // including 3, "ne", and 3 and 1 must give the same text.
    const Row rows[] = {
        {{4}, -1, -1, "<b>one</b>", "a run inside an unselected B"},
        {{4, 5}, -1, -1, "<b>onetwo</b>", "B closes after the last selected run inside it"},
        {{5, 6}, -1, -1, "<b>two</b>three", "the run after B is written bare"},
        {{4}, 1, 3, "<b>ne</b>", "the selected part of a run"},
        {{4}, 3, 1, "<b>ne</b>", "a selection made backwards"},
        {{3, 4, 5}, -1, -1, "<b>onetwo</b>", "a selected B writes itself"},
        {{9}, -1, -1, "<i><u>four</u></i>", "nested format elements open outside in"},
    };
    for (const Row& row : rows) {
        // A new document for each row keeps selection marks of the row before from leaking into
        // this one.
        doc = std::make_unique<CRazoruDoc>();
        Build(kPage);
        doc->m_bWriteSelectionOnly = true;
        for (int n : row.selected)
            Nth(n)->SetSelected(true);
        if (row.startOffset >= 0) {
            Nth(row.selected[0])->Selection().startOffset = row.startOffset;
            Nth(row.selected[0])->Selection().endOffset = row.endOffset;
        }
        EXPECT_EQ(WritePlain(), row.expected) << row.why;
        // Writing leaves marks on the format elements it opened. If they survived the first write,
        // the second would open or close B differently, so the same text is expected twice.
        EXPECT_EQ(WritePlain(), row.expected) << row.why << " (second write: marks start clear)";
    }
}

// A selected piece whose own writer does not close the format element
// around it: the element closes itself at its close phase.
TEST_F(WalkTest, FormatElementOpenedForAPieceIsClosedAtItsOwnEnd)
{
    Build("HTML\n  B\n    \"x\"\n");
    CTreeNode* b = Nth(1)->GetTreeNode();
    // The recorder becomes B's last child, after "x". It is selected as well, so it is the last
    // selected piece in B, yet it emits nothing.
    CElement* recorder = Add(b, "piece")->GetElement();
    doc->m_bWriteSelectionOnly = true;
    Nth(2)->SetSelected(true);
    recorder->SetSelected(true);
    // With a silent last piece, the end tag can only come from B's own close call. The log then
    // proves that the recorder was really visited in both phases.
    EXPECT_EQ(WritePlain(), "<b>x</b>\r\n");
    EXPECT_EQ(log, (std::vector<std::string>{"piece 100 d1", "piece 101 d1"}));
}

TEST_F(WriterTest, RootWriterCases)
{
    struct Row {
        const char* description;
        const char* expected;
        const char* why;
    };
    // The first line of a description is the root element of its page, so most rows show one tag
    // alone. Names come out in lower case while attribute values keep their form: Q="1" becomes
    // q="1", and clear=all stays without quotes. In the P row the line end stands between the two
    // block tags P and PRE, but not between the end of PRE and the BR, which is no block.
    const Row rows[] = {
        {"!--", "<!---->", "a comment without text is kept"},
        {"!-- x", "<!--x-->", "comment markers and the text between them; no line break after markup "
                              "that builds nothing in flow content, where it would read back as a blank"},
        {"HTML\n  !-- x", "<html>\r\n<!--x-->\r\n</html>\r\n", "outside the flow the comment keeps its line"},
        {"PRE\n  !-- x", "<pre><!--x--></pre>\r\n", "no line break after a tag end inside PRE"},
        {"PRE\n  B\n    I\n      BR\n  BR", "<pre><b><i><br></i></b><br></pre>\r\n",
         "tag ends deep inside PRE and after a nested branch closes"},
        {"P\n  PRE\n    BR\n  BR", "<p>\r\n<pre><br></pre><br></p>\r\n",
         "a line end only between block tags: none before or after the BR"},
        {"\"\"", "", "an empty run writes nothing"},
        {"BR clear=all", "<br clear=all>\r\n", "a tag without end tag"},
        {"BLINK\n  \"x\"", "<blink>x</blink>\r\n", "a container with its end tag, no line end beside its text"},
        {"ZORK Q=\"1\"", "<zork q=\"1\"></zork>\r\n", "an unknown tag keeps its name"},
    };
    for (const Row& row : rows) {
        doc = std::make_unique<CRazoruDoc>();
        Build(row.description);
        EXPECT_EQ(WritePlain(), row.expected) << row.why;
    }
}

TEST_F(WriterTest, ASubtreeWrittenInsidePreKnowsIt)
{
    // Nodes are 0 PRE, 1 B, 2 BR, 3 I. The write starts at B, so the walk itself never passes PRE;
    // the writer has to look at the ancestors of the start node to know it is inside one.
    Build("PRE\n  B\n    BR\n    I\n");
    CSource out(doc.get(), nullptr);
    out.BeginOutput(true);
    int indent = -1, newLine = 0;
    doc->GetPageTree()->WriteSubtreeHtml(nullptr, out, Nth(1)->GetTreeNode(), -1, &indent, &newLine);
    std::string text;
    ASSERT_TRUE(out.EndOutput(text));
    EXPECT_EQ(text, "<b><br><i></i></b>") << "the PRE above the written subtree counts";
}

TEST_F(WriterTest, PlainElementWithTextUsesTheRootWriter)
{
    doc->CreatePageTree(std::make_unique<CElement>());
    TagTableEntry row;
    LookupTagRow(&tables.tags, TAG_META, row);
    auto meta = std::make_unique<CElement>(doc.get(), row);
    // Three shapes of attribute: one with a name and no code, written with its name in lower case;
    // one with only a value, written bare; and one with the code ATTR_CONTENT, which the expected
    // tag does not contain.
    const ParsedAttribute attrs[] = {{0, "Name", "\"x\""}, {0, "", "raw"}, {ATTR_CONTENT, "CONTENT", "text"}};
    meta->SetAttributes(attrs);
    doc->GetPageTree()->AppendChild(doc->GetPageTree()->GetRoot(), std::move(meta));
    EXPECT_EQ(WritePlain(), "<meta name=\"x\" raw>");
}

TEST(SourceIndent, StepsInAndOut)
{
    // The indent functions are given only the current indent, so the base set on this object is
    // what reaches them from outside; it must exist while they are called.
    CAppHoldings app;
    struct Row {
        int base, indent, in, out;
        const char* why;
    };
    // With base 720, stepping in from 1080 adds 360 and gives 1440, and stepping out gives 720.
    // From the base itself the step out goes straight to 0, not to 360. The value -1 means no
    // indent and passes through both functions unchanged.
    const Row rows[] = {
        {0, 0, 360, 0, "base 0: one level is 360 twips"},
        {0, 360, 720, 0, "base 0: 360 steps out to 0"},
        {0, -1, -1, -1, "plain output has no indent"},
        {720, 0, 720, 0, "0 under a base steps in to the base; the base steps out to 0"},
        {720, 1080, 1440, 720, "base + 360 steps out to the base"},
    };
    for (const Row& row : rows) {
        app.m_nSourceIndent = row.base;
        CElement e;
        int indent = row.indent;
        e.IndentSourceIn(&indent);
        EXPECT_EQ(indent, row.in) << row.why;
        // A row with indent 0 tests the step out from the base instead, since 0 has nothing to
        // step out of: the row {720, 0} steps in from 0 to 720, then out from 720 to 0.
        const int outFrom = row.indent == 0 ? row.base : row.indent;
        EXPECT_EQ(CElement::IndentSourceOut(outFrom), row.out) << row.why;
    }
}

} // namespace

namespace {

// Element classes made by the factory write their tags through the
// writers they inherit until they bring writers of their own.
TEST_F(WriterTest, FactoryElementsWriteThroughTheBaseWriters)
{
    // The tree's root is a plain element without a tag; it leaves no trace in the expected text,
    // which begins with the html tag.
    doc->CreatePageTree(std::make_unique<CElement>());
    CPageTree* tree = doc->GetPageTree();
    auto add = [&](CTreeNode* parent, int code) {
        return tree->AppendChild(parent, CreateElementOfTag(doc.get(), code));
    };
    CTreeNode* html = add(tree->GetRoot(), TAG_HTML);
    CTreeNode* body = add(html, TAG_BODY);
    CTreeNode* p = add(body, TAG_P);
    CTreeNode* b = add(p, TAG_B);
    // The text is stored unescaped; the writer must turn the < into an entity on output.
    add(b, TAG_TEXT)->GetElement()->SetText("x < y");
    add(p, TAG_BR);
    EXPECT_EQ(WritePlain(),
              "<html>\r\n<body>\r\n<p><b>x &lt; y</b><br></p>\r\n</body>\r\n</html>\r\n");
}

} // namespace

namespace {

TEST_F(WriterTest, AnEmptyPageIsWrittenWithItsSkeleton)
{
    doc->CreatePageTree(std::make_unique<CElement>());
    const std::string text = WritePlain();
    // A reverse search limited to position 0 can only match at the very start, so this checks the
    // prefix.
    EXPECT_EQ(text.rfind("<html>\r\n", 0), 0u) << Visible(text);
    EXPECT_NE(text.find("<body"), std::string::npos) << Visible(text);
    // The html end tag has 7 characters and the line end 2, hence the last 9. Nothing may follow
    // it.
    EXPECT_EQ(text.substr(text.size() - 9), "</html>\r\n");
}

} // namespace

// Writers keep the alignment they are in on the output buffer: writing a
// selection (whose left-out runs and paragraphs change it) or a CENTER
// leaves the document's current alignment as it was.
TEST_F(WriterTest, WritingLeavesTheDocumentsAlignmentAlone)
{
    // Nodes are 0 HTML, 1 "one", 2 CENTER, 3 "two".
    Build("HTML\n  \"one\"\n  CENTER\n    \"two\"\n");
    // The run that is left out of the selection gets an alignment unlike the document's, so a
    // writer that passed it on to the document would be noticed in the first check.
    Nth(1)->SetLayoutAlignment(ALIGN_RIGHT);
    doc->SetAlignment(ALIGN_LEFT);
    doc->m_bWriteSelectionOnly = true;
    Nth(3)->SetSelected(true);
    WritePlain();
    EXPECT_EQ(doc->GetAlignment(), ALIGN_LEFT);
    // The second round writes the whole page, so the CENTER itself is now written and must not
    // leave its alignment behind.
    doc->m_bWriteSelectionOnly = false;
    Nth(3)->SetSelected(false);
    WritePlain();
    EXPECT_EQ(doc->GetAlignment(), ALIGN_LEFT);
}

// An element the editor added for itself writes its content but not its
// tags, until the user types inside it; then it is written like any other.
TEST_F(WriterTest, ImpliedElementsWriteTheirContentUntilEditedInside)
{
    // Nodes are 0 BODY, 1 FORM, 2 P, 3 "ab", 4 TABLE, 5 TR, 6 TD, 7 "x", 8 the empty second TD.
    Build("BODY\n  FORM\n    P\n      \"ab\"\n  TABLE\n    TR\n      TD\n        \"x\"\n      TD");
    CElement* form = Nth(1);
    CElement* paragraph = Nth(2);
    CElement* text = Nth(3);
    CElement* made = Nth(8);
    // These guard the node numbers above: if the page text changes, the test stops here instead of
    // marking the wrong elements.
    ASSERT_EQ(paragraph->GetTagCode(), TAG_P);
    ASSERT_EQ(made->GetTagCode(), TAG_TD);
    paragraph->SetImplied(true);
    made->SetImplied(true);
    const std::string implied = WritePlain();
    EXPECT_EQ(implied.find("<p>"), std::string::npos) << implied;
    EXPECT_NE(implied.find("<form>ab</form>"), std::string::npos) << implied;
    // The row must end directly after the first cell, which shows that the implied empty cell
    // leaves no tags at all.
    EXPECT_NE(implied.find("<td>x</td>\r\n</tr>"), std::string::npos) << implied;
    EXPECT_EQ(WritePlain(), implied) << "written twice alike";
    // Typing at offset 2 appends to "ab". The implied mark is cleared on the paragraph around the
    // text, while the cell, which is not an ancestor of it, keeps its mark.
    text->InsertTypedChar(U'c', 2, true);
    EXPECT_FALSE(paragraph->IsImplied());
    EXPECT_FALSE(form->IsImplied());
    EXPECT_TRUE(made->IsImplied());
    EXPECT_NE(WritePlain().find("<p>abc</p>"), std::string::npos) << WritePlain();
}
