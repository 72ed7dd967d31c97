// The list commands and the joining of neighbouring lists, on pages read
// through the reader: the BODY's content before and after.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../document/ReadPageFixture.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "util/Utf8Boundary.h"

namespace {

// Each test reads a page, sends one list operation to an element in it and compares the BODY as
// written afterwards. ApplyListCommand turns paragraphs into list items and back, and a list it
// makes also joins an equal list before it; MergeAdjacentLists does such joining on its own and is
// tested directly in the last test. The commands work with the view as well as the tree: they
// leave the current element and caret there and heed which elements are selected. Targets are
// looked up after every Read, since they belong to the page just read.
class ListCommand : public ReadPageTest {
protected:
    void Apply(CElement* element, int command)
    {
        Tree()->ApplyListCommand(element, command, &view, view.GetDisplayedRoot());
    }
};

constexpr int kNumber = CPageTree::kNumberListCommand;
constexpr int kRoman = CPageTree::kRomanListCommand;
constexpr int kBullet = CPageTree::kBulletListCommand;

struct CommandCase {
    const char* why;
    const char* body;
    int tag; // the command goes to the first element of tag holding text
    const char* text;
    int command;
    // Attributes read from the page come back in quotes and those set by the command come back
    // bare, so type="a" marks a kept or copied element and type=1 a new one.
    const char* after;
};

TEST_F(ListCommand, CommandsChangeThePageAsStated)
{
    const CommandCase cases[] = {
        {"Number List on a paragraph makes it the item of a new numbered list, the P implied in it",
         "<p>one</p>", TAG_P, "one", kNumber, "<ol type=1 start=1><li type=1>one</li></ol>"},
        {"a P with a class stays written in the item, so the class keeps its rules", "<p class=\"x\">one</p>",
         TAG_P, "one", kNumber, "<ol type=1 start=1><li type=1><p class=\"x\">one</p></li></ol>"},
        {"the command on the paragraph's text moves the whole paragraph", "<p><b>one</b> two</p>", TAG_TEXT,
         "one", kRoman, "<ol type=I start=1><li type=I><b>one</b> two</li></ol>"},
        {"a second Number List on the item takes it out of the list again",
         "<ol type=\"1\" start=\"1\"><li type=\"1\"><p>one</p></li></ol>", TAG_P, "one", kNumber,
         "<p>one</p>"},
        {"the same on the item itself", "<ol type=\"1\" start=\"1\"><li type=\"1\"><p>one</p></li></ol>",
         TAG_LI, "", kNumber, "<p>one</p>"},
        {"Bullet List on an item of a numbered list: OL, UL, a copy of the OL",
         "<ol type=a><li>a</li><li>b</li><li>c</li></ol>", TAG_TEXT, "b", kBullet,
         "<ol type=\"a\"><li>a</li></ol><ul type=square><li type=SQUARE><p>b</p></li></ul>"
         "<ol type=\"a\"><li>c</li></ol>"},
        {"the last item of a list moves out without a copy", "<ol><li>a</li><li>b</li></ol>", TAG_TEXT, "b",
         kRoman, "<ol><li>a</li></ol><ol type=I start=1><li type=I><p>b</p></li></ol>"},
        {"an item with TYPE a pair of quotes alone is numbered: Number List takes it out",
         "<ol><li type=\"\"><p>a</p></li><li>b</li></ol>", TAG_TEXT, "a", kNumber,
         "<p>a</p><ol><li>b</li></ol>"},
        {"an item without TYPE is numbered too: loose text gets its paragraph", "<ol><li>a</li></ol>",
         TAG_TEXT, "a", kNumber, "<p>a</p>"},
        {"Roman List on an item of quoted TYPE \"I\" takes it out", "<ol><li type=\"I\"><p>a</p></li></ol>",
         TAG_TEXT, "a", kRoman, "<p>a</p>"},
        {"Number List on an item of TYPE I turns it into a numbered item",
         "<ol type=I><li type=I><p>a</p></li></ol>", TAG_TEXT, "a", kNumber,
         "<ol type=1 start=1><li type=1><p>a</p></li></ol>"},
        {"a new list joins an equal list before it",
         "<ul type=\"SQUARE\"><li type=\"SQUARE\">a</li></ul><p>b</p>", TAG_P, "b", kBullet,
         "<ul type=\"square\"><li type=\"SQUARE\">a</li><li type=SQUARE>b</li></ul>"},
        {"a paragraph in a cell becomes a list in the cell", "<table><tr><td><p>a</p></td></tr></table>",
         TAG_P, "a", kBullet, "<table><tr><td><ul type=square><li type=SQUARE>a</li></ul></td></tr></table>"},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.body);
        // The case's text picks the target only among text runs. For another tag it is not used,
        // so such a page is written with just one element of that tag.
        CElement* target = c.tag == TAG_TEXT ? Run(c.text) : Nth(c.tag);
        ASSERT_NE(target, nullptr);
        Apply(target, c.command);
        EXPECT_EQ(BodyHtml(), c.after);
    }
}

