// While the content of a TABLE, FORM or component is written, the elements
// a selection's output leaves out keep the alignment the output is in. The
// hold in force before such an element is whether one of them encloses it.
#pragma once

#include "model/Element.h"
#include "model/TagTable.h"
#include "text/Source.h"

namespace alignmenthold {

inline bool HeldAbove(const CElement& element)
{
    for (const CElement* e = element.GetParentElement(); e; e = e->GetParentElement()) {
        const int tag = e->GetTagCode();
        if (tag == TAG_TABLE || tag == TAG_FORM || tag == TAG_RAZADI)
            return true;
    }
    return false;
}

// At the element's open phase the hold starts; at its close phase the hold
// of the elements around it is back.
inline void Follow(CSource& out, const CElement& element, int phase)
{
    out.m_bAlignmentHold = phase == WRITE_OPEN || HeldAbove(element);
}

} // namespace alignmenthold
