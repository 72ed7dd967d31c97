// Deleting a selection and changing its character format, on pages read
// from HTML (‹ and › mark the selection) and laid out with the
// fixed-metrics context.
#include <ostream>
#include <string>

#include "commands/PageCommands.h"
#include "EditedPageFixture.h"

namespace {

// Runs edit commands on a small page and compares the BODY written afterwards, and in most tests
// the caret, with text worked out by hand. The parameterised cases send the selection through the
// Edit Delete command, let the view settle and also check that nothing stays selected. The other
// tests call the view's deletion and character formatting directly, or set the view mode by hand
// to show when these must do nothing. The last test deletes nothing: it asks the Edit commands for
// their update state while the selection, the view mode and a set of stub answers change.
struct SelectionCase {
    const char* name;
    const char* body;
    const char* expected;
    const char* caret;
    friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }
};

class DeleteSelectionTest : public EditedPageTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(DeleteSelectionTest, WritesThePageAndPlacesTheCaret)
{
    const SelectionCase& c = GetParam();
    Open(c.body);
    // The delete goes through the command handler and not through Deletion() directly, so the
    // handler's own path is covered too.
    OnEditDelete(View().CommandTarget());
    Settle();
    EXPECT_EQ(Body(), c.expected);
    EXPECT_EQ(Caret(), c.caret);
    EXPECT_EQ(Doc()->GetPageTree()->GetFirstSelected(&View(), false), nullptr);
}

