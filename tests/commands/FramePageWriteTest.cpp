// Each page of a frameset is written the way its own file was: a frame
// page keeps its document type (or its lack of one), its encoding and its
// line ends, and the frameset page keeps its own.
#include <gtest/gtest.h>

#include "../document/DocTestSupport.h"
#include "FramesetFixture.h"
#include "commands/PageCommands.h"
#include "model/ViewLineTable.h"

namespace {

// The tests look for this text at offset 0 of a saved file, so a save must give it back character
// for character. The two literals join into one string with a single space between them.
constexpr char kFramesetType[] = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" "
                                 "\"http://www.w3.org/TR/html4/frameset.dtd\">";

class FramePageWrite : public FramesetTest {
protected:
    void SetUp() override
    {
        // The pages differ in each thing a save could mix up: top.htm has a lower-case document
        // type and CRLF line ends, low.htm has no type, LF line ends and the accented letter as
        // the single byte E9. In UTF-8 that letter would be C3 A9, so finding E9 right after "caf"
        // shows that the encoding was kept.
        Open(std::string(kFramesetType) + "\n<html><frameset rows=\"50%,50%\"><frame src=\"top.htm\"><frame "
                                          "src=\"low.htm\"></frameset></html>\n",
             {{"top.htm", "<!doctype html>\r\n<html><body><p>top</p></body></html>\r\n"},
              // No document type (a browser shows it in quirks mode), Windows-1252 text.
              {"low.htm",
               "<html><head><meta charset=\"windows-1252\"></head><body><p>caf\xE9</p></body></html>\n"}});
        ASSERT_TRUE(built);
        // A failed ASSERT in SetUp keeps the test body from running, so the tests use top and low
        // without checking them for null.
        ASSERT_EQ(Frames().size(), 2u);
        top = panes->PaneOfFrame(Frames()[0]);
        low = panes->PaneOfFrame(Frames()[1]);
        ASSERT_NE(top, nullptr);
        ASSERT_NE(low, nullptr);
    }

    // Saves the pane's page to its own file through Save Current Frame.
    std::string SaveFrame(CInputView* pane, const std::string& name)
    {
        // The command goes to the main view's target, not the pane's, so the active pane decides
        // which page is saved.
        panes->SetActivePane(pane);
        pane->SetModified(true);
        // EXPECT, because an ASSERT returns without a value and does not compile in a function
        // that returns a string.
        EXPECT_TRUE(RunPageCommand(main.CommandTarget(), *FindPageCommand(ID_FRAME_SAVE)));
        panes->SetActivePane(nullptr);
        return ReadTestFile(site / name);
    }

