// What each open page last saw of its own file on disk: taken when the
// page reads the file and after each save of it. Save asks before it
// replaces a file that another program changed since (two editors on one
// file); the window offers to read such a file again while the page has no
// unsaved changes.
#pragma once

class CRazoruDoc;

// Takes the stamp of the page's own file as it is now; a page without a
// file of its own has none.
void StampPageFile(const CRazoruDoc& page);
// Drops what the page saw (the page goes, or stands for no file).
void ForgetPageFile(const CRazoruDoc& page);

// True when the page's own file changed on disk since the page read or
// last wrote it.
bool PageFileChanged(const CRazoruDoc& page);

// Save's question about such a file: IDYES saves anyway, IDNO saves under
// another name, IDCANCEL (the default) saves nothing.
int AskPageFileChanged(const CRazoruDoc& page);

// True when the page has no unsaved changes and its file, there to be
// read, was changed by another program; DeclineReload keeps the offer back
// until the file changes once more.
bool ShouldOfferReload(const CRazoruDoc& page);
void DeclineReload(const CRazoruDoc& page);
