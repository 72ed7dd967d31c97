#include "platform/gui/WxClipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace {

// Plain text as programs that ask by media type read it.
const char* const kPlainTextTypes[] = {"text/plain;charset=utf-8", "text/plain"};

wxCustomDataObject* BytesObject(const wxDataFormat& format, const std::string& bytes)
{
    auto* object = new wxCustomDataObject(format);
    object->SetData(bytes.size(), bytes.data());
    return object;
}

} // namespace

void AddTextAndHtml(wxDataObjectComposite& data, const std::string& text, const std::string* html)
{
    // The text is the preferred format unless data already has one.
    data.Add(new wxTextDataObject(wxString::FromUTF8(text)), data.GetFormatCount() == 0);
    for (const char* type : kPlainTextTypes)
        data.Add(BytesObject(wxDataFormat(type), text));
    if (html)
        data.Add(new wxHTMLDataObject(wxString::FromUTF8(*html)));
}

bool CWxClipboard::Open()
{
    // Opened already (by a copy or paste still running): refused, as the
    // toolkit would only complain.
    return !wxTheClipboard->IsOpened() && wxTheClipboard->Open();
}

void CWxClipboard::Close()
{
    if (wxTheClipboard->IsOpened())
        wxTheClipboard->Close();
}

bool CWxPrimarySelection::Open()
{
    if (wxTheClipboard->IsOpened())
        return false;
    wxTheClipboard->UsePrimarySelection(true);
    if (wxTheClipboard->Open())
        return true;
    wxTheClipboard->UsePrimarySelection(false);
    return false;
}

void CWxPrimarySelection::Close()
{
    CWxClipboard::Close();
    wxTheClipboard->UsePrimarySelection(false);
}

IClipboard& PrimarySelection()
{
    static CWxPrimarySelection selection;
    return selection;
}

bool CWxClipboard::Offer(const std::string& text, const std::string* html)
{
    if (!wxTheClipboard->IsOpened())
        return false;
    auto* data = new wxDataObjectComposite;
    AddTextAndHtml(*data, text, html);
    m_bAsked = false;
    return wxTheClipboard->SetData(data);
}

const CWxClipboard::Kinds& CWxClipboard::AskedKinds()
{
    // A reader (the clipboard opened) always asks afresh.
    const auto now = std::chrono::steady_clock::now();
    if (!m_bAsked || wxTheClipboard->IsOpened() || now - m_asked >= kAskInterval) {
        m_kinds.text = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT);
        m_kinds.html = wxTheClipboard->IsSupported(wxDF_HTML);
        m_asked = std::chrono::steady_clock::now();
        m_bAsked = true;
    }
    return m_kinds;
}

bool CWxClipboard::HasText()
{
    return AskedKinds().text;
}

bool CWxClipboard::HasHtml()
{
    return AskedKinds().html;
}

bool CWxClipboard::GetText(std::string* text)
{
    wxTextDataObject data;
    if (!wxTheClipboard->IsOpened() || !wxTheClipboard->GetData(data))
        return false;
    *text = data.GetText().utf8_string();
    return true;
}

bool CWxClipboard::GetHtml(std::string* bytes)
{
    // Read as bytes: the toolkit's HTML object would take them as UTF-8
    // text and spoil a UTF-16 document.
    wxCustomDataObject data(wxDF_HTML);
    if (!wxTheClipboard->IsOpened() || !wxTheClipboard->GetData(data))
        return false;
    bytes->assign(static_cast<const char*>(data.GetData()), data.GetSize());
    return true;
}