TEST_F(ListCommand, EmptyPageGetsAListWithAPlaceholderItem)
{
    // Without an element, and with the BODY as the element.
    for (bool withBody : {false, true}) {
        SCOPED_TRACE(withBody ? "the BODY" : "no element");
        Read("");
        // A null element and the BODY must lead to the same result: a paragraph is made first and
        // then listed like any other.
        Apply(withBody ? Body()->GetElement() : nullptr, kNumber);
        // The new paragraph takes the current alignment.
        EXPECT_EQ(BodyHtml(), "<ol type=1 start=1><li type=1><p align=left>&nbsp;</p></li></ol>");
        // The new item needs a run that can hold the caret, so the command makes the no-break
        // space the current element, flagged as a placeholder, with the caret before it.
        CElement* run = view.GetCurrentElement();
        ASSERT_NE(run, nullptr);
        EXPECT_TRUE(run->IsTextRun());
        EXPECT_TRUE(run->IsPlaceholder());
        EXPECT_EQ(run->GetText(), kNoBreakSpace);
        EXPECT_EQ(run->GetCaretOffset(), 0);
    }
    // A root with no BODY below it gets nothing.
    Read("<p>a</p>");
    // This goes round Apply, which passes the displayed root, because the point here is a root
    // that is a P.
    Tree()->ApplyListCommand(nullptr, kBullet, &view, Nth(TAG_P)->GetTreeNode());
    EXPECT_EQ(BodyHtml(), "<p>a</p>");
}

// The selected P already stands for everything in it. If the B were handled too, the paragraph
// would get the command twice, and a second Number List takes it out of the list again.
TEST_F(ListCommand, SelectedElementInsideASelectedParagraphIsPassedOver)
{
    Read("<p><b>a</b></p>");
    Nth(TAG_P)->SetSelected(true);
    Nth(TAG_B)->SetSelected(true);
    Apply(Nth(TAG_B), kNumber);
    EXPECT_EQ(BodyHtml(), "<p><b>a</b></p>");
}

struct MergeCase {
    const char* why;
    const char* body;
    int tag; // the join starts from the element of this tag holding "b"
    // Null means the page has to stay as it was.
    const char* after;
};

TEST_F(ListCommand, NeighbouringListsJoinWhenTheirFirstItemsAgree)
{
    // The comparison is not the same in both directions. Starting from the list of TYPE a, a list
    // of TYPE A before it is joined, but one of TYPE A after it is not, so the result can depend
    // on which list the call starts from.
    const MergeCase cases[] = {
        {"two ULs of SQUARE items, quoted and unquoted, join",
         "<ul><li type=SQUARE>a</li></ul><ul><li type=\"SQUARE\">b</li></ul>", TAG_UL,
         "<ul><li type=\"SQUARE\">a</li><li type=\"SQUARE\">b</li></ul>"},
        {"the join with the next list too", "<ul><li type=SQUARE>b</li></ul><ul><li type=\"SQUARE\">c</li></ul>",
         TAG_UL, "<ul><li type=\"SQUARE\">b</li><li type=\"SQUARE\">c</li></ul>"},
        {"a UL and an OL never join", "<ul><li>a</li></ul><ol><li>b</li></ol>", TAG_OL, nullptr},
        {"items of different TYPE keep their lists apart", "<ul><li type=disc>a</li></ul><ul><li>b</li></ul>",
         TAG_UL, nullptr},
        {"an empty TYPE is the same as \"1\"", "<ol><li>a</li></ol><ol><li type=1>b</li></ol>", TAG_OL,
         "<ol><li>a</li><li type=\"1\">b</li></ol>"},
        {"case does not count against the previous list", "<ol><li type=A>a</li></ol><ol><li type=a>b</li></ol>",
         TAG_OL, "<ol><li type=\"A\">a</li><li type=\"a\">b</li></ol>"},
        {"case counts against the next list", "<ol><li type=a>b</li></ol><ol><li type=A>c</li></ol>", TAG_OL,
         nullptr},
        {"a list joins both neighbours into the first",
         "<ul><li>a</li></ul><ul><li>b</li></ul><ul><li>c</li></ul>", TAG_UL,
         "<ul><li>a</li><li>b</li><li>c</li></ul>"},
        {"a list whose first child is no item does not join", "<ul><li>a</li></ul><ul><p>b</p></ul>", TAG_UL,
         nullptr},
        {"BLOCKQUOTEs always join",
         "<blockquote><p>a</p></blockquote><blockquote><p>b</p></blockquote><blockquote>c</blockquote>",
         TAG_BLOCKQUOTE, "<blockquote><p>a</p><p>b</p>c</blockquote>"},
        {"nothing to join outside a list or BLOCKQUOTE", "<p>a</p><p>b</p>", TAG_P, nullptr},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.body);
        // Unchanged pages are compared with this first writing and not with the case's source,
        // because the writer alters the spelling: type=disc comes back with quotes.
        const std::string before = BodyHtml();
        CElement* start = Run("b");
        ASSERT_NE(start, nullptr);
        // The climb begins at the text "b" so that the middle or second list can be the start,
        // where a search by tag alone could give the first one. It ends at the nearest element of
        // the tag, and running out of parents fails the assertion below.
        while (start && start->GetTagCode() != c.tag)
            start = start->GetParentElement();
        ASSERT_NE(start, nullptr);
        Tree()->MergeAdjacentLists(start);
        EXPECT_EQ(BodyHtml(), c.after ? std::string(c.after) : before);
    }
}

} // namespace
