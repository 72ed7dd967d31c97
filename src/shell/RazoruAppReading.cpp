// The application's reading members: the reader owns its reading state,
// and these forward to the read in progress and to the raw content readers.
#include "shell/RazoruApp.h"

#include "html/ReadHelpers.h"
#include "html/RetrieveDoc.h"

void CRazoruApp::CloseOpenElement(std::string_view name)
{
    if (COpenElementList* list = CRetrieveDoc::ReadingOpenElements())
        list->CloseOpenElement(name);
}

CElement* CRazoruApp::FindOpenElement(int tagCode) const
{
    const COpenElementList* list = CRetrieveDoc::ReadingOpenElements();
    return list ? list->FindOpenElement(tagCode) : nullptr;
}

int CRazoruApp::ReadRawElementText(size_t& pos, std::string_view text, CElement& element)
{
    return ::ReadRawElementText(pos, text, element);
}

void CRazoruApp::ReadScriptOrTextAreaText(std::string& out, size_t& pos, std::string_view text, int tagCode)
{
    ::ReadScriptOrTextAreaText(out, pos, text, tagCode);
}
