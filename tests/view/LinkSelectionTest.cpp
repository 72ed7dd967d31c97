// Links given to the selected text, the images that use an image map and
// the format fields the selected runs share, on pages opened in an editing
// view with their selection marked (‹ and ›).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../model/WrittenSubtree.h"
#include "EditingSession.h"
#include "elements/LinkElements.h"
#include "model/ElementFactory.h"

namespace {

using editing::EditingSession;

const std::string kFrom = editing::kSelectionStart;
const std::string kTo = editing::kSelectionEnd;

std::string Page(const std::string& body)
{
    return "<html><head><title>t</title></head><body>" + body + "</body></html>";
}

// The BODY as the writer writes it, on one line.
std::string BodyHtml(EditingSession& s)
{
    // A page without a BODY gives an empty string, which matches none of the expected texts, as
    // they start with the body tag.
    CElement* body = s.view.GetPaneBodyElement();
    return body ? WriteSubtreeFlat(s.doc.get(), &s.view, *s.doc->GetPageTree(), body->GetTreeNode(), 0) : "";
}

// Makes a template A that is in no page; the caller owns it. The href is stored with its quotes,
// as part of the value.
std::unique_ptr<CElement> LinkTo(EditingSession& s, const char* href)
{
    auto link = CreateElementOfTag(s.doc.get(), TAG_A);
    static_cast<CAnchorElement&>(*link).m_strHref = std::string("\"") + href + "\"";
    return link;
}

// The link is applied run by run. In the first case "cd" and "ef" each get an A of their own,
// although they are neighbours with the same target; the two are not merged. A link cut in the
// middle is split, and the part after the selection keeps the old href.
TEST(LinkToSelection, EachSelectedRunEndsUpInTheNewLink)
{
    struct Case {
        const char* why;
        std::string body;
        const char* expected;
    } cases[] = {
        {"a linked and a plain run: the linked part leaves its old link, the plain one gets a new A",
         "<p><a href=\"old.htm\">ab" + kFrom + "cd</a>ef" + kTo + "gh</p>",
         "<body><p><a href=\"old.htm\">ab</a><a href=\"new.htm\">cd</a><a href=\"new.htm\">ef</a>gh</p></body>"},
        {"the middle of a link: the old link stays on both sides",
         "<p><a href=\"old.htm\">ab" + kFrom + "cd" + kTo + "ef</a></p>",
         "<body><p><a href=\"old.htm\">ab</a><a href=\"new.htm\">cd</a><a href=\"old.htm\">ef</a></p></body>"},
        {"a run in bold inside a link keeps its bold",
         "<p><a href=\"old.htm\">ab<b>" + kFrom + "cd" + kTo + "</b></a></p>",
         "<body><p><a href=\"old.htm\">ab</a><a href=\"new.htm\"><b>cd</b></a></p></body>"},
        {"plain text in two paragraphs",
         "<p>a" + kFrom + "b</p><p>c" + kTo + "d</p>",
         "<body><p>a<a href=\"new.htm\">b</a></p><p><a href=\"new.htm\">c</a>d</p></body>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EditingSession s;
        ASSERT_TRUE(s.Open(Page(c.body), 600)) << s.error;
        const auto link = LinkTo(s, "new.htm");
        // The tree gets a plain pointer and the test keeps the template. One template can serve
        // several runs, as the two new links in the first case show.
        s.doc->GetPageTree()->ApplyLinkToSelection(&s.view, link.get());
        EXPECT_EQ(BodyHtml(s), c.expected);
    }
}

TEST(LinkToSelection, NothingChangesWithoutASelectionOrALink)
{
    EditingSession s;
    ASSERT_TRUE(s.Open(Page("<p>a" + kFrom + "b" + kTo + "c</p>"), 600)) << s.error;
    const std::string before = BodyHtml(s);
    CPageTree* tree = s.doc->GetPageTree();
    // A valid element with the wrong tag: the call has to look at the template's tag, not just at
    // whether there is one.
    const auto bold = CreateElementOfTag(s.doc.get(), TAG_B);
    tree->ApplyLinkToSelection(&s.view, bold.get());
    EXPECT_EQ(BodyHtml(s), before) << "a template that is no A";
    tree->ApplyLinkToSelection(&s.view, nullptr);
    EXPECT_EQ(BodyHtml(s), before);

    // The page is opened again, so the tree is asked for anew below instead of using the pointer
    // from above.
    ASSERT_TRUE(s.Open(Page("<p>a" + editing::kCaretMark + "bc</p>"), 600)) << s.error;
    const auto link = LinkTo(s, "new.htm");
    s.doc->GetPageTree()->ApplyLinkToSelection(&s.view, link.get());
    EXPECT_EQ(BodyHtml(s), "<body><p>abc</p></body>") << "a caret alone";
}

// The usemap value must be '#' followed by the whole map name, in upper or lower case. For MAP1,
// "#Map1" counts, while "map1" lacks the '#', "#map" is too short and "#map1x" too long.
TEST(LinkImageMap, CountsTheImagesNamingTheMap)
{
    struct Case {
        const char* useMap;
        int counted;
    } cases[] = {
        {"#map1", 1}, {"#MAP1", 1}, {"#Map1", 1}, {"map1", 0}, {"#map2", 0}, {"#map", 0}, {"#map1x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useMap);
        EditingSession s;
        // The second image has no usemap and must not count in any case, so the result is at most
        // one.
        const std::string body = std::string("<map name=\"MAP1\"><area shape=\"rect\" coords=\"0,0,5,5\" "
                                             "href=\"a.htm\"></map><p><img src=\"x.gif\" usemap=\"") +
                                 c.useMap + "\"><img src=\"y.gif\"></p>";
        ASSERT_TRUE(s.Open(Page(body), 600)) << s.error;
        CTreeNode* root = s.Root();
        CElement* map = nullptr;
        CElement* area = nullptr;
        for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root)) {
            if (n->GetTagCode() == TAG_MAP)
                map = n->GetElement();
            if (n->GetTagCode() == TAG_AREA)
                area = n->GetElement();
        }
        ASSERT_TRUE(map && area);
        // The search may start at the map itself or at an area inside it, with the same count.
        for (CElement* from : {map, area}) {
            // Starting at 10 shows that the call adds to the caller's count instead of setting it:
            // "#MAP1" gives 11, "#map2" leaves 10.
            int count = 10;
            s.doc->GetPageTree()->CountImagesUsingMap(root, from, count);
            EXPECT_EQ(count, 10 + c.counted) << "from the " << from->GetTagName();
        }
    }
}

TEST(LinkImageMap, NoMapCountsNothing)
{
    EditingSession s;
    // The page does have an image with a usemap, so a count of 0 comes from the arguments: an
    // element in no map, a null element, or a null root.
    ASSERT_TRUE(s.Open(Page("<p>x<img src=\"x.gif\" usemap=\"#m\"></p>"), 600)) << s.error;
    int count = 0;
    CPageTree* tree = s.doc->GetPageTree();
    tree->CountImagesUsingMap(s.Root(), s.Run("x"), count);
    tree->CountImagesUsingMap(s.Root(), nullptr, count);
    tree->CountImagesUsingMap(nullptr, s.Run("x"), count);
    EXPECT_EQ(count, 0);
}

using Agreement = CPageTree::SelectionFormatAgreement;

TEST(SelectionFormat, OnlyTheFieldsThatDifferAreCleared)
{
    // Pairs each name with its flag, so that one loop can check all the listed flags in every
    // case, including those that must stay set.
    static constexpr struct Field {
        const char* name;
        bool Agreement::* flag;
    } kFields[] = {
        {"size", &Agreement::size},
        {"bold", &Agreement::bold},
        {"textColor", &Agreement::textColor},
        {"backColor", &Agreement::backColor},
        {"faceName", &Agreement::faceName},
        {"italic", &Agreement::italic},
        {"emphasis", &Agreement::emphasis},
        {"teletype", &Agreement::teletype},
        {"underline", &Agreement::underline},
        {"strike", &Agreement::strike},
        {"strong", &Agreement::strong},
        {"subscript", &Agreement::subscript},
        {"superscript", &Agreement::superscript},
        {"blink", &Agreement::blink},
        {"defaultTextColor", &Agreement::defaultTextColor},
        {"defaultBackground", &Agreement::defaultBackground},
    };
    // The fields the elements of a page give its runs, and, for the rest,
    // the second selected run's format changed directly.
    using Change = void (*)(TextFormat&);
    // The cases with a change still put "cd" in bold, which makes it a run of its own beside "ab";
    // that is why "bold" is in their lists too. The last case changes the alignment, which has no
    // flag, so only "bold" is cleared.
    struct Case {
        std::string body;
        Change changeSecond; // applied to the run "cd"
        std::vector<std::string> cleared;
    } cases[] = {
        {"<p>" + kFrom + "ab<u>cd</u>" + kTo + "</p>", nullptr, {"underline"}},
        {"<p><u>" + kFrom + "ab</u>cd" + kTo + "</p>", nullptr, {"underline"}},
        {"<p>" + kFrom + "ab<u>cd</u>ef" + kTo + "</p>", nullptr, {"underline"}},
        {"<p>" + kFrom + "ab<b>cd</b><i>ef</i>" + kTo + "</p>", nullptr, {"bold", "italic"}},
        {"<p>" + kFrom + "ab<tt>cd</tt><strike>ef</strike>" + kTo + "</p>", nullptr, {"teletype", "strike"}},
        {"<p>" + kFrom + "ab<strong>cd</strong>" + kTo + "</p>", nullptr, {"strong"}},
        {"<p>" + kFrom + "ab<sub>cd</sub><sup>ef</sup>" + kTo + "</p>", nullptr, {"subscript", "superscript"}},
        {"<p>" + kFrom + "ab</p><p>cd" + kTo + "</p>", nullptr, {}},
        {"<p>a" + kFrom + "bc" + kTo + "d</p>", nullptr, {}},
        {"<p>ab" + editing::kCaretMark + "cd</p>", nullptr, {}},
        {"<p>" + kFrom + "ab<b>cd" + kTo + "</b></p>",
         [](TextFormat& f) {
             // A colour of its own also ends the default colour, so two flags differ from the run
             // "ab": the colour and the default one.
             f.textColor = RGB(255, 0, 0);
             f.defaultTextColor = false;
         },
         {"bold", "textColor", "defaultTextColor"}},
        {"<p>" + kFrom + "ab<b>cd" + kTo + "</b></p>",
         [](TextFormat& f) {
             f.backColor = RGB(255, 255, 0);
             f.defaultBackground = false;
         },
         {"bold", "backColor", "defaultBackground"}},
        {"<p>" + kFrom + "ab<b>cd" + kTo + "</b></p>", [](TextFormat& f) { f.size = 5; }, {"bold", "size"}},
        {"<p>" + kFrom + "ab<b>cd" + kTo + "</b></p>", [](TextFormat& f) { f.blink = true; }, {"bold", "blink"}},
        {"<p>" + kFrom + "ab<b>cd" + kTo + "</b></p>", [](TextFormat& f) { f.emphasis = true; },
         {"bold", "emphasis"}},
        {"<p>" + kFrom + "ab<b>cd" + kTo + "</b></p>", [](TextFormat& f) { f.faceName = "Courier"; },
         {"bold", "faceName"}},
        {"<p>" + kFrom + "ab<b>cd" + kTo + "</b></p>", [](TextFormat& f) { f.alignment = ALIGN_RIGHT; },
         {"bold"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EditingSession s;
        ASSERT_TRUE(s.Open(Page(c.body), 600)) << s.error;
        if (c.changeSecond) {
            // Stops here if the run is missing, as the next line uses the pointer unchecked.
            ASSERT_TRUE(s.Run("cd"));
            c.changeSecond(s.Run("cd")->Format());
        }
        // The flags start out set and the call only clears those on which the selected runs
        // differ. With a single run, or just a caret, all of them stay set.
        Agreement flags;
        s.doc->GetPageTree()->GetCommonSelectionFormat(&s.view, flags);
        for (const Field& f : kFields) {
            const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), f.name) != c.cleared.end();
            // Checks both directions: a listed field must be cleared, and one not listed must
            // still be set.
            EXPECT_EQ(flags.*f.flag, !cleared) << f.name;
        }
    }
}

TEST(SelectionFormat, AFieldTheCallerClearedStaysCleared)
{
    EditingSession s;
    ASSERT_TRUE(s.Open(Page("<p>" + kFrom + "ab<b>cd</b>" + kTo + "</p>"), 600)) << s.error;
    Agreement flags;
    // Neither "ab" nor "cd" is italic, so the runs agree on it and the call has no reason of its
    // own to clear it. A false at the end can only be the caller's.
    flags.italic = false;
    s.doc->GetPageTree()->GetCommonSelectionFormat(&s.view, flags);
    EXPECT_FALSE(flags.italic) << "a field the caller cleared is not set again";
    EXPECT_FALSE(flags.bold);
    EXPECT_TRUE(flags.underline);
}

} // namespace

