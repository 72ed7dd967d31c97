// The source editor's keys, characters, insertions and live preview on the
// in-memory text control.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SourceEditorFixture.h"
#include "commands/AutoListPopup.h"

namespace {

constexpr int kCloseBracket = 221;

TEST_F(SourceEditorTest, CtrlBracketJumpsBetweenMatchingTags)
{
    struct Row {
        const char* text; // "|" marks the caret
        bool moves;
        size_t caret; // after the jump
        const char* why;
    };
    // This is the text of the first three rows without the bar. Load removes the bar too, so
    // offsets found here are valid in the control.
    const std::string page = "<TABLE><TR><TD ALIGN=left>a<TABLE><TR><TD>b</TD></TR></TABLE></TD></TR></TABLE>";
    const size_t outerEnd = page.rfind("</TD>");
    const size_t outerStart = page.find("<TD ALIGN");
    // A jump lands one byte after the "<" of the matching tag. In "<td align=left>x</td>" the end
    // tag starts at 16, so the caret goes to 17. In the last row "é" takes two bytes and each
    // Japanese character three, which puts "</P>" at 18 and the caret at 19.
    const Row rows[] = {
        {"<TABLE><TR><TD AL|IGN=left>a<TABLE><TR><TD>b</TD></TR></TABLE></TD></TR></TABLE>", true, outerEnd + 1,
         "forward to the outer end tag, over the nested pair"},
        {"<TABLE><TR><TD ALIGN=left>a<TABLE><TR><TD>b</TD></TR></TABLE></T|D></TR></TABLE>", true, outerStart + 1,
         "back from the end tag to its start tag"},
        {"<TABLE><TR><TD ALIGN=left>a<TABLE><TR><TD>b</TD></TR></TABLE></TD>|</TR></TABLE>", false, 0,
         "the caret outside any tag"},
        {"<td al|ign=left>x</td>", true, 17, "lower case tags match as well"},
        {"<TDX |A=1>x</TD>", false, 0, "TDX is not TD"},
        {"<TD |A=1>x</TDX></TD>", true, 16, "</TDX> is not the end of TD"},
        {"<!-- c|omment -->", false, 0, "comments are not tags"},
        {"<P>caf\xC3\xA9 <B|R> \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E</P>", false, 0, "no end tag: nothing moves"},
        {"<P|>caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E</P>", true, 19, "byte offsets past non-ASCII text"},
    };
    for (const Row& row : rows) {
        Load(row.text);
        // Rows that do not move are compared with this position, so the 0 in their caret column is
        // not used.
        const size_t before = Caret();
        EXPECT_EQ(source.OnKeyDown(kCloseBracket, false, true), row.moves) << row.why;
        EXPECT_EQ(Caret(), row.moves ? row.caret : before) << row.why;
    }
}

TEST_F(SourceEditorTest, PercentAfterLessThanOpensAServerBlock)
{
    // The editor adds the blank and the closing "%>" behind the caret once the "%" is typed, so
    // the user goes on writing inside the block.
    Load("|caf\xC3\xA9");
    Type("<%");
    EXPECT_EQ(Text(), "<% %>caf\xC3\xA9");
    EXPECT_EQ(Caret(), 2u) << "the caret stays after the %";

    Load("<%= a %> |x %> y");
    Type("<%");
    EXPECT_EQ(Text(), "<%= a %> <%x %> y") << "a following %> closes it already";

    // Looking only for a later "%>" would find the one of the existing block. The "<%" that comes
    // before it shows that it is already taken, so a new end is still added.
    Load("|<% a %>");
    Type("<%");
    EXPECT_EQ(Text(), "<% %><% a %>") << "a block opened before the first %> needs its own end";
}

TEST_F(SourceEditorTest, TypingMarksTheViewAndPostsTheLineColumnCommand)
{
    Load("\xE6\x97\xA5|");
    Type("a\xC3\xA9");
    EXPECT_EQ(Text(), "\xE6\x97\xA5" "a\xC3\xA9");
    EXPECT_EQ(Caret(), Text().size());
    EXPECT_TRUE(view.Pane().State().m_bModified);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(link.commands.back(), CSourceEditor::kLineColumnCommand);

    // Clearing the list lets the next check compare all of it: the key must post the view source
    // command and nothing else.
    link.commands.clear();
    EXPECT_TRUE(source.OnKeyDown('E', false, true));
    EXPECT_EQ(link.commands, std::vector<int>{CSourceEditor::kViewSourceCommand});
}

TEST_F(SourceEditorTest, InsertTogglesOvertype)
{
    Load("|caf\xC3\xA9");
    EXPECT_TRUE(source.OnKeyDown(CInputView::KEY_INSERT, false, false));
    EXPECT_EQ(source.m_bInsertMode, 0);
    EXPECT_TRUE(control.m_bOvertype);
    Type("x");
    EXPECT_EQ(Text(), "xaf\xC3\xA9");
    source.OnKeyDown(CInputView::KEY_INSERT, false, false);
    EXPECT_EQ(source.m_bInsertMode, 1);
    EXPECT_FALSE(control.m_bOvertype);
    // The single step is the one for the typed x. Both presses of Insert changed only the mode.
    EXPECT_EQ(source.GetUndoCount(), 1u) << "Insert itself takes no snapshot";
}

TEST_F(SourceEditorTest, BackspaceAndDeleteJoinLines)
{
    // The line end is two bytes, and one key press must remove both; a lone "\r" left behind would
    // show in the text.
    Load("caf\xC3\xA9\r\n|\xE6\x97\xA5");
    EXPECT_TRUE(source.OnKeyDown(CInputView::KEY_BACK, false, false));
    EXPECT_EQ(Text(), "caf\xC3\xA9\xE6\x97\xA5");
    EXPECT_TRUE(view.Pane().State().m_bModified);
    Load("caf\xC3\xA9|\r\n\xE6\x97\xA5");
    EXPECT_TRUE(source.OnKeyDown(CInputView::KEY_DELETE, false, false));
    EXPECT_EQ(Text(), "caf\xC3\xA9\xE6\x97\xA5");
}

TEST_F(SourceEditorTest, InsertTextAndPasteAreOneUndoStepEach)
{
    Load("<p>|</p>");
    source.InsertText("caf\xC3\xA9");
    EXPECT_EQ(Text(), "<p>caf\xC3\xA9</p>");
    // Three bytes of "<p>" and five of "café" put the caret at 8, which is also the end of the
    // selection replaced below.
    EXPECT_EQ(Caret(), 8u);
    EXPECT_TRUE(view.Pane().State().m_bModified);

    clipboard.m_text = "\xE6\x97\xA5\xE6\x9C\xAC";
    clipboard.m_bHasText = true;
    control.SetSelection(3, 8); // "café" is replaced
    source.Paste();
    EXPECT_EQ(Text(), "<p>\xE6\x97\xA5\xE6\x9C\xAC</p>");
    // Replacing a selection removes text and inserts text but must count as one step, so a single
    // Undo brings "café" back.
    EXPECT_EQ(source.GetUndoCount(), 2u);
    source.Undo();
    EXPECT_EQ(Text(), "<p>caf\xC3\xA9</p>");
    source.Undo();
    EXPECT_EQ(Text(), "<p></p>");

    clipboard.m_bHasText = false;
    source.Paste();
    EXPECT_EQ(Text(), "<p></p>") << "an empty clipboard pastes nothing";
    // The two Undo calls have emptied the list, so a step taken by the paste that did nothing
    // would show as 1.
    EXPECT_EQ(source.GetUndoCount(), 0u) << "and takes no undo step";
}

TEST_F(SourceEditorTest, CutCopyAndCtrlV)
{
    Load("a caf\xC3\xA9 b");
    // From 2 to 7 are the five bytes of "café". Copy leaves the text alone, so the Cut that
    // follows works on the same selection.
    control.SetSelection(2, 7);
    source.Copy();
    EXPECT_EQ(clipboard.m_text, "caf\xC3\xA9");
    source.Cut();
    EXPECT_EQ(Text(), "a  b");
    control.SetSelection(2, 2);
    EXPECT_TRUE(source.OnKeyDown('V', false, true));
    EXPECT_EQ(Text(), "a caf\xC3\xA9 b");
    EXPECT_EQ(Caret(), 7u);
    // Only the paste is undone; the cut before it is a step of its own and stays in effect.
    source.Undo();
    EXPECT_EQ(Text(), "a  b");
}

TEST_F(SourceEditorTest, ArrowsServeTheAutoListWhileItShows)
{
    Load("<p |>caf\xC3\xA9\r\n\xE6\x97\xA5");
    control.ShowAutoList({"align", "class", "id"});
    EXPECT_TRUE(source.OnKeyDown(CInputView::KEY_DOWN, false, false));
    EXPECT_TRUE(source.OnKeyDown(CInputView::KEY_DOWN, false, false));
    EXPECT_TRUE(source.OnKeyDown(CInputView::KEY_DOWN, false, false));
    // Three presses end on index 2, the last of the three items, and each press is reported as
    // handled so that it does not reach the text.
    EXPECT_EQ(control.GetAutoListSelection(), 2);
    EXPECT_TRUE(source.OnKeyDown(CInputView::KEY_UP, false, false));
    EXPECT_EQ(control.GetAutoListSelection(), 1);
    EXPECT_EQ(Caret(), 3u) << "the caret stays while the list takes the arrows";
    source.OnKeyDown(CInputView::KEY_ESCAPE, false, false);
    EXPECT_FALSE(control.IsAutoListShown()) << "Esc hides the list";
    EXPECT_TRUE(source.OnKeyDown(CInputView::KEY_DOWN, false, false));
    EXPECT_EQ(control.LineFromPosition(Caret()), 1) << "without the list Down moves the caret";
}

// Typing through the editor with the run's tag list: a space inside a
// start tag shows the tag's attributes, a letter picks one and shows in
// its colour at once (the list holds the recolouring back), Tab puts the
// name in lower case in place of the letter.
TEST_F(SourceEditorTest, TheTagListCompletesAnAttributeWhileTyping)
{
    const std::string path = (std::filesystem::temp_directory_path() / "vivadov_editor_tags.tbl").string();
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before LoadKeywords opens it.
    std::ofstream(path, std::ios::binary) << "<TABLE ALIGN BORDER>\n";
    CAutoListPopup popup;
    ASSERT_TRUE(popup.LoadKeywords(path));
    // Set receives the address of a local object, so the pointer has to be cleared again before
    // the test returns.
    CAutoListPopup::Set(&popup);
    Load("caf\xC3\xA9 ");
    Type("<table ");
    ASSERT_TRUE(control.IsAutoListShown());
    EXPECT_EQ(control.AutoListItems(), (std::vector<std::string>{"ALIGN", "BORDER"}));
    Type("b");
    EXPECT_EQ(control.GetAutoListSelection(), 1);
    EXPECT_EQ(control.Colours(Text().size() - 1, Text().size()),
              std::string(1, static_cast<char>(CSourceEditor::AttributeNameColor("B"))))
        << "the letter shows at once in the colour of an attribute name being typed";
    // Tab is sent by hand as a key and then its character, even when the key was handled. Type
    // would send the character only after an unhandled key, and would pass 0 as the key number.
    source.OnKeyDown(CInputView::KEY_TAB, false, false);
    source.OnChar(9);
    EXPECT_EQ(Text(), "caf\xC3\xA9 <table border");
    EXPECT_FALSE(control.IsAutoListShown());
    CAutoListPopup::Set(nullptr);
}

TEST_F(SourceEditorTest, CtrlUpAndDownScrollWithoutMovingTheCaret)
{
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "caf\xC3\xA9\n";
    // A line is 6 bytes with its line end, so offset 12 is the start of the line with index 2.
    // With 10 lines on screen, indexes 0 to 9 are in view at first.
    control.SetText(text, {});
    control.m_linesOnScreen = 10;
    control.SetSelection(12, 12); // line 2
    EXPECT_TRUE(source.OnKeyDown(CInputView::KEY_UP, false, true));
    EXPECT_EQ(control.GetFirstVisibleLine(), 0) << "already at the top";
    EXPECT_TRUE(source.OnKeyDown(CInputView::KEY_DOWN, false, true));
    EXPECT_TRUE(source.OnKeyDown(CInputView::KEY_DOWN, false, true));
    EXPECT_EQ(control.GetFirstVisibleLine(), 2);
    EXPECT_EQ(control.LineFromPosition(Caret()), 2) << "the caret is still in view";
    EXPECT_TRUE(source.OnKeyDown(CInputView::KEY_DOWN, false, true));
    EXPECT_EQ(control.GetFirstVisibleLine(), 3);
    EXPECT_EQ(control.LineFromPosition(Caret()), 3) << "the caret follows once it left the view";
    EXPECT_TRUE(source.OnKeyDown(CInputView::KEY_UP, false, true));
    EXPECT_EQ(control.GetFirstVisibleLine(), 2);
    EXPECT_EQ(source.GetUndoCount(), 0u) << "scrolling takes no undo step";
}

class RecordingPane : public ISourcePreviewPane {
public:
    void Navigate(const std::string& path) override { calls.push_back("navigate " + path); }
    void Refresh() override { calls.push_back("refresh"); }
    std::vector<std::string> calls;
};

// Reads in binary so that the bytes compare exactly as written. A file that cannot be opened gives
// an empty string and not an error.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST_F(SourceEditorTest, LivePreviewWritesAFileOfItsOwnAfterTheTimer)
{
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "source-preview";
    std::filesystem::create_directories(folder);
    Settings().m_strTempFolder = folder.string();
    RecordingPane pane;
    // The document needs both a pane and a temporary folder before the typing starts, because
    // typing is what starts the timer.
    doc.m_pPreviewPane = &pane;
    doc.SetLocalPath("/site/index.htm");

    Load("<p>|</p>");
    Type("caf\xC3\xA9");
    EXPECT_EQ(link.timers.count(CSourceEditor::kPreviewTimerId), 1u) << "typing (re)starts the timer";
    EXPECT_EQ(link.timers[CSourceEditor::kPreviewTimerId], CSourceEditor::kPreviewDelayMs);
    EXPECT_TRUE(pane.calls.empty()) << "nothing is written before the timer";

    // The recording window only notes timers and does not fire them, so the test calls the handler
    // itself.
    source.OnPreviewTimer();
    const std::string file = source.m_strPreviewFile;
    EXPECT_EQ(std::filesystem::path(file).parent_path(), folder);
    // rfind with position 0 tests for a prefix. What follows the prefix is left open, since it has
    // to differ between editors.
    EXPECT_EQ(std::filesystem::path(file).filename().string().rfind("index.htm-PreView", 0), 0u);
    EXPECT_EQ(std::filesystem::path(file).extension(), ".htm");
    EXPECT_EQ(ReadFile(file), "<p>caf\xC3\xA9</p>");
    EXPECT_EQ(pane.calls, std::vector<std::string>{"navigate " + file});
    EXPECT_EQ(link.timers.count(CSourceEditor::kPreviewTimerId), 0u);

    Type("!");
    source.OnPreviewTimer();
    EXPECT_EQ(ReadFile(file), "<p>caf\xC3\xA9!</p>") << "written whole";
    // The pane already shows this path, so it is asked to reload; navigating is for a file it has
    // not been given yet.
    EXPECT_EQ(pane.calls.back(), "refresh");

    // A second editor of a page with the same name never shares the file.
    CSourceEditor other(&doc, &view);
    CMemorySourceControl otherControl;
    other.AttachControl(&otherControl);
    otherControl.SetText("\xE6\x97\xA5", {});
    // Calls the update directly, without typing or a timer, so that only the choice of the file
    // name is tested. Both editors work on the same document and therefore start from the same
    // page name.
    other.UpdatePreview();
    EXPECT_NE(other.m_strPreviewFile, file);
    EXPECT_EQ(ReadFile(file), "<p>caf\xC3\xA9!</p>");
    EXPECT_EQ(ReadFile(other.m_strPreviewFile), "\xE6\x97\xA5");

    // Another pane: a new file, navigated to.
    RecordingPane second;
    doc.m_pPreviewPane = &second;
    source.UpdatePreview();
    // Changing the pane gives up the old file at once, so it does not stay behind in the temporary
    // folder.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(second.calls, std::vector<std::string>{"navigate " + source.m_strPreviewFile});

    // Without a pane typing deletes the file.
    const std::string last = source.m_strPreviewFile;
    doc.m_pPreviewPane = nullptr;
    Type("x");
    EXPECT_FALSE(std::filesystem::exists(last));
    // The flag tells the next update to make a new file, as the old path no longer exists.
    EXPECT_TRUE(source.m_bNewPreviewFile);

    // The path is copied first, so the check does not depend on what the removal leaves in the
    // member.
    const std::string otherFile = other.m_strPreviewFile;
    other.RemovePreviewFile();
    EXPECT_FALSE(std::filesystem::exists(otherFile));
}

TEST_F(SourceEditorTest, NoLivePreviewWhenTheSettingIsOff)
{
    RecordingPane pane;
    // The pane is there, so the setting turned off on the next line is the only thing that can
    // keep the timer from starting.
    doc.m_pPreviewPane = &pane;
    Settings().m_bPreViewUpdate = 0;
    Load("|");
    Type("a");
    EXPECT_EQ(link.timers.count(CSourceEditor::kPreviewTimerId), 0u);
}

} // namespace
