// The Text bar's logic: the paragraph formats and their commands, what the
// format and font lists show for the element at the caret, and a face
// given to the selection as one undo step that Undo takes back whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/PageCommands.h"
#include "PageSessionTest.h"
#include "commands/TextFormatBar.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TextFormat.h"
#include "platform/StringTable.h"

namespace {

TEST(TextFormatBarTable, EntriesAreFoundByTheirExactTextAndPostTheirCommands)
{
    struct Row {
        const char* text;
        unsigned id; // 0: no entry
        int command; // what the entry posts
    };
    const Row rows[] = {
        {"Normal", 57638, 30176},
        {"Preformatted", 57639, 30177},
        {"Heading 1", 57646, 30179},
        {"Heading 3", 57654, 30181},
        {"Heading 6", 57657, 30184},
        {"Numbered List", 57659, 30019},
        {"Definition", 57697, 30283},
        {"heading 3", 0, 0},  // letter case counts
        {"Heading 3 ", 0, 0}, // the whole text
        {"", 0, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FindParagraphFormat(row.text), row.id) << row.text;
        EXPECT_EQ(ParagraphFormatCommand(row.id), row.command) << row.text;
    }
    ASSERT_EQ(ParagraphFormats().size(), 13u);
    EXPECT_EQ(LoadString(ParagraphFormats()[5].nameId), "Heading 3");
}


const std::vector<std::string> kFonts = {"(Default font)", "Arial", "Courier New", "DejaVu Sans",
                                         "Liberation Serif"};

class ListsShown : public PageSessionTest {
protected:
    TextBarLists Shown(const TextBarLists& before = {}, bool withDocument = true)
    {
        return ChooseTextBarLists(View().GetCurrentElement(), withDocument ? s->doc.get() : nullptr, kFonts,
                                  before);
    }
};

TEST_F(ListsShown, TheFormatListShowsTheNearestParagraphFormatAroundTheCaret)
{
    struct Row {
        const char* body;
        int format;
    };
    const Row rows[] = {
        {"<h3>café 日本‸語</h3>", 5}, // Heading 3
        {"<p>plain b‸ody</p>", 0},    // Normal
        {"plain ‸text", 0},
        {"<pre>code‸ here</pre>", 1},
        {"<address>stre‸t</address>", 2},
        {"<ol><li>fi‸rst</li></ol>", 9},
        {"<ul><li>ite‸m</li></ul>", 10},
        {"<dl><dt>te‸rm</dt><dd>meaning</dd></dl>", 11},
        {"<dl><dt>term</dt><dd>mean‸ing</dd></dl>", 12},
        {"<ul><li><h2>in a‸ list</h2></li></ul>", 4}, // the nearest wins
        {"<h1><b>bo‸ld</b></h1>", 3},
    };
    for (const Row& row : rows) {
        Open(row.body);
        ASSERT_NE(View().GetCurrentElement(), nullptr) << row.body;
        EXPECT_EQ(Shown({7, 1}).format, row.format) << row.body;
    }
}

TEST_F(ListsShown, WithoutAnElementNormalShowsAndTheFontStays)
{
    Open("<h3>t‸itle</h3>");
    const TextBarLists lists = ChooseTextBarLists(nullptr, s->doc.get(), kFonts, {5, 3});
    EXPECT_EQ(lists.format, 0);
    EXPECT_EQ(lists.font, 3);
}

TEST_F(ListsShown, TheFontListShowsTheCurrentFace)
{
    struct Row {
        const char* face; // the document's current face
        int shown;        // the font list's selection before
        int font;         // and after
    };
    const Row rows[] = {
        {kUseDefaultFace, 2, 0},
        {"Courier New", 0, 2},
        {"courier new", 0, 2},      // any letter case
        {"Arial, Helvetica", 0, 1}, // a face list's first name
        {"Arial , Helvetica", 0, 1},
        {"Helvetica, Arial", 3, 3}, // the first name is not installed
        {"No Such Face", 3, 3},     // the list stays
        {"日本", 4, 4},             // a name the list lacks, not ASCII
    };
    for (const Row& row : rows) {
        Open("<p>café ‸text</p>");
        s->doc->SetFaceName(row.face);
        EXPECT_EQ(Shown({0, row.shown}).font, row.font) << row.face;
    }
}

TEST_F(ListsShown, ThePagesDefaultFaceShowsAsTheDefaultFont)
{
    Open("<p>te‸xt</p>");
    s->doc->SetDefaultFace("Liberation Serif");
    s->doc->SetFaceName("Liberation Serif");
    EXPECT_EQ(Shown({0, 1}).font, 0);
    // Without a document there is no default face to compare with: the
    // run's own face is looked up.
    View().GetCurrentElement()->Format().faceName = "Liberation Serif";
    EXPECT_EQ(Shown({0, 1}, false).font, 4);
}

TEST_F(ListsShown, AFontFaceListOnThePageShowsItsFirstInstalledName)
{
    Open("<p><font face=\"Arial, Helvetica\">café ‸日本</font></p>");
    EXPECT_EQ(Shown({0, 0}).font, 1);
    // Without a document, a text run gives its own face; another element
    // leaves the font list as it is.
    EXPECT_EQ(Shown({0, 0}, false).font, 1);
    EXPECT_EQ(
        ChooseTextBarLists(View().GetCurrentElement()->GetParentElement(), nullptr, kFonts, {0, 3}).font, 3);
}

TEST_F(ListsShown, TheListsWorkOnlyWhileTheViewShowsItsPage)
{
    using State = CInputView::CommandState;
    struct Queries : CInputView::IEditCommandQueries {
        bool SourceHasSelection() const override { return false; }
        bool SourceCanPaste() const override { return false; }
        bool ClipboardHasPage() const override { return false; }
        bool IsPaintingSuspended() const override { return held; }
        bool held = false;
    } queries;
    Open("<p>te‸xt</p>");
    View().m_screen.m_pEditQueries = &queries;
    EXPECT_EQ(TextBarListsState(nullptr), State::Disable) << "no page";
    EXPECT_EQ(TextBarListsState(&View()), State::Enable);
    queries.held = true;
    EXPECT_EQ(TextBarListsState(&View()), State::Disable) << "painting held";
    queries.held = false;
    View().TrackKeyRepeat(true, true);
    EXPECT_EQ(TextBarListsState(&View()), State::Leave) << "a key repeats";
    View().TrackKeyRepeat(false, false);
    View().m_screen.m_viewMode = CInputView::VIEWMODE_SOURCE;
    EXPECT_EQ(TextBarListsState(&View()), State::Disable) << "source mode";
    View().m_screen.m_viewMode = CInputView::VIEWMODE_PAGE;
    View().m_screen.m_pEditQueries = nullptr;
}

class FontChoice : public PageSessionTest {
protected:
    size_t UndoSteps() { return View().GetUndoList()->size(); }
    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    // Chooses entry with the page open; the page as written afterwards,
    // after checking that it was one undo step that Undo takes back.
    std::string ChooseAndUndo(const std::string& entry)
    {
        const std::string before = s->Written();
        const size_t steps = UndoSteps();
        EXPECT_TRUE(ApplyFontFace(View(), entry));
        s->Settle();
        const std::string after = s->Written();
        EXPECT_EQ(UndoSteps(), steps + 1);
        EXPECT_TRUE(s->doc->IsModified());
        OnEditUndo(View().CommandTarget());
        s->Settle();
        EXPECT_EQ(s->Written(), before) << "Undo gives the page back";
        return after;
    }
};

TEST_F(FontChoice, ASelectionInOneParagraphGetsOneFontElement)
{
    Open("<p>ab ‹café 日本›語 cd</p>");
    const std::string after = ChooseAndUndo("Courier New");
    EXPECT_EQ(Count(after, "<font"), 1u) << after;
    EXPECT_NE(after.find("ab <font face=\"Courier New\">café 日本</font>語 cd"), std::string::npos) << after;
}

TEST_F(FontChoice, SeveralSiblingsShareOneFontElement)
{
    Open("<p>ab ‹café <img src=\"x.gif\"> 日本› cd</p>");
    const std::string after = ChooseAndUndo("Arial");
    EXPECT_EQ(Count(after, "<font"), 1u) << after;
    EXPECT_NE(after.find("<font face=\"Arial\">café <img"), std::string::npos) << after;
    EXPECT_NE(after.find("日本</font> cd"), std::string::npos) << after;
}

TEST_F(FontChoice, ASelectionAcrossParagraphsIsOneStepToo)
{
    Open("<p>one ‹café</p><p>two <b>bold</b> 日›本</p>");
    const std::string after = ChooseAndUndo("Arial");
    EXPECT_NE(after.find("one <font face=\"Arial\">café</font>"), std::string::npos) << after;
    EXPECT_NE(after.find("face=\"Arial\"> 日</font>本"), std::string::npos) << after;
}

TEST_F(FontChoice, AFaceAlreadyThereIsReplaced)
{
    Open("<p><font face=\"Arial\">‹café›</font> rest</p>");
    const std::string after = ChooseAndUndo("Courier New");
    EXPECT_EQ(Count(after, "<font"), 1u) << after;
    EXPECT_NE(after.find("<font face=\"Courier New\">café</font> rest"), std::string::npos) << after;
}

TEST_F(FontChoice, TheDefaultFontTakesTheFaceAway)
{
    Open("<p><font face=\"Arial\">‹café›</font> rest</p>");
    const std::string after = ChooseAndUndo("(Default font)");
    EXPECT_EQ(after.find("face="), std::string::npos) << after;
    EXPECT_NE(after.find("café"), std::string::npos) << after;
}

TEST_F(FontChoice, PartOfAFontAfterOtherContentComesBackWholeOnUndo)
{
    // The selection's parent is the FONT; giving the run its own face
    // splits that FONT in the paragraph, which the step must cover.
    Open("<p><font face=\"Arial\"><b>x</b>y‹café›</font> rest</p>");
    const std::string after = ChooseAndUndo("Courier New");
    EXPECT_EQ(Count(after, "x"), 1u) << after;
    EXPECT_NE(after.find("face=\"Courier New\">café</font>"), std::string::npos) << after;
}

TEST_F(FontChoice, WithoutASelectionOnlyTheTypingFaceChanges)
{
    Open("<p>café ‸日本</p>");
    const std::string before = s->Written();
    const size_t steps = UndoSteps();
    EXPECT_FALSE(ApplyFontFace(View(), "Arial"));
    s->Settle();
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_FALSE(s->doc->IsModified());
    std::string face;
    s->doc->GetFaceName(face, true);
    EXPECT_EQ(face, "Arial");
    EXPECT_FALSE(ApplyFontFace(View(), "(Default font)"));
    s->doc->GetFaceName(face, true);
    EXPECT_EQ(face, kUseDefaultFace);
}

} // namespace
