/*
 * Checks the behaviour of CElement as it is built, copied, searched, selected, marked and drawn.
 * Make returns an owning pointer to an element outside the tree, while Root and Add link elements
 * into a tree and hand back plain pointers. The elements share state through the fixture: doc
 * supplies the format and serial counter that a new element takes, and app holds the tag tables
 * and the current object. Document settings therefore have to be in place before an element is
 * made, and a counter value is worth comparing only if no other element was built in between.
 */
#include "ModelFixture.h"
#include "model/TreeNode.h"
#include "util/FixedMetricsDC.h"

using Element = ModelTest;

// The constructor copies the format out of the document, so the setters come before the two Make
// calls. Serials are handed out in building order: with the counter at next, the run takes next,
// the paragraph next + 1, and the counter is left at next + 2.
TEST_F(Element, ConstructionTakesSerialAndDocumentFormat)
{
    doc->SetFontSize(5);
    doc->SetBold(true);
    doc->SetEmphasis(true);
    doc->SetAlignment(ALIGN_CENTER);
    doc->SetLink(true);
    const int next = doc->GetNextSerial();
    auto run = Make(TAG_TEXT);
    auto p = Make(TAG_P);
    EXPECT_EQ(run->GetSerial(), next);
    EXPECT_EQ(p->GetSerial(), next + 1);
    EXPECT_EQ(doc->GetNextSerial(), next + 2);

    // Size and alignment do not depend on the kind of element, but bold and italic go to text runs
    // alone here. The document's link setting is on, yet the run's link field stays clear, because
    // that field is not among those taken at construction.
    EXPECT_EQ(run->Format().size, 5);
    EXPECT_TRUE(run->Format().bold) << "a text run takes the character fields";
    EXPECT_TRUE(run->Format().italic) << "emphasis counts as italic";
    EXPECT_EQ(run->Format().alignment, ALIGN_CENTER);
    EXPECT_EQ(run->Format().faceName, kUseDefaultFace) << "the unresolved face";
    EXPECT_FALSE(run->Format().link) << "link and heading start clear";
    EXPECT_EQ(run->Format().fontSlot, -1);
    EXPECT_EQ(run->Format().fontSlotCompanion, 0);
    EXPECT_EQ(p->Format().size, 5);
    EXPECT_FALSE(p->Format().bold) << "other elements do not take character fields";
    EXPECT_EQ(p->GetTagName(), "P");
    EXPECT_EQ(p->GetKind(), KIND_OPTIONAL_END);
    EXPECT_EQ(p->GetGroup(), GROUP_BODY_CONTENT);
    EXPECT_EQ(p->GetLayoutFlags(), LAYOUT_SKIPPED);
    EXPECT_EQ(p->GetTreeNode(), nullptr) << "built unlinked";
}

// The clone flag decides about the serial: 1 gives the copy its own, while the other values tried,
// 0 and 2, leave source and copy sharing one. Code that looks elements up by serial must expect
// such duplicates.
TEST_F(Element, CloneKeepsOrTakesSerial)
{
    auto run = Make(TAG_TEXT);
    run->SetText("caf\xC3\xA9");
    run->SetName("n");
    run->SetId("id");
    // Read after the run is built, so this is the serial the next element will get. Both the
    // counter check after Clone(0) and the serial check after Clone(1) depend on it.
    const int counter = doc->GetNextSerial();

    auto same = run->Clone(0);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->GetSerial(), run->GetSerial()) << "flag 0 keeps the source's serial";
    EXPECT_EQ(doc->GetNextSerial(), counter) << "and gives the counter back";
    EXPECT_EQ(same->GetText(), "caf\xC3\xA9");
    EXPECT_EQ(same->GetName(), "n");
    EXPECT_EQ(same->GetId(), "") << "ID is not copied";

    // The number is still free here because the Clone(0) above gave it back; had it not, this copy
    // would come out one higher.
    auto fresh = run->Clone(1);
    EXPECT_EQ(fresh->GetSerial(), counter) << "flag 1: the new serial it was built with";
    EXPECT_EQ(doc->GetNextSerial(), counter + 1);

    auto other = run->Clone(2);
    EXPECT_EQ(other->GetSerial(), run->GetSerial()) << "any flag but 1 keeps the serial";

    // An element whose code has no row cannot be cloned.
    CElement bare;
    // A default-constructed element has no tag table row to build the copy from, so Clone returns
    // null even with flag 1. Callers have to allow for a null result.
    EXPECT_EQ(bare.Clone(1), nullptr);
}

