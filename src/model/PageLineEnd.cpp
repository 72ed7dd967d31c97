/*
 * Chooses CRLF unless a page was read without the CRLF flag.
 */
#include "model/PageLineEnd.h"

#include "model/RazoruDoc.h"

std::string_view PageLineEnd(const CRazoruDoc* doc)
{
    return !doc || doc->m_nReadPageBytes == 0 || doc->m_bCrLfLineEnds ? "\r\n" : "\n";
}
