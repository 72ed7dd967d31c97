#include "commands/TextFormatBar.h"

#include <algorithm>
#include <array>

#include "elements/PhraseElements.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TextFormat.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/StringTable.h"
#include "util/AsciiText.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace {

constexpr std::array<ParagraphFormat, 13> kParagraphFormats = {{
    {IDS_FORMAT_NORMAL, ID_FORMAT_NORMAL, 0},           // Normal
    {IDS_FORMAT_PREFORMATTED, ID_FORMAT_PREFORMATTED, TAG_PRE},     // Preformatted
    {IDS_FORMAT_ADDRESS, ID_FORMAT_ADDRESS, TAG_ADDRESS}, // Address
    {IDS_FORMAT_HEADING1, ID_FORMAT_HEADING1, TAG_H1},      // Heading 1 to 6
    {IDS_FORMAT_HEADING2, ID_FORMAT_HEADING2, TAG_H2},
    {IDS_FORMAT_HEADING3, ID_FORMAT_HEADING3, TAG_H3},
    {IDS_FORMAT_HEADING4, ID_FORMAT_HEADING4, TAG_H4},
    {IDS_FORMAT_HEADING5, ID_FORMAT_HEADING5, TAG_H5},
    {IDS_FORMAT_HEADING6, ID_FORMAT_HEADING6, TAG_H6},
    {IDS_FORMAT_NUMBERED_LIST, ID_LIST_NUMBERED, TAG_OL}, // Numbered List
    {IDS_FORMAT_BULLET_LIST, ID_LIST_SQUARE, TAG_UL}, // Bullet List
    {IDS_FORMAT_TERM, ID_FORMAT_TERM, TAG_DT}, // Term
    {IDS_FORMAT_DEFINITION, ID_FORMAT_DEFINITION, TAG_DD}, // Definition
}};

// The tag codes the format list stands for, ended by 0 (FindEnclosing's
// list form).
constexpr std::array<int, kParagraphFormats.size()> kParagraphTags = [] {
    std::array<int, kParagraphFormats.size()> tags{};
    for (size_t i = 1; i < kParagraphFormats.size(); ++i)
        tags[i - 1] = kParagraphFormats[i].tagCode;
    return tags;
}();

// The index of the first entry equal to text regardless of letter case;
// -1 when none is.
int FindEntryNoCase(const std::vector<std::string>& entries, std::string_view text)
{
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const std::string& entry) { return ascii::EqualsNoCase(entry, text); });
    return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
}

// The font list's entry for face: the default face's entry for
// "USE_DEFAULT" or the page's default face (defaultFace null: no page to
// compare with); else the entry of the face, else of the first name of a
// face list. shown when nothing fits.
int ChooseFontEntry(const std::string& face, const std::string* defaultFace,
                    const std::vector<std::string>& entries, int shown)
{
    if (face == kUseDefaultFace || (defaultFace && face == *defaultFace)) {
        const int entry = FindEntryNoCase(entries, LoadString(IDS_DEFAULT_FONT));
        return entry >= 0 ? entry : shown;
    }
    const bool shownValid = shown >= 0 && shown < static_cast<int>(entries.size());
    const std::string listText = shownValid ? entries[static_cast<size_t>(shown)] : std::string();
    if (face != listText)
        if (const int entry = FindEntryNoCase(entries, face); entry >= 0)
            return entry;
    const size_t comma = face.find(',');
    if (comma == std::string::npos)
        return shown;
    const int entry = FindEntryNoCase(entries, ascii::Trim(std::string_view(face).substr(0, comma)));
    return entry >= 0 ? entry : shown;
}

// The selected elements, in document order.
std::vector<CElement*> SelectedElements(CPageTree& tree, CInputView& view)
{
    std::vector<CElement*> elements;
    for (CElement* e = tree.GetFirstSelected(&view, false); e; e = tree.GetNextSelected(&view, false))
        elements.push_back(e);
    return elements;
}

// The parent the selected elements share, or null when they share none.
// A FONT whose first child is the first selected element stands in for
// that element, so a selection already wrapped in one FONT shares the
// FONT's parent.
CElement* SharedParent(const std::vector<CElement*>& selected)
{
    CElement* first = selected.front();
    CElement* parent = first->GetParentElement();
    if (parent && parent->GetTagCode() == TAG_FONT &&
        parent->GetTreeNode()->GetFirstChild() == first->GetTreeNode())
        parent = parent->GetParentElement();
    const bool shared = std::all_of(selected.begin() + 1, selected.end(),
                                    [&](const CElement* e) { return e->GetParentElement() == parent; });
    return shared ? parent : nullptr;
}

