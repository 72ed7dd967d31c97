/*
 * Gives page elements their shared behaviour: identity from a tag row, the format taken from the
 * owner document, walks up the page tree, copying and cloning, and selection of a whole element.
 * Construction takes the row before the format, because the tag code decides which parts of the
 * format apply. Known tag names are held once in a pool and elements store a slot number.
 * Seldom-set fields sit in records made on first write, so copying first asks whether either side
 * has one. ApplyStateRecord calls NoteChange before it writes, so that the page tree can keep the
 * old fields for undo.
 */
#include "model/Element.h"

#include <mutex>

#include "model/AttributeRows.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/AppHoldings.h"
#include "util/DeviceContext.h"
#include "util/QuoteText.h"

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return TagNameCompare(a, b) == 0;
}

const std::string kNoTagName;

// One copy of each tag name the tables know, shared by every element of
// that tag and found by its slot number. The tables hold about a hundred
// names; slot 0 is the empty name. Slots are filled once and never change.
constexpr size_t kTagNameSlots = 1024;
const std::string* g_tagNames[kTagNameSlots] = {&kNoTagName};

// The slot of a known tag name. Each thread remembers the slot of the last
// name seen for each tag code, so making an element takes no lock.
unsigned short PooledTagName(const std::string& name, int code)
{
    if (name.empty())
        return 0;
    struct Seen {
        int code;
        unsigned short slot;
    };
    thread_local Seen seen[256] = {};
    // The low eight bits of the code pick the entry, so codes 5 and 261 share one and displace
    // each other. That is why both code and name are compared before the slot is used; slot 0
    // marks an entry not yet filled.
    Seen& s = seen[static_cast<unsigned>(code) & 255];
    if (s.slot && s.code == code && *g_tagNames[s.slot] == name)
        return s.slot;
    static std::mutex lock;
    static size_t used = 1;
    std::lock_guard<std::mutex> guard(lock);
    unsigned short slot = 0;
    for (size_t i = 1; i < used && !slot; ++i)
        if (*g_tagNames[i] == name)
            slot = static_cast<unsigned short>(i);
    if (!slot) {
        // With the pool full, 0 tells SetTagName to store the name in the element itself.
        if (used == kTagNameSlots)
            return 0;
        // Pooled names are never freed, so the references GetTagName hands out for them stay valid
        // for the whole run.
        g_tagNames[used] = new std::string(name);
        slot = static_cast<unsigned short>(used++);
    }
    s = {code, slot};
    return slot;
}

} // namespace

CElement::CElement() {}

CElement::CElement(CRazoruDoc* owner, const TagTableEntry& row) : m_pDocument(owner)
{
    if (owner)
        m_nSerial = owner->TakeNextSerial();
    // The row must come first: TakeDocumentFormat asks IsTextRun, which reads the tag code set
    // here.
    TakeTagRow(row);
    TakeDocumentFormat();
    // A slot of -1 means that the font has yet to be found for this element.
    m_format.fontSlot = -1;
    m_format.fontSlotCompanion = 0;
    m_format.link = false;
    m_format.heading = false;
}

CElement::~CElement()
{
    // Clears the application's pointer to the current object so that it does not outlive the
    // element. The holdings themselves may be absent, hence the first test.
    if (AppHoldings() && AppHoldings()->m_pCurrentObject == this)
        AppHoldings()->m_pCurrentObject = nullptr;
}

void CElement::TakeTagRow(const TagTableEntry& row)
{
    // The code is stored before the name, because SetTagName uses it as the key of the per-thread
    // table.
    m_nTagCode = row.code;
    SetTagName(row.name, row.code != TAG_UNKNOWN);
    m_nGroup = row.group;
    m_nKind = row.kind;
}

void CElement::SetTagName(const std::string& name, bool known)
{
    // An element without a name gets slot 0, even for an unknown tag, and so needs no record of
    // its own.
    m_nTagName = name.empty() || !known ? 0 : PooledTagName(name, m_nTagCode);
    if (m_nTagName == 0 && !name.empty()) {
        // An unknown tag (or a full pool): the element keeps its own name.
        Cold()->ownTagName = name;
        // The marker 0xFFFF lies far above the 1024 pool slots, so it cannot be mistaken for one.
        m_nTagName = kOwnTagName;
    }
}

const std::string& CElement::GetTagName() const
{
    // The reference to an own name lasts only as long as the element and its present name; a
    // pooled one has no such limit.
    return m_nTagName == kOwnTagName ? Cold()->ownTagName : *g_tagNames[m_nTagName];
}

