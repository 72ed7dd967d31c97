// The one table from tag code to element class. Editing commands, the
// page tree and the HTML reader's builder make elements through it, and a
// copy of an element (undo snapshots, splits, the clipboard) is always of
// the class of its original.
#pragma once

#include <memory>

#include "model/Element.h"

class CRazoruDoc;

// Builds an unlinked element of one class from a tag row.
using ElementMaker = std::unique_ptr<CElement> (*)(CRazoruDoc* owner, const TagTableEntry& row);

// The maker of the class that elements of tagCode belong to; codes without
// a class of their own get CUnknownElement's.
ElementMaker FindElementMaker(int tagCode);

// A fresh unlinked element of tagCode for owner, built from the
// application's tag row of the code (it takes the next serial number).
// Null when the tag table has no row for the code.
std::unique_ptr<CElement> CreateElementOfTag(CRazoruDoc* owner, int tagCode);

// The same from a given row (the reader passes the unknown-tag row with
// the name it read).
std::unique_ptr<CElement> CreateElementOfRow(CRazoruDoc* owner, const TagTableEntry& row);

// A childless, unlinked copy of source, of source's own class with all its
// fields. newSerial 1 gives the copy a serial number of its own; any other
// value keeps source's serial (the owner's counter does not move). Null
// when source's tag code has no row.
std::unique_ptr<CElement> CopyElement(const CElement& source, int newSerial);