    CInputView* top = nullptr;
    CInputView* low = nullptr;
};

TEST_F(FramePageWrite, EachFramePageKeepsItsOwnDocumentTypeEncodingAndLineEnds)
{
    const std::string lowSaved = SaveFrame(low, "low.htm");
    // The search is case-sensitive. The frameset's type is spelt in capitals, so a type carried
    // over from the frameset page would be found.
    EXPECT_EQ(lowSaved.find("DOCTYPE"), std::string::npos)
        << "a frame page without a document type gets none:\n"
        << lowSaved;
    EXPECT_NE(lowSaved.find("caf\xE9"), std::string::npos) << "written in its own Windows-1252:\n"
                                                           << lowSaved;
    EXPECT_EQ(lowSaved.find("\r\n"), std::string::npos) << "its lines end as they did";

    const std::string topSaved = SaveFrame(top, "top.htm");
    // rfind with position 0 can match only at the start, which makes this a prefix test. The CRLF
    // in the text checks the first line's end as well.
    EXPECT_EQ(topSaved.rfind("<!doctype html>\r\n", 0), 0u) << topSaved;

    // The frameset page still writes its own declaration.
    EXPECT_EQ(Written().rfind(kFramesetType, 0), 0u);
}

TEST_F(FramePageWrite, ANewPageInAFrameIsWrittenWithoutTheFramesetsDocumentType)
{
    // A frame whose page file is missing gets a new page when it is saved.
    ASSERT_TRUE(FindPageCommand(ID_FRAME_SAVE));
    // Drops the page SetUp opened. top and low came from its panes and must not be used after
    // this.
    Reset();
    Open(std::string(kFramesetType) +
             "\n<html><frameset cols=\"*,*\"><frame src=\"a.htm\"><frame></frameset></html>",
         {{"a.htm", "<html><body><p>a</p></body></html>"}});
    ASSERT_TRUE(built);
    CInputView* empty = panes->PaneOfFrame(Frames()[1]);
    ASSERT_NE(empty, nullptr);
    const std::string path = site / "new.htm";
    CSaveDoc saver(doc.get());
    // The saver is made for the frameset's document, which has a document type, but the view
    // passed in belongs to the frame. The page written must follow the view.
    ASSERT_TRUE(saver.Save(empty, path, true));
    EXPECT_EQ(ReadTestFile(path).find("DOCTYPE"), std::string::npos) << ReadTestFile(path);
}

TEST_F(FramePageWrite, AFrameWithoutMarginsShowsItsPageWithThePagesUsualMargins)
{
    // The usual margins are read from a default ViewLineTable, so the expected values follow a
    // change of the defaults.
    const ViewLineTable usual;
    struct Case {
        // An absent attribute and an explicit 0 must stay apart: 0 gives no margin, while
        // marginwidth="3" alone gives left 3 and leaves top at its usual value.
        const char* attributes;
        int left, top;
    } cases[] = {{"", usual.m_flowLeft, usual.m_flowTop},
                 {" marginwidth=\"0\" marginheight=\"0\"", 0, 0},
                 {" marginwidth=\"3\"", 3, usual.m_flowTop}};
    for (const Case& c : cases) {
        Reset();
        Open("<html><frameset cols=\"*\"><frame src=\"a.htm\"" + std::string(c.attributes) +
                 "></frameset></html>",
             {{"a.htm", "<html><body><p>a</p></body></html>"}});
        CInputView* pane = Frames().empty() ? nullptr : panes->PaneOfFrame(Frames()[0]);
        CInputView& shown = pane ? *pane : main;
        EXPECT_EQ(shown.m_lineTable.m_flowLeft, c.left) << c.attributes;
        EXPECT_EQ(shown.m_lineTable.m_flowTop, c.top) << c.attributes;
    }
}

TEST_F(FramePageWrite, SaveFrameAsAndSaveFramesetPageWriteWhereTheUserChooses)
{
    const PageCommand* frameAs = FindPageCommand(ID_FRAME_SAVE_AS);
    const PageCommand* framesetPage = FindPageCommand(ID_FRAMESET_SAVE_PAGE);
    ASSERT_NE(frameAs, nullptr);
    ASSERT_NE(framesetPage, nullptr);
    // Saving a frame needs an active pane, whereas saving the frameset page does not, so only the
    // first command is disabled here.
    panes->SetActivePane(nullptr);
    EXPECT_EQ(PageCommandState(main.CommandTarget(), *frameAs).state, CommandState::Disable)
        << "no active pane";
    EXPECT_EQ(PageCommandState(main.CommandTarget(), *framesetPage).state, CommandState::Enable);

    panes->SetActivePane(low);
    {
        // The block ends this CFixedFileName before the next one is made. One entry in asked shows
        // that the command asked for a name once.
        CFixedFileName chosen(site / "low copy.htm");
        EXPECT_TRUE(RunPageCommand(main.CommandTarget(), *frameAs));
        ASSERT_EQ(chosen.asked.size(), 1u);
    }
    const std::string copy = ReadTestFile(site / "low copy.htm");
    EXPECT_NE(copy.find("caf\xE9"), std::string::npos) << copy;
    EXPECT_EQ(copy.find("DOCTYPE"), std::string::npos) << copy;
    panes->SetActivePane(nullptr);

    {
        CFixedFileName chosen(site / "set copy.htm");
        EXPECT_TRUE(RunPageCommand(main.CommandTarget(), *framesetPage));
    }
    EXPECT_EQ(ReadTestFile(site / "set copy.htm").rfind(kFramesetType, 0), 0u);
    EXPECT_EQ(doc->GetPathName(), site / "index.htm") << "the document keeps its own file";
}

} // namespace
