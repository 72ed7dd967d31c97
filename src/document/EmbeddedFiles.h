// The files a saved page embeds (pictures, background pictures, pictures a
// link holds only in memory, style sheets fetched from the web) and their
// copies beside the saved page. Given the elements the page saver
// collected, CEmbeddedFiles makes one entry per file, picks names so that
// two different files never share one, then copies each file (or saves a
// picture held in the editor) and relinks the elements to the copies.
// The Save Embedded Files dialog shows the entries and lets the user
// rename them or pick other folders before the copy.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/OverwritePrompt.h"

class CAnchorElement;
class CElement;
class CLinkElement;
class CPicture;
class CRazoruDoc;
class CTemporaryLinks;

struct EmbeddedFileEntry {
    // What is saved: the picture of IMGs and picture holders (found by
    // their local file), the picture an A holds in memory for the file
    // its HREF names, the local copy of a LINK's sheet from the web, or a
    // file a STYLE's url() names.
    enum class Kind { Picture, LinkedPicture, WebSheet, StyleFile };
    std::string link;   // the reference as the element holds it (quotes removed)
    std::string source; // the local file to copy (a changed picture: the file it came from)
    std::string name;   // the file name it is saved under
    std::string folder; // the target folder, without a closing "/"
    CPicture* picture = nullptr; // a picture held in the editor: saved instead of copied (borrowed)
    bool verify = false;         // ask before overwriting a file
    Kind kind = Kind::Picture;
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
    // Builds entries only for the pictures of IMGs and picture holders,
    // and the files the url()s of STYLEs name (relative ones as seen from
    // the target folder), whose file lies in one of folders (the
    // program's own). Each keeps its file name unless another file holds
    // it in the target folder; a file there with the same bytes is taken
    // as the copy.
    void CollectProgramFiles(const std::vector<std::string>& folders);
    std::vector<EmbeddedFileEntry>& GetEntries() { return m_entries; }

    // A copy of the page: saves the changed pictures (and, outside the
    // modified-images mode, copies the files) beside the copy without a
    // question, and points the elements at them in changes only, which
    // the caller puts back after writing the copy.
    void CopyAndRelinkFiles(CTemporaryLinks& changes);
    // The user's save (the dialog's OK): copies each file to its target,
    // asking ask(target) before overwriting a different file; relinks the
    // elements for good. Two different files never go under one name: a
    // later entry whose target an earlier one took gets a free name. An
    // answer No keeps the file there and leaves the elements of the entry
    // pointing at their own file. false when an answer was Cancel (what
    // was done stays done). A file that could not be copied or saved
    // leaves its elements as they were and is listed in FailedFiles.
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
    // The same numbering with free telling which names may be taken.
    static std::string FirstFreeName(const std::string& name, const std::function<bool(const std::string&)>& free);
    // True when an entry already copies this file.
    bool IsSourceCollected(const std::string& path) const;

private:
    // The entry of an A's picture held in memory, and of a LINK's sheet
    // fetched from the web (outside the modified-images mode).
    void CollectLinkedPicture(CAnchorElement& anchor, const std::string& folder);
    void CollectWebSheet(CLinkElement& link, const std::string& folder);
    // name, or a free one when an entry has it already.
    std::string NameNoEntryHas(const std::string& name) const;
    // Writes the entry's file to target; false (why says why) when it
    // could not.
    bool WriteEntry(const EmbeddedFileEntry& entry, const std::string& target, std::string& why) const;
    // Points the elements of the entry at target for good.
    void Relink(const EmbeddedFileEntry& entry, const std::string& target);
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
