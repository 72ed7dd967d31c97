// Link values of elements changed for one write of a page. A copy of a page
// (autosave, preview, frame-page copy) must point at the files as seen from
// where the copy goes, yet the page being edited keeps its own links: the
// saver changes the values through CTemporaryLinks, writes, and the
// destructor puts every value back.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CTreeNode;

class CTemporaryLinks {
public:
    CTemporaryLinks() = default;
    ~CTemporaryLinks() { Restore(); }
    CTemporaryLinks(const CTemporaryLinks&) = delete;
    CTemporaryLinks& operator=(const CTemporaryLinks&) = delete;

    // Sets field to value, remembering the value it had.
    void Set(std::string& field, std::string value);
    // The same for a value kept behind a setter: set(value) now, set(old)
    // when the changes are put back.
    void Set(const std::string& old, std::string value, std::function<void(std::string)> set);
    // Remembers how to put back a change the caller has made itself.
    void OnRestore(std::function<void()> putBack) { m_changes.push_back(std::move(putBack)); }
    // Puts every changed field back, the last change first.
    void Restore();
    // Keeps the changes: nothing is put back (a user's save of the page).
    void Keep() { m_changes.clear(); }
    bool IsEmpty() const { return m_changes.empty(); }

private:
    std::vector<std::function<void()>> m_changes; // each puts one value back
};

// Rebases every relative address below node (each attribute the address
// table names, url() values in STYLE attributes, url() values and imported
// sheets in STYLE elements) from base, the folder the
// page's links resolve against, to targetFolder, the folder the page is
// written to (both with their closing "/"); a link that names no file
// there (one with a scheme, a "#" fragment, an absolute path) is left
// alone, and so is everything when base is empty.
void RebaseRelativeLinks(CTreeNode* node, const std::string& base, const std::string& targetFolder,
                         CTemporaryLinks& changes);