void CElement::TakeDocumentFormat()
{
    if (!m_pDocument)
        return;
    const CRazoruDoc& doc = *m_pDocument;
    m_format.size = doc.GetFontSize();
    m_format.textColor = doc.GetTextColor();
    m_format.alignment = doc.GetAlignment();
    m_format.preformatted = doc.GetPreformatted();
    std::string face;
    doc.GetFaceName(face, true);
    if (!(m_format.faceName == face)) // mostly the same face: no interning
        m_format.faceName = face;
    // Character styles go to text runs only. Other elements take size, colour, alignment, face and
    // the preformatted flag, and have their style flags cleared.
    const bool run = IsTextRun();
    m_format.bold = run && doc.GetBold();
    // Emphasis sets both flags, so an emphasised run is drawn as italic while the source of the
    // slant stays known.
    m_format.italic = run && (doc.GetItalic() || doc.GetEmphasis());
    m_format.emphasis = run && doc.GetEmphasis();
    m_format.underline = run && doc.GetUnderline();
    m_format.strike = run && doc.GetStrikeOut();
    m_format.strong = run && doc.GetStrong();
    m_format.subscript = run && doc.GetSubscript();
    m_format.superscript = run && doc.GetSuperscript();
    m_format.teletype = run && doc.GetTeletype();
    m_format.blink = run && doc.GetBlink();
}

// --- Identity and tree walks ---------------------------------------------

bool CElement::IsTagIn(std::span<const int> list) const
{
    return IsTagInList(m_nTagCode, list);
}

CElement* CElement::GetParentElement() const
{
    if (!m_pTreeNode || !m_pTreeNode->GetParent())
        return nullptr;
    return m_pTreeNode->GetParent()->GetElement();
}

void CElement::NoteChange() const
{
    // An element outside a tree leaves no undo record, so setting up a new one before it is linked
    // costs no journal entry.
    if (m_pDocument && m_pTreeNode)
        if (CPageTree* tree = m_pDocument->GetPageTree())
            tree->JournalFields(this);
}

void CElement::RestoreUndoFields(const CElement& saved)
{
    // CopyFrom leaves out the ID, the second alignment text and the editor's marks, so these
    // follow one by one.
    CopyFrom(saved);
    SetId(saved.GetId());
    SetSecondAlignText(saved.GetSecondAlignText());
    m_bImplied = saved.m_bImplied;
    m_bPlaceholder = saved.m_bPlaceholder;
    m_bFromPage = saved.m_bFromPage;
    // CopyFrom has just taken over the saved flag; it is cleared so that the widths are measured
    // again for the restored text and format.
    m_bWidthsValid = false;
}

CElement* CElement::FindEnclosing(std::span<const int> list, bool includeSelf, int* matchedCode)
{
    if (includeSelf && IsTagIn(list)) {
        if (matchedCode)
            *matchedCode = m_nTagCode;
        return this;
    }
    // The walk looks at the parent of each node, so the element itself matches only through
    // includeSelf. It ends at the first node without an element, and matchedCode stays untouched
    // when nothing is found.
    for (CTreeNode* node = m_pTreeNode; node && node->GetParent(); node = node->GetParent()) {
        CElement* e = node->GetParent()->GetElement();
        if (!e || e == this)
            break;
        if (e->IsTagIn(list)) {
            if (matchedCode)
                *matchedCode = e->m_nTagCode;
            return e;
        }
    }
    return nullptr;
}

CElement* CElement::FindEnclosingByName(std::string_view name)
{
    // Unlike FindEnclosing, this always tries the element itself first.
    if (EqualsIgnoringCase(GetTagName(), name))
        return this;
    for (CTreeNode* node = m_pTreeNode; node && node->GetParent(); node = node->GetParent()) {
        CElement* e = node->GetParent()->GetElement();
        if (!e || e == this)
            break;
        if (EqualsIgnoringCase(e->GetTagName(), name))
            return e;
    }
    return nullptr;
}

int CElement::CountFrameChildren() const
{
    if (!m_pTreeNode)
        return 0;
    int count = 0;
    for (CTreeNode* c = m_pTreeNode->GetFirstChild(); c; c = c->GetNextSibling()) {
        const CElement* e = c->GetElement();
        if (e && (e->m_nTagCode == TAG_FRAME || e->m_nTagCode == TAG_FRAMESET))
            ++count;
    }
    return count;
}

