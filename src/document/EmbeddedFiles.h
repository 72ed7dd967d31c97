// The files a saved page embeds (pictures and background pictures) and
// their copies beside the saved page. Given the elements the page saver
// collected, CEmbeddedFiles makes one entry per file, picks names that
// clash with nothing in the target folder, then copies each file (or saves
// a picture changed in the editor) and relinks the elements to the copies.
// The Save Embedded Files dialog shows the entries and lets the user
// rename them or pick other folders before the copy.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/OverwritePrompt.h"

class CElement;
class CPicture;
class CRazoruDoc;
class CTemporaryLinks;

struct EmbeddedFileEntry {
    std::string link;   // the reference as the element holds it (quotes removed)
    std::string source; // the local file to copy (a changed picture: the file it came from)
    std::string name;   // the file name it is saved under
    std::string folder; // the target folder, without a closing "/"
    CPicture* picture = nullptr; // a changed picture: saved instead of copied (borrowed)
    bool verify = false;         // ask before overwriting a file
    std::string Target() const { return folder + "/" + name; }
};


class CEmbeddedFiles {
public:
    // The document, the full path the page is saved to and the elements
    // that refer to files (or hold changed pictures).
    void SetSaveContext(CRazoruDoc* document, const std::string& pagePath, std::vector<CElement*> elements);
    // Only pictures changed in the editor are saved; files are not copied.
    void SetModifiedImagesMode(bool on) { m_bModifiedImages = on; }
    bool IsModifiedImagesMode() const { return m_bModifiedImages; }
    // The full path the page is saved to.
    const std::string& GetPagePath() const { return m_strPagePath; }

    // Builds the entries from the elements, in their order.
    void CollectEmbeddedFiles();
    std::vector<EmbeddedFileEntry>& GetEntries() { return m_entries; }

    // A copy of the page: saves the changed pictures (and, outside the
    // modified-images mode, copies the files) beside the copy without a
    // question, and points the elements at them in changes only, which
    // the caller puts back after writing the copy.
    void CopyAndRelinkFiles(CTemporaryLinks& changes);
    // The user's save (the dialog's OK): copies each file to its target,
    // asking ask(target) before overwriting one; relinks the elements for
    // good. false when an answer was Cancel (what was done stays done).
    // A file that could not be copied or saved leaves its elements as
    // they were and is listed in FailedFiles.
    bool SaveAndRelinkFiles(const std::function<int(const std::string& target)>& ask);
    // The files the last SaveAndRelinkFiles could not write: "target: why".
    const std::vector<std::string>& FailedFiles() const { return m_failed; }

    // The folder of path without its closing "/" ("" for a bare name).
    static std::string FolderOfPath(const std::string& path);
    // The file-name part of a path (one pair of double quotes dropped).
    static std::string FileNamePart(const std::string& path);
    // False when an entry has this name or a file of this name exists in
    // the folder of the page's new path.
    bool IsNameFree(const std::string& name) const;
    // name when free, else name0.ext .. name99.ext, the first free one;
    // name unchanged when none is free or it has no extension.
    std::string MakeUniqueName(const std::string& name) const;
    // True when an entry already copies this file.
    bool IsSourceCollected(const std::string& path) const;

private:
    // The local file of a reference, resolved against the page's folder;
    // empty for web addresses, programs and missing files.
    std::string LocalFileOf(const std::string& link) const;
    // The picture changed in the editor that path was loaded from, or null.
    static CPicture* EditedPictureOf(const std::string& path);
    // The local file an IMG or picture holder shows ("" for others).
    std::string LocalFileOfElement(CElement* e) const;
    // The collected elements that show the file source.
    std::vector<CElement*> ElementsUsing(const std::string& source) const;

    CRazoruDoc* m_pDocument = nullptr;
    std::string m_strPagePath;
    std::string m_strPageBase; // the page's folder, with "/", its links resolve against
    std::vector<CElement*> m_elements;
    std::vector<EmbeddedFileEntry> m_entries;
    std::vector<std::string> m_failed;
    bool m_bModifiedImages = false;
};
