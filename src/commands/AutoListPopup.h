// CAutoListPopup: the tag auto-completion list of the source editor. One
// for the run; it reads the tags and their attribute names from
// "TagIndex.TBL" in the data folder and serves whichever source editor is
// typing. The list itself is shown by the editor's text control
// (ISourceTextControl::ShowAutoList); this class decides what it holds and
// what a chosen name replaces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CSourceEditor;

struct TagKeyword {
    std::string name;
    std::vector<std::string> attributes;
};

class CAutoListPopup {
public:
    // Reads the index file at path; true when at least one entry was read.
    bool LoadKeywords(const std::string& path);
    const std::vector<TagKeyword>& GetKeywords() const { return m_keywords; }

    // A space was typed in source: shows the attribute list of the tag at
    // the caret, or hides the list.
    void ShowForCaret(CSourceEditor* source);
    // A letter, Enter or Tab while the list is shown (index -1), or the
    // list's own choice (its index): true when the key was used.
    bool HandleKey(CSourceEditor* source, char32_t ch, int index);
    // The attribute names of the start tag the text ends in (empty when
    // the text does not end inside a start tag's attributes).
    std::vector<std::string> FillAttributeList(std::string_view text) const;

    // The run's list (null when the index file gave no entry).
    static CAutoListPopup* Get();
    static void Set(CAutoListPopup* popup);

    CSourceEditor* m_pTarget = nullptr;

private:
    std::vector<TagKeyword> m_keywords;
    // The items of the list as last shown (a choice by index picks one).
    std::vector<std::string> m_items;
};
