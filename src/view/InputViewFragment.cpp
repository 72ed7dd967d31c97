/*
 * Defines two fragment insertions with empty bodies, so calling either changes nothing.
 */
#include "view/InputView.h"

void CInputView::InsertFragmentAtCaret(const std::string&) {}
void CInputView::InsertParsedFragment(const std::string&, CElement*, int) {}
