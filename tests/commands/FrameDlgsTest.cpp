// The frameset page's dialogs on a read frameset page: what Frameset
// Properties and Frame Properties open with and write, the whole-page undo
// step around them, the names Frame Name refuses; and, with the page's
// panes built, Select Frame's picture, the Hyperlink dialog's Select
// Target and the Frame menu's Frameset Properties.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "PropertyDialogFixture.h"
#include "commands/FrameDlgs.h"
#include "commands/FramesetPanes.h"
#include "commands/HyperlinkDlg.h"
#include "commands/SelectFrameDlg.h"
#include "elements/FrameElements.h"
#include "model/TagTable.h"
#include "platform/ScriptedPrompts.h"
#include "util/CommandIds.h"

namespace {

// Everything here is judged twice: by what a scripted dialog shows, through dialogs, and by the
// markup the session s writes afterwards. Both members come from the base fixture. A test queues
// its script with dialogs.Expect before it calls DoModal, since the run is driven by that script.
class FrameDialogs : public PropertyDialogTest {
protected:
    // Opens a frameset page whose FRAMESET carries attributes and whose
    // frames are given as tags.
    void OpenFrameset(const std::string& attributes, const std::string& frames)
    {
        // The old session is destroyed before the new one is made; a plain assignment would build
        // the second while the first still lives. Elements and views taken from the earlier page
        // are dangling from here on, so the tests fetch them again after each call.
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
        ASSERT_TRUE(s->Open("<html><head><title>t</title></head><frameset " + attributes + ">" + frames +
                                "</frameset></html>",
                            800))
            << s->error;
    }
    // The cast gives null when the element found is of another class, and null when nothing is
    // found.
    CFrameSetElement* Frameset() { return dynamic_cast<CFrameSetElement*>(Find(TAG_FRAMESET)); }
    CFrameElement* Frame() { return dynamic_cast<CFrameElement*>(Find(TAG_FRAME)); }
    // This is the state the latest dialog opened with. What its steps changed afterwards has to be
    // read from the dialog object itself.
    const DialogControls& Shown() { return dialogs.ShownDialogs().back().initial; }
    // The page's FRAMESET start tag as written.
    std::string FramesetTag()
    {
        // The first "<frameset" in the text is the outermost one. The length runs to the next '>'
        // and includes it, so a value containing '>' would cut the tag short. Without a frameset
        // the whole page comes back, which puts it into the failure message.
        const std::string page = s->Written();
        const size_t at = page.find("<frameset");
        return at == std::string::npos ? page : page.substr(at, page.find('>', at) + 1 - at);
    }
    std::string FrameTag()
    {
        const std::string page = s->Written();
        // The space after "<frame" keeps the search from stopping at "<frameset". It also passes
        // over a FRAME without attributes, which is written as a bare tag.
        const size_t at = page.find("<frame ");
        return at == std::string::npos ? page : page.substr(at, page.find('>', at) + 1 - at);
    }
};

// Each row opens a fresh page, runs the dialog once and checks both ends: the controls as they
// were at the start, and the FRAMESET tag that OK leaves.
TEST_F(FrameDialogs, FramesetPropertiesMovesTheListAndWritesBorders)
{
    const struct {
        const char* why;
        const char* attributes;
        std::map<int, std::string> set;
        // The two split buttons share one value, kept under the first button's ID: 0 is Horizontal
        // and stands for ROWS, 1 is Vertical and stands for COLS.
        int split;         // the split the dialog opens with
        // The quotes belong to the text: the list is shown with the quotes it has in the page.
        const char* list;  // the list text it shows
        int borderDefault; // the BORDER box as shown
        const char* tag;   // the FRAMESET written after OK
    } rows[] = {
        {"ROWS opens as Horizontal, quotes kept; Vertical moves the list to COLS",
         "rows=\"30%,70%\"",
         {{IDC_FS_HORIZONTAL, "1"}},
         0,
         "\"30%,70%\"",
         1,
         "<frameset cols=\"30%,70%\">"},
        {"COLS alone opens as Vertical",
         "cols=\"100,*\"",
         {},
         1,
         "\"100,*\"",
         1,
         "<frameset cols=\"100,*\">"},
        {"an emptied list leaves ROWS and COLS as they were",
         "rows=\"50%,50%\"",
         {{IDC_FS_LIST, ""}},
         0,
         "\"50%,50%\"",
         1,
         "<frameset rows=\"50%,50%\">"},
        {"a BORDER of two quotes opens with the default box; unchecked with 3 writes \"3\"",
         "rows=\"*,*\" border=\"\"",
         {{IDC_FS_BORDER_DEFAULT, "0"}, {IDC_FS_BORDER, "3"}},
         0,
         "\"*,*\"",
         1,
         "<frameset rows=\"*,*\" border=\"3\">"},
        {"a BORDER read opens unchecked; checking the box drops it",
         "rows=\"*,*\" border=5",
         {{IDC_FS_BORDER_DEFAULT, "1"}},
         0,
         "\"*,*\"",
         0,
         "<frameset rows=\"*,*\">"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        OpenFrameset(row.attributes, "<frame src=\"a.htm\"><frame src=\"b.htm\">");
        std::vector<Step> steps;
        // The default box gets a step of its own, with its own ID as the command, so that the
        // dialog handles the click before OK. For the row that types 3, step one unchecks the box
        // and step two sets the box and the size again and presses OK.
        if (row.set.count(IDC_FS_BORDER_DEFAULT))
            steps.push_back(
                {{{IDC_FS_BORDER_DEFAULT, row.set.at(IDC_FS_BORDER_DEFAULT)}}, IDC_FS_BORDER_DEFAULT});
        steps.push_back({row.set, IDOK});
        dialogs.Expect(CFramesetPropertiesDlg::IDD, steps);
        CFramesetPropertiesDlg dialog(Frameset());
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(Shown().text.at(IDC_FS_HORIZONTAL), std::to_string(row.split));
        EXPECT_EQ(Shown().text.at(IDC_FS_LIST), row.list);
        // The label follows the split: 0 gives "Rows", 1 gives "Cols".
        EXPECT_EQ(Shown().text.at(IDC_FS_LIST_LABEL), row.split ? "Cols" : "Rows");
        EXPECT_EQ(Shown().text.at(IDC_FS_BORDER_DEFAULT), std::to_string(row.borderDefault));
        // disabled holds an ID at most once, so the count can be compared with the box directly:
        // box 1 expects one entry, box 0 expects none.
        EXPECT_EQ(Shown().disabled.count(IDC_FS_BORDER), static_cast<size_t>(row.borderDefault))
            << "the size is greyed while the default is used";
        EXPECT_EQ(FramesetTag(), row.tag);
    }
}

// The three steps switch to Vertical, uncheck the frame spacing default and cancel. The controls
// must react to each click although nothing is written in the end.
TEST_F(FrameDialogs, FramesetPropertiesSplitChoiceRenamesTheList)
{
    OpenFrameset("rows=\"*,*\"", "<frame><frame>");
    // The value goes under IDC_FS_HORIZONTAL, which stands for the pair, while the command comes
    // from IDC_FS_VERTICAL, the button that was clicked.
    dialogs.Expect(CFramesetPropertiesDlg::IDD,
                   {{{{IDC_FS_HORIZONTAL, "1"}}, IDC_FS_VERTICAL},
                    {{{IDC_FS_FRAME_SPACING_DEFAULT, "0"}}, IDC_FS_FRAME_SPACING_DEFAULT},
                    {{}, IDCANCEL}});
    CFramesetPropertiesDlg dialog(Frameset());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // m_controls still holds the last state after the dialog has closed. Shown() would give the
    // state at opening, where the label is "Rows" for this page.
    EXPECT_EQ(dialog.m_controls.text.at(IDC_FS_LIST_LABEL), "Cols");
    EXPECT_EQ(dialog.m_controls.disabled.count(IDC_FS_FRAME_SPACING), 0u) << "unchecked: the size can be set";
    EXPECT_EQ(FramesetTag(), "<frameset rows=\"*,*\">") << "Cancel changes nothing";
}

// The rows cover reading and writing together: a field left alone must come back as it was read,
// and a changed one must appear in the tag in its own form, quoted for a name and bare for a
// margin.
TEST_F(FrameDialogs, FramePropertiesShowsAndWritesTheFrame)
{
    const struct {
        const char* why;
        const char* frame;
        std::map<int, std::string> set;
        const char* name; // shown
        const char* page; // shown
        // The index within the scrolling choices, kept under the ID of the first: 0 when the frame
        // has no SCROLLING, 1 for yes, and 2 is written as no.
        const char* scrolling;
        // This is the reverse of the attribute: "1" without NORESIZE, "0" with it.
        const char* resizable;
        // SRC is written before NAME whatever their order in the source, as the first two rows
        // show, and the unquoted name main comes out in quotes.
        const char* tag; // written after OK
    } rows[] = {
        {"the placeholder shows as empty fields; OK untouched keeps the frame as read",
         "<frame name=\"VIVADOV_INVALID_NAME\" src=\"VIVADOV_INVALID_NAME\">",
         {},
         "",
         "",
         "0",
         "1",
         "<frame src=\"\" name=\"\">"},
        {"Never writes SCROLLING NO",
         "<frame name=main src=\"a.htm\">",
         {{IDC_FP_IF_NEEDED, "2"}},
         "main",
         "a.htm",
         "0",
         "1",
         "<frame src=\"a.htm\" name=\"main\" scrolling=no>"},
        {"clearing Resizable writes NORESIZE",
         "<frame src=\"a.htm\" scrolling=yes>",
         {{IDC_FP_RESIZABLE, "0"}},
         "",
         "a.htm",
         "1",
         "1",
         "<frame src=\"a.htm\" scrolling=\"yes\" noresize>"},
        {"Resizable checked again drops NORESIZE; a new name is quoted",
         "<frame src=\"a.htm\" noresize>",
         {{IDC_FP_RESIZABLE, "1"}, {IDC_FP_NAME, "top & café"}},
         "",
         "a.htm",
         "0",
         "0",
         "<frame src=\"a.htm\" name=\"top &amp; café\">"},
        {"margins are written as numbers",
         "<frame src=\"a.htm\" marginwidth=\"4\">",
         {{IDC_FP_MARGIN_WIDTH, "12"}, {IDC_FP_MARGIN_HEIGHT, "7"}},
         "",
         "a.htm",
         "0",
         "1",
         "<frame src=\"a.htm\" marginwidth=12 marginheight=7>"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        // The row's frame stands first, so that Frame() and FrameTag() both reach it; the second
        // one fills the other half of the list.
        OpenFrameset("rows=\"*,*\"", row.frame + std::string("<frame src=\"b.htm\">"));
        dialogs.Expect(CFramePropertiesDlg::IDD, {{row.set, IDOK}});
        // Without a view the dialog edits the element alone. The test of page loading further down
        // hands one over.
        CFramePropertiesDlg dialog(Frame(), s->doc.get(), nullptr);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(Shown().text.at(IDC_FP_NAME), row.name);
        EXPECT_EQ(Shown().text.at(IDC_FP_PAGE), row.page);
        EXPECT_EQ(Shown().text.at(IDC_FP_IF_NEEDED), row.scrolling);
        EXPECT_EQ(Shown().text.at(IDC_FP_RESIZABLE), row.resizable);
        EXPECT_EQ(FrameTag(), row.tag);
    }
}

// Both ways into the limit are used: the width goes below zero in a step with the box's own
// command, the height in the same step as OK. Each must end at 0, and a margin of 0 is still
// written, not dropped.
TEST_F(FrameDialogs, FramePropertiesMarginsStopAtZero)
{
    OpenFrameset("rows=\"*,*\"", "<frame src=\"a.htm\" marginwidth=5 marginheight=5><frame>");
    dialogs.Expect(CFramePropertiesDlg::IDD, {{{{IDC_FP_MARGIN_WIDTH, "-1"}}, IDC_FP_MARGIN_WIDTH},
                                              {{{IDC_FP_MARGIN_HEIGHT, "-40"}}, IDOK}});
    CFramePropertiesDlg dialog(Frame(), s->doc.get(), nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nMarginWidth, 0);
    EXPECT_EQ(dialog.m_nMarginHeight, 0);
    EXPECT_EQ(FrameTag(), "<frame src=\"a.htm\" marginwidth=0 marginheight=0>");
}

// Loading is decided by comparing the typed page with the frame's own, quotes aside. Typing
// "a.htm" in quotes over a.htm is therefore no change, while b.htm is.
TEST_F(FrameDialogs, FramePropertiesReloadsOnlyForANewPage)
{
    const struct {
        const char* typed; // null: the page text left as shown
        bool reloaded;
    } rows[] = {
        {nullptr, false},
        {"\"a.htm\"", false}, // the same page in quotes
        {"", false},          // emptied: nothing to load
        {"b.htm", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed ? row.typed : "(as shown)");
        OpenFrameset("rows=\"*,*\"", "<frame src=\"a.htm\"><frame>");
        std::map<int, std::string> set;
        // With no entry in the map the control keeps the text it opened with, which differs from
        // the empty string: that one is an entry and clears the field.
        if (row.typed)
            set[IDC_FP_PAGE] = row.typed;
        dialogs.Expect(CFramePropertiesDlg::IDD, {{set, IDOK}});
        CFramePropertiesDlg dialog(Frame(), s->doc.get(), &View());
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_bNewPage, row.reloaded);
        // An emptied field must not clear SRC either, so three of the four rows expect the tag
        // exactly as it was read. The tag written with a new page is checked further down, with
        // the panes built.
        if (!row.reloaded) {
            EXPECT_EQ(FrameTag(), "<frame src=\"a.htm\">");
        }
    }
}

TEST_F(FrameDialogs, FramePropertiesRecordsOneWholePageStep)
{
    OpenFrameset("rows=\"*,*\"", "<frame name=top src=\"a.htm\"><frame>");
    dialogs.Expect(CFramePropertiesDlg::IDD, {{{{IDC_FP_IF_NEEDED, "2"}}, IDOK}});
    // Cleared first, so that the flag seen after the run can only have been set since this line.
    s->doc->SetModified(false);
    // Frame() is looked up inside the call and again for the Cancel run, so no element pointer is
    // held across the undo.
    const std::string after = RunAndUndo([&] { return RunFramePropertiesDlg(View(), Frame()); });
    EXPECT_NE(after.find("scrolling=no"), std::string::npos) << after;
    EXPECT_TRUE(s->doc->IsModified());

    // Cancel leaves no step behind.
    const size_t steps = UndoSteps();
    // The step changes a value before it cancels. A step recorded without regard to the answer
    // would show up in the count.
    dialogs.Expect(CFramePropertiesDlg::IDD, {{{{IDC_FP_IF_NEEDED, "1"}}, IDCANCEL}});
    EXPECT_EQ(RunFramePropertiesDlg(View(), Frame()), IDCANCEL);
    EXPECT_EQ(UndoSteps(), steps);
}

// A name is compared without regard to case and against the frames of nested framesets too: "MAIN"
// meets "Main", and "NAV" meets the nav one level down. Empty names are turned down without a
// prompt.
TEST_F(FrameDialogs, FrameNameRefusesANameTakenInAnyCase)
{
    OpenFrameset("cols=\"*,*\"",
                 "<frame name=\"Main\"><frameset rows=\"*,*\"><frame name=nav><frame></frameset>");
    // While the scope lives, prompts are answered from this script. The object has to be declared
    // before the scope that refers to it.
    CScriptedPrompts prompts;
    CPromptServiceScope prompting(prompts);
    const struct {
        const char* why;
        std::vector<Step> steps;
        std::vector<int> prompted; // the answers to 57066, in order
        int answer;
        const char* name;
    } rows[] = {
        {"empty and two quotes keep the dialog open",
         {{{{IDC_FN_NAME, ""}}, IDOK}, {{{IDC_FN_NAME, "\"\""}}, IDOK}, {{{IDC_FN_NAME, "side"}}, IDOK}},
         {},
         IDOK,
         "side"},
        {"a name differing in case only: Retry keeps it open",
         {{{{IDC_FN_NAME, "MAIN"}}, IDOK}, {{{IDC_FN_NAME, "Body"}}, IDOK}},
         {IDRETRY},
         IDOK,
         "Body"},
        {"a nested frame's name; Cancel gives up",
         {{{{IDC_FN_NAME, "NAV"}}, IDOK}},
         {IDCANCEL},
         IDCANCEL,
         "NAV"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        // One expected prompt is queued for each answer, so a row with an empty list also states
        // that no prompt may appear. That is how the first row proves that empty names are refused
        // silently.
        for (int answer : row.prompted)
            prompts.Expect("The frame name already exits.", answer);
        dialogs.Expect(CFrameNameDlg::IDD, row.steps);
        CFrameNameDlg dialog(s->doc.get());
        EXPECT_EQ(dialog.DoModal(), row.answer);
        // The name stays in the dialog even when it was cancelled, as "NAV" shows, so a caller
        // must look at the answer before using it.
        EXPECT_EQ(dialog.m_strName, row.name);
        EXPECT_EQ(prompts.Check(), "");
    }
}

// The pane windows as a page frame places them: each cell gets its part of
// its split's area by the split's sizes.
class CPlacedPanes : public IFramesetWindows {
public:
    // The panes are held by reference and have to outlive any PaneRect call.
    explicit CPlacedPanes(CFramesetPanes& panes) : m_panes(panes) {}
    // Nothing is built here; the tests compare the count to learn how often the panes asked for
    // new windows.
    void RebuildWindows() override { ++rebuilds; }
    void FocusPane(CInputView& pane) override { focused = &pane; }
    void ShowEmptyFrameButtons(CInputView&, bool) override {}
    // The answer is false, with rect left alone, when no split has been built or the pane is not
    // in the tree.
    bool PaneRect(const CInputView& pane, CRect& rect) const override
    {
        return m_panes.Top() &&
               Find(*m_panes.Top(), CRect(0, 0, m_panes.Width(), m_panes.Height()), pane, rect);
    }

    int rebuilds = 0;
    CInputView* focused = nullptr;

private:
    // Walks the tree of splits depth first and hands each nested split the rectangle of its cell.
    // For 800 by 600 the rows of 50% give a cell from 0 to 300, and the columns of 25% and 75%
    // inside it give side (0, 0, 200, 300) and main (200, 0, 800, 300).
    static bool Find(const FramesetSplit& split, const CRect& area, const CInputView& pane, CRect& rect)
    {
        int at = split.rows ? area.top : area.left;
        for (size_t i = 0; i < split.cells.size(); ++i) {
            // A cell without a size of its own counts as 0 wide, so it is still searched and
            // shifts nothing after it.
            const int size = i < split.sizes.size() ? split.sizes[i] : 0;
            const CRect cell = split.rows ? CRect(area.left, at, area.right, at + size)
                                          : CRect(at, area.top, at + size, area.bottom);
            // Moved on before the tests below, so that the next cell starts in the right place
            // whichever branch is taken; the current cell is already computed.
            at += size;
            const FramesetCell& c = split.cells[i];
            // A nested split that does not hold the pane ends nothing: the search goes on with the
            // next cell.
            if (c.nested && Find(*c.nested, cell, pane, rect))
                return true;
            if (!c.nested && c.pane == &pane) {
                rect = cell;
                return true;
            }
        }
        return false;
    }
    CFramesetPanes& m_panes;
};

// A frameset page beside its frame pages, shown in panes 800 by 600: an
// unnamed side frame left of "main" above, "top" below them.
class FramePanes : public FrameDialogs {
protected:
    void SetUp() override
    {
        // The process ID keeps test processes that run at the same time out of each other's
        // directory.
        m_dir =
            std::filesystem::temp_directory_path() / ("vivadov-frame-dialogs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        // Each page's text is its own name, so a test can tell from the text which file a pane has
        // loaded. The files must exist before the panes are built.
        for (const char* name : {"top", "side", "main", "other"})
            std::ofstream(m_dir / (std::string(name) + ".htm"))
                << "<html><body><p>" << name << "</p></body></html>";
        s = std::make_unique<editing::EditingSession>();
        // The reader takes what follows a FRAME into it: the nested
        // frameset comes first.
        ASSERT_TRUE(
            s->Open("<html><head><title>t</title></head><frameset rows=\"50%,50%\">"
                    "<frameset cols=\"25%,75%\"><frame src=\"side.htm\"><frame name=main src=\"main.htm\">"
                    "</frameset><frame name=top src=\"top.htm\"></frameset></html>",
                    800, (m_dir / "page.htm").string()))
            << s->error;
        panes = std::make_unique<CFramesetPanes>(*s->doc, s->view);
        // The two objects refer to each other, so the panes come first, then the windows made from
        // them, and SetWindows closes the circle before Build.
        windows = std::make_unique<CPlacedPanes>(*panes);
        panes->SetWindows(windows.get());
        ASSERT_TRUE(panes->Build(800, 600));
        ASSERT_EQ(panes->Panes().size(), 3u);
    }
    void TearDown() override
    {
        FrameDialogs::TearDown();
        // Released by hand because the members' own order would destroy windows first, leaving the
        // panes with a pointer to a dead object.
        panes.reset();
        // With an error code the removal reports a failure instead of throwing out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    // The index follows the page: 0 is side, 1 is main, 2 is top. Rebuilding can change the panes,
    // so a reference is best fetched again afterwards.
    CInputView& Pane(size_t index) { return *panes->Panes().at(index); }
    CFrameElement* FrameOf(size_t index) { return panes->FrameOfPane(&Pane(index)); }
    // These are the steps of the frameset page itself, on the main view's list, not those of a
    // page inside a pane.
    size_t PageSteps() { return View().GetUndoList()->size(); }

    std::filesystem::path m_dir;
    std::unique_ptr<CFramesetPanes> panes;
    std::unique_ptr<CPlacedPanes> windows;
};

TEST_F(FramePanes, SelectFrameScalesThePanesAndPicksTheOneClicked)
{
    const struct {
        const char* why;
        // A click is scripted as the text of the picture, "click x y" in the picture's own
        // coordinates, with the picture's ID as the command.
        std::vector<Step> steps;
        int answer;
        int chosen; // the pane chosen (-1: none)
    } rows[] = {
        {"the first pane is chosen from the start", {{{}, IDOK}}, IDOK, 0},
        {"a click in the lower pane",
         {{{{CSelectFrameDlg::IDC_PICTURE, "click 10 100"}}, CSelectFrameDlg::IDC_PICTURE}, {{}, IDOK}},
         IDOK,
         2},
        {"a click outside every pane leaves none: OK cancels",
         {{{{CSelectFrameDlg::IDC_PICTURE, "click 300 300"}}, CSelectFrameDlg::IDC_PICTURE}, {{}, IDOK}},
         IDCANCEL,
         -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        dialogs.Expect(CSelectFrameDlg::IDD, row.steps);
        CSelectFrameDlg dialog(s->doc.get());
        // A picture of 200 by 150 for panes of 800 by 600 gives a scale of one quarter. The click
        // at 10, 100 falls into (0, 75, 200, 150), which is the place of pane 2; the one at 300,
        // 300 lies outside the picture altogether.
        dialog.SetPictureArea(CRect(0, 0, 200, 150));
        EXPECT_EQ(dialog.DoModal(), row.answer);
        ASSERT_EQ(dialog.Entries().size(), 4u) << "the main view, then the panes in page order";
        EXPECT_EQ(dialog.Entries()[0].view, &View());
        EXPECT_EQ(dialog.Entries()[0].rect, CRect(0, 0, 800, 600));
        EXPECT_EQ(dialog.Entries()[2].view, &Pane(1));
        EXPECT_EQ(dialog.ScaledRect(1), CRect(0, 0, 50, 75)) << "a quarter of the side pane's place";
        EXPECT_EQ(dialog.ScaledRect(2), CRect(50, 0, 200, 75));
        EXPECT_EQ(dialog.ScaledRect(3), CRect(0, 75, 200, 150));
        // Entry 0 is the main view, so pane i is entry i + 1. The pointer is null after a click
        // outside, which is why OK comes back as a cancel.
        EXPECT_EQ(dialog.m_pChosenView, row.chosen < 0 ? nullptr : &Pane(static_cast<size_t>(row.chosen)));
    }
}

// Three dialogs work inside one another here: Hyperlink opens Select Frame, and a frame without a
// name brings up Frame Name. The result is followed in two places, the target box and the side
// FRAME of the frameset page.
TEST_F(FramePanes, SelectTargetTakesTheFrameNameOrAsksForOne)
{
    CScriptedPrompts prompts;
    CPromptServiceScope prompting(prompts);
    const struct {
        const char* why;
        const char* click;
        std::vector<Step> naming; // the Frame Name dialog's steps (none: not asked)
        const char* target;
        const char* written; // the frameset page's side FRAME after it
    } rows[] = {
        {"a named frame gives its name", "click 150 30", {}, "main", "<frame src=\"side.htm\">"},
        {"an unnamed frame is named",
         "click 10 30",
         {{{{IDC_FN_NAME, "café side"}}, IDOK}},
         "café side",
         "<frame src=\"side.htm\" name=\"café side\">"},
        {"naming cancelled: no target", "click 10 30", {{{}, IDCANCEL}}, "", "<frame src=\"side.htm\">"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        const size_t steps = PageSteps();
        // The scripts are queued in the order in which the dialogs open. The Hyperlink dialog's
        // own second step, Cancel, comes after the nested ones have closed.
        dialogs.Expect(CHyperlinkDlg::IDD, {{{}, IDC_HL_SELECT_TARGET}, {{}, IDCANCEL}});
        dialogs.Expect(
            CSelectFrameDlg::IDD,
            {{{{CSelectFrameDlg::IDC_PICTURE, row.click}}, CSelectFrameDlg::IDC_PICTURE}, {{}, IDOK}});
        if (!row.naming.empty())
            dialogs.Expect(CFrameNameDlg::IDD, row.naming);
        // The link belongs to the page in the lower pane, yet the new name is a step of the
        // frameset page.
        CHyperlinkDlg dialog(nullptr, &Pane(2));
        dialog.DoModal();
        // The Hyperlink dialog is the first one shown; back() would give the last nested one.
        EXPECT_EQ(dialogs.ShownDialogs().front().initial.disabled.count(IDC_HL_SELECT_TARGET), 0u)
            << "enabled on a frameset page";
        EXPECT_EQ(dialog.m_controls.text.at(IDC_HL_TARGET), row.target);
        const auto& targets = dialog.m_controls.items.at(IDC_HL_TARGET);
        // A target must be listed once, without a duplicate, and a cancelled naming must not add
        // an empty entry.
        EXPECT_EQ(std::count(targets.begin(), targets.end(), row.target), *row.target ? 1 : 0);
        const std::string page = s->Written();
        const size_t side = page.find("<frame src=\"side.htm\"");
        ASSERT_NE(side, std::string::npos) << page;
        EXPECT_EQ(page.substr(side, page.find('>', side) + 1 - side), row.written);
        const bool named = std::string(row.written).find("name") != std::string::npos;
        EXPECT_EQ(PageSteps(), steps + (named ? 1 : 0)) << "a new name is one step of the frameset page";
        if (named) {
            // Undone through the main view, whose list holds the step. This also restores the
            // unnamed side frame that the next row starts from.
            OnEditUndo(View().CommandTarget());
            // The undo changed the page, so the panes are built from it again before another row
            // clicks in them.
            panes->Rebuild();
            EXPECT_EQ(s->Written().find("café side"), std::string::npos) << "Undo takes the name back";
        }
        EXPECT_EQ(dialogs.Check(), "");
        // A fresh script makes front() the Hyperlink dialog of the next row again. The errors have
        // to be checked before this, because they go with the old object.
        dialogs = CScriptedDialogs();
    }
}

TEST_F(FramePanes, FramesetPropertiesRebuildsThePanesAndFocusesTheFrame)
{
    CCommandTarget& side = Pane(0).CommandTarget();
    CCommandTarget& main = Pane(1).CommandTarget();
    // The command needs a frame around the view it is sent from: a pane has one, the frameset
    // page's own view has none.
    EXPECT_EQ(OnUpdateFramesetProperties(side).state, CommandState::Enable);
    EXPECT_EQ(OnUpdateFramesetProperties(View().CommandTarget()).state, CommandState::Disable)
        << "the main view shows no frame";
    const PageCommand* row = FindPageCommand(ID_FRAMESET_PROPERTIES);
    ASSERT_NE(row, nullptr);

    // The element is kept, not the pane: the pane is looked up from it after the rebuild, when
    // Pane(1) taken earlier might no longer be the right one.
    CFrameElement* frame = FrameOf(1);
    dialogs.Expect(CFramesetPropertiesDlg::IDD, {{{{IDC_FS_LIST, "40%,60%"}}, IDOK}});
    const std::string before = s->Written();
    const size_t steps = PageSteps();
    // Another pane is made active first, so that the focus and the border found later on main are
    // the command's doing.
    panes->SetActivePane(&Pane(2));
    s->doc->SetModified(false);
    // Sent from main, the command edits the frameset that directly holds that frame. The nested
    // COLS list changes, and the outer ROWS list stays.
    EXPECT_TRUE(RunPageCommand(main, *row));
    EXPECT_NE(s->Written().find("<frameset cols=\"40%,60%\">"), std::string::npos) << s->Written();
    EXPECT_EQ(PageSteps(), steps + 1);
    EXPECT_TRUE(s->doc->IsModified());
    // One call for one change; the Build in SetUp does not count.
    EXPECT_EQ(windows->rebuilds, 1);
    EXPECT_EQ(windows->focused, panes->PaneOfFrame(frame)) << "the frame's pane takes the focus";
    EXPECT_EQ(panes->ActivePane(), panes->PaneOfFrame(frame)) << "the frame's pane has the border again";
    const FramesetSplit* top = panes->Top();
    ASSERT_TRUE(top && top->cells.size() == 2 && top->cells[0].nested);
    // 40% and 60% of the 800 available give 320 and 480.
    EXPECT_EQ(top->cells[0].nested->sizes, (std::vector<int>{320, 480})) << "the panes follow the new list";
    OnEditUndo(View().CommandTarget());
    panes->Rebuild();
    EXPECT_EQ(s->Written(), before);

    // Frame > Frame Properties reaches its dialog from a pane.
    dialogs.Expect(CFramePropertiesDlg::IDD, {{{}, IDCANCEL}});
    EXPECT_TRUE(RunPageCommand(Pane(2).CommandTarget(), *FindPageCommand(ID_FRAME_PROPERTIES)));
    EXPECT_EQ(dialogs.ShownDialogs().back().initial.text.at(IDC_FP_NAME), "top");
}

TEST_F(FramePanes, ClearingResizableFixesTheFramesBordersAtOnce)
{
    // "top" (below) takes no resizing: the border above it stays; the
    // border between side and main does not touch it.
    const FramesetSplit* top = panes->Top();
    ASSERT_TRUE(top && top->cells.size() == 2 && top->cells[0].nested);
    // There is one flag for each border between neighbouring cells, so two cells have a single
    // flag.
    EXPECT_EQ(top->fixedSashes, std::vector<bool>{false});
    const int rebuilds = windows->rebuilds;
    dialogs.Expect(CFramePropertiesDlg::IDD, {{{{IDC_FP_RESIZABLE, "0"}}, IDOK}});
    EXPECT_EQ(RunFramePropertiesDlg(Pane(2), FrameOf(2)), IDOK);
    EXPECT_NE(s->Written().find("<frame src=\"top.htm\" name=\"top\" noresize>"), std::string::npos)
        << s->Written();
    EXPECT_EQ(windows->rebuilds, rebuilds + 1) << "the windows follow";
    // Asked for again, since the pointer taken before the dialog may belong to the split that was
    // replaced.
    top = panes->Top();
    EXPECT_EQ(top->fixedSashes, std::vector<bool>{true});
    EXPECT_EQ(top->cells[0].nested->fixedSashes, std::vector<bool>{false});

    // An OK that leaves it as it is builds nothing again.
    dialogs.Expect(CFramePropertiesDlg::IDD, {{{}, IDOK}});
    // The frame already has NORESIZE here and the step sets nothing, so the count must stay where
    // the first run left it.
    EXPECT_EQ(RunFramePropertiesDlg(Pane(2), FrameOf(2)), IDOK);
    EXPECT_EQ(windows->rebuilds, rebuilds + 1);
}

TEST_F(FramePanes, FramePropertiesLoadsANewPageIntoThePane)
{
    dialogs.Expect(CFramePropertiesDlg::IDD, {{{{IDC_FP_PAGE, "other.htm"}}, IDOK}});
    EXPECT_EQ(RunFramePropertiesDlg(Pane(2), FrameOf(2)), IDOK);
    // The body is fetched after the dialog, because the pane now shows another document.
    CElement* body = Pane(2).GetPaneBodyElement();
    ASSERT_NE(body, nullptr);
    std::string text;
    // The walk is bounded by the body's own node and joins the text runs in page order. The
    // expected text is the file's name, which proves that the file itself was read.
    for (CTreeNode* n = body->GetTreeNode(); n; n = CPageTree::NextInOrder(n, body->GetTreeNode()))
        if (n->GetElement() && n->GetElement()->IsTextRun())
            text += n->GetElement()->GetText();
    EXPECT_EQ(text, "other");
    // SRC keeps the relative form that was typed, and the frame keeps its name.
    EXPECT_NE(s->Written().find("<frame src=\"other.htm\" name=\"top\">"), std::string::npos) << s->Written();
}

} // namespace