// The source is filled with values that differ from a new element's, and mostly from one another,
// so that a field left out or swapped in CopyFrom shows up in the checks.
TEST_F(Element, CopyFrom)
{
    CElement* root = Root(TAG_BODY);
    CElement* src = Add(root, TAG_TEXT);
    src->SetText("text");
    src->SetName("name");
    src->SetId("id");
    src->SetAlignText("\"CENTER\"");
    src->SetSecondAlignText("second");
    src->SetExtraText("extra");
    src->SetSelected(true);
    // A range is a start and an end, three numbers apiece, with column, offset and line in that
    // order at the end position.
    src->Selection() = {1, 2, 0, 3, 4, 0};
    src->SavedSelection() = {5, 6, 0, 7, 8, 0};
    src->SetCaret(1, 2, 3);
    src->SetStartLine(4);
    src->SetEndLine(5);
    src->SetLayoutFlags(LAYOUT_LAID_OUT);
    src->SetWidthsValid(true);
    src->SetLayoutAlignment(ALIGN_RIGHT);
    src->Format().bold = true;
    const ParsedAttribute attr{0, "X-DATA", "\"1\""};
    src->SetAttributes({&attr, 1});
    src->AppendLineLength("text");
    // Gives the source one stored line, so the line count of 0 found on the copy proves that the
    // line table was left behind.
    src->SetLineRect(nullptr, 0, CRect(0, 0, 4, 4), false);

    // The target starts as a paragraph, so tag code, tag name and kind all have to be overwritten
    // for it to turn into a text run.
    auto copy = Make(TAG_P);
    copy->CopyFrom(*src);
    // CopyFrom takes over the serial as well, unlike CopyRunFrom, which leaves the target with its
    // own.
    EXPECT_EQ(copy->GetSerial(), src->GetSerial());
    EXPECT_EQ(copy->GetTagCode(), TAG_TEXT);
    EXPECT_EQ(copy->GetTagName(), "");
    EXPECT_EQ(copy->GetKind(), KIND_TEXT);
    EXPECT_EQ(copy->GetText(), "text");
    EXPECT_EQ(copy->GetName(), "name");
    EXPECT_EQ(copy->GetAlignText(), "\"CENTER\"");
    EXPECT_EQ(copy->GetExtraText(), "extra");
    EXPECT_EQ(copy->Selection(), src->Selection());
    EXPECT_EQ(copy->SavedSelection(), src->SavedSelection());
    EXPECT_EQ(copy->GetCaretOffset(), 2);
    EXPECT_EQ(copy->GetCaretLine(), 3);
    EXPECT_EQ(copy->GetStartLine(), 4);
    EXPECT_EQ(copy->GetEndLine(), 5);
    EXPECT_EQ(copy->GetLayoutFlags(), LAYOUT_LAID_OUT);
    EXPECT_TRUE(copy->AreWidthsValid());
    EXPECT_EQ(copy->GetLayoutAlignment(), ALIGN_RIGHT);
    EXPECT_TRUE(copy->Format().bold);
    EXPECT_EQ(copy->GetKeptAttributes(), src->GetKeptAttributes());
    EXPECT_EQ(copy->GetDocument(), doc.get());
    // Not copied: the tree position, ID, second alignment text, line
    // tables and the selected flag.
    EXPECT_EQ(copy->GetTreeNode(), nullptr);
    EXPECT_EQ(copy->GetId(), "");
    EXPECT_EQ(copy->GetSecondAlignText(), "");
    EXPECT_EQ(copy->GetLineCount(), 0);
    EXPECT_FALSE(copy->IsSelected());

    // CopyFormatFrom is the narrower copy. It brings the second alignment text, which CopyFrom
    // leaves out, but does not touch the element's text.
    auto format = Make(TAG_P);
    format->CopyFormatFrom(*src);
    EXPECT_TRUE(format->Format().bold);
    EXPECT_EQ(format->GetSecondAlignText(), "second");
    EXPECT_EQ(format->GetText(), "");
}

