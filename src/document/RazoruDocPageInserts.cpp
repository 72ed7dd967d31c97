// Editing operations of the document that commands and dialogs call:
// loading a frame's page into its view, inserting a table and inserting a
// script component.
#include <cstdio>
#include <cstdlib>

#include "elements/FrameElements.h"
#include "elements/PageElements.h"
#include "elements/ScriptElements.h"
#include "elements/TableElements.h"
#include "html/RetrieveDoc.h"
#include "elements/ElementClass.h"
#include "model/ElementFactory.h"
#include "model/RazoruDoc.h"
#include "model/ViewLineTable.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/AtomicFile.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace {

// Sets a single attribute and leaves any quoting to the caller. The span points at the local row,
// which lives until the call returns.
void SetAttribute(CElement* element, int code, const char* name, const std::string& value)
{
    const ParsedAttribute row{code, name, value};
    element->NoteChange();
    element->SetAttributes(std::span<const ParsedAttribute>(&row, 1));
}

// Links a new element of tag as parent's last child; the element, or null.
CElement* AppendNew(CRazoruDoc& doc, CElement* parent, int tag)
{
    // The raw pointer is taken before the move, since made is empty afterwards. The tree owns the
    // element once it is linked, and the caller only borrows it.
    std::unique_ptr<CElement> made = CreateElementOfTag(&doc, tag);
    CElement* element = made.get();
    return element && doc.AppendChild(parent, std::move(made)) ? element : nullptr;
}

// The width a table's WIDTH text gives: a percentage (percent set) or
// pixels; 100 per cent when it gives none.
int TableWidth(const std::string& text, bool& percent)
{
    // Worked cases: "50%" gives 50 with percent set, because atoi stops at the sign; "400" gives
    // 400 pixels; an empty text, "0" and a text without a leading number all give 100 per cent.
    const std::string value = StripQuotes(text);
    const int number = std::atoi(value.c_str());
    percent = value.empty() || number <= 0 || value.find('%') != std::string::npos;
    return number > 0 ? number : 100;
}

} // namespace

