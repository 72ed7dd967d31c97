// Links: the anchor A and the head links LINK and BASE.
#pragma once

#include "util/LeanString.h"
#include <string>
#include <vector>

#include "elements/ElementClass.h"
#include "text/StyleSheet.h"
#include "util/ColorRef.h"

class CPicture;

// A link as an element holds it: made absolute against the page folder,
// in double quotes, so that it follows the page when it is saved
// elsewhere; value as given when it has a scheme or a colon, the page has
// no folder, the element is not in a tree, or the absolute form would not
// come back as written (".", "./x.htm"), so that a page saved where it was
// read keeps its links.
std::string HeldAbsoluteLink(CElement& element, const std::string& value);

class CAnchorElement : public CElementClass<CAnchorElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    ~CAnchorElement() override;
    static std::span<const AttributeRow> OwnAttributes();
    // The rows, then a NAME goes first in the document's anchor-name list.
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    std::string GetHref() const override { return m_strHref; }

    // Nonzero when both name the same link: HREF, NAME, REL, TITLE, REV,
    // TARGET and the mouse handlers equal as held (case counts) and the
    // same linked picture. Adjacent anchors that answer so are merged.
    int IsSameLink(const CAnchorElement& other) const;

    // A link as the user typed it: one that begins with "www." (any case)
    // gets "http://" in front; anything else is kept as typed.
    static std::string TypedHref(const std::string& typed);

    // --- Layout and drawing (LinkLayout.cpp, LinkDraw.cpp) ---
    // Its content is laid out and drawn in the link format while HREF is
    // set; a named anchor is a bookmark box in the line.
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;
    // A NAME that is not empty without its quotes.
    bool IsNamedAnchor() const;
    // The bookmark box of a named anchor: the bookmark picture's size, 12
    // by 12 without it.
    static CSize BookmarkSize();

    // The handler as written: a SwapImage call of the picture in the link
    // regenerated for the place written to (which 0 mouse-over, 1
    // mouse-out), any other text as held (LinkWrite.cpp).
    std::string WrittenHandler(const CSource& out, int which);

    LeanString m_strHref; // with its quotes, as held
    LeanString m_strRel;
    LeanString m_strRev;
    LeanString m_strTitle;
    LeanString m_strTarget;
    LeanString m_strOnMouseOver;
    LeanString m_strOnMouseOut;
    int m_nPictureEdited = 0;
    // A picture held for the file the link names, with the path of its
    // temporary copy (written instead of HREF in a temporary copy of the
    // page) and one more text; the anchor owns one reference.
    CPicture* m_pLinkedPicture = nullptr;
    std::string m_strLinkedPictureCopy;
    std::string m_strLinkedPictureText;
    // The document's link flag and text colour before the content, put
    // back after it.
    int m_nSavedLink = 0;
    bool m_bSavedPlainLink = false;
    COLORREF m_crSavedText = 0;

private:
    // A "text-decoration: none" of the anchor's own style.
    bool StyleDropsUnderline() const;
    // The link flags set for the content, and put back after it.
    void EnterLinkFormat();
    void LeaveLinkFormat();
    // The same with the text colour.
    void SaveLinkFormat();
    void RestoreLinkFormat();
};

class CLinkElement : public CElementClass<CLinkElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    ~CLinkElement() override;
    static std::span<const AttributeRow> OwnAttributes();
    // The rows, then the style sheet a REL stylesheet names is read.
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    void CopyFrom(const CElement& other) override;
    // A LINK written into a temporary copy of the page, or to a sheet that
    // was edited and cannot be written back to its file (one from the
    // web), or to an edited sheet in the source view, becomes the sheet
    // itself: <style>text</style>, with no line ends. Otherwise the LINK
    // as held; the saver writes an edited sheet's file (WriteSheetFile).
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    std::string GetHref() const override { return m_strHref; }

    // REL is stylesheet (quotes and letter case aside) and HREF is set.
    bool IsStyleSheetLink() const;
    // Reads the sheet of a stylesheet link into the text and the rules: a
    // local file named *.css of at least 10 bytes (cut at 1 MB), and the
    // local sheets it imports; a web sheet is fetched, and read when it
    // arrives (the page is then laid out again). The text stays as the
    // file has it; the rules' background pictures are made absolute
    // against the sheet's folder for layout.
    void LoadStyleSheet();
    // Reads a sheet file (ReadStyleSheetFile) and the sheets it imports;
    // false when none was read.
    bool ReadSheetFile(const std::string& path);
    // Whether a web sheet is on its way.
    bool IsFetchingSheet() const { return m_nSheetFetch != 0; }
    // The folder the sheet's relative addresses name files in, with its
    // closing "/": the web folder of a web sheet, else the local sheet's.
    std::string SheetFolder() const;
    // The sheet's text with its relative url() and "@import" addresses
    // made absolute against SheetFolder (file URLs for a local sheet), as
    // a copy of it anywhere must hold it.
    std::string AbsoluteSheetText() const;
    // Whether an edited sheet can go back to its file: a local sheet read
    // whole, whose file is as it was when it was read. why: what stops it.
    bool CanWriteSheetFile(std::string* why = nullptr) const;
    // Takes text as the edited sheet: its rules are read again.
    void SetSheetText(std::string text);
    // Writes an edited sheet back to its file (safely); the LINK is then
    // written as a LINK again. False, with why, when it cannot: the page
    // then carries the sheet itself, so the edit is not lost.
    bool WriteSheetFile(std::string& why);

    LeanString m_strHref;
    LeanString m_strRel;
    LeanString m_strRev;
    LeanString m_strTitle;
    // The rules of the linked style sheet, and 1 when the sheet was
    // fetched from the web to a local copy. The sheet's text is the
    // element's text.
    std::vector<StyleRule> m_styleRules;
    // The rules of the local sheets the sheet imports, before its own.
    std::vector<StyleRule> m_importedRules;
    int m_nRemoteSheet = 0;
    // Set when the sheet was changed in the editor.
    int m_nSheetEdited = 0;
    // The local file the sheet was read from: the sheet's own file, or the
    // local copy of a sheet fetched from the web; whether it was cut on
    // reading, and its size and last-write time then.
    std::string m_strSheetFile;
    bool m_bSheetCut = false;
    long long m_nSheetFileSize = -1;
    long long m_nSheetFileTime = 0;

private:
    // LinkLayout.cpp: the fetch lays the page out again.
    void FetchWebSheet(const std::string& url);
    // The sheet as embedded: in a temporary copy as held, else with its
    // url() addresses relative to the page folder.
    std::string EmbeddedSheetText(const CSource& out);
    int m_nSheetFetch = 0; // the application's fetch number, 0: none
};

class CBaseHrefElement : public CElementClass<CBaseHrefElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    std::string GetHref() const override { return m_strHref; }

    LeanString m_strHref;
    LeanString m_strTarget;
};
