// Switching an editing view between its page and its HTML source: the page
// written as coloured source text into the view's source editor, the text
// parsed back into the page, and the caret handed over both ways through
// the caret marker.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "elements/PageElements.h"
#include "commands/FramePaneCommands.h"
#include "commands/PageCommands.h"
#include "commands/SourceEditor.h"
#include "elements/FrameElements.h"
#include "html/RetrieveDoc.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "text/EntityEncoding.h"
#include "text/Source.h"
#include "text/SourceTextControl.h"
#include "util/CharRefs.h"
#include "util/PageDecoding.h"
#include "util/Utf8.h"
#include "view/InputView.h"

namespace {

// The element put at the text caret before the text is parsed; the element
// named so marks where the caret goes, and is unwrapped afterwards.
constexpr char kMarkerName[] = "CURRENT";
constexpr char kMarkerElement[] = "<CURRENT NAME = \"CURRENT\"></CURRENT>";

// The source editor's text as the page writes it: UTF-8 text, one colour
// byte per text byte, and the caret offset (-1: the page holds no caret).
struct PageSource {
    std::string text;
    std::string colours;
    long caret = -1;
};

// Writes the view's page as source: the document-type line in front (as
// a save writes it, so that a parse of the text keeps it), the page's
// pieces with their colour roles, and where the caret's character stands
// in the written text (a "<" before it counts as "&lt;"). False when the
// page could not be written whole.
bool WritePageSource(CInputView& view, PageSource& out)
{
    CRazoruDoc* doc = view.GetDocument();
    CPageTree* tree = doc ? doc->GetPageTree() : nullptr;
    if (!tree)
        return false;
    CSource writer(doc, &view);
    writer.BeginOutput(false);
    writer.ReserveBuffer(doc->m_nReadPageBytes + doc->m_nReadPageBytes / 8);
    writer.m_spelling = {doc->m_pageEncoding, doc->m_bPageEncodingDeclared, &doc->m_referenceForms};
    // A frame pane writes its own page, never the frameset page.
    CTreeNode* start = view.GetDisplayedRoot();
    tree->WriteSourceRtf(&view, start && start != tree->GetRoot() ? start : nullptr, writer);
    std::string body;
    if (!writer.EndOutput(body))
        return false;

    // A frame pane's page shows its own document type.
    const CHeadElement* pageHead = start ? CHeadElement::OfPage(start) : nullptr;
    const std::string& docType =
        pageHead && pageHead->m_pPageFacts ? pageHead->m_pPageFacts->docTypeLine : doc->m_strDocTypeLine;
    std::string head;
    if (!docType.empty())
        head = docType + "\r\n";
    out.text = head;
    out.text += body;
    out.colours.assign(out.text.size(), static_cast<char>(CSource::NormalColor()));
    std::fill_n(out.colours.begin(), head.size(), static_cast<char>(CSource::TagColor()));
    for (const SourceRun& run : writer.GetRuns()) {
        const int colour = run.color == SOURCE_COLOR_NONE ? CSource::NormalColor() : run.color;
        const size_t start = head.size() + run.start;
        const size_t length = std::min(run.length, out.text.size() - std::min(start, out.text.size()));
        std::fill_n(out.colours.begin() + static_cast<std::ptrdiff_t>(start), length, static_cast<char>(colour));
    }

    out.caret = -1;
    if (writer.GetCaretOffset() >= 0) {
        out.caret = static_cast<long>(head.size()) + writer.GetCaretOffset();
        // Within a text run the caret stands after the run's text up to
        // its caret, written as the writer spells it.
        const CElement* current = view.GetCurrentElement();
        if (current && current->IsTextRun()) {
            const std::string& text = current->GetText();
            const size_t upTo = std::min(text.size(), static_cast<size_t>(std::max(0, current->GetCaretOffset())));
            std::string encoded;
            AppendCharacterEntities(std::string_view(text).substr(0, upTo), writer.m_spelling, encoded);
            out.caret += static_cast<long>(encoded.size());
        }
        out.caret = std::min(out.caret, static_cast<long>(out.text.size()));
    }
    return true;
}

// The element itself when it can hold the caret, else its first
// descendant that can; null when neither.
CElement* CaretHolderAtOrBelow(CPageTree& tree, CElement* element, bool first)
{
    if (!element)
        return nullptr;
    if (element->GetLayoutFlags() & LAYOUT_LAID_OUT)
        return element;
    CTreeNode* node = first ? tree.FirstDescendantWithFlags(element->GetTreeNode(), LAYOUT_LAID_OUT)
                            : tree.LastDescendantWithFlags(element->GetTreeNode(), LAYOUT_LAID_OUT);
    return node ? node->GetElement() : nullptr;
}

// The caret at the start of the page's first caret stop.
void PutCaretOnFirstStop(CInputView& view)
{
    CElement* body = view.GetPaneBodyElement();
    CPageTree* tree = view.GetDocument()->GetPageTree();
    CElement* stop = body ? tree->NextCaretElement(&view, body, LAYOUT_LAID_OUT) : nullptr;
    if (stop) {
        CPageTree::SetCaretAtEdge(stop, 1);
        view.SetCurrentElement(stop, true);
    }
}

// The page's caret back where it was when source mode was entered; false
// when that element is gone.
bool PutCaretBackWhereItWas(CCommandTarget& target)
{
    CInputView& view = target.View();
    CPageTree* tree = target.Tree();
    CTreeNode* root = tree ? tree->ViewRootNode(&view) : nullptr;
    CTreeNode* node = root && target.CommandMemory().m_nSourceReturnSerial > 0
                          ? tree->FindNodeBySerial(target.CommandMemory().m_nSourceReturnSerial, root)
                          : nullptr;
    CElement* element = node ? node->GetElement() : nullptr;
    if (!element)
        return false;
    const int offset = target.CommandMemory().m_nSourceReturnOffset;
    element->SetCaret(offset, offset, 0);
    view.SetCurrentElement(element, true);
    element->PrevCharOffset(offset, true);
    view.m_caret.m_caretResolvePending = true;
    return true;
}

// Reads the edited source text into the page as one whole-page undo step
// (what could be redone belongs to the page before it); 1 when the caret
// was placed from the marker.
int ApplyEditedSource(CInputView& view)
{
    CRazoruDoc* doc = view.GetDocument();
    CPageTree* tree = doc->GetPageTree();
    if (UndoList* redo = view.GetRedoList())
        CPageTree::FreeUndoList(*redo);
    // The step and the parse both work under the page's HTML node.
    if (!view.GetDisplayedRoot() || view.GetDisplayedRoot() == tree->GetRoot())
        if (CTreeNode* html = doc->GetHtmlNode())
            view.SetDisplayedRoot(html);
    // The step keeps the caret where the page had it, for Undo to put back.
    PutCaretBackWhereItWas(view.CommandTarget());
    tree->RecordUndo(&view, UNDO_ACTION_PAGE, nullptr, 1);
    return view.ApplySourceText();
}

// While a view shows its source, a save of its document first reads the
// edited text into the page; the text then counts as unedited, and the
// page is laid out again when it shows.
void HookSaveToSource(CInputView& view)
{
    CRazoruDoc* doc = view.GetDocument();
    CInputView* const target = &view;
    doc->m_ApplySourceTextHook = [doc, target]() {
        if (doc->GetInputView() != target || !target->InSourceMode())
            return true;
        CSourceEditor* pane = SourceEditorOf(*target);
        ISourceTextControl* control = pane ? pane->GetControl() : nullptr;
        if (!control || !control->IsModified())
            return true;
        ApplyEditedSource(*target);
        control->SetModified(false);
        target->m_pass.m_needsLayout = true;
        target->m_pass.m_fullRelayout = true;
        return true;
    };
}

// The window's source control over the page's area, shown in place of
// the page: the page's scroll state is kept, its caret and scroll bars
// hidden, and the pane attached to the control with its text emptied.
void ShowPaneOverPage(CInputView& view, CSourceEditor& pane, ISourceTextControl& control)
{
    CViewWindowLink* link = view.WindowLink();
    view.CommandTarget().CommandMemory().m_savedPageScroll = link->GetScrollState();
    view.UpdateCaret(CInputView::CARET_HIDE, 0);
    link->ShowPageScrollBars(false);
    pane.AttachControl(&control);
    view.SetSourceMode(true);
    control.SetText({}, {});
    link->ShowSourceControl(true);
    pane.m_nCaretChar = 0;
}

// The text stands in the pane: it has the focus and counts as unedited,
// page mode keeps no caret meanwhile, a save reads the text first, and
// the main window's line and column indicator follows the pane.
void FinishPaneShow(CInputView& view, ISourceTextControl& control)
{
    control.TakeFocus();
    control.SetModified(false);
    view.SetCurrentElement(nullptr, true);
    HookSaveToSource(view);
    view.WindowLink()->PostCommand(CSourceEditor::kLineColumnCommand);
}

// A frame pane's FRAME records whether the pane shows its source, so that
// a pane made again for it reopens so.
void RecordFrameViewMode(CInputView& view)
{
    CRazoruDoc* doc = view.GetDocument();
    if (auto* frame = doc ? dynamic_cast<CFrameElement*>(doc->FindFrameOfView(&view)) : nullptr)
        frame->m_nSourceMode = view.InSourceMode() ? 1 : 0;
}

} // namespace

