// The format elements and table cells the HTML reader has opened and no end
// tag has closed yet, oldest first. Text read while they are open is wrapped
// in copies of them. The list points at elements of the page tree but owns
// none of them: it must be emptied before those elements go.
#pragma once

#include <string_view>
#include <vector>

class CElement;

class COpenElementList {
public:
    void Append(CElement* element);
    // Takes the element's first entry off the list (an element closing
    // itself).
    void Remove(const CElement* element);
    // Takes the newest element whose tag name is name (any case) off the
    // list; nothing happens when none is open.
    void CloseOpenElement(std::string_view name);
    // The newest open element with the tag code; a table cell opened after
    // it hides it (null).
    CElement* FindOpenElement(int tagCode) const;
    void Clear() { m_elements.clear(); m_elements.shrink_to_fit(); }
    bool IsEmpty() const { return m_elements.empty(); }
    const std::vector<CElement*>& Elements() const { return m_elements; }

private:
    std::vector<CElement*> m_elements;
};
