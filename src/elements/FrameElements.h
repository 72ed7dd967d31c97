// Framed pages: FRAMESET, FRAME and the raw NOFRAMES block.
#pragma once

#include "util/LeanString.h"
#include <list>
#include <string>

#include "elements/ElementClass.h"

class ISourceTextControl;
class CLayoutContext;
class CLayoutContext;
class CFrameElement;
struct UndoStep;
using UndoList = std::list<UndoStep>;

// The SRC of a frame that has no page yet; a frame name or title equal to
// it counts as empty.
inline constexpr const char* kPlaceholderPageName = "VIVADOV_INVALID_NAME";

// Always carries the FRAMESET code.
class CFrameSetElement : public CElementClass<CFrameSetElement, CTagElement> {
public:
    CFrameSetElement(CRazoruDoc* owner, const TagTableEntry& row);
    // A FRAMESET without an owner document (a page split into frames).
    CFrameSetElement();
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    // 1 when ROWS (COLS) is empty, else the number of FRAME and FRAMESET
    // children.
    int GetRowCount() const { return m_strRows.empty() ? 1 : CountFrameChildren(); }
    int GetColumnCount() const { return m_strCols.empty() ? 1 : CountFrameChildren(); }

    LeanString m_strRows;
    LeanString m_strCols;
    LeanString m_strBorder;
    LeanString m_strFrameBorder;
    LeanString m_strFrameSpacing;
    // Working state of the frameset commands (not copied).
    CFrameElement* m_pReplacedFrame = nullptr; // the FRAME whose place it takes
    int m_nReplacesFrame = 0;
};

// Always carries the FRAME code.
class CFrameElement : public CElementClass<CFrameElement, CTagElement> {
public:
    CFrameElement(CRazoruDoc* owner, const TagTableEntry& row);
    CFrameElement() = default;
    static std::span<const AttributeRow> OwnAttributes();
    // SRC: in a temporary copy the name of the frame page saved beside it;
    // else the link, "" for a frame without a page.
    static void WriteFrameSource(CElement& element, CSource& out, const AttributeRow& row);
    // NAME as held; the placeholder as "".
    static void WriteFrameName(CElement& element, CSource& out, const AttributeRow& row);
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    // A read frame keeps only what its tag held: no margins, scrolling or
    // placeholder SRC of its own.
    void ForgetCreationDefaults() override;
    std::string GetScrolling() const { return m_strScrolling; }
    // The loaded page path when there is one, else SRC; the placeholder
    // for a frame without a page.
    std::string GetPagePath() const;

    // The undo and redo lists of the frame's pane: made by the owner
    // document on first use and shared by the frame's copies; null
    // without an owner.
    UndoList* GetUndoList() const;
    UndoList* GetRedoList() const;

    // Saves the pane's page into the run's temporary folder (for a mail):
    // path gets the file's full path (empty when the save failed) and name
    // the name the frameset page refers to it by. False when the frame
    // has no pane showing a page.
    bool SaveFramePage(std::string& path, std::string& name);

    LeanString m_strMarginHeight = "17";
    LeanString m_strMarginWidth = "10";
    LeanString m_strNoResize;
    LeanString m_strScrolling = "auto";
    LeanString m_strSrc = kPlaceholderPageName; // decoded (a path to load)
    LeanString m_strSrcAsRead; // SRC as the tag had it, written while SRC is unchanged
    LeanString m_strType; // written back as read
    LeanString m_strLoadedPath;
    LeanString m_strLocalCopy; // the local copy of a fetched source
    int m_nGeneratedName = 0; // 1 when m_strPageCopyName was made up
    // The name the frame's page has in the run's folder once a temporary
    // copy saved it there (SRC's file name, or "<title> frame N.htm"), so
    // that later copies write the same file. The frame's own SRC never
    // takes it; copies of the element do not (a pasted frame gets a file
    // of its own).
    LeanString m_strPageCopyName;
    int m_nUnloaded = 0; // 1 when its page could not be loaded
    int m_nRelinkMark = 0;
    // A pane in source mode keeps its text here while the panes are made
    // again (the element's text), with the text's modified flag and
    // selection; m_nSourceMode is 1 while the pane shows its source.
    int m_nSourceModified = 0;
    int m_nSelectionStart = 0;
    int m_nSelectionEnd = 0;
    int m_nSourceMode = 0;
    // Keeps what control shows (text, modified flag, selection) as the
    // source text of a pane in source mode.
    void KeepSourceText(const ISourceTextControl& control);
    // 1 while the pane's page has no file of its own yet (a page made from
    // a layout): its SRC names it relative to the folder of the last pages
    // saved.
    int m_nNewPage = 0;
    // Working state of the frame's pane (not copied).
    CLayoutContext* m_pView = nullptr;
    CFrameSetElement* m_pReplacement = nullptr; // the FRAMESET in its place

private:
    void MakeUndoLists() const;
    mutable UndoList* m_pUndoList = nullptr; // the document's
    mutable UndoList* m_pRedoList = nullptr;
};

// The block's content is the element's text, raw and never parsed; every
// attribute is kept. It takes no room in the view.
class CNoFramesElement : public CElementClass<CNoFramesElement, CElement> {
public:
    using CElementClass::CElementClass;
    static constexpr OtherAttributes kOtherAttributes = OtherAttributes::Keep;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    // Notes its position only; an empty one the editing left asks to go.
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};
