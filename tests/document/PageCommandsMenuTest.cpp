// The right-click menu of the page view and the source editor: its items
// by element kind, mode and page, and the right button showing it.
#include <gtest/gtest.h>

#include <string>

#include "../view/EditingSession.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "platform/Clipboard.h"
#include "platform/ContextMenu.h"

namespace {

// The menu as one line: items by text, "-" for a separator, a submenu as
// "Name{...}".
std::string Flatten(const std::vector<ContextMenuItem>& items)
{
    std::string out;
    for (const ContextMenuItem& item : items) {
        if (!out.empty())
            out += "|";
        if (item.separator)
            out += "-";
        else if (item.IsSubmenu())
            out += item.text + "{" + Flatten(item.submenu) + "}";
        else
            out += item.text + (item.enabled ? "" : "(off)");
    }
    return out;
}

// The first element of tag in the page (the n-th for n > 0).
CElement* FindTag(editing::EditingSession& s, int tag, int n = 0)
{
    for (CTreeNode* node = s.Root(); node; node = CPageTree::NextInOrder(node, s.Root()))
        if (CElement* e = node->GetElement(); e && e->GetTagCode() == tag && n-- == 0)
            return e;
    return nullptr;
}

class RecordingMenuHost : public IContextMenuHost {
public:
    RecordingMenuHost() : m_previous(SetContextMenuHost(this)) {}
    ~RecordingMenuHost() override { SetContextMenuHost(m_previous); }
    void ShowContextMenu(const ContextMenuModel& menu, CPoint) override { shown.push_back(Flatten(menu.Items())); }
    std::vector<std::string> shown;

private:
    IContextMenuHost* m_previous;
};

const std::string kElementStart =
    "&Save|C&ut|&Copy|&Paste|-|&View HTML Source\tCtrl+E|&Apply Style Sheet...|&Clear Style Sheet|-|";
const std::string kPageEnd = "&Dhtml Properties|Pa&ge Properties";
const std::string kTableGroup = "&Table{&Table Properties|C&ell Properties|&Add a Row(off)|A&dd a Column(off)|"
                                "Delete a &Row(off)|Delete a &Column(off)|&Merge Cells(off)|"
                                "&Split into Columns(off)|S&plit into Rows(off)}";
const std::string kImageMenu = "&Image{&Image Properties|Thumb&nail|&Set Transparent Color|&Write Text to Image|"
                               "C&hange Text on Image|&Set Swap Image|Save &Image As|-|&Horizontal Flip|"
                               "&Vertical Flip|&Circle Map|&Rectangle Map|&Polygon Map}";

const char* const kPage =
    "<html><body>"
    "<p><a href=\"x.htm\">café</a> <img src=\"p.gif\" width=20 height=20> 日本語</p>"
    "<form><input type=submit value=Go><input type=checkbox><input type=radio>"
    "<input type=text value=\"naïve\"><select><option>one</select><textarea>t</textarea></form>"
    "<script>var a = 1;</script><hr>"
    "<table><tr><td>cell 日本</td></tr></table>"
    "<ul><li>item</li></ul>"
    "</body></html>";

} // namespace

// Each element kind's own items stand between the common items and the
// page's; inside a cell the Table group follows them, inside a FORM the
// form's item.
TEST(PageCommandsMenu, ItemsByElementKind)
{
    CMemoryClipboard clipboard;
    CClipboardScope clipboardScope(clipboard);
    editing::EditingSession s;
    ASSERT_TRUE(s.Open(kPage, 600)) << s.error;
    struct Case {
        int tag;
        int n;
        std::string own;
    };
    const Case cases[] = {
        {TAG_A, 0, "&Hyperlink|-|"},
        {TAG_IMG, 0, "&Hyperlink|-|" + kImageMenu + "|"},
        {TAG_INPUT, 0, "Button Properties|-|&Form Property|"},    // SUBMIT
        {TAG_INPUT, 1, "Box Properties|-|&Form Property|"},       // CHECKBOX
        {TAG_INPUT, 2, "Box Properties|-|&Form Property|"},       // RADIO
        {TAG_INPUT, 3, "&Edit Properties|-|&Form Property|"},     // TEXT
        {TAG_SELECT, 0, "&Select Properties|&Form Property|"},
        {TAG_TEXTAREA, 0, "Text&Area Properties|&Form Property|"},
        {TAG_SCRIPT, 0, "&Script Properties|"},                   // only its own item
        {TAG_HR, 0, "Line Properties|"},
        {TAG_TABLE, 0, kTableGroup + "|-|"},
        {TAG_TD, 0, kTableGroup + "|-|"},
        {TAG_LI, 0, "&List Properties|"},
    };
    for (const Case& c : cases) {
        CElement* element = FindTag(s, c.tag, c.n);
        ASSERT_NE(element, nullptr) << c.tag;
        EXPECT_EQ(Flatten(s.doc->BuildContextMenu(element, &s.view, false).Items()), kElementStart + c.own + kPageEnd)
            << "tag " << c.tag << " #" << c.n;
    }
    // A text run: its own items; inside a cell the Table group follows.
    EXPECT_EQ(Flatten(s.doc->BuildContextMenu(s.Run(" 日本語"), &s.view, false).Items()),
              kElementStart + "&Hyperlink|High&light Color|-|&Text Properties|" + kPageEnd);
    EXPECT_EQ(Flatten(s.doc->BuildContextMenu(s.Run("cell 日本"), &s.view, false).Items()),
              kElementStart + "&Hyperlink|High&light Color|-|&Text Properties|" + kTableGroup + "|-|" + kPageEnd);
    // A table becomes the view's current table.
    EXPECT_EQ(s.view.m_caret.m_pClickedTable, FindTag(s, TAG_TABLE));
}