// Returns 0 when the page was read, the frame is left empty or only the location was wanted; 1
// when the load was refused or failed; 2 when a new page stands in for a missing file. Without a
// FRAME element the view's pane is still filled and the steps for the frame are left out.
int CRazoruDoc::LoadPage(CInputView* view, CElement* frameElement, const std::string& sourceText, int value,
                         bool resolveOnly)
{
    if (!view || !m_pPageTree)
        return 1;
    auto* frame = dynamic_cast<CFrameElement*>(frameElement);
    std::string source = sourceText;
    const std::string placeholder = LoadStringOr(IDS_INVALID_NAME, kPlaceholderPageName);
    const std::string resolved = FramePageLocation(view, source);
    if (frame) {
        // A page never shows itself in one of its frames: by the name
        // given or by the file it names.
        const bool self = !GetPathName().empty() && (source == GetPathName() || resolved == GetPathName());
        // Refused before the pane's state is touched. The path name is tested for being empty
        // above, because an unnamed document would otherwise match an empty source and count as
        // showing itself.
        if (self || m_pPageTree->IsFrameNameTaken(frame->GetTreeNode(), std::string(frame->m_strSrc), source)) {
            frame->m_strSrc = {};
            return 1;
        }
    }
    int result = 0;
    // No page is named, so nothing is read. The pane is marked as an empty frame, and the common
    // end of the method still gives it a page skeleton.
    if (source.empty() || source == placeholder) {
        view->Pane().State().m_bFramePane = true;
        view->Pane().State().m_bEmptyFramePane = true;
        view->Pane().State().m_nFrameValue = value;
        if (frame)
            frame->m_nUnloaded = 1;
    } else {
        view->Pane().State().m_nFrameValue = value;
        view->Pane().State().m_bFramePane = true;
        // Set before the fetch, so the pane knows its location even when the file cannot be
        // fetched.
        view->Pane().State().m_strPanePath = resolved;
        std::string localCopy;
        CAppHoldings* app = AppHoldings();
        // Without application holdings there is no fetch, localCopy stays empty and the resolved
        // location is read directly.
        if (app && !app->FetchRemoteFile(resolved, localCopy)) {
            if (frame)
                frame->m_nUnloaded = 1;
            return 1;
        }
        if (frame && !localCopy.empty())
            frame->m_strLocalCopy = localCopy;
        // Stops before any page content is read or built; only the pane's state and the frame's
        // local copy have been set.
        if (resolveOnly)
            return 0;
        std::string bytes;
        // A result that tests true is the failure: this branch has the bytes, and the other one
        // deals with a page that could not be read.
        if (!ReadWholeFile(localCopy.empty() ? resolved : localCopy, bytes)) {
            if (frame)
                frame->m_strSrc = resolved;
            // From here on FramePageLocation falls back to this page's base for a view that has no
            // base of its own.
            m_strBaseLocation = BaseLocationOf(resolved);
            // The page's addresses resolve against its own folder, never
            // against the frameset page's.
            const std::string folder = resolved.starts_with('/') ? m_strBaseLocation : std::string();
            // The folder is set only on a page of the view's own. A view that still shows the
            // tree's root has no HTML element to receive it.
            if (CTreeNode* shown = view->GetDisplayedRoot(); shown && shown != m_pPageTree->GetRoot())
                if (auto* html = dynamic_cast<CHtmlElement*>(shown->GetElement()))
                    html->m_strFolder = folder;
            // Holds only while the reader runs, and is cleared before the result is tested, so
            // that a failed read does not leave this folder behind for elements made later.
            m_strFramePageFolder = folder;
            CRetrieveDoc reader(this);
            const int read = reader.ReadArchive(view, bytes);
            m_strFramePageFolder.clear();
            if (!read)
                return 1; // the reader has said "Invalid HTML file format."
            view->SetCurrentElement(nullptr, false);
            view->Pane().State().m_bEmptyFramePane = false;
            // The hook is optional, so it is tested before the call.
            if (view->Pane().State().m_HideEmptyFrameButtonsHook)
                view->Pane().State().m_HideEmptyFrameButtonsHook(*view);
            if (frame) {
                // Only a value that begins with N, such as NO, hides the scroll bars; any other
                // value leaves them as they are.
                const std::string scrolling = StripQuotes(frame->GetScrolling());
                if (!scrolling.empty() && (scrolling[0] == 'N' || scrolling[0] == 'n') &&
                    view->WindowLink())
                    view->WindowLink()->ShowPageScrollBars(false);
                // A margin the FRAME does not give is the page's usual one,
                // as browsers show such a frame's page.
                const ViewLineTable usual;
                const std::string width = StripQuotes(std::string(frame->m_strMarginWidth));
                const std::string height = StripQuotes(std::string(frame->m_strMarginHeight));
                // Only a missing margin takes the usual value. A given "0" is kept and means no
                // margin.
                view->SetPageMargins(width.empty() ? usual.m_flowLeft : std::atoi(width.c_str()),
                                     height.empty() ? usual.m_flowTop : std::atoi(height.c_str()));
                frame->m_nUnloaded = 0;
                frame->m_nNewPage = 0;
                if (CHeadElement* head = CHeadElement::OfPage(view->GetDisplayedRoot())) {
                    head->m_strPageFile = resolved;
                    // A copy made right after this read and kept with the page's head.
                    head->m_pPageFacts = std::make_shared<const PageReadFacts>(GetReadFacts());
                }
            }
        } else {
            // One answer may stand for every missing page of the frames
            // being built (the question is asked once per page open).
            int answer = m_nMissingFramePageAnswer;
            // 0 means that no answer is held yet. A held Cancel also counts, and then each further
            // missing page returns 1 without a question.
            if (!answer) {
                char text[1024];
                // A very long location is cut to fit the buffer.
                std::snprintf(text, sizeof text, "Can't open the file %s, Create a new file?",
                              resolved.c_str());
                answer = GetPromptService().MessageBox(text, PromptButtons::OKCancel, PromptIcon::Question);
                if (m_bKeepMissingFramePageAnswer)
                    m_nMissingFramePageAnswer = answer;
            }
            if (answer != IDOK)
                return 1;
            if (frame) {
                frame->m_strSrc = resolved;
                // The page has no file of its own until the frame is saved.
                frame->m_nNewPage = 1;
            }
            view->Pane().State().m_strPanePath = resolved;
            // Tells the caller that the frame now stands for a page still to be created.
            result = 2;
        }
    }
    // A page that was just read has its root already and is left alone. An empty frame or a new
    // page in a view that shows nothing gets its skeleton here, before the name lists are built
    // from it.
    if (!view->GetDisplayedRoot())
        BuildPageSkeleton(view, false);
    view->RebuildNameLists();
    return result;
}

