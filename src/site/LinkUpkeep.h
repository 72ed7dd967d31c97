// Keeping a site's links whole when the Site tree renames or deletes a file
// or folder: the scanner of links in page files, the rewrite of every link
// to a renamed file (in the site's page files and in the open pages), the
// checks that refuse a delete while a page still links to the file or into
// the folder, and "L&inked Files", which lists the pages that link to a
// file. Every operation reads the disk afresh and works on absolute paths.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "util/ServiceSlot.h"

class CRazoruDoc;
class CTreeNode;

// The open pages, as the shell keeps them.
class IOpenPages {
public:
    virtual ~IOpenPages() = default;
    // Every open page document that has a page tree with a root node.
    virtual std::vector<CRazoruDoc*> OpenPages() = 0;
    // The page's file was renamed (the document already holds the new
    // path and title): its windows show the new name, and the recent-file
    // list takes the path.
    virtual void PageFileRenamed(CRazoruDoc& doc, const std::string& newPath) = 0;
    // Links of the page changed: its views lay it out again and repaint.
    virtual void PageLinksChanged(CRazoruDoc& doc) = 0;
};

// The open pages in use; without the shell's there are none.
IOpenPages& GetOpenPages();
IOpenPages* SetOpenPages(IOpenPages* pages);
using COpenPagesScope = ServiceScope<IOpenPages, SetOpenPages>;

// The scanner of page files. Each occurrence of name in text (exact bytes)
// followed by a blank or a quote (with folderVariant also "/" or "\") is a
// link value: the text after the same character found backwards (with
// folderVariant the nearest blank or quote) up to the occurrence's end;
// the file's first character is never that opening. onValue gets the
// value's first and end positions; returning false stops the scan, which
// then answers false.
bool ScanPageLinks(std::string_view text, std::string_view name, bool folderVariant,
                   const std::function<bool(size_t begin, size_t end)>& onValue);

// A file name in a link as an attribute in quotes may hold it: a link
// holding a quote (which would end the attribute early) has its quotes and
// its "%" percent-encoded, which browsers and the editor read back as the
// same name; any other link is unchanged.
std::string LinkForAttribute(const std::string& link);
// The forms a file name takes in links: as it is, and as LinkForAttribute
// writes it when that differs.
std::vector<std::string> LinkNameForms(const std::string& name);
// ScanPageLinks over every form of name, the values in text order.
bool ScanLinksToName(std::string_view text, const std::string& name, bool folderVariant,
                     const std::function<bool(size_t begin, size_t end)>& onValue);

// The absolute path a link value of a page file in folder names; empty for
// a web address, which never matches a file.
std::string ResolvePageLink(const std::string& value, const std::string& folder);

// The link to newPath as a page in folder writes it ("/" separators,
// relative where it can be, quotes encoded by LinkForAttribute).
std::string RewrittenLink(const std::string& folder, const std::string& newPath);

// Moves a file or a folder to newPath unless something is there
// already: renamed in one step where the file system can, else a file is
// copied and the old one deleted (a folder is renamed when nothing is
// there). False when nothing moved.
bool MoveWithoutReplacing(const std::string& oldPath, const std::string& newPath);

// "&Insert Files": copies each file into folder under its own name, never
// over anything already there (that one is passed over, silently). The
// number of files copied.
int InsertFilesIntoFolder(const std::vector<std::string>& files, const std::string& folder);

class CLinkUpkeep {
public:
    explicit CLinkUpkeep(std::string siteFolder);

