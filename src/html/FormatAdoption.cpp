// The HTML reader's repair of a format element that a block inside it
// outlives: "<b><div>x</b>y</div>" or a link opened inside a heading that
// stands in an earlier, still open link. Browsers take the block out of
// the format, to just after it, and give the block's content so far a copy
// of the format; the end tag then ends that copy. The formats between the
// format and the block go along as copies around the block.
#include <algorithm>

#include "elements/ContentReaders.h"
#include "html/ReadHelpers.h"
#include "html/RetrieveDoc.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"

size_t CRetrieveDoc::FrameOf(const CElement* element) const
{
    for (size_t k = m_frames.size(); k > 0; --k)
        if (m_frames[k - 1].parent == element)
            return k - 1;
    return m_frames.size();
}

void CRetrieveDoc::SetFrameParent(size_t k, CElement* element)
{
    CountFormatFrame(m_frames[k].parent, -1);
    m_frames[k].parent = element;
    CountFormatFrame(element, 1);
}

void CRetrieveDoc::CountFormatFrame(const CElement* element, int change)
{
    if (!element || !IsFormatTag(element->GetTagCode()))
        return;
    if (change > 0) {
        ++m_formatFrames[element];
        return;
    }
    auto it = m_formatFrames.find(element);
    if (it != m_formatFrames.end() && --it->second == 0)
        m_formatFrames.erase(it);
}

CElement* CRetrieveDoc::AdoptAcrossBlock(CElement* format)
{
    const size_t f = FrameOf(format);
    if (f == m_frames.size() || !m_pDocument || !m_pDocument->GetPageTree())
        return nullptr;
    // The block: the first element after the format that is no format. A
    // cell between ends the search (what is outside a cell stays there).
    size_t b = f + 1;
    for (; b < m_frames.size(); ++b) {
        const CElement* p = m_frames[b].parent;
        if (!p || IsCellTag(p->GetTagCode()) || p->GetParentElement() != m_frames[b - 1].parent)
            return nullptr;
        if (!IsFormatOrCellTag(p->GetTagCode()))
            break;
    }
    if (b == m_frames.size())
        return nullptr;
    CElement* block = m_frames[b].parent;
    CTreeNode* formatNode = format->GetTreeNode();
    CTreeNode* commonNode = formatNode ? formatNode->GetParent() : nullptr;
    CTreeNode* blockNode = block->GetTreeNode();
    if (!commonNode || !blockNode)
        return nullptr;
    CPageTree* tree = m_pDocument->GetPageTree();

    // The formats between go along as copies around the block, innermost
    // first; each copy takes its element's place in reading and on the
    // open-element list.
    CTreeNode* moving = blockNode;
    for (size_t k = b - 1; k > f; --k) {
        CElement* between = m_frames[k].parent;
        std::unique_ptr<CElement> copy = between->Clone(0);
        CTreeNode* copyNode = copy ? tree->InsertAfter(std::move(copy), between->GetTreeNode()) : nullptr;
        if (!copyNode)
            return nullptr;
        NoteNames(*copyNode->GetElement());
        tree->MoveNodes(copyNode, moving, moving, nullptr, false);
        m_openElements.ReplaceElement(between, copyNode->GetElement());
        SetFrameParent(k, copyNode->GetElement());
        moving = copyNode;
    }
    tree->MoveNodes(commonNode, moving, moving, formatNode, true);

    // The block's content so far goes into a copy of the format, which is
    // read into from now on in the format's place.
    std::unique_ptr<CElement> formatCopy = format->Clone(0);
    CTreeNode* first = blockNode->GetFirstChild();
    CTreeNode* last = blockNode->GetLastChild();
    // The line end right after "<pre>" stays first in the PRE.
    if (first && block->GetTagCode() == TAG_PRE && first->GetElement() && first->GetElement()->IsTextRun() &&
        (first->GetElement()->GetText() == "\n" || first->GetElement()->GetText() == "\r\n"))
        first = first == last ? nullptr : first->GetNextSibling();
    CTreeNode* copyNode = formatCopy ? tree->AppendChild(blockNode, std::move(formatCopy)) : nullptr;
    if (!copyNode)
        return nullptr;
    NoteNames(*copyNode->GetElement());
    if (first)
        tree->MoveNodes(copyNode, first, last, nullptr, false);
    CElement* copy = copyNode->GetElement();
    m_openElements.ReplaceElement(format, copy);
    MarkClosed(format);
    Frame frame = m_frames[b];
    frame.parent = nullptr;
    frame.spec = &ContentReaderOf(copy->GetTagCode());
    frame.finish = FINISH_NONE;
    m_frames.insert(m_frames.begin() + static_cast<std::ptrdiff_t>(b) + 1, frame);
    SetFrameParent(b + 1, copy);
    return copy;
}

bool CRetrieveDoc::EndFormatAcrossBlocks(CElement* format)
{
    CElement* copy = AdoptAcrossBlock(format);
    if (!copy)
        return false;
    // Browsers repeat the repair up to eight times for one end tag.
    for (int round = 1; round < 8; ++round)
        if (CElement* next = AdoptAcrossBlock(copy))
            copy = next;
        else
            break;
    // The copy ends here, with what was opened inside it (formats among
    // them stay on the list, to be opened again).
    const size_t k = FrameOf(copy);
    while (m_frames.size() > k + 1)
        PopFrame();
    if (m_frames.size() == k + 1)
        PopFrame();
    m_openElements.Remove(copy);
    return true;
}