// Resolves a frame's source against the first base found: the view's page base, the document's
// base location, then the base of the document's own path. Gives an empty text when no page is
// named.
std::string CRazoruDoc::FramePageLocation(const CInputView* view, const std::string& source) const
{
    const std::string placeholder = LoadStringOr(IDS_INVALID_NAME, kPlaceholderPageName);
    if (source.empty() || source == placeholder)
        return {};
    std::string base = view ? view->GetPageBase() : std::string();
    if (base.empty())
        base = !m_strBaseLocation.empty() ? m_strBaseLocation : BaseLocationOf(GetPathName());
    // The quotes come off only here, so the test for the placeholder name above sees the source as
    // it was passed.
    return ResolveLinkPath(StripQuotes(source), base);
}

// Builds the table at the caret, row by row, then the optional caption, and leaves the first cell
// current. With a model, the attributes and total width come from it. Returns null for fewer than
// one row or column, or when the table itself cannot be inserted.
CElement* CRazoruDoc::InsertTable(CInputView* view, int columns, int rows, const std::string& caption, bool bottom,
                                  CElement* model)
{
    if (!view || !m_pPageTree || columns < 1 || rows < 1)
        return nullptr;
    // Read before the insertion, which may change the current element. A placeholder text run
    // found here is deleted at the end, once the table stands in its place.
    CElement* before = view->GetCurrentElement();
    const bool placeholderBefore = before && before->IsTextRun() && before->IsPlaceholder();
    CElement* table = view->InsertNewElement(nullptr, TAG_TABLE, PLACE_BY_CARET, false);
    if (!table)
        return nullptr;
    // These also hold for a model that is not a table element, and they match the WIDTH of 100%
    // set below when there is no model.
    int total = 100;
    bool percent = true;
    if (model) {
        table->CopyFrom(*model);
        if (auto* m = dynamic_cast<CTableElement*>(model))
            total = TableWidth(std::string(m->m_strWidth), percent);
    } else {
        SetAttribute(table, ATTR_BORDER, "BORDER", "1");
        SetAttribute(table, ATTR_WIDTH, "WIDTH", QuotedText("100%"));
        SetAttribute(table, ATTR_STYLE, "STYLE", QuotedText("table-layout:fixed"));
    }
    // Whole division drops the remainder, which the last column takes up: 100 per cent over 3
    // columns gives 33, 33 and 100 - 33 * 2 = 34.
    const int each = total / columns;
    CElement* firstCell = nullptr;
    CElement* firstRow = nullptr;
    CElement* lastRow = nullptr;
    for (int r = 0; r < rows; ++r) {
        CElement* row = AppendNew(*this, table, TAG_TR);
        // A row that cannot be made ends the building, and the table keeps the rows it has.
        if (!row)
            break;
        firstRow = firstRow ? firstRow : row;
        lastRow = row;
        for (int c = 0; c < columns; ++c) {
            CElement* cell = AppendNew(*this, row, TAG_TD);
            if (!cell)
                break;
            firstCell = firstCell ? firstCell : cell;
            // Only the first row carries widths; under a fixed table layout these set the columns
            // for all rows.
            if (r == 0) {
                const int width = c == columns - 1 ? total - each * (columns - 1) : each;
                SetAttribute(cell, ATTR_WIDTH, "WIDTH",
                             QuotedText(std::to_string(width) + (percent ? "%" : "")));
            }
        }
    }
    // The caption is placed relative to a row, so a table without rows gets none.
    if (!caption.empty() && firstRow) {
        std::unique_ptr<CElement> made = CreateElementOfTag(this, TAG_CAPTION);
        CElement* element = made.get();
        // A bottom caption goes after the last row and a top one before the first. Only one of the
        // two calls runs, so made is moved once.
        const bool linked = element && (bottom ? InsertAfter(lastRow, std::move(made))
                                               : InsertBefore(firstRow, std::move(made)));
        if (linked) {
            SetAttribute(element, ATTR_ALIGN, "ALIGN", bottom ? "BOTTOM" : "TOP");
            // The table gets a borrowed pointer to its caption, and only after the caption is
            // linked into the tree.
            if (auto* t = dynamic_cast<CTableElement*>(table))
                t->m_pCaption = dynamic_cast<CCaptionElement*>(element);
            TextFormat format;
            GetCharFormat(format);
            AppendChild(element, view->MakeTextRun(caption, format, false));
        }
    }
    CPageTree::SetCaretAtEdge(table, 2);
    view->SetCurrentElement(firstCell ? firstCell : table, false);
    // Deleted only now, because the table was inserted while it was the current element, and only
    // if it is still linked in the tree.
    if (placeholderBefore && before->GetTreeNode())
        m_pPageTree->DeleteNode(before->GetTreeNode(), view);
    m_pPageTree->KeepBlockOutOfParagraph(table, view);
    view->m_pass.m_needsLayout = true;
    view->InvalidateElement(table, false, true, false);
    view->SetModified(true);
    SetModified(true);
    return table;
}