void CElement::PropagateDirtyToAncestors()
{
    // Either flag is enough. A new element has only LAYOUT_SKIPPED (4), which is in neither, so it
    // marks nothing.
    if (!m_pTreeNode || !(m_nLayoutFlags & (LAYOUT_LAID_OUT | LAYOUT_PROPAGATE)))
        return;
    for (CTreeNode* node = m_pTreeNode->GetParent(); node; node = node->GetParent()) {
        CElement* e = node->GetElement();
        if (!e)
            continue;
        // A marked ancestor is taken to mean that those above it are marked too. Code that clears
        // the mark low in the tree must keep to this order, or later changes stop short of the
        // top.
        if (e->m_bRelayout)
            break;
        e->m_bRelayout = true;
    }
}

namespace {

// A cell, heading or list item holds its text itself: a P the editor put
// alone in it for its own use stays implied when edited inside (browsers
// would show the P's margins), and becomes written once other paragraphs
// stand beside it.
bool HoldsItsText(const CTreeNode* node)
{
    static constexpr int kBlocks[] = {TAG_TD, TAG_TH, TAG_LI, TAG_H1, TAG_H2, TAG_H3, TAG_H4, TAG_H5, TAG_H6};
    const CElement* e = node ? node->GetElement() : nullptr;
    return e && e->IsTagIn(kBlocks);
}

} // namespace

void CElement::MarkEditedInside()
{
    for (CTreeNode* node = m_pTreeNode; node; node = node->GetParent()) {
        CElement* e = node->GetElement();
        if (!e)
            continue;
        CTreeNode* parent = node->GetParent();
        if (e->m_nTagCode == TAG_P && HoldsItsText(parent)) {
            // An implied P that is the only child of its cell, heading or list item is left
            // implied, and the walk goes on to the elements around it.
            const bool alone = parent->GetFirstChild() == node && parent->GetLastChild() == node;
            if (alone && e->m_bImplied)
                continue;
            // Once the P has company, all paragraphs beside it become written together; otherwise
            // some would keep their tags and others lose them in the same cell.
            for (CTreeNode* p = parent->GetFirstChild(); p; p = p->GetNextSibling())
                if (CElement* sibling = p->GetElement(); sibling && sibling->m_nTagCode == TAG_P)
                    sibling->m_bImplied = false;
        }
        e->m_bImplied = false;
    }
    // An element outside the tree never entered the loop, so its own mark is cleared here.
    if (!m_pTreeNode)
        m_bImplied = false;
}

bool CElement::IsOutsideParagraph() const
{
    static constexpr int kBlocks[] = {TAG_TD, TAG_TH, TAG_P, TAG_LI};
    const CElement* e = const_cast<CElement*>(this)->FindEnclosing(kBlocks, true);
    // With none of the four blocks around it an element counts as outside. A text in a P in a TD
    // is inside, as the P is nearer; a text directly in a TD is outside.
    return !(e && e->m_nTagCode == TAG_P);
}

// --- Virtual operations --------------------------------------------------

std::string CElement::GetLinkTarget() const
{
    static constexpr int kAnchor[] = {TAG_A};
    // The flag is tested first, which spares ordinary text the walk up the tree. The flag alone is
    // not enough: without an A above, the answer is still empty.
    const CElement* a = m_bLinkText ? const_cast<CElement*>(this)->FindEnclosing(kAnchor, true) : nullptr;
    return a ? StripQuotes(a->GetHref()) : std::string();
}

void CElement::UpdateLinkState()
{
    if (m_pDocument && m_pDocument->GetLink()) {
        static constexpr int kAnchor[] = {TAG_A};
        if (FindEnclosing(kAnchor, true)) {
            m_bLinkText = true;
            return;
        }
        // The document says a link is open but no A surrounds this element, so the link has ended.
        // Switching the document's state off here also changes what the elements handled after
        // this one see.
        m_pDocument->SetLink(false);
        m_pDocument->SetPlainLink(false);
    }
    m_bLinkText = false;
}

void CElement::KeepAttribute(const ParsedAttribute& row)
{
    if (IsFormatAttributeCode(row.code))
        return;
    Kept()->push_back(row);
}

