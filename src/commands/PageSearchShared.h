// What the page search's files share (PageSearch.cpp,
// PageSearchReplace.cpp, PageSearchJumps.cpp).
#pragma once

#include "view/InputView.h"

namespace pagesearch {

// The layout flag of elements that can hold the caret.
inline constexpr int kCaretStopFlag = 2;

// The selection changed: the view's first-selected cache is dropped, so
// the next walk finds the selection afresh. The runs are left as they are
// (a search selects within runs without splitting them).
inline void ForgetFirstSelected(CInputView& view)
{
    view.m_caret.m_pFirstSelected = nullptr;
    view.m_caret.m_bFirstSelectedValid = false;
}

} // namespace pagesearch