// Replaces the selection with a SCRIPT element, preceded by a visible text if one is given, and
// sees that both stand in a paragraph. Returns the script element, or null if a step fails.
CElement* CRazoruDoc::InsertScriptComponent(CInputView* view, const std::string& script,
                                            const std::string& visibleText)
{
    if (!view || !m_pPageTree)
        return nullptr;
    CPageTree* tree = m_pPageTree.get();
    // Recorded before the selection is deleted, so the step covers the deletion as well as the
    // insertion.
    tree->RecordUndo(view, UNDO_ACTION_PAGE, nullptr, 1);
    if (tree->GetFirstSelected(view, false))
        view->Deletion().DeleteSelection(false);
    if (!m_pBodyElement)
        BuildPageSkeleton(view, false);
    CElement* current = view->GetCurrentElement();
    // With no current element the insertion starts from the body's first child, or from the body
    // itself when it is empty.
    if (!current && m_pBodyElement) {
        CTreeNode* body = m_pBodyElement->GetTreeNode();
        current = body && body->GetFirstChild() ? body->GetFirstChild()->GetElement() : m_pBodyElement;
    }
    if (!current)
        return nullptr;
    // Where the new element goes, relative to current.
    InsertPlace where = CPageTree::IsParagraphHostTag(current->GetTagCode()) ? PLACE_LAST_CHILD : current->GetCaretOffset() != 0 ? PLACE_AFTER : PLACE_BEFORE;
    if (where != PLACE_LAST_CHILD && current->IsTextRun()) {
        // Read once before the split, and used again after it. In "Hello", offset 2 splits the run
        // and links after current, 0 links before it, and 5 links after it without a split.
        const int offset = current->GetCaretOffset();
        if (offset > 0 && offset < static_cast<int>(current->GetText().size()))
            tree->SplitTextAtSelection(current->GetTreeNode(), true);
        where = offset > 0 ? PLACE_AFTER : PLACE_BEFORE;
    }
    // Links an element at the chosen place and hands back a borrowed pointer. After a null result
    // the element must not be used, since its ownership was given up in the call.
    auto link = [&](std::unique_ptr<CElement> made) -> CElement* {
        CElement* element = made.get();
        CTreeNode* node = where == PLACE_LAST_CHILD   ? AppendChild(current, std::move(made))
                          : where == PLACE_BEFORE ? InsertBefore(current, std::move(made))
                                       : InsertAfter(current, std::move(made));
        return node ? element : nullptr;
    };
    // A new element outside any P is wrapped in a new one.
    auto wrapInParagraph = [&](CElement* element) {
        if (!CPageTree::FindAncestorWithTags(element, TAG_P))
            WrapElement(element, CreateElementOfTag(this, TAG_P));
    };
    // Made before anything is linked, so a failure here returns without leaving a visible text
    // that has no script.
    std::unique_ptr<CElement> made = CreateElementOfTag(this, TAG_SCRIPT);
    auto* scriptElement = dynamic_cast<CScriptElement*>(made.get());
    if (!scriptElement)
        return nullptr;
    // Held with its quotes, in the form that other attribute texts have before StripQuotes.
    scriptElement->m_strLanguage = "\"JavaScript\"";
    scriptElement->SetText(script);
    CElement* visible = nullptr;
    if (!visibleText.empty()) {
        TextFormat format;
        GetCharFormat(format);
        visible = link(view->MakeTextRun(visibleText, format, false));
        if (!visible)
            return nullptr;
        // Wrapped before the script is added. The script is then linked right after the text and
        // so lands in the same paragraph without a wrapper of its own.
        wrapInParagraph(visible);
        if (!InsertAfter(visible, std::move(made)))
            return nullptr;
    } else {
        if (!link(std::move(made)))
            return nullptr;
        // Without a visible text the script itself is what needs the paragraph.
        wrapInParagraph(scriptElement);
    }
    int atStart = 0;
    if (visible)
        tree->FindLinkAtEdge(visible, &atStart, true);
    tree->FindLinkAtEdge(scriptElement, &atStart, true);
    // The visible text becomes the current element when there is one, while the caret is set on
    // the script that follows it.
    view->SetCurrentElement(visible ? visible : scriptElement, false);
    CPageTree::SetCaretAtEdge(scriptElement, 2);
    view->m_pass.m_needsLayout = true;
    view->InvalidateElement(scriptElement, false, true, false);
    view->SetModified(true);
    SetModified(true);
    return scriptElement;
}
