// What reading a page file learnt about how the page is written: what
// stood before its root (the document-type line), its encoding, byte-order
// mark, character references and line ends. A save writes the page back
// the same way. A frameset page keeps these for itself and for each frame
// page it shows.
#pragma once

#include <cstddef>
#include <string>

#include "text/ReferenceForms.h"
#include "util/PageDecoding.h"
#include "util/TextEncoding.h"

struct PageReadFacts {
    std::string docTypeLine;
    PageEncoding readEncoding = PageEncoding::Utf8;
    TextEncoding pageEncoding = TextEncoding::Utf8;
    bool byteOrderMark = false;
    bool encodingDeclared = false;
    CReferenceForms referenceForms;
    bool crLfLineEnds = false;
    size_t readPageBytes = 0;
};