// --- Page to source and back -----------------------------------------------------

void OnViewSource(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (target.InPreviewMode() || !target.Document() || !target.Tree())
        return;
    // The frameset branches go here: a view in a hidden frameset splitter
    // passes the command to its page frame, a busy frame pane ignores it,
    // and a frameset page's own view switches its frame back to its frames
    // first.
    CViewWindowLink* link = view.WindowLink();
    if (!target.InSourceMode()) {
        ISourceTextControl* control = link ? link->GetSourceControl() : nullptr;
        if (!control)
            return; // no window to show the source in
        if (!view.GetSourcePane())
            view.SetSourcePane(std::make_unique<CSourceEditor>(target.Document(), &view));
        CSourceEditor& pane = *SourceEditorOf(view);
        ShowPaneOverPage(view, pane, *control);

        // An unedited return puts the caret back where it was.
        CElement* current = target.CurrentElement();
        target.CommandMemory().m_nSourceReturnSerial = current ? current->GetSerial() : 0;
        target.CommandMemory().m_nSourceReturnOffset = current ? current->GetCaretOffset() : 0;

        // The page's text goes in with its colours in one call; a page that
        // cannot be written leaves the pane empty.
        PageSource source;
        if (WritePageSource(view, source))
            control->SetText(source.text, source.colours);
        const size_t caret = source.caret >= 0 ? static_cast<size_t>(source.caret) : 0;
        control->SetSelection(caret, caret);
        pane.m_nCaretChar = caret;
        pane.ClearUndoStack();
        pane.ClearRedoStack();
        // The caret's line shows as the eleventh line of the pane.
        const int line = control->LineFromPosition(caret);
        const int first = control->GetFirstVisibleLine();
        if (line - first > 10)
            control->SetFirstVisibleLine(line - 10);
        FinishPaneShow(view, *control);
        RecordFrameViewMode(view);
        return;
    }

    CSourceEditor* pane = SourceEditorOf(view);
    ISourceTextControl* control = pane ? pane->GetControl() : nullptr;
    // An extra window opened on the document closes here, once its page
    // mode shows again.
    if (control && control->IsModified()) {
        const int placed = ApplyEditedSource(view);
        // A frame pane whose source became a frameset is bound again here.
        if (!target.BodyElement())
            target.Document()->BuildPageSkeleton(&view, false);
        view.m_pass.m_needsLayout = true;
        view.m_pass.m_fullRelayout = true;
        // The window lays out first what it shows and the rest after it
        // painted that.
        view.m_partial.layOutShownFirst = true;
        if (link)
            link->ShowSourceControl(false);
        target.SetModified(true);
        view.SetSourceMode(false);
        if (link)
            link->ShowPageScrollBars(true);
        target.InvalidateElement(nullptr, true, false, false);
        if (!placed)
            PutCaretOnFirstStop(view);
    } else {
        // The caret goes back where it was when source mode was entered,
        // before the page takes the focus (a focus without a caret looks
        // for one under the old caret point).
        if (!PutCaretBackWhereItWas(target) && !target.CurrentElement())
            PutCaretOnFirstStop(view);
        if (link)
            link->ShowSourceControl(false);
        view.SetSourceMode(false);
        if (link)
            link->ShowPageScrollBars(true);
        const bool scaled = view.SetScrollScalesForPage();
        if (link)
            link->ScrollToPosition(target.CommandMemory().m_savedPageScroll.position);
        // A page on a scale is painted at once; one paint is enough.
        if (!link || !scaled || !link->UpdateNow())
            target.InvalidateClientArea();
    }
    target.Document()->m_ApplySourceTextHook = nullptr;
    if (pane) {
        pane->ClearUndoStack();
        pane->ClearRedoStack();
    }
    if (link) {
        link->TakeFocus();
        // The status bar's line and column give way to the page's own text.
        link->PostCommand(CSourceEditor::kLineColumnCommand);
    }
    view.UpdateCaret(CInputView::CARET_RECREATE, view.m_caret.m_caretHeight);
    RecordFrameViewMode(view);
}

