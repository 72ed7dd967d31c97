// The page's structure elements: HTML, HEAD, TITLE, META and BODY.
#pragma once

#include <memory>
#include <string>

#include "util/LeanString.h"

#include "elements/ElementClass.h"
#include "util/ColorRef.h"

struct PageReadFacts;

// The page's root element; it keeps the page folder (the page's base path
// or URL) that file references resolve against. An empty text or two
// double quotes mean no base.
class CHtmlElement : public CElementClass<CHtmlElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    void CopyFrom(const CElement& other) override;
    std::string GetPageBasePath() const override { return m_strFolder; }
    // Writes its own attributes back as read. A plain write of the page to
    // its file moves the page folder to that file's folder; a copy written
    // for the editor's own use (autosave, preview) leaves it alone.
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strFolder;
    int m_nModified = 0; // set by the view when the page becomes modified; not copied
};

// The page title is the HEAD's text; the HEAD writes it as the TITLE line.
class CHeadElement : public CElementClass<CHeadElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    void CopyFrom(const CElement& other) override;
    // The HEAD of the page under pageRoot (an HTML node), or null.
    static CHeadElement* OfPage(CTreeNode* pageRoot);
    // A frame pane's page: the file it was read from or saved to. It goes
    // with the HEAD into whole-page undo steps, so the file a frame saves
    // to follows the page Undo and Redo bring back.
    LeanString m_strPageFile;
    // A frame pane's page: how its file was written (document type,
    // encoding, line ends), so it saves as it was read and not like the
    // frameset page. Null for the document's own page.
    std::shared_ptr<const PageReadFacts> m_pPageFacts;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

// Reads the title into the enclosing HEAD; writes nothing itself.
class CTitleElement : public CElementClass<CTitleElement, CElement> {
public:
    using CElementClass::CElementClass;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    // After the reader took the text up to the end tag: line ends, tabs,
    // vertical tabs and form feeds are dropped, and unless the title is the
    // placeholder page name it becomes the enclosing HEAD's text, unless
    // an earlier TITLE named the page.
    void TakeReadTitle();
    void CopyFrom(const CElement& other) override;
    // A TITLE after the one that names the page (or outside the HEAD): it
    // writes itself where it stands.
    bool m_bExtraTitle = false;
};

// CONTENT is the element's text.
class CMetaElement : public CElementClass<CMetaElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    // Queues the redirect notice of a REFRESH META on its document (once
    // per loaded page) while the page is measured.
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    // The address a REFRESH META's CONTENT names after "URL" and "=",
    // upper-cased, without quotes; empty when it names none.
    std::string GetRedirectAddress() const;
    bool IsRefresh() const;

    LeanString m_strHttpEquiv;
    LeanString m_strLang;   // set by the properties dialog
    LeanString m_strScheme; // set by the properties dialog
};

class CBodyElement : public CElementClass<CBodyElement, CPictureContainerElement> {
public:
    CBodyElement(CRazoruDoc* owner, const TagTableEntry& row);
    CBodyElement() = default;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    // The page's text colour and style are in force for its content.
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;

    LeanString m_strBgColor;
    LeanString m_strText;
    LeanString m_strLink;
    LeanString m_strALink;
    LeanString m_strVLink;
    LeanString m_strTopMargin;
    LeanString m_strLeftMargin;
    LeanString m_strOnLoad;
    // Parsed colours (the application's page defaults until set).
    COLORREF m_crBackground = 0;
    COLORREF m_crText = 0;
    COLORREF m_crLink = 0;
    COLORREF m_crALink = 0;
    COLORREF m_crVLink = 0;
    COLORREF m_crSavedText = 0; // the document's text colour before the open phase
};

// Zero-size elements (HEAD, TITLE, SCRIPT, server blocks) only note where
// they stand: the current line as their line.
void NoteZeroSizePosition(CElement& element, CLayoutContext* view, int phase);
