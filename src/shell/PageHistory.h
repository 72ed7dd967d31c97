// The page history that Back and Next walk: the documents opened by
// following links, in order. It holds 29 counted documents; a further one
// takes a thirtieth slot that is never counted (so Next never reaches it).
#pragma once

#include <array>

class CRazoruDoc;
class CInputView;

class CPageHistory {
public:
    static constexpr int kCountedSlots = 29;

    // A document already recorded answers its index; else it goes into
    // slot count (counted while fewer than 29 are) and the new count is
    // answered.
    int Add(CRazoruDoc* doc);
    // The document's index among the counted slots, else -1.
    int Find(const CRazoruDoc* doc) const;
    // Every counted slot holding the document goes, later ones moving up.
    void Remove(const CRazoruDoc* doc);
    // The document before (forward false) or after doc; null when doc is
    // not recorded or there is none.
    CRazoruDoc* Neighbour(const CRazoruDoc* doc, bool forward) const;
    int Count() const { return m_nCount; }

    // Whether Back (forward false) or Next may run for doc's view: the
    // preview browser can go that way, or else the view is an editing
    // view (not a frame pane, not in source mode, not the preview's) and
    // the history has a document that way.
    bool CanStep(const CRazoruDoc& doc, const CInputView* view, bool forward) const;

private:
    std::array<CRazoruDoc*, kCountedSlots + 1> m_slots{};
    int m_nCount = 0;
};