CommandState OnUpdateViewSource(CCommandTarget& target)
{
    if (target.KeyRepeatPending())
        return CommandState::Leave;
    return target.InPreviewMode() ? CommandState::Disable : CommandState::Enable;
}

// --- A frame pane made again reopens its source ---------------------------------------

void OnRestoreFrameSource(CCommandTarget& target)
{
    CInputView& view = target.View();
    CRazoruDoc* doc = target.Document();
    auto* frame = doc ? dynamic_cast<CFrameElement*>(doc->FindFrameOfView(&view)) : nullptr;
    CViewWindowLink* link = view.WindowLink();
    ISourceTextControl* control = link ? link->GetSourceControl() : nullptr;
    if (target.InPreviewMode())
        return;
    if (!frame || frame->GetText().empty() || !control) {
        // A pane whose window was made again while it showed its source,
        // with nothing kept: its page's source shows afresh.
        if (target.InSourceMode() && control && control->Text().empty())
            view.SetSourceMode(false);
        if (!target.InSourceMode())
            OnViewSource(target);
        return;
    }
    // A pane still in source mode whose window was made again keeps the
    // page's scroll state it saved on the way in.
    const bool wasSource = target.InSourceMode();
    const CViewWindowLink::ScrollState pageScroll = target.CommandMemory().m_savedPageScroll;
    if (!view.GetSourcePane())
        view.SetSourcePane(std::make_unique<CSourceEditor>(doc, &view));
    CSourceEditor& pane = *SourceEditorOf(view);
    ShowPaneOverPage(view, pane, *control);
    if (wasSource)
        target.CommandMemory().m_savedPageScroll = pageScroll;
    target.CommandMemory().m_nSourceReturnSerial = 0;
    // The kept text as the pane had it, coloured afresh.
    const std::string text = frame->GetText();
    control->SetText(text, {});
    pane.RecolorRange(0, text.size(), 100000, 100000);
    pane.ClearUndoStack();
    pane.ClearRedoStack();
    FinishPaneShow(view, *control);
    control->SetModified(frame->m_nSourceModified != 0);
    control->SetSelection(static_cast<size_t>(std::max(0, frame->m_nSelectionStart)),
                          static_cast<size_t>(std::max(0, frame->m_nSelectionEnd)));
    pane.m_nCaretChar = static_cast<size_t>(std::max(0, frame->m_nSelectionStart));
    frame->SetText({});
    frame->m_nSourceModified = 0;
    RecordFrameViewMode(view);
}

