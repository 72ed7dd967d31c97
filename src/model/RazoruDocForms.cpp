// The document's register of form-field controls: each field laid out as a
// control takes a control id of its own once and keeps it.
#include "elements/FormElements.h"
#include "model/RazoruDoc.h"

namespace {

void RegisterControl(CRazoruDoc& doc, FormControlRecord& control, int kind)
{
    control.kind = kind;
    if (control.id == 0)
        control.id = CRazoruDoc::kFormControlIdBase + doc.m_nFormControlCounter++;
}

} // namespace

void CRazoruDoc::PlaceTextField(FormControlRecord& control)
{
    RegisterControl(*this, control, FORMCONTROL_EDIT);
}

void CRazoruDoc::PlaceCheckField(FormControlRecord& control, int kind)
{
    RegisterControl(*this, control, kind);
}

void CRazoruDoc::PlaceButtonField(FormControlRecord& control, int kind)
{
    RegisterControl(*this, control, kind);
}

void CRazoruDoc::PlaceSelectField(FormControlRecord& control)
{
    RegisterControl(*this, control, FORMCONTROL_LIST);
}
