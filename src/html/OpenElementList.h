// The format elements and table cells the HTML reader has opened and no end
// tag has closed yet, oldest first. Text read while they are open is wrapped
// in copies of them. The list points at elements of the page tree but owns
// none of them: it must be emptied before those elements go.
//
// A page may leave thousands of them open: the newest open element of a
// tag code is found without a walk along the list (each code keeps the
// places of its elements, newest last; a closed one leaves a hole).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

class CElement;

class COpenElementList {
public:
    // key stands for the element's attributes (equal keys: the same
    // attributes); it finds the open elements alike.
    void Append(CElement* element, size_t key = 0);
    // Takes the element off the list (an element closing itself).
    void Remove(const CElement* element);
    // Takes the newest element whose tag name is name (any case) off the
    // list; nothing happens when none is open.
    void CloseOpenElement(std::string_view name);
    // The newest open element with the tag code; a table cell opened after
    // it hides it (null).
    CElement* FindOpenElement(int tagCode) const;
    void Clear();
    bool IsEmpty() const { return m_nOpen == 0; }
    // Whether an element other than a table cell is open.
    bool HoldsFormats() const { return m_nFormats > 0; }
    // The open elements, oldest first (made on each call).
    std::vector<CElement*> Elements() const;
    // The places, oldest first, of the open elements after the newest table
    // cell that follow the newest one for which isInPlace is true: the
    // formats a browser opens again before the next text or inline element.
    template <class InPlace>
    void CollectToReopen(InPlace isInPlace, std::vector<size_t>& places) const
    {
        places.clear();
        for (size_t i = m_elements.size(); i > 0; --i) {
            const CElement* e = m_elements[i - 1];
            if (!e)
                continue;
            if (IsCell(e) || isInPlace(e))
                break;
            places.push_back(i - 1);
        }
        std::reverse(places.begin(), places.end());
    }
    CElement* At(size_t place) const { return m_elements[place]; }
    // Puts the copy of an open element in its place on the list.
    void Replace(size_t place, CElement* copy) { m_elements[place] = copy; }
    // The same for an element found by a walk from the newest (nothing
    // happens when it is not open).
    void ReplaceElement(const CElement* element, CElement* copy);

private:
    static bool IsCell(const CElement* e);
    // Keeps at most three open elements with the tag code and attribute
    // key after the newest cell (the oldest goes), as browsers do.
    void DropFourthAlike(int code, size_t key);

    static constexpr int kFirstCode = 5000;
    static constexpr int kCodes = 200;
    // The slot of a tag code in m_openOfCode (codes outside the range
    // share the last one).
    static size_t CodeSlot(int tagCode);
    // The place of the newest open element of the code, or npos.
    size_t NewestOf(int tagCode) const;
    void Close(size_t place);
    // Closes the element at place; a cell closes the elements opened after
    // it too.
    void CloseAt(size_t place);

    std::vector<CElement*> m_elements; // in the order opened; null: closed
    std::vector<size_t> m_keys;        // the attribute key of each
    // Per tag code (from kFirstCode), places in m_elements, oldest first;
    // places of closed elements are dropped from the end as they are met.
    mutable std::array<std::vector<size_t>, kCodes> m_places;
    size_t m_nOpen = 0;
    size_t m_nFormats = 0;     // open elements that are no table cells
    std::array<size_t, kCodes + 1> m_openOfCode{}; // open elements by code slot
};