std::span<const AttributeRow> CElement::OwnAttributes()
{
    // A new size or face leaves the element's font to be found again (the
    // value itself reaches the format through the document).
    constexpr auto kFontChanged = [](CElement& e, const ParsedAttribute&) {
        e.m_format.fontSlot = -1;
        e.m_bWidthsValid = false;
    };
    // The table is static, so the span returned stays valid after the call.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_CONTENT, "CONTENT", AttributeValue::Text, AttributeHome::Content)
            .Written(AttributeWrite::Never),
        AttributeRow(FMT_ATTR_SIZE, {}, AttributeValue::Number, AttributeHome::None)
            .ReadBy(kFontChanged)
            .Written(AttributeWrite::Never),
        AttributeRow(FMT_ATTR_FACE, {}, AttributeValue::Text, AttributeHome::None)
            .ReadBy(kFontChanged)
            .Written(AttributeWrite::Never),
        AttributeRow(FMT_ATTR_ALIGN, {}, AttributeValue::Keyword, AttributeHome::Align)
            .Written(AttributeWrite::Never),
    };
    return kRows;
}

void CElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    CElementAttributes::Take(*this, {}, OtherAttributes::Root, rows);
}

void CElement::CopyFrom(const CElement& other)
{
    m_nSerial = other.m_nSerial;
    m_pDocument = other.m_pDocument;
    if (m_bSelected)
        NoteSelectionChange(); // the range is copied
    // When only this element has a record, the other's defaults are copied over it, so no old
    // values remain. The const view is used for the test because plain Cold() is the writing
    // access, which can make the record being asked about.
    if (other.Cold().IsMade() || std::as_const(*this).Cold().IsMade()) {
        ColdFields& c = *Cold();
        const ColdFields& o = *other.Cold();
        c.selection = o.selection;
        c.savedSelection = o.savedSelection;
        c.caretColumn = o.caretColumn;
        c.caretOffset = o.caretOffset;
        c.caretLine = o.caretLine;
        c.extra = o.extra;
        c.align = o.align;
        c.name = o.name;
    }
    if (other.Marks().IsMade() || std::as_const(*this).Marks().IsMade()) {
        Marks()->startLine = other.Marks()->startLine;
        Marks()->endLine = other.Marks()->endLine;
    }
    m_strText = other.m_strText;
    m_nLayoutFlags = other.m_nLayoutFlags;
    m_nTagCode = other.m_nTagCode;
    // The tag code has been copied just above, as the name lookup needs it. An unknown tag's name
    // is copied into this element's own record, not shared.
    SetTagName(other.GetTagName(), other.m_nTagName != kOwnTagName);
    m_nGroup = other.m_nGroup;
    m_nKind = other.m_nKind;
    if (other.Kept().IsMade() || std::as_const(*this).Kept().IsMade())
        Kept() = other.Kept();
    m_bWidthsValid = other.m_bWidthsValid;
    m_nWriteState = other.m_nWriteState;
    m_nLayoutAlignment = other.m_nLayoutAlignment;
    m_format = other.m_format;
}

bool CElement::GetCloneRow(TagTableEntry& row) const
{
    return LookupTagRow(AppTagTables(), m_nTagCode, row);
}

std::unique_ptr<CElement> CElement::FinishClone(std::unique_ptr<CElement> copy, int newSerial) const
{
    // The new copy already took a serial from the owner, and CopyFrom overwrites it with the
    // source's. If the source has 7 and the copy drew 20, newSerial 1 puts 20 back; any other
    // value keeps 7 and returns the unused number to the document.
    const int ownSerial = copy->m_nSerial;
    copy->CopyFrom(*this);
    if (newSerial == 1)
        copy->m_nSerial = ownSerial;
    else if (copy->m_pDocument)
        copy->m_pDocument->GiveBackSerial();
    return copy;
}

std::unique_ptr<CElement> CElement::Clone(int newSerial) const
{
    return CloneAs<CElement>(newSerial);
}

void CElement::MarkDirtyDeep(CElement* argument)
{
    m_nDirty = 1;
    if (!m_pTreeNode)
        return;
    // Pre-order walk of the subtree; a node whose element refuses to
    // descend has its children skipped.
    const CTreeNode* scope = m_pTreeNode;
    CTreeNode* node = scope->GetFirstChild();
    while (node) {
        CElement* e = node->GetElement();
        // A node without an element is passed through, so elements below it are still marked.
        const bool descend = !e || e->MarkDirtyStep(argument);
        if (descend && node->GetFirstChild()) {
            node = node->GetFirstChild();
            continue;
        }
        // Climbs until some node has a next sibling or the start is reached. For children A
        // (holding A1) and B the order is A, A1, then up to A and across to B; after B the climb
        // ends at the start. Testing for scope keeps the walk from entering the siblings of this
        // element.
        while (node && node != scope && !node->GetNextSibling())
            node = node->GetParent();
        node = (node && node != scope) ? node->GetNextSibling() : nullptr;
    }
}

