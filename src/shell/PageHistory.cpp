/*
 * Keeps documents as plain pointers in the order they were added and steps between neighbours for
 * Back and Next. The pointers are not owned, so a document has to be taken out with Remove before
 * it is destroyed. Lookups stop at m_nCount, which hides whatever lies in later slots.
 */
#include "shell/PageHistory.h"

#include "model/RazoruDoc.h"
#include "shell/RazoruApp.h"
#include "view/InputView.h"

int CPageHistory::Add(CRazoruDoc* doc)
{
    if (const int index = Find(doc); index >= 0)
        return index;
    // With 29 documents counted this writes slot 29, the array's extra one, replacing what was
    // there, and the count stays at 29.
    m_slots[m_nCount] = doc;
    if (m_nCount < kCountedSlots)
        ++m_nCount;
    return m_nCount;
}

int CPageHistory::Find(const CRazoruDoc* doc) const
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_slots[i] == doc)
            return i;
    return -1;
}

void CPageHistory::Remove(const CRazoruDoc* doc)
{
    for (int i = 0; i < m_nCount;) {
        if (m_slots[i] != doc) {
            ++i;
            continue;
        }
        // Later slots, the uncounted one included, move down by one. The index i is not advanced,
        // because the next document now sits in slot i.
        for (int k = i; k + 1 < static_cast<int>(m_slots.size()); ++k)
            m_slots[k] = m_slots[k + 1];
        m_slots.back() = nullptr;
        --m_nCount;
    }
}

CRazoruDoc* CPageHistory::Neighbour(const CRazoruDoc* doc, bool forward) const
{
    const int index = Find(doc);
    if (index < 0)
        return nullptr;
    const int next = forward ? index + 1 : index - 1;
    return next >= 0 && next < m_nCount ? m_slots[next] : nullptr;
}

bool CPageHistory::CanStep(const CRazoruDoc& doc, const CInputView* view, bool forward) const
{
    // A preview document can step only through its browser: if that cannot go the asked way, the
    // next test turns it down before the history is consulted.
    if (doc.m_bPreviewDocument && view && (forward ? view->CanBrowserGoForward() : view->CanBrowserGoBack()))
        return true;
    if (!view || view->Pane().State().m_bFramePane || doc.m_bPreviewDocument ||
        view->InSourceMode())
        return false;
    const int index = Find(&doc);
    return index >= 0 && (forward ? index < m_nCount - 1 : index > 0);
}

CRazoruDoc* CRazoruApp::NavigateHistory(CRazoruDoc* doc, bool forward)
{
    CRazoruDoc* target = m_history.Neighbour(doc, forward);
    if (target)
        target->SetLocalPath(target->GetPathName());
    return target;
}
