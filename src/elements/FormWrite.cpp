// Writers of FORM and the form fields.
#include <utility>

#include "elements/AlignmentHold.h"
#include "elements/FormElements.h"
#include "text/Source.h"
#include "model/TreeNode.h"

int CFormElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    // The fields inside know they are in a form while its content is
    // written, and the content keeps the alignment it is written in.
    if (phase == WRITE_OPEN) {
        const int result = WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
        m_bSavedFormOutput = std::exchange(out.m_bFormOutput, true);
        alignmenthold::Follow(out, *this, phase);
        return result;
    }
    out.m_bFormOutput = m_bSavedFormOutput;
    alignmenthold::Follow(out, *this, phase);
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CInputElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    // A field outside every FORM stays where it stands: browsers show it
    // there, and a FORM around it would start a block of its own.
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CSelectElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

namespace {

// Whether the option holds a text run (the one the editor sets with its
// option text, or one read from the page).
bool HoldsTextRun(const CElement& option)
{
    for (const CTreeNode* n = option.GetTreeNode() ? option.GetTreeNode()->GetFirstChild() : nullptr; n;
         n = n->GetNextSibling())
        if (n->GetElement() && n->GetElement()->IsTextRun())
            return true;
    return false;
}

} // namespace

int COptionElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    // The option's text is written once: by the run inside it when it
    // holds one (the option text then only stands for what the list
    // shows), else as the option text.
    if (phase == WRITE_OPEN)
        m_nSavedInOption = std::exchange(out.m_bInOption, true) ? 1 : 0;
    else
        out.m_bInOption = m_nSavedInOption != 0;
    return WriteRawContent(
        out, tagCode, phase, depth, indent, newLine,
        [this](CSource& o) {
            WriteOwnAttributes(o);
            WriteKeptAttributes(o);
        },
        HoldsTextRun(*this) ? std::string() : m_strOptionText.str(), true);
}

int CTextAreaElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteRawContent(
        out, tagCode, phase, depth, indent, newLine,
        [this](CSource& o) {
            WriteOwnAttributes(o);
            WriteOtherAttributes(o);
        },
        GetText(), false);
}

int CIsIndexElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}