    // --- Rewriting links to a renamed file ---
    // Every page file below folder. Returns the number of files written.
    int RewriteLinksInSite(const std::string& oldName, const std::string& oldPath, const std::string& newPath,
                           const std::string& folder);
    // One page file: each value that resolves to oldPath takes the new
    // link; the file is written only when something changed. True when it
    // was written.
    bool RewriteLinksInPage(const std::string& pagePath, const std::string& oldName,
                            const std::string& oldPath, const std::string& newPath,
                            const std::string& folder);
    // The folder oldFolder was renamed to newFolder (same parent): in every
    // page file of the site, the part of a quoted link up to the folder's
    // name that names the old folder now names the new one. Pages of the moved
    // folder read their links from the old place. The number written.
    int RewriteLinksIntoFolder(const std::string& oldFolder, const std::string& newFolder);
    // The same in the open pages, A and IMG links into the folder; a page
    // of the moved folder takes its new path.
    void RewriteLinksIntoFolderInOpenPages(const std::string& oldFolder, const std::string& newFolder);
    // Every open page: one whose file was renamed takes the new path and
    // title; links to oldPath take the new link and the page is laid out
    // again; a page whose file was not among the rewritten ones is marked
    // modified so that the change is saved.
    void RewriteLinksInOpenPages(const std::string& oldName, const std::string& oldPath,
                                 const std::string& newPath);
    // The A and IMG elements from node on; pageFolder is the base the
    // page's links resolve against (empty: none). The number changed.
    int RewriteLinksInTree(const std::string& oldName, const std::string& oldPath, const std::string& newPath,
                           CTreeNode* node, const std::string& pageFolder);

    // --- Does anything link to a file? ---
    bool SiteLinksToFile(const std::string& name, const std::string& path, const std::string& folder);
    bool PageLinksToFile(const std::string& pagePath, const std::string& name, const std::string& path,
                         const std::string& folder);
    bool OpenPagesLinkToFile(const std::string& name, const std::string& path);
    bool TreeLinksToFile(const std::string& name, const std::string& path, CTreeNode* node,
                         const std::string& pageFolder);

    // --- Does anything link into a folder? ---
    bool SiteLinksIntoFolder(const std::string& name, const std::string& folderPath,
                             const std::string& walkFolder);
    bool PageLinksIntoFolder(const std::string& pagePath, const std::string& name,
                             const std::string& folderPath, const std::string& walkFolder);
    bool OpenPagesLinkIntoFolder(const std::string& name, const std::string& folderPath);
    bool TreeLinksIntoFolder(const std::string& name, const std::string& folderPath, CTreeNode* node,
                             const std::string& pageFolder);

    // Appends, in walk order, every page file below folder (the file
    // itself included) with a link to path.
    void FindPagesLinkingTo(const std::string& name, const std::string& path, const std::string& folder,
                            std::vector<std::string>& list);

    // --- The Site tree's flows ---
    // Renames the file or folder at oldPath to newLabel in the same
    // folder; the site's pages and the open pages then link to the new
    // name (into the new folder). A label that is no usable name is refused with a
    // message. The new path, or empty when nothing was renamed (the tree
    // keeps the old name).
    std::string RenameEntry(const std::string& oldPath, const std::string& newLabel, bool isFolder);
    // Moves the file or folder at path to the Trash unless a page of the
    // site, on disk or open, links to it or into it: then "This file is
    // referred by other files in this site!" is shown. True when it went.
    bool DeleteEntry(const std::string& path, bool isFolder);
    // "L&inked Files": the report list gets a row for every page of the
    // site that links to the file at path, and is shown.
    void ReportLinkedFiles(const std::string& path);

    const std::string& SiteFolder() const { return m_strSiteFolder; }

    // Moves a path to the Trash: DeleteToRecycleBin, unless a test puts
    // its own here. False with error set when it could not.
    std::function<bool(const std::string& path, std::string* error)> m_trash;

private:
    // Calls onPage for every page file below folder (not entering skipFolder
    // when given); onPage returning false ends the walk, which answers false.
    bool
    WalkPages(const std::string& folder, const std::string& skipFolder,
              const std::function<bool(const std::string& pagePath, const std::string& pageFolder)>& onPage);

    // Writes each page's new text (a few writers side by side); the pages
    // written join m_rewritten. The number written.
    int WritePages(const std::vector<std::pair<std::string, std::string>>& pages);

    std::string m_strSiteFolder;
    // The page files the last site rewrite wrote.
    std::set<std::string> m_rewritten;
};
