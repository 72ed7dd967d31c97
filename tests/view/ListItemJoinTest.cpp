// Deleting a selection that runs from one list item into another (‹ and ›
// mark the selection): what is left of the items, and the caret.
#include <string>

#include "commands/PageCommands.h"
#include "EditedPageFixture.h"

namespace {

class ListItemJoin : public EditedPageTest {};

// In the first case "cd" and "ef" go, and "gh" follows "ab" in one item. The caret stays where the
// selection began, at offset 2 of "ab"; that text remains a run of its own beside "gh".
TEST_F(ListItemJoin, DeletingAcrossItemsJoinsThemOnlyWithinOneList)
{
    struct Case {
        const char* why;
        const char* body;
        const char* after;
        const char* caret;
    };
    // The literals are split after the marks because a hex escape takes in every hex digit that
    // follows: without the split, the "cd" would become part of \xB9.
    const Case cases[] = {
        {"the middle of one item to the middle of the next: one item holds the rest of both",
         "<ul><li>ab\xE2\x80\xB9" "cd</li><li>ef\xE2\x80\xBA" "gh</li><li>ij</li></ul>",
         "<ul><li>abgh</li><li>ij</li></ul>", "#text \"ab\" offset 2"},
        {"paragraphs of two items: the second's rest moves into the first item",
         "<ol><li><p>ab\xE2\x80\xB9" "cd</p></li><li><p>ef\xE2\x80\xBA" "gh</p></li></ol>",
         "<ol><li><p>ab</p><p>gh</p></li></ol>", "#text \"ab\" offset 2"},
        {"an item emptied by the deletion goes",
         "<ul><li>ab\xE2\x80\xB9" "cd</li><li>ef\xE2\x80\xBA</li></ul>", "<ul><li>ab</li></ul>",
         "#text \"ab\" offset 2"},
        {"items of two lists are not joined",
         "<ul><li>ab\xE2\x80\xB9" "cd</li></ul><ol><li>ef\xE2\x80\xBA" "gh</li></ol>",
         "<ul><li>ab</li></ul><ol><li>gh</li></ol>", "#text \"ab\" offset 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Open(c.body);
        OnEditDelete(View().CommandTarget());
        // Runs before the body and the caret are read, so both are compared in their settled
        // state.
        Settle();
        EXPECT_EQ(Body(), c.after);
        EXPECT_EQ(Caret(), c.caret);
    }
}

} // namespace
