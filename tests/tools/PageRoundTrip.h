// Reading a page's bytes into a document and writing it back as plain HTML
// in the page's encoding: shared by pagetool, the reader tests, the fuzz
// target and the benchmark.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "html/RetrieveDoc.h"
#include "html/SaveDoc.h"
#include "text/Source.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"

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

// The page as the saver generates it (plain mode, in the encoding it was
// read in, with its document-type line and byte-order mark), without
// writing a file.
inline std::string WritePagePlain(CRazoruDoc& doc)
{
    std::string page;
    CSaveDoc(&doc).GeneratePage(PageWriteSpec{}, page);
    return page;
}