// Every attribute the element does not take is kept, however many, in the
// order it came, and the internal format codes do what they carry.
TEST_F(Element, SetAttributesKeepsEveryUnknownAttribute)
{
    auto e = Make(TAG_UNKNOWN);
    std::vector<ParsedAttribute> rows;
    for (int i = 0; i < 25; ++i)
        rows.push_back({0, "DATA-" + std::to_string(i), "\"v" + std::to_string(i) + "\""});
    // This attribute carries a nonzero code, unlike the 25 before it, but the unknown element does
    // not take it either. It is kept behind them, which makes 26.
    rows.push_back({1001, "action", "\"go.asp\""});
    e->SetAttributes(rows);
    ASSERT_EQ(e->GetKeptAttributes().size(), 26u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(e->GetKeptAttributes()[i], rows[i]) << "kept in arrival order: " << i;

    // A second call adds behind the first.
    const ParsedAttribute more{0, "LAST", ""};
    e->SetAttributes({&more, 1});
    EXPECT_EQ(e->GetKeptAttributes().back(), more);

    auto run = Make(TAG_TEXT);
    run->SetWidthsValid(true);
    // A slot other than -1 is needed here, since a new element already starts at -1 and the reset
    // by the face change would not be seen.
    run->Format().fontSlot = 7;
    const std::vector<ParsedAttribute> format = {
        {ATTR_CONTENT, "CONTENT", "\"text/html\""},
        {FMT_ATTR_FACE, "", "\"Arial\""},
        {FMT_ATTR_ALIGN, "", "\"RIGHT\""},
        {FMT_ATTR_BOLD, "", "\"1\""},
    };
    // Values arrive with their quotes and are stored that way, both in the text and in the
    // alignment text. Changing the face also clears the valid-widths flag set above, because
    // widths measured with the old font no longer hold.
    run->SetAttributes(format);
    EXPECT_EQ(run->GetText(), "\"text/html\"") << "CONTENT replaces the text";
    EXPECT_EQ(run->Format().fontSlot, -1) << "a face change drops the cached font";
    EXPECT_FALSE(run->AreWidthsValid());
    EXPECT_EQ(run->GetAlignText(), "\"RIGHT\"");
    EXPECT_TRUE(run->GetKeptAttributes().empty())
        << "internal format codes are not page attributes and are not kept";
}

// The chain is HTML, BODY, TABLE, TD, P and text run, one inside the other. The search climbs from
// the element, or from its parent when the element itself is excluded, and returns the nearest one
// whose code is listed.
TEST_F(Element, FindEnclosing)
{
    CElement* html = Root(TAG_HTML);
    CElement* body = Add(html, TAG_BODY);
    CElement* table = Add(body, TAG_TABLE);
    CElement* td = Add(table, TAG_TD);
    CElement* p = Add(td, TAG_P);
    CElement* run = Add(p, TAG_TEXT);

    const int cells[] = {TAG_TD, TAG_TH, 0};
    const int paragraphs[] = {TAG_P, 0};
    int matched = 0;
    // The climb passes P, which is not in the list, and stops at TD. The optional last argument
    // receives the code that matched, so a caller with several codes need not ask the element
    // again.
    EXPECT_EQ(run->FindEnclosing(cells, false, &matched), td);
    EXPECT_EQ(matched, TAG_TD);
    EXPECT_EQ(p->FindEnclosing(paragraphs, true), p) << "include-self: the element itself";
    EXPECT_EQ(p->FindEnclosing(paragraphs, false), nullptr) << "without: an ancestor or none";
    EXPECT_EQ(td->FindEnclosing(cells, false), nullptr);
    EXPECT_EQ(html->FindEnclosing(paragraphs, true), nullptr) << "the root has no parent";
    EXPECT_EQ(run->FindEnclosing({}, true), nullptr) << "an empty list matches nothing";
    // The run does have a P above it, so the null result shows that codes behind the 0 are not
    // looked at.
    const int stopAtZero[] = {0, TAG_P};
    EXPECT_EQ(run->FindEnclosing(stopAtZero, true), nullptr) << "0 ends a list";

    EXPECT_EQ(run->FindEnclosingByName("table"), table) << "names match without regard to case";
    EXPECT_EQ(table->FindEnclosingByName("Table"), table) << "the element itself first";
    EXPECT_EQ(run->FindEnclosingByName("FORM"), nullptr);

    // An element without a tree node has no parent to climb to, so it can match nothing but
    // itself.
    auto loose = Make(TAG_P);
    EXPECT_EQ(loose->FindEnclosing(paragraphs, true), loose.get()) << "unlinked, itself matching";
    EXPECT_EQ(loose->FindEnclosing(paragraphs, false), nullptr) << "unlinked";

    EXPECT_FALSE(run->IsOutsideParagraph()) << "the nearest block is a P";
    EXPECT_TRUE(td->IsOutsideParagraph());
    auto li = Make(TAG_LI);
    EXPECT_TRUE(li->IsOutsideParagraph());
}

TEST_F(Element, SelectWhole)
{
    auto run = Run("Hello  world!", false, {"Hello", "world!"});
    run->SelectWhole(1);
    EXPECT_TRUE(run->IsSelected());
    EXPECT_EQ(run->Selection(), (ElementRange{0, 0, 0, 6, 13, 1})) << "ends on the last line at its length";

    // The last line is b, a tab and c, so its end column is 1 + 4 + 1 = 6, although it holds three
    // bytes.
    auto pre = Run("a\r\nb\tc", true, {"a", "b\tc"});
    pre->SelectWhole(1);
    EXPECT_EQ(pre->Selection().endColumn, 6) << "a tab counts 4 columns";

    // The accented letter takes two bytes, so the text counts 5 and not 4.
    auto unlaid = Run("caf\xC3\xA9");
    unlaid->SelectWhole(1);
    EXPECT_EQ(unlaid->Selection(), (ElementRange{0, 0, 0, 5, 5, 0})) << "no lines: the text length";

    // An element without text is selected as one unit, from offset 0 to offset 1.
    auto img = Make(TAG_IMG);
    img->SelectWhole(1);
    EXPECT_EQ(img->Selection(), (ElementRange{0, 0, 0, 1, 1, 0}));

    // Because the old range stays in place, code that reads it must ask IsSelected first.
    img->SelectWhole(0);
    EXPECT_FALSE(img->IsSelected());
    EXPECT_EQ(img->Selection().endColumn, 1) << "clearing keeps the range";
}

TEST_F(Element, UpdateLinkState)
{
    CElement* body = Root(TAG_BODY);
    // The fixture's anchor type lets the test set the HREF directly; the value keeps its quotes,
    // as attribute values do.
    TestAnchor* a = Add<TestAnchor>(body, TAG_A);
    a->href = "\"page two.htm\"";
    CElement* inside = Add(a, TAG_TEXT);
    CElement* outside = Add(body, TAG_TEXT);

    inside->UpdateLinkState();
    EXPECT_FALSE(inside->IsLinkText()) << "the document is not in a link";

    // Link text needs two things at once: the document's link flag and an A above the element. The
    // call before this line had the A but not the flag.
    doc->SetLink(true);
    inside->UpdateLinkState();
    EXPECT_TRUE(inside->IsLinkText());
    EXPECT_EQ(inside->GetLinkTarget(), "page two.htm") << "the HREF without its quotes";

    // This call has a side effect on the document: finding no A, it clears the link flag. It has
    // to come after the checks on the inner run, which need the flag set.
    outside->UpdateLinkState();
    EXPECT_FALSE(outside->IsLinkText());
    EXPECT_FALSE(doc->GetLink()) << "no A above: the document leaves its link";
}

TEST_F(Element, StateRecords)
{
    auto run = Make(TAG_TEXT);
    run->SetText("old");
    run->Format().italic = true;
    TextFormatChange record;
    // Starting with the flags set shows that MakeStateRecord clears the ones it does not want and
    // does not merely add the text flag.
    record.apply.fill(true);
    run->MakeStateRecord(record);
    for (int i = 0; i < TFC_FLAG_COUNT; ++i)
        EXPECT_EQ(record.apply[i], i == TFC_TEXT) << "only the text flag: " << i;
    EXPECT_EQ(record.text, "old");
    EXPECT_TRUE(record.format.italic);

    // The record carries more values than it flags. Bold, underline and teletype are filled in
    // without a flag, so they must not reach the element, while size and back colour must.
    TextFormatChange change;
    change.format.size = 6;
    change.format.bold = true;
    change.format.underline = true;
    change.format.backColor = RGB(1, 2, 3);
    change.format.teletype = true;
    change.apply[TFC_SIZE] = true;
    change.apply[TFC_BACK_COLOR] = true;
    change.apply[3] = true; // carried but applied by no element code
    run->ApplyStateRecord(change, false);
    EXPECT_EQ(run->Format().size, 6);
    EXPECT_EQ(run->Format().backColor, RGB(1, 2, 3));
    EXPECT_FALSE(run->Format().bold) << "not flagged";
    EXPECT_FALSE(run->Format().teletype);
    EXPECT_EQ(run->GetText(), "old");

    // The second argument decides what happens to the text when the record has no text flag: false
    // left "old" in place above, true empties it.
    run->ApplyStateRecord(change, true);
    EXPECT_EQ(run->GetText(), "") << "no text flag, empty-text flag: emptied";

    run->ApplyStateRecord(record, true);
    EXPECT_EQ(run->GetText(), "old") << "the text flag restores the text";
    EXPECT_TRUE(run->Format().italic) << "the flagged fields only";
}

TEST_F(Element, TreeHelpers)
{
    CElement* frameset = Root(TAG_FRAMESET);
    Add(frameset, TAG_FRAME);
    CElement* inner = Add(frameset, TAG_FRAMESET);
    Add(frameset, TAG_NOFRAMES);
    CElement* deep = Add(inner, TAG_FRAME);
    // The count covers direct children that are a FRAME or a FRAMESET. NOFRAMES is left out, and
    // so is the frame inside the inner frameset, which leaves 2.
    EXPECT_EQ(frameset->CountFrameChildren(), 2);

    deep->MarkDirtyDeep(nullptr);
    EXPECT_EQ(deep->GetDirty(), 1);
    frameset->MarkDirtyDeep(nullptr);
    EXPECT_EQ(inner->GetDirty(), 1) << "the whole subtree";

    // Relayout marks climb to the first ancestor already marked.
    deep->SetLayoutFlags(LAYOUT_LAID_OUT);
    deep->PropagateDirtyToAncestors();
    EXPECT_TRUE(inner->NeedsRelayout());
    EXPECT_TRUE(frameset->NeedsRelayout());
    // The inner frameset stays marked while the outer one is cleared, a state set up to show where
    // the climb ends. The early stop takes a marked ancestor to mean that those above it are
    // marked too, so clearing a mark above one that is still set keeps later marks from reaching
    // the top.
    frameset->SetRelayout(false);
    inner->SetRelayout(true);
    deep->PropagateDirtyToAncestors();
    EXPECT_FALSE(frameset->NeedsRelayout()) << "stops at an ancestor already marked";
    deep->SetLayoutFlags(LAYOUT_SKIPPED);
    inner->SetRelayout(false);
    deep->PropagateDirtyToAncestors();
    EXPECT_FALSE(inner->NeedsRelayout()) << "only for an element laid out on a line";
}

TEST_F(Element, DestructionClearsTheCurrentObject)
{
    auto e = Make(TAG_IMG);
    // The application refers to the element by a plain pointer. The destructor has to clear it, or
    // it would point to freed memory after the reset.
    app.m_pCurrentObject = e.get();
    e.reset();
    EXPECT_EQ(app.m_pCurrentObject, nullptr);
}

// Copies of subtrees: every child cloned in order under the destination.
TEST_F(Element, CloneChildren)
{
    CElement* body = Root(TAG_BODY);
    CElement* table = Add(body, TAG_TABLE);
    CElement* tr = Add(table, TAG_TR);
    CElement* td = Add(tr, TAG_TD);
    CElement* text = Add(td, TAG_TEXT);
    text->SetText("\xE6\x97\xA5\xE6\x9C\xAC");
    CElement* caption = Add(table, TAG_CAPTION);

    // Into a new table under the body, keeping serials.
    CElement* copy = Add(body, TAG_TABLE);
    // Read after the target table is made, since that table takes a serial of its own. With flag 0
    // the copies below it hand theirs back and the counter ends where it was.
    const int counter = doc->GetNextSerial();
    table->CloneChildrenInto(copy, nullptr, 0);
    EXPECT_EQ(doc->GetNextSerial(), counter);
    CTreeNode* row = copy->GetTreeNode()->GetFirstChild();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetElement()->GetSerial(), tr->GetSerial());
    // A copy remembers the element it was made from, which tells the two apart when they share a
    // serial.
    EXPECT_EQ(row->GetElement()->GetCloneSource(), tr);
    EXPECT_EQ(row->GetNextSibling()->GetElement()->GetTagCode(), TAG_CAPTION);
    EXPECT_EQ(row->GetNextSibling()->GetElement()->GetCloneSource(), caption);
    CTreeNode* cell = row->GetFirstChild();
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->GetFirstChild(), nullptr);
    EXPECT_EQ(cell->GetFirstChild()->GetElement()->GetText(), "\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(cell->GetFirstChild()->GetParent(), cell);

    // With new serials, not descending into cells.
    CElement* second = Add(body, TAG_TABLE);
    // The list ends with 0, as in FindEnclosing. A listed element is copied itself, but the
    // descent stops there. The flag passed is again 0, yet this method gives out new serials.
    const int stop[] = {TAG_TD, 0};
    table->CloneChildrenExcept(second, stop, nullptr, 0);
    CTreeNode* row2 = second->GetTreeNode()->GetFirstChild();
    ASSERT_NE(row2, nullptr);
    EXPECT_NE(row2->GetElement()->GetSerial(), tr->GetSerial()) << "always new serials";
    CTreeNode* cell2 = row2->GetFirstChild();
    ASSERT_NE(cell2, nullptr) << "the cell itself is copied";
    EXPECT_EQ(cell2->GetFirstChild(), nullptr) << "but not what it holds";

    // Copying a subtree into a node inside it ends: the children are taken
    // before the copies are added.
    td->CloneChildrenInto(text, nullptr, 1);
    EXPECT_EQ(text->GetTreeNode()->GetFirstChild()->GetElement()->GetCloneSource(), text);
    EXPECT_EQ(text->GetTreeNode()->GetFirstChild()->GetFirstChild(), nullptr);
}

