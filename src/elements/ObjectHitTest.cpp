// The resize handles of APPLET, OBJECT and EMBED: only a floating box has
// them, and none while Ctrl is held with the mouse, so a Ctrl-click never
// starts a resize.
#include "elements/MapElements.h"
#include "elements/ObjectElements.h"

namespace {

int AnswerOverBox(CLayoutContext* view, CElement& element, CPoint point, FloatHandleQuestion question, int none)
{
    if (!view || MouseCtrlHeld(view))
        return none;
    return AskFloatRecord(view, element, point, question).value_or(none);
}

} // namespace

int ObjectBox::HitTestHandle(CLayoutContext* view, CElement& element, CPoint point)
{
    return AnswerOverBox(view, element, point, FloatHandleQuestion::HitCode, -1);
}

int ObjectBox::ToolAtPoint(CLayoutContext* view, CElement& element, CPoint point)
{
    return AnswerOverBox(view, element, point, FloatHandleQuestion::ToolCode, -1);
}

int ObjectBox::WantsTool(CLayoutContext* view, CElement& element, CPoint point)
{
    return AnswerOverBox(view, element, point, FloatHandleQuestion::Wants, 0);
}
