// A form field inserted mid-page: the layout from the changed block leaves
// what a whole layout of the page leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../view/RelayoutFixture.h"
#include "commands/PageCommands.h"
#include "view/CommandTarget.h"

namespace {

class FormInsertRelayout : public RelayoutTest {};

TEST_F(FormInsertRelayout, AFieldMidPageLaysOutFromItsBlockAsAWholeLayoutDoes)
{
    for (void (*command)(CCommandTarget&) : {OnInsertEditBox, OnInsertListBox}) {
        Load(LongPage());
        CElement* run = FirstRun(Paragraph(14));
        view.SetCurrentElement(run, true);
        run->SetCaret(4, 4, 0);
        command(view.CommandTarget());
        LayOut();
        EXPECT_TRUE(view.m_partial.lastWasPartial);
        const std::vector<std::string> partial = Dump();
        ExpectSame(partial, WholeLayoutDump());
    }
}

} // namespace