bool CElement::MarkDirtyStep(CElement*)
{
    m_nDirty = 1;
    return true;
}

void CElement::CopyFormatFrom(const CElement& other)
{
    m_format = other.m_format;
    if (other.Cold().IsMade() || std::as_const(*this).Cold().IsMade()) {
        Cold()->align = other.Cold()->align;
        // Both alignment texts are taken here, whereas CopyFrom leaves the second one alone.
        Cold()->align2 = other.Cold()->align2;
    }
}

void CElement::DrawSelectionFrame(CDeviceContext& dc, const CRect& rect)
{
    dc.FrameRect(rect, RGB(0, 0, 0));
}

// --- Format change records -----------------------------------------------

void CElement::MakeStateRecord(TextFormatChange& out) const
{
    out.apply.fill(false);
    out.apply[TFC_TEXT] = true;
    out.value = 0;
    out.text = m_strText;
    out.format = m_format;
}

void CElement::ApplyStateRecord(const TextFormatChange& record, bool emptyText)
{
    // Must precede the assignments, because the journal keeps the fields as they are at the time
    // of the call.
    NoteChange();
    const TextFormat& f = record.format;
    // Fields without a flag here, such as the preformatted and teletype settings, cannot be
    // changed through a record.
    const auto& on = record.apply;
    if (on[TFC_SIZE])
        m_format.size = f.size;
    if (on[TFC_BOLD])
        m_format.bold = f.bold;
    if (on[TFC_TEXT_COLOR])
        m_format.textColor = f.textColor;
    if (on[TFC_ALIGNMENT])
        m_format.alignment = f.alignment;
    if (on[TFC_FACE])
        m_format.faceName = f.faceName;
    if (on[TFC_ITALIC])
        m_format.italic = f.italic;
    if (on[TFC_EMPHASIS])
        m_format.emphasis = f.emphasis;
    if (on[TFC_UNDERLINE])
        m_format.underline = f.underline;
    if (on[TFC_STRIKE])
        m_format.strike = f.strike;
    if (on[TFC_STRONG])
        m_format.strong = f.strong;
    if (on[TFC_SUBSCRIPT])
        m_format.subscript = f.subscript;
    if (on[TFC_SUPERSCRIPT])
        m_format.superscript = f.superscript;
    if (on[TFC_BLINK])
        m_format.blink = f.blink;
    if (on[TFC_BACK_COLOR])
        m_format.backColor = f.backColor;
    if (on[TFC_DEFAULT_TEXT_COLOR])
        m_format.defaultTextColor = f.defaultTextColor;
    if (on[TFC_DEFAULT_BACKGROUND])
        m_format.defaultBackground = f.defaultBackground;
    // The text flag wins over emptyText, which counts only when the record brings no text.
    if (on[TFC_TEXT])
        m_strText = record.text;
    else if (emptyText)
        m_strText.clear();
}

// --- Selection -----------------------------------------------------------

void CElement::SelectWhole(int flag)
{
    // Only the mark goes; the stored range keeps its last values.
    if (flag == 0) {
        SetSelected(false);
        return;
    }
    // The mark and the range are written directly below, past the accessors that count such
    // changes, so the change is counted here.
    NoteSelectionChange();
    m_bSelected = true;
    ElementRange& s = Cold()->selection;
    s.startColumn = s.startOffset = s.startLine = 0;
    if (IsTextRun()) {
        const int length = static_cast<int>(m_strText.size());
        s.endOffset = length;
        if (Marks()->lineLengths.empty()) {
            s.endColumn = length;
            s.endLine = 0;
        } else {
            const int last = static_cast<int>(Marks()->lineLengths.size()) - 1;
            s.endColumn = ColumnsOf(LineStart(last), LineEnd(last));
            s.endLine = last;
        }
    } else {
        // Anything but a text run is a single unit, selected from 0 to 1.
        s.endColumn = 1;
        s.endOffset = 1;
        s.endLine = 0;
    }
}

std::string CElement::GetPageFolder() const
{
    static constexpr int kHtml[] = {TAG_HTML};
    const CElement* html = const_cast<CElement*>(this)->FindEnclosing(kHtml, true);
    if (!html)
        return {};
    std::string base = html->GetPageBasePath();
    // Only a bare pair of quotes is turned into an empty text; any other base is returned just as
    // the HTML element gave it.
    return base == "\"\"" ? std::string() : base;
}
