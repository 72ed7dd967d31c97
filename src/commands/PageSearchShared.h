// What the page search files share (PageSearch.cpp and
// PageSearchReplace.cpp).
#pragma once

#include "view/InputView.h"

namespace pagesearch {

// The selection changed: the view's first-selected cache is dropped, so
// the next walk finds the selection afresh. The runs are left as they are
// (a search selects within runs without splitting them).
inline void ForgetFirstSelected(CInputView& view)
{
    view.m_caret.m_pFirstSelected = nullptr;
    view.m_caret.m_bFirstSelectedValid = false;
}

} // namespace pagesearch