// Moves a table in the middle of a page to a second document and back, comparing the owners of all
// elements before and after. The paragraphs on both sides are there to show a move that reaches
// too far.
TEST(SubtreeOwner, EveryElementOfTheSubtreeAndNoOtherMovesToTheDocument)
{
    EditingSession s;
    EditingSession other;
    ASSERT_TRUE(s.Open(Page("<p>a<b>b</b></p><table><tr><td>c</td></tr></table><p>d</p>"), 600)) << s.error;
    ASSERT_TRUE(other.Open(Page("<p>x</p>"), 600)) << other.error;
    CTreeNode* table = nullptr;
    for (CTreeNode* n = s.Root(); n; n = CPageTree::NextInOrder(n, s.Root()))
        if (n->GetTagCode() == TAG_TABLE)
            table = n;
    ASSERT_TRUE(table);
    // One letter per element in document order: its tag's first letter
    // ('#' for text) when the other document owns it, '.' otherwise.
    auto owners = [&] {
        std::string out;
        // Nodes without an element add no letter, so a position in the string counts elements, not
        // nodes.
        for (CTreeNode* n = s.Root(); n; n = CPageTree::NextInOrder(n, s.Root()))
            if (CElement* e = n->GetElement())
                out += e->GetDocument() != other.doc.get() ? '.' : e->GetTagName().empty() ? '#' : e->GetTagName()[0];
        return out;
    };
    const std::string before = owners();
    CPageTree::SetSubtreeOwner(table, other.doc.get());
    const std::string after = owners();
    // The loop below reads both strings by the same index, so they must be equally long.
    ASSERT_EQ(after.size(), before.size());
    std::string moved;
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i])
            moved += after[i];
    // TABLE, its row and cell, the cell's paragraph and the text run "c"
    // move, side by side; nothing before or after them does.
    EXPECT_EQ(moved, "TTTP#") << after;
    // An element inside the table that was left behind would put a dot among the letters, and the
    // search would fail.
    EXPECT_NE(after.find(moved), std::string::npos) << after;
    // Gives the elements back before the sessions end: the other one, declared later, is destroyed
    // first, and nothing in this page should still name its document.
    CPageTree::SetSubtreeOwner(table, s.doc.get());
    EXPECT_EQ(owners(), before);
    // A null subtree must simply be accepted; there is no result to compare.
    CPageTree::SetSubtreeOwner(nullptr, other.doc.get());
}