// --- A page opened straight into source mode ---------------------------------------

void CInputView::ShowSourcePane(std::string_view fileText)
{
    CViewWindowLink* link = WindowLink();
    ISourceTextControl* control = link ? link->GetSourceControl() : nullptr;
    if (!control || !m_pDocument)
        return;
    m_commandMemory.m_bLoadedAsSource = true;
    if (!m_pSourcePane)
        m_pSourcePane = std::make_unique<CSourceEditor>(m_pDocument, this);
    CSourceEditor& pane = *SourceEditorOf(*this);
    ShowPaneOverPage(*this, pane, *control);
    m_commandMemory.m_nSourceReturnSerial = 0;
    // The file's own text, decoded as the reader decodes it: nothing is
    // regenerated, so the pane shows the page as it is stored.
    const DecodedPage decoded = DecodePageBytes(fileText);
    const std::string_view text = decoded.Text();
    control->SetText(text, {});
    control->SetSelection(0, 0);
    pane.RecolorRange(0, text.size(), 100000, 100000);
    FinishPaneShow(*this, *control);
}

// --- The text back into the page -------------------------------------------------

int CInputView::ApplySourceText()
{
    // A frameset page's own view leaves its frameset source to its page
    // frame (answering 1) once frame panes are edited in source mode.
    CSourceEditor* pane = SourceEditorOf(*this);
    ISourceTextControl* control = pane ? pane->GetControl() : nullptr;
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!control || !tree)
        return 0;
    // The control's text is copied once, with the marker put in; it is
    // copied again only when the marker has to go.
    const std::string_view text = control->Text();
    size_t selStart = 0, selEnd = 0;
    control->GetSelection(selStart, selEnd);
    const size_t s = std::min(selStart, text.size());
    const std::string_view head = text.substr(0, s);

    // The marker goes right after the last tag before the caret, or, when
    // the caret stands inside a tag, before that tag.
    const size_t g = head.rfind('>');
    const size_t l = head.rfind('<');
    size_t m = std::string::npos;
    if (g != std::string_view::npos && g > 0 && (l == std::string_view::npos || l < g))
        m = g + 1;
    else if (l != std::string_view::npos && l > 0 && (g == std::string_view::npos || l > g))
        m = l;
    size_t k = 0;
    if (m != std::string::npos && m < s)
        k = DecodeCharacterReferences(std::string(AsciiTrim(head.substr(m)))).size();

    // The page is read afresh under the view's root; the reader lists the
    // names and ids as it builds the elements.
    const auto readPage = [&](std::string page) {
        m_caret.ForgetAllElements();
        m_commandMemory.m_pSearchPosition = nullptr;
        CTreeNode* root = tree->ViewRootNode(this);
        while (CTreeNode* last = root ? root->GetLastChild() : nullptr)
            tree->DeleteNode(last, this);
        std::vector<std::string> names;
        std::vector<std::string> ids;
        CRetrieveDoc reader(m_pDocument);
        reader.KeepNameLists(&names, &ids);
        reader.ReadString(this, page);
        m_pane.TidyAndTakeNameLists(std::move(names), std::move(ids));
    };
    if (m == std::string::npos) {
        readPage(std::string(text));
        return 0;
    }
    std::string marked;
    marked.reserve(text.size() + sizeof kMarkerElement);
    marked.append(text.substr(0, m));
    marked += kMarkerElement;
    marked.append(text.substr(m));
    readPage(std::move(marked));

    CTreeNode* root = tree->ViewRootNode(this);
    CTreeNode* marker = root ? CPageTree::FindElementByName(root, kMarkerName) : nullptr;
    CElement* body = GetPaneBodyElement();
    if (!marker || !body || !CPageTree::IsAncestorOf(body->GetTreeNode(), marker)) {
        // The marker fell where no element can stand (a script, a
        // comment, the head): the text is read again without it.
        readPage(std::string(control->Text()));
        return 0;
    }
    CElement* caretElement = nullptr;
    if (CTreeNode* next = marker->GetNextSibling()) {
        caretElement = CaretHolderAtOrBelow(*tree, next->GetElement(), true);
        if (caretElement) {
            SetCurrentElement(caretElement, true);
            CPageTree::SetCaretAtEdge(caretElement, 1);
            if (caretElement->IsTextRun() && caretElement->GetText().size() >= k && k > 0) {
                const int offset = static_cast<int>(k);
                caretElement->SetCaret(offset, offset, 0);
            }
        }
    } else if (CTreeNode* prev = marker->GetPrevSibling()) {
        caretElement = CaretHolderAtOrBelow(*tree, prev->GetElement(), false);
        if (caretElement) {
            SetCurrentElement(caretElement, true);
            CPageTree::SetCaretAtEdge(caretElement, 2);
            const size_t length = caretElement->GetText().size();
            if (caretElement->IsTextRun() && length > k && k > 0) {
                const int offset = static_cast<int>(length - k);
                caretElement->SetCaret(offset, offset, 0);
            }
        }
    }
    // The marker goes, and its name with it; whatever it held stays in the
    // page.
    tree->UnwrapNode(marker, -1, this);
    std::vector<std::string>& names = m_pane.State().m_nameList;
    if (const auto it = std::find(names.begin(), names.end(), kMarkerName); it != names.end())
        names.erase(it);
    if (caretElement && caretElement->IsTextRun())
        caretElement->PrevCharOffset(caretElement->GetCaretOffset(), true);
    m_caret.m_caretResolvePending = true;
    return caretElement ? 1 : 0;
}
