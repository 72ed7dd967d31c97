#include "view/InputView.h"

#include "model/TagTable.h"
#include "text/Source.h"

CInputView::CInputView() = default;

CInputView::~CInputView() = default;
