// Line breaks that blocks ask for while the page is laid out.
#include "view/InputView.h"

bool CInputView::CloseBlockLine(CElement* element, int spacing, int flags)
{
    if (m_lineTable.m_lineBox.bottom <= m_lineTable.m_lineBox.top)
        return false;
    // The text runs on the line stored their parts of it; the line's record
    // becomes the whole box (a union would lose a line with nothing drawn
    // on it, such as the empty last line of preformatted text).
    SetLineRect(m_lineTable.m_lineBox, m_lineTable.m_currentLine);
    EndLine(element, 0, 0, 0, spacing, nullptr, ENDLINE_APPEND | (flags & ~0xFFF));
    return true;
}