TEST_F(Element, CopyRunFrom)
{
    auto src = Run("piece");
    src->SetAlignText("\"LEFT\"");
    src->Format().underline = true;
    const ParsedAttribute attr{0, "LANG", "\"fr\""};
    src->SetAttributes({&attr, 1});
    // Starts as a B element, so the copy has to turn it into a text run as well as fill it.
    auto dst = Make(TAG_B);
    dst->CopyRunFrom(*src);
    EXPECT_EQ(dst->GetTagCode(), TAG_TEXT);
    EXPECT_EQ(dst->GetKind(), KIND_TEXT);
    EXPECT_EQ(dst->GetText(), "piece");
    EXPECT_EQ(dst->GetAlignText(), "\"LEFT\"");
    EXPECT_TRUE(dst->Format().underline);
    EXPECT_EQ(dst->GetKeptAttributes().size(), 1u);
    EXPECT_NE(dst->GetSerial(), src->GetSerial()) << "a like piece, not a copy";
}

TEST_F(Element, DrawSelectionFrame)
{
    auto img = Make(TAG_IMG);
    // This device context records drawing calls, so the frame can be checked as one black
    // rectangle with exactly the coordinates passed in.
    CFixedMetricsDC dc;
    img->DrawSelectionFrame(dc, CRect(2, 3, 40, 50));
    ASSERT_EQ(dc.GetRecords().size(), 1u);
    EXPECT_EQ(dc.GetRecords()[0].kind, DrawKind::FrameRect);
    EXPECT_EQ(dc.GetRecords()[0].rect, CRect(2, 3, 40, 50));
    EXPECT_EQ(dc.GetRecords()[0].color, RGB(0, 0, 0));
}

