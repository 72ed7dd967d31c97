// Reading a page's bytes into a document and writing it back as plain HTML
// in the page's encoding: shared by pagetool, the reader tests, the fuzz
// target and the benchmark.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "html/RetrieveDoc.h"
#include "html/Source.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "util/TextEncoding.h"

// A fresh document with an empty tree, ready to read a page into.
inline std::unique_ptr<CRazoruDoc> MakeEmptyPage()
{
    auto doc = std::make_unique<CRazoruDoc>();
    doc->CreatePageTree(std::make_unique<CElement>());
    return doc;
}

// Reads bytes into doc; false for data that is not a page.
inline bool ReadPageBytes(CRazoruDoc& doc, std::string_view bytes)
{
    CRetrieveDoc reader(&doc);
    return reader.ReadArchive(nullptr, bytes) == 1;
}

// The page written through the writing walk in plain mode, in the encoding
// it was read in (pages read as UTF-16 are written as UTF-8), with its
// document-type line and byte-order mark in front.
inline std::string WritePagePlain(CRazoruDoc& doc)
{
    CSource out(&doc, nullptr);
    out.BeginOutput(true);
    out.m_encoding = doc.m_pageEncoding;
    doc.GetPageTree()->WriteSourceRtf(nullptr, nullptr, out);
    std::string text;
    out.EndOutput(text);
    std::string page;
    if (doc.m_bPageByteOrderMark && out.m_encoding == TextEncoding::Utf8)
        page = "\xEF\xBB\xBF";
    if (!doc.m_strDocTypeLine.empty())
        page += EncodeFromUtf8(doc.m_strDocTypeLine, out.m_encoding) + "\r\n";
    if (page.empty())
        return text;
    page += text;
    return page;
}
