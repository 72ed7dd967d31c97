#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "view/InputView.h"

void CInputView::SetCurrentElement(CElement* element, bool updateFormat)
{
    m_caret.m_pCurrentElement = element;
    if (!updateFormat || !element || !m_pDocument)
        return;
    const int tag = element->GetTagCode();
    // A text run's format is what typing continues with; a laid-out block
    // or object lends its format only when the user moved onto it.
    const bool textRun = tag == TAG_TEXT || tag == TAG_LISTING;
    const bool movedOntoObject =
        m_caret.m_caretMoved && (element->GetLayoutFlags() & (LAYOUT_LAID_OUT | LAYOUT_PROPAGATE)) != 0;
    if (textRun || movedOntoObject)
        m_pDocument->SetCharFormat(element->Format());
}