// The face goes into the element's format; a FONT takes it as its FACE.
// What the element measured and laid out is dropped.
void GiveFace(CElement& element, const std::string& face)
{
    element.Format().faceName = face;
    if (auto* font = dynamic_cast<CFontElement*>(&element)) {
        font->m_strFace = face;
        font->MarkDirtyDeep(nullptr);
    }
    element.Format().fontSlot = -1;
    element.SetWidthsValid(false);
    element.MarkEditedInside();
    element.SetRelayout(true);
    element.PropagateDirtyToAncestors();
}

} // namespace

std::span<const ParagraphFormat> ParagraphFormats()
{
    return kParagraphFormats;
}

unsigned FindParagraphFormat(std::string_view text)
{
    for (const ParagraphFormat& format : kParagraphFormats)
        if (LoadString(format.nameId) == text)
            return format.nameId;
    return 0;
}

int ParagraphFormatCommand(unsigned nameId)
{
    for (const ParagraphFormat& format : kParagraphFormats)
        if (format.nameId == nameId)
            return format.command;
    return 0;
}

std::string FaceOfFontEntry(const std::string& entry)
{
    return entry == LoadString(IDS_DEFAULT_FONT) ? std::string(kUseDefaultFace) : entry;
}

TextBarLists ChooseTextBarLists(CElement* element, const CRazoruDoc* doc,
                                const std::vector<std::string>& fontEntries, const TextBarLists& shown)
{
    TextBarLists lists = shown;
    if (!element) {
        lists.format = 0;
        return lists;
    }
    // The active page's current face, else a text run's own.
    if (doc) {
        std::string face;
        doc->GetFaceName(face, true);
        lists.font = ChooseFontEntry(face, &doc->GetDefaultFace(), fontEntries, shown.font);
    } else if (element->IsTextRun()) {
        lists.font = ChooseFontEntry(element->Format().faceName.str(), nullptr, fontEntries, shown.font);
    }
    int tag = 0;
    lists.format = 0;
    if (element->FindEnclosing(kParagraphTags, true, &tag))
        for (size_t i = 1; i < kParagraphFormats.size(); ++i)
            if (kParagraphFormats[i].tagCode == tag)
                lists.format = static_cast<int>(i);
    return lists;
}

bool ApplyFontFace(CInputView& view, const std::string& entry)
{
    CRazoruDoc* doc = view.GetDocument();
    CPageTree* tree = doc ? doc->GetPageTree() : nullptr;
    if (!tree || view.InSourceMode())
        return false;
    const std::string face = FaceOfFontEntry(entry);
    std::vector<CElement*> selected = SelectedElements(*tree, view);
    doc->SetFaceName(face);
    if (selected.empty())
        return false;

    // One step saves the shared parent's block, or the whole page. The
    // FONT synchronisation splits the nearest FONT above a run in that
    // FONT's parent, so a FONT at or above the shared parent takes the
    // whole page too.
    CElement* parent = SharedParent(selected);
    const bool fontAbove = parent && (parent->GetTagCode() == TAG_FONT ||
                                      tree->FindAncestorByTag(parent->GetTreeNode(), TAG_FONT));
    CElement* block = fontAbove ? nullptr : parent;
    tree->RecordUndo(&view, block ? UNDO_ACTION_BLOCK : UNDO_ACTION_PAGE, block, 1);

    // Selected characters become runs of their own, which only the face
    // changes.
    tree->InvalidateSelectionCache(&view);
    view.CommandTarget().CommandMemory().m_bRedoAllowed = false;
    selected = SelectedElements(*tree, view);

    CElement* wrapper = nullptr;
    for (CElement* e : selected) {
        if (e->GetTagCode() == TAG_FONT && !CPageTree::IsSubtreeFullySelected(e->GetTreeNode()))
            continue;
        GiveFace(*e, face);
        if (parent && wrapper) {
            tree->MoveNodes(wrapper->GetTreeNode(), e->GetTreeNode(), e->GetTreeNode(), nullptr, true);
            continue;
        }
        CElement* made = tree->SyncFormatElements(e, false);
        if (made && made->GetTagCode() == TAG_FONT)
            wrapper = made;
    }
    view.SetModified(true);
    view.InvalidateElement(nullptr, true, false, false);
    return true;
}

CInputView::CommandState TextBarListsState(CInputView* view)
{
    if (!view)
        return CInputView::CommandState::Disable;
    if (view->IsKeyRepeatPending())
        return CInputView::CommandState::Leave;
    const bool held = view->CommandTarget().EditQueries() && view->CommandTarget().EditQueries()->IsPaintingSuspended();
    return view->InSourceMode() || held
               ? CInputView::CommandState::Disable
               : CInputView::CommandState::Enable;
}

void ReturnFocusToView(CInputView& view)
{
    if (CViewWindowLink* link = view.WindowLink())
        link->TakeFocus();
    view.UpdateCaret(CInputView::CARET_RECREATE, view.m_caret.m_caretHeight);
}
