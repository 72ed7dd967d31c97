// CSaveDoc: turns a page document into an HTML file. The page's text is
// generated through a CSource in plain mode, in the page's encoding, and
// written safely: a temporary file beside the target, flushed and renamed
// over it, so a failed save leaves the old file whole. Every save of a
// page goes through Save.
//
// The saver has two halves. Writing the page's text (GeneratePage, here and
// in html/SaveDoc.cpp) takes everything it writes from its arguments and
// changes nothing in the document. Saving a file (Save, ConfirmLinkedFiles,
// in document/SaveDocFiles.cpp) works out those arguments from the view and
// the document, and first relinks and copies the page's embedded files.
#pragma once

#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "model/TextFormat.h"
#include "util/StringIds.h"

class CRazoruDoc;
class CLayoutContext;
class CEmbeddedFiles;
class CTemporaryLinks;
class CTreeNode;

// What a page's text is written from.
struct PageWriteSpec {
    CLayoutContext* view = nullptr; // the view whose displayed page is written, or null
    CTreeNode* root = nullptr;  // the node to write below; null: the whole tree
    std::string targetPath;     // the file written; links are written relative to it
    bool copy = false;          // a copy of the page (autosave, preview, frame page)
    int alignment = ALIGN_LEFT; // the paragraph alignment the writers start from
};

class CSaveDoc {
public:
    CSaveDoc() = default;
    explicit CSaveDoc(CRazoruDoc* document) : m_pDocument(document) {}

    // --- Saving a file (document/SaveDocFiles.cpp) -----------------------
    // Writes the page to path. view: the view whose displayed page is
    // written (null: the document's editing view). copy: true for a copy of
    // the page (autosave, preview or mail copy, frame page), which the
    // writers mark as derived. Returns 1 on success, 0 when nothing was
    // written: an empty path, a page that could not be generated whole, or
    // a file that could not be written (GetLastError tells why).
    int Save(CLayoutContext* view, const std::string& path, bool copy);

    // Offers the files a page from the web refers to for copying beside
    // its new local file: IDOK when they were copied and relinked,
    // IDCANCEL when the page refers to no files or the user declined.
    int ConfirmLinkedFiles(CLayoutContext* view, const std::string& target);

    // The Save Embedded Files dialog: shows the collected entries (in
    // their modified-images mode or not), lets the user change them and
    // returns IDOK after copying and relinking, or IDCANCEL. Set by the
    // windowed program; without it, files are offered to nobody and
    // changed pictures are saved under names of their own.
    static std::function<int(CEmbeddedFiles& files)> s_EmbeddedFilesDialog;

    // --- Writing the page's text (html/SaveDoc.cpp) -----------------------
    // The page's text as a save writes it (with the page's byte-order mark
    // and document-type line); false when the output could not hold the
    // whole page.
    bool GeneratePage(const PageWriteSpec& spec, std::string& text) const;

    // Why the last Save failed (empty after a success).
    std::error_code GetLastError() const { return m_lastError; }
    // The message for the user about a failed save: write protected, no
    // space left, the folder does not exist, it is a folder, or else the
    // file is taken to be in use by another program.
    static std::string FailureText(const std::error_code& error);

    // False only for a web address: a path that holds no ":" and starts
    // with "WWW." (any case).
    static bool IsLocalPath(const std::string& path);

private:
    // Before the page's text is made: points the links of a page that
    // changes folder at the same places, and collects, copies and relinks
    // the embedded files. A copy save changes links in changes only.
    void PrepareLinks(CLayoutContext* view, const std::string& path, bool copy, CTemporaryLinks& changes);
    CTreeNode* PageRoot(CLayoutContext* view) const;
    // Copies the class and parameter files of the page's applets into the
    // folder of path (document/ComponentFiles.h); a copy that failed is
    // reported once.
    void CopyComponentFiles(CLayoutContext* view, const std::string& path, bool copy, CTemporaryLinks& changes);
    // A user's save: the pictures the page shows from the program's own
    // folders (clip art, the data folder) are copied beside the page and
    // the page names the copies, so that a published page shows them.
    void CopyProgramFiles(CLayoutContext* view, const std::string& path);
    // A user's save: the LINKed sheets edited in the page are written back
    // to their files; one that cannot be stays in the page as a STYLE.
    void WriteEditedSheets(CLayoutContext* view);
    // Tells the user once which files could not be copied beside the page
    // (or, with another text, written).
    static void ReportFailedCopies(const std::vector<std::string>& failed, int textId = IDS_FILES_NOT_COPIED,
                                   const char* text = "These files could not be copied beside the page:\n%s");

    CRazoruDoc* m_pDocument = nullptr;
    std::error_code m_lastError;
};