TEST_F(Element, TagNamesStayTheirOwn)
{
    // S and STRIKE share one tag code; an unknown tag keeps its own name;
    // copies keep the name of their source.
    auto byName = [&](std::string name) {
        const TagTableEntry* row = app.GetTagTables()->FindTagByName(name);
        EXPECT_NE(row, nullptr) << name;
        return std::make_unique<CElement>(doc.get(), *row);
    };
    // STRIKE is built before and after S. Were the name looked up by the shared code, or kept in
    // one place per code, at least one of the three would report the wrong one.
    auto strike = byName("STRIKE");
    auto s = byName("S");
    auto strike2 = byName("STRIKE");
    ASSERT_EQ(strike->GetTagCode(), s->GetTagCode());
    EXPECT_EQ(strike->GetTagName(), "STRIKE");
    EXPECT_EQ(s->GetTagName(), "S");
    EXPECT_EQ(strike2->GetTagName(), "STRIKE");

    // A copy of the table row with the name replaced, so the table itself keeps its own entry for
    // unknown tags.
    TagTableEntry unknown = Row(TAG_UNKNOWN);
    unknown.name = "BLINKY";
    auto own = std::make_unique<CElement>(doc.get(), unknown);
    EXPECT_EQ(own->GetTagName(), "BLINKY");
    auto copy = Make(TAG_UNKNOWN);
    copy->CopyFrom(*own);
    EXPECT_EQ(copy->GetTagName(), "BLINKY");
    auto sCopy = Make(TAG_B);
    sCopy->CopyFrom(*s);
    EXPECT_EQ(sCopy->GetTagName(), "S");
    EXPECT_EQ(Make(TAG_TEXT)->GetTagName(), "") << "text runs have no tag name";
}