// The literals are split after the selection marks because a hex escape takes in every hex digit
// that follows: "\xB9cd" would read as one escape. In the first case the caret lands where the
// selection began, at offset 2 between "ab" and "gh", now one run. In the bold case the emptied B
// goes too, and "a" and "d" join into one run.
const SelectionCase kSelectionCases[] = {
    {"AcrossTwoParagraphs", "<p>ab\xE2\x80\xB9" "cd</p><p>ef\xE2\x80\xBA" "gh</p>", "<p>abgh</p>",
     "#text \"abgh\" offset 2"},
    {"WholeCellLeavesPlaceholder", "<table><tr><td>\xE2\x80\xB9" "abc\xE2\x80\xBA</td><td>x</td></tr></table>",
     "<table><tr><td>&nbsp;</td><td>x</td></tr></table>", "#text \"\xC2\xA0\" offset 0"},
    {"OnlyTextOfBold", "<p>a<b>\xE2\x80\xB9" "bc\xE2\x80\xBA</b>d</p>", "<p>ad</p>", "#text \"ad\" offset 1"},
    {"InsideOneRun", "<p>a\xE2\x80\xB9" "bc\xE2\x80\xBA" "d</p>", "<p>ad</p>", "#text \"ad\" offset 1"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DeleteSelectionTest, ::testing::ValuesIn(kSelectionCases),
                         [](const ::testing::TestParamInfo<SelectionCase>& info) {
                             // The case name becomes part of the test name, so gtest needs it
                             // unique and made of letters and digits.
                             return std::string(info.param.name);
                         });

class SelectionDeleteTest : public EditedPageTest {};

TEST_F(SelectionDeleteTest, SelectAllLeavesAnEmptyBodyHoldingTheCaret)
{
    Open("<p>\xE2\x80\xB8" "ab</p><table><tr><td>cd</td></tr></table><p>ef</p>");
    // The BODY node is fetched before the delete and read after it, so the delete has to empty
    // BODY and keep the node itself.
    CTreeNode* body = View().GetPaneBodyElement()->GetTreeNode();
    Doc()->GetPageTree()->SelectWholeSubtree(body);
    OnEditDelete(View().CommandTarget());
    Settle();
    EXPECT_EQ(Body(), "");
    EXPECT_EQ(View().GetCurrentElement(), View().GetPaneBodyElement());
    EXPECT_EQ(body->GetFirstChild(), nullptr);
}

TEST_F(SelectionDeleteTest, NothingSelectedChangesNothing)
{
    Open("<p>a\xE2\x80\xB8" "b</p>");
    // With only a caret there is nothing to delete, which the call reports by returning null.
    EXPECT_EQ(View().Deletion().DeleteSelection(true), nullptr);
    EXPECT_EQ(Body(), "<p>ab</p>");
}

// A size change wraps the selected characters in one BIG or SMALL per step
// (a single character too, which the synchronisation reconciles itself).
TEST_F(SelectionDeleteTest, SizeChangeWrapsOneBigOrSmallPerStep)
{
    // Steps count from size 3: size 5 is two above and gives two nested BIGs, size 2 is one below
    // and gives one SMALL, size 1 gives two.
    struct {
        const char* selected;
        int size;
        const char* expected;
    } const cases[] = {
        {"bc", 5, "<p>a<big><big>bc</big></big>d</p>"},
        {"bc", 2, "<p>a<small>bc</small>d</p>"},
        {"b", 5, "<p>a<big><big>b</big></big>d</p>"},
        {"b", 1, "<p>a<small><small>b</small></small>d</p>"},
    };
    for (const auto& c : cases) {
        Open(std::string("<p>a\xE2\x80\xB9") + c.selected + "\xE2\x80\xBA" "d</p>");
        TextFormatChange change;
        change.apply[TFC_SIZE] = true;
        change.format.size = static_cast<signed char>(c.size);
        View().ApplyTextFormatChange(&change);
        Settle();
        EXPECT_EQ(Body(), c.expected) << c.size;
        // Only the run's text is compared, not the caret's offset in it. The 8 counts the seven
        // characters of #text, blank and opening quote, plus the closing quote.
        EXPECT_EQ(Caret().substr(0, 8 + std::string(c.selected).size()),
                  std::string("#text \"") + c.selected + "\"")
            << c.size;
    }
}

TEST_F(SelectionDeleteTest, SourceModeChangesNothing)
{
    Open("<p>a\xE2\x80\xB9" "bc\xE2\x80\xBA" "d</p>");
    // The selection is still marked when the mode changes, so it is the mode alone that stops both
    // calls. Page mode is put back before the selection is cleared and BODY is read.
    View().m_screen.m_viewMode = CInputView::VIEWMODE_SOURCE;
    TextFormatChange change;
    change.apply[TFC_BOLD] = true;
    change.format.bold = true;
    View().ApplyTextFormatChange(&change);
    EXPECT_EQ(View().Deletion().DeleteSelection(true), nullptr);
    View().m_screen.m_viewMode = CInputView::VIEWMODE_PAGE;
    View().ClearSelection();
    EXPECT_EQ(Body(), "<p>abcd</p>");
}

// The Edit commands' update answers.
class EditQueries : public CInputView::IEditCommandQueries {
public:
    bool SourceHasSelection() const override { return sourceSelection; }
    bool SourceCanPaste() const override { return sourceCanPaste; }
    bool ClipboardHasPage() const override { return clipboard; }
    bool IsPaintingSuspended() const override { return suspended; }
    // The answers start false, so each step of the test turns on just the one it is about.
    bool sourceSelection = false;
    bool sourceCanPaste = false;
    bool clipboard = false;
    bool suspended = false;
};

TEST_F(SelectionDeleteTest, EditCommandUpdates)
{
    using S = CInputView::CommandState;
    Open("<p>a\xE2\x80\xB9" "bc\xE2\x80\xBA" "d</p>");
    EditQueries queries;
    View().m_screen.m_pEditQueries = &queries;
    // In page mode Delete, Copy and Cut follow the page's selection, while Paste needs a page on
    // the clipboard and painting not suspended.
    EXPECT_EQ(OnUpdateEditDelete(View().CommandTarget()), S::Enable);
    EXPECT_EQ(OnUpdateEditCopy(View().CommandTarget()), S::Enable);
    EXPECT_EQ(OnUpdateEditCut(View().CommandTarget()), S::Enable);
    EXPECT_EQ(OnUpdateEditPaste(View().CommandTarget()), S::Disable);
    queries.clipboard = true;
    EXPECT_EQ(OnUpdateEditPaste(View().CommandTarget()), S::Enable);
    queries.suspended = true;
    EXPECT_EQ(OnUpdateEditPaste(View().CommandTarget()), S::Disable);
    queries.suspended = false;

    View().ClearSelection();
    EXPECT_EQ(OnUpdateEditDelete(View().CommandTarget()), S::Disable);
    EXPECT_EQ(OnUpdateEditCut(View().CommandTarget()), S::Disable);

    View().m_screen.m_viewMode = CInputView::VIEWMODE_SOURCE;
    EXPECT_EQ(OnUpdateEditDelete(View().CommandTarget()), S::Disable);
    queries.sourceSelection = true;
    EXPECT_EQ(OnUpdateEditCopy(View().CommandTarget()), S::Enable);
    // The clipboard answer is still true here, so Disable shows that in source mode Paste goes by
    // the source's own answer.
    EXPECT_EQ(OnUpdateEditPaste(View().CommandTarget()), S::Disable);
    queries.sourceCanPaste = true;
    EXPECT_EQ(OnUpdateEditPaste(View().CommandTarget()), S::Enable);

    View().TrackKeyRepeat(true, true);
    // Leave is neither Enable nor Disable: during a key repeat the handler gives no new state.
    EXPECT_EQ(OnUpdateEditDelete(View().CommandTarget()), S::Leave);
    View().TrackKeyRepeat(false, false);
    View().m_screen.m_viewMode = CInputView::VIEWMODE_PAGE;
    // The queries object is local to this test and the view holds a bare pointer to it, so the
    // pointer is cleared before the object goes.
    View().m_screen.m_pEditQueries = nullptr;
}

} // namespace
