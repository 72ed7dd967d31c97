// Writers of FORM and the form fields.
#include "elements/FormElements.h"
#include "html/Source.h"
#include "model/TreeNode.h"
#include "util/QuoteText.h"

int CFormElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        // Two double quotes alone stand for a value left out on purpose.
        const auto write = [&o](std::string_view name, const std::string& value, int kind) {
            const std::string bare = StripQuotes(value);
            if (bare.empty() || value == "\"\"")
                return;
            WriteFlagAttribute(o, name);
            o.AppendText("=", SOURCE_COLOR_EQUALS, PIECE_TEXT);
            o.AppendText(QuoteAttributeValue(value), SOURCE_COLOR_VALUE, kind);
        };
        write("ACTION", m_strAction, PIECE_TEXT);
        write("METHOD", m_strMethod, PIECE_MARKUP);
        write("ENCTYPE", m_strEncType, PIECE_MARKUP);
    });
}

int CInputElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    // A field outside every FORM stays where it stands: browsers show it
    // there, and a FORM around it would start a block of its own.
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this, &out](CSource& o) {
        if (!m_strType.empty()) {
            WriteFlagAttribute(o, "TYPE");
            o.AppendText("=", SOURCE_COLOR_EQUALS, PIECE_TEXT);
            o.AppendText(QuoteAttributeValue(m_strType), SOURCE_COLOR_VALUE, PIECE_MARKUP);
        }
        WriteValueAttribute(o, "NAME", GetName());
        WriteValueAttribute(o, "VALUE", m_strValue);
        WriteValueAttribute(o, "SIZE", m_strSize);
        WriteValueAttribute(o, "MAXLENGTH", m_strMaxLength);
        WriteValueAttribute(o, "WIDTH", m_strWidth);
        WriteValueAttribute(o, "HEIGHT", m_strHeight);
        WriteValueAttribute(o, "TITLE", m_strTitle);
        WriteValueAttribute(o, "ALIGN", GetAlignText(), PIECE_MARKUP);
        WriteLinkAttribute(*this, out, "SRC", GetPictureSource());
        if (m_nChecked)
            WriteFlagAttribute(o, "CHECKED");
    });
}

int CSelectElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "NAME", GetName());
        WriteValueAttribute(o, "SIZE", m_strSize);
        if (m_nMultiple)
            WriteFlagAttribute(o, "MULTIPLE");
    });
}

int COptionElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteRawContent(
        out, tagCode, phase, depth, indent, newLine,
        [this](CSource& o) {
            if (m_nSelected)
                WriteFlagAttribute(o, "SELECTED");
            WriteKeptAttributes(o);
        },
        m_strOptionText, true);
}

int CTextAreaElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteRawContent(
        out, tagCode, phase, depth, indent, newLine,
        [this](CSource& o) {
            WriteValueAttribute(o, "NAME", GetName());
            WriteValueAttribute(o, "ROWS", m_strRows);
            WriteValueAttribute(o, "COLS", m_strCols);
            WriteOtherAttributes(o);
        },
        GetText(), false);
}

int CIsIndexElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine,
                               [this](CSource& o) { WriteValueAttribute(o, "PROMPT", m_strPrompt); });
}