// With a selection the page view offers Hyperlink and the clipboard
// commands; the source editor offers the clipboard commands and its own
// items; a frameset page adds its Frame submenu.
TEST(PageCommandsMenu, SelectionSourceModeAndFrameset)
{
    CMemoryClipboard clipboard;
    CClipboardScope clipboardScope(clipboard);
    editing::EditingSession s;
    ASSERT_TRUE(s.Open("<p>café‸ 日本語</p>", 600)) << s.error;
    EXPECT_EQ(Flatten(s.doc->BuildContextMenu(s.Run("café 日本語"), &s.view, true).Items()),
              "&Save|&Hyperlink|C&ut|&Copy|&Paste|-|&Hyperlink|High&light Color|-|&Text Properties|" + kPageEnd);
    s.view.m_screen.m_viewMode = ViewScreenState::VIEWMODE_SOURCE;
    const std::string source = "&Save|C&ut|&Copy|&Paste|&View Page\tCtrl+E|&HTML Source Properties";
    EXPECT_EQ(Flatten(s.doc->BuildContextMenu(nullptr, &s.view, false).Items()), source);
    EXPECT_EQ(Flatten(s.doc->BuildContextMenu(nullptr, &s.view, true).Items()), source);
    s.view.m_screen.m_viewMode = ViewScreenState::VIEWMODE_PAGE;

    editing::EditingSession f;
    ASSERT_TRUE(f.Open("<html><frameset cols=\"50%,50%\"><frame src=\"a.htm\"><frame src=\"b.htm\"></frameset></html>",
                       600))
        << f.error;
    ASSERT_TRUE(f.doc->m_bFrameset);
    EXPECT_EQ(Flatten(f.doc->BuildContextMenu(FindTag(f, TAG_FRAME), &f.view, false).Items()),
              kElementStart +
                  "Frame{Frame Properties|Frameset Properties|View Base File Source|View Current Source|Save &Frame|"
                  "Save Frame &As ...|Set Frame Source|Add A New Row In Frame|Add A New Column In Frame|"
                  "Delete Current Frame}|-|" +
                  kPageEnd);
}

// The right button over a link shows the menu with Link to File; in the
// source editor it shows the source menu.
TEST(PageCommandsMenu, RightButtonShowsTheMenu)
{
    CMemoryClipboard clipboard;
    CClipboardScope clipboardScope(clipboard);
    RecordingMenuHost host;
    editing::EditingSession s;
    ASSERT_TRUE(s.Open("<p><a href=\"x.htm\">café link</a> 日本語</p>", 600)) << s.error;
    CElement* run = s.Run("café link");
    ASSERT_NE(run, nullptr);
    const CRect box = run->GetLineRect(&s.view, 0, false);
    s.view.Mouse().OnRButtonDown(0, CPoint(box.left + 2, (box.top + box.bottom) / 2));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0], "&Save|C&ut|&Copy|&Paste|-|Link to &File|&View HTML Source\tCtrl+E|"
                             "&Apply Style Sheet...|&Clear Style Sheet|-|&Hyperlink|High&light Color|-|"
                             "&Text Properties|" +
                                 kPageEnd);
}

// Texts on the clipboard ask for a separator before the menu's first
// group, which a menu never starts with.
TEST(PageCommandsMenu, SeparatorsNeverLeadTrailOrDouble)
{
    ContextMenuModel menu;
    menu.AddSeparator();
    menu.AddItem("a", 1);
    menu.AddSeparator();
    menu.AddSeparator();
    ContextMenuModel& sub = menu.AddSubmenu("s");
    sub.AddSeparator();
    sub.AddItem("b", 2);
    sub.AddSeparator();
    menu.AddSeparator();
    EXPECT_EQ(Flatten(menu.Items()), "a|-|s{b}");
}
