// Writers of FORM and the form fields.
#include "elements/FormElements.h"
#include "html/Source.h"
#include "model/TreeNode.h"

namespace {

// True when a FORM encloses element.
bool IsInsideForm(CElement& element)
{
    static constexpr int kForm[] = {TAG_FORM, 0};
    return element.FindEnclosing(kForm, false) != nullptr;
}

} // namespace

int CFormElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CInputElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    // A field outside every FORM is written inside a FORM of its own.
    const bool wrapped = !IsInsideForm(*this) && !IsLeftOutOfWrite();
    if (phase == WRITE_OPEN && wrapped)
        out.AppendText("<FORM>", SOURCE_COLOR_NONE, PIECE_MARKUP);
    WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
    if (phase == WRITE_CLOSE && wrapped)
        out.AppendText("</FORM>", SOURCE_COLOR_NONE, PIECE_MARKUP);
    return 1;
}

int CSelectElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int COptionElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteRawContent(
        out, tagCode, phase, depth, indent, newLine,
        [this](CSource& o) {
            WriteOwnAttributes(o);
            WriteKeptAttributes(o);
        },
        m_strOptionText, true);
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
