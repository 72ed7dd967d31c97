/*
 * Keeps one maker function shared by all views; CreateToolAt calls it, or answers null while none
 * is set.
 */
#include "view/ViewTool.h"

namespace {

CViewToolFactory::Maker g_maker = nullptr;

} // namespace

std::unique_ptr<CViewTool> CViewToolFactory::CreateToolAt(CInputView& view, int flags, CPoint point)
{
    return g_maker ? g_maker(view, flags, point) : nullptr;
}

void CViewToolFactory::SetMaker(Maker maker)
{
    g_maker = maker;
}
