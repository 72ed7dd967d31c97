// The document's editing operations that commands call: inserting a
// table, the list commands with their states, inserting a script
// component, and loading a frame's page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "../view/EditingSession.h"
#include "commands/PageCommands.h"
#include "elements/FrameElements.h"
#include "model/ElementFactory.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "platform/ScriptedPrompts.h"

namespace {

CElement* FindTag(editing::EditingSession& s, int tag, int n = 0)
{
    for (CTreeNode* node = s.Root(); node; node = CPageTree::NextInOrder(node, s.Root()))
        if (CElement* e = node->GetElement(); e && e->GetTagCode() == tag && n-- == 0)
            return e;
    return nullptr;
}

// The WIDTH values of the TDs of the written page, row by row ("-" for a
// TD without one), rows joined with "/".
std::string CellWidths(const std::string& html)
{
    std::string out;
    const std::regex tag(R"(<(/?)(TR|TD)\b([^>]*)>)", std::regex::icase);
    for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        std::string name = m[2].str();
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (m[1].str().empty() && name == "TR") {
            out += out.empty() ? "" : "/";
        } else if (m[1].str().empty() && name == "TD") {
            std::smatch width;
            const std::string attrs = m[3].str();
            out += std::regex_search(attrs, width, std::regex(R"(WIDTH="?([^" ]*))", std::regex::icase))
                       ? width[1].str() + " "
                       : "- ";
        }
    }
    return out;
}

} // namespace

// Three columns at 100 per cent share the width as 33, 33 and 34 per cent,
// written on the first row's cells only; a caption goes above the rows.
TEST(PageCommandsEdit, InsertTableSharesTheWidthInTheFirstRow)
{
    editing::EditingSession s;
    ASSERT_TRUE(s.Open("<p>café‸ 日本語</p>", 600)) << s.error;
    CElement* table = s.doc->InsertTable(&s.view, 3, 2, "日本語 caption", false, nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(s.view.GetCurrentElement(), FindTag(s, TAG_TD));
    const std::string html = s.Written();
    EXPECT_EQ(CellWidths(html), "33% 33% 34% /- - - ") << html;
    EXPECT_NE(html.find("border=1"), std::string::npos) << html;
    EXPECT_NE(html.find("table-layout:fixed"), std::string::npos) << html;
    const size_t caption = html.find("日本語 caption");
    ASSERT_NE(caption, std::string::npos) << html;
    EXPECT_LT(caption, html.find("<tr")) << html;
    EXPECT_NE(html.find("café"), std::string::npos);

    // Seven columns: 14 each, the last takes the rest; a bottom caption
    // goes after the rows.
    editing::EditingSession b;
    ASSERT_TRUE(b.Open("<p>naïve‸</p>", 600)) << b.error;
    ASSERT_NE(b.doc->InsertTable(&b.view, 7, 1, "below", true, nullptr), nullptr);
    const std::string bottom = b.Written();
    EXPECT_EQ(CellWidths(bottom), "14% 14% 14% 14% 14% 14% 16% ") << bottom;
    EXPECT_GT(bottom.find("below"), bottom.rfind("</tr")) << bottom;

    // A model table gives its attributes and its width: 300 pixels over
    // four columns.
    editing::EditingSession m;
    ASSERT_TRUE(m.Open("<p>日本語‸</p>", 600)) << m.error;
    std::unique_ptr<CElement> model = CreateElementOfTag(m.doc.get(), TAG_TABLE);
    const ParsedAttribute rows[] = {{1058, "WIDTH", "300"}, {1007, "BORDER", "4"}};
    model->SetAttributes(rows);
    ASSERT_NE(m.doc->InsertTable(&m.view, 4, 1, "", false, model.get()), nullptr);
    const std::string pixels = m.Written();
    EXPECT_EQ(CellWidths(pixels), "75 75 75 75 ") << pixels;
    EXPECT_NE(pixels.find("border=4"), std::string::npos) << pixels;
}

// Number List turns the paragraph at the caret into a list item of an OL
// and checks itself; the inserting commands make a list of their TYPE with
// a placeholder item and check their style.
TEST(PageCommandsEdit, ListCommandsAndTheirStates)
{
    editing::EditingSession s;
    ASSERT_TRUE(s.Open("<p>café‸ 日本語</p><p>second</p>", 600)) << s.error;
    const size_t undoBefore = s.view.GetUndoList()->size();
    s.doc->OnListStyle(&s.view, 30019);
    s.Settle();
    EXPECT_EQ(s.doc->m_nListStyle, 3);
    EXPECT_EQ(s.view.GetUndoList()->size(), undoBefore + 1);
    const std::string html = s.Written();
    EXPECT_NE(html.find("<ol type=1"), std::string::npos) << html;
    EXPECT_NE(html.find("café 日本語"), std::string::npos) << html;
    ASSERT_NE(s.view.GetCurrentElement(), nullptr);
    EXPECT_TRUE(s.doc->GetListStyleState(&s.view, 30019).checked) << html;
    EXPECT_FALSE(s.doc->GetListStyleState(&s.view, 30022).checked);
    EXPECT_FALSE(s.doc->GetListStyleState(&s.view, 30028).checked);
    EXPECT_TRUE(s.doc->GetListStyleState(&s.view, 30028).enabled);
    // Source mode greys the converting commands.
    s.view.m_screen.m_viewMode = ViewScreenState::VIEWMODE_SOURCE;
    EXPECT_FALSE(s.doc->GetListStyleState(&s.view, 30019).enabled);
    s.view.m_screen.m_viewMode = ViewScreenState::VIEWMODE_PAGE;

    struct Case {
        int command;
        const char* list;
        const char* written; // the list's start tag as written
        int style;
    };
    const Case cases[] = {
        {30020, "OL", "<ol type=A>", 4},     {30021, "OL", "<ol type=a>", 5},
        {30023, "OL", "<ol type=i>", 7},     {30025, "UL", "<ul type=disc>", 0},
        {30027, "UL", "<ul type=circle>", 1},
    };
    for (const Case& c : cases) {
        editing::EditingSession i;
        ASSERT_TRUE(i.Open("<p>日本語‸</p>", 600)) << i.error;
        i.doc->OnListStyle(&i.view, c.command);
        i.Settle();
        EXPECT_EQ(i.doc->m_nListStyle, c.style) << c.command;
        CElement* current = i.view.GetCurrentElement();
        ASSERT_NE(current, nullptr) << c.command;
        EXPECT_TRUE(current->IsPlaceholder()) << c.command;
        CElement* list = CPageTree::FindAncestorWithTags(current, c.list[0] == 'O' ? TAG_OL : TAG_UL);
        ASSERT_NE(list, nullptr) << c.command;
        const std::string html = i.Written();
        EXPECT_NE(html.find(c.written), std::string::npos) << html;
        EXPECT_TRUE(i.doc->GetListStyleState(&i.view, c.command).checked) << c.command;
        EXPECT_NE(html.find("日本語"), std::string::npos);
    }
    // The inserting OL commands check only their own style.
    editing::EditingSession o;
    ASSERT_TRUE(o.Open("<p>x‸</p>", 600)) << o.error;
    o.doc->OnListStyle(&o.view, 30021);
    EXPECT_TRUE(o.doc->GetListStyleState(&o.view, 30021).checked);
    EXPECT_FALSE(o.doc->GetListStyleState(&o.view, 30020).checked);
    EXPECT_FALSE(o.doc->GetListStyleState(&o.view, 30023).checked);
}

// A script component goes in at the caret inside the run, in one undo
// step that takes the page back as it was.
TEST(PageCommandsEdit, InsertScriptComponentInOneUndoStep)
{
    editing::EditingSession s;
    ASSERT_TRUE(s.Open("<p>café‸ 日本語</p>", 600)) << s.error;
    const std::string before = s.Written();
    const size_t undoBefore = s.view.GetUndoList()->size();
    CElement* script = s.doc->InsertScriptComponent(&s.view, "document.write('ü');", "日本 café");
    ASSERT_NE(script, nullptr);
    s.Settle();
    EXPECT_EQ(s.view.GetUndoList()->size(), undoBefore + 1);
    const std::string html = s.Written();
    const size_t cafe = html.find("café");
    const size_t visible = html.find("日本 café");
    const size_t tag = html.find("<script language=\"JavaScript\">");
    const size_t rest = html.find(" 日本語");
    ASSERT_NE(tag, std::string::npos) << html;
    EXPECT_LT(cafe, visible) << html;
    EXPECT_LT(visible, tag) << html;
    EXPECT_LT(tag, rest) << html;
    EXPECT_NE(html.find("document.write('ü');"), std::string::npos) << html;
    EXPECT_EQ(CPageTree::FindAncestorWithTags(script, TAG_P) != nullptr, true);
    OnEditUndo(s.view.CommandTarget());
    s.Settle();
    EXPECT_EQ(s.Written(), before);

    // Without a visible text the SCRIPT alone goes in, at a run's start
    // before it.
    editing::EditingSession t;
    ASSERT_TRUE(t.Open("<p>‸日本語</p>", 600)) << t.error;
    ASSERT_NE(t.doc->InsertScriptComponent(&t.view, "x();", ""), nullptr);
    const std::string alone = t.Written();
    EXPECT_LT(alone.find("<script"), alone.find("日本語")) << alone;
}

// A frame never loads the page it belongs to: by its path, or by a
// relative name that resolves to it. An empty source marks the pane
// empty; a missing file is offered for creation.
TEST(PageCommandsEdit, LoadPageRefusesThePagesOwnPath)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vivadov-loadpage-test";
    std::filesystem::create_directories(folder);
    const std::string page = (folder / "frames.htm").string();
    editing::EditingSession s;
    ASSERT_TRUE(s.Open("<html><frameset cols=\"50%,50%\"><frame name=\"left\" src=\"a.htm\">"
                       "<frame name=\"right\" src=\"b.htm\"></frameset></html>",
                       600, page))
        << s.error;
    s.doc->SetPathName(page);
    auto* frame = dynamic_cast<CFrameElement*>(FindTag(s, TAG_FRAME));
    ASSERT_NE(frame, nullptr);
    CScriptedPrompts prompts;
    CPromptServiceScope scope(prompts);
    for (const std::string& self : {page, std::string("frames.htm")}) {
        frame->m_strSrc = "a.htm";
        EXPECT_EQ(s.doc->LoadPage(&s.view, frame, self, 0, false), 1) << self;
        EXPECT_TRUE(frame->m_strSrc.empty()) << self;
    }

    CInputView pane;
    pane.SetDocument(s.doc.get());
    pane.SetDisplayedRoot(s.view.GetDisplayedRoot());
    EXPECT_EQ(s.doc->LoadPage(&pane, frame, "", 7, false), 0);
    EXPECT_TRUE(pane.Pane().State().m_bEmptyFramePane);
    EXPECT_EQ(pane.Pane().State().m_nFrameValue, 7);
    EXPECT_EQ(frame->m_nUnloaded, 1);

    // "ç.htm" does not exist: Cancel loads nothing, OK records it.
    prompts.Expect("Can't open the file", IDCANCEL);
    EXPECT_EQ(s.doc->LoadPage(&pane, frame, "ç.htm", 1, false), 1);
    prompts.Expect("Create a new file?", IDOK);
    EXPECT_EQ(s.doc->LoadPage(&pane, frame, "ç.htm", 1, false), 2);
    EXPECT_EQ(std::string(frame->m_strSrc), (folder / "ç.htm").string());
    EXPECT_EQ(prompts.Check(), "");
    // Resolving only answers before the file is read.
    EXPECT_EQ(s.doc->LoadPage(&pane, frame, "other.htm", 1, true), 0);
    EXPECT_EQ(pane.Pane().State().m_strPanePath, (folder / "other.htm").string());
    pane.SetDocument(nullptr);
    std::filesystem::remove_all(folder);
}

// The frame and find commands go to the view as its own commands; Edit
// Mode asks the view to switch modes and names the mode it goes to.
TEST(PageCommandsEdit, ForwardedCommandsEditModeAndCurrentElement)
{
    editing::EditingSession s;
    ASSERT_TRUE(s.Open("<p>café‸ 日本語</p>", 600)) << s.error;
    const std::pair<int, int> forwarded[] = {{30104, 30134}, {30132, 30136}, {30131, 30135}, {30456, 30140},
                                             {30130, 30138}, {30129, 30137}, {30173, 30174}, {30111, 30150},
                                             {30113, 30151}, {30114, 30152}};
    for (const auto& [command, posted] : forwarded) {
        s.window.commands.clear();
        EXPECT_TRUE(s.doc->ForwardToView(&s.view, command)) << command;
        EXPECT_EQ(s.window.commands, std::vector<int>{posted}) << command;
    }
    EXPECT_FALSE(s.doc->ForwardToView(&s.view, 30005));

    s.window.commands.clear();
    s.doc->OnEditMode(&s.view);
    EXPECT_EQ(s.window.commands, std::vector<int>{30133});
    CRazoruDoc::PageCommandState mode = s.doc->GetEditModeState(&s.view);
    EXPECT_TRUE(mode.enabled);
    EXPECT_FALSE(mode.checked);
    EXPECT_EQ(mode.text, "&View HTML Source\tCtrl+E");
    s.view.m_screen.m_viewMode = ViewScreenState::VIEWMODE_SOURCE;
    mode = s.doc->GetEditModeState(&s.view);
    EXPECT_TRUE(mode.checked);
    EXPECT_EQ(mode.text, "&View Page\tCtrl+E");
    s.view.m_screen.m_viewMode = ViewScreenState::VIEWMODE_PAGE;
    s.doc->m_bPreviewDocument = true;
    EXPECT_FALSE(s.doc->GetEditModeState(&s.view).enabled);
    s.doc->m_bPreviewDocument = false;

    // The current element by its tag name; a text run has none.
    EXPECT_EQ(s.doc->DescribeCurrentElement(&s.view), "ID - 5110");
    s.view.SetCurrentElement(FindTag(s, TAG_P), false);
    EXPECT_EQ(s.doc->DescribeCurrentElement(&s.view), "P");
    s.view.SetCurrentElement(nullptr, false);
    EXPECT_EQ(s.doc->DescribeCurrentElement(&s.view), "No CurrentNode");
    EXPECT_EQ(s.doc->DescribeCurrentElement(nullptr), "No CurrentNode");
}
