// The panes of a frameset page: a model of splitters and cells built beside
// the page tree (the tree itself never changes when panes are built), the
// pane views it owns, and the loading of a frame's page into its pane.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/Geometry.h"

class CRazoruDoc;
class CInputView;
class CTreeNode;
class CFrameElement;
class CFrameSetElement;

// Pixel sizes of count panes sharing total pixels, from a ROWS or COLS list
// as stored (entries may be quoted): fixed pixels first, then percentages,
// then relative (*) entries share what is left; missing entries share the
// rest evenly. The sizes always add up to total.
std::vector<int> ComputeFrameSizes(std::string_view list, int total, int count);
// The same for a FRAMESET: ROWS when it has one, else COLS.
std::vector<int> ComputeFrameSizes(const CFrameSetElement& frameset, int total, int count);

struct FramesetSplit;

// One cell of a splitter.
struct FramesetCell {
    CTreeNode* node = nullptr;      // the item dealt to it (CPageTree::FramesetItems; null: none left)
    CFrameElement* frame = nullptr; // a FRAME cell (one-by-one framesets collapsed in the model)
    CInputView* pane = nullptr;     // the pane of a FRAME or unbound cell; null when nested
    std::unique_ptr<FramesetSplit> nested;
};

// One splitter: one row or one column of cells.
struct FramesetSplit {
    CTreeNode* framesetNode = nullptr;
    CFrameSetElement* frameset = nullptr;
    bool rows = true;       // ROWS rules when a FRAMESET has both
    std::vector<int> sizes; // pixels along the direction
    std::vector<FramesetCell> cells;
    // Per border between cell i and cell i + 1: it stays where it is, for
    // a FRAME marked NORESIZE lies along it.
    std::vector<bool> fixedSashes;
    FramesetSplit* parent = nullptr; // the split whose cell holds it
    CFrameElement* holder = nullptr; // the FRAME whose page holds this FRAMESET (null: the frameset page's)
};

// The windows of the panes, implemented by the page frame.
class IFramesetWindows {
public:
    virtual ~IFramesetWindows() = default;
    // Places the windows anew from CFramesetPanes::Top().
    virtual void RebuildWindows() = 0;
    // Makes the pane the active one and gives it the focus.
    virtual void FocusPane(CInputView& pane) = 0;
    // Shows or takes away the three buttons of an empty frame's pane
    // (placed by LayOutEmptyFrameButtons, commands/EmptyFrameButtons.h).
    virtual void ShowEmptyFrameButtons(CInputView& pane, bool show) = 0;
    // The client rectangle of the pane in the page frame; false when it has none.
    virtual bool PaneRect(const CInputView& pane, CRect& rect) const = 0;
};

// The pane model of one frameset page, owned by its page frame (or a test).
class CFramesetPanes {
public:
    CFramesetPanes(CRazoruDoc& doc, CInputView& mainView);
    ~CFramesetPanes();
    CFramesetPanes(const CFramesetPanes&) = delete;
    CFramesetPanes& operator=(const CFramesetPanes&) = delete;

    // The document's panes, or null for an ordinary page.
    static CFramesetPanes* Of(const CRazoruDoc* doc);

    // (Re)builds the model from the page's FRAMESET for a client area of
    // width x height: keeps the panes of FRAMEs still shown (their pages and
    // edits), makes and loads panes for new FRAMEs, sets the others aside.
    // Never changes the frameset page's tree. A one-by-one frameset gives a
    // split of one cell: its FRAME's pane, or an empty unbound pane (the
    // main view keeps the frameset page, so a save writes that page). False
    // when the page holds no FRAMESET (Top() is null then).
    // The first Build of a page open asks once about the frame pages that
    // are missing (create them, or leave the frames empty); that answer
    // holds for every frame page the panes load until they go. A Build
    // asked for while one runs (from an event while a question shows) is
    // done by the running one.
    bool Build(int width, int height);
    bool IsBuilding() const { return m_bBuilding; }
    // Build again for the size of the last Build.
    bool Rebuild() { return Build(m_nWidth, m_nHeight); }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    const FramesetSplit* Top() const;
    // The split that shows a FRAMESET, or null.
    const FramesetSplit* SplitOf(const CTreeNode* framesetNode) const;
    // Document order.
    std::vector<CInputView*> Panes() const;
    CInputView* PaneOfFrame(const CFrameElement* frame) const;
    CFrameElement* FrameOfPane(const CInputView* pane) const;
    CInputView& MainView() const { return m_MainView; }
    CRazoruDoc& Doc() const { return m_Doc; }

    // The pane with the dark-blue frame: one at most (the first pane after
    // a Build, until the page frame activates another). The Frame menu's
    // items reach the main view (the document forwards them there); the
    // commands act on this pane then.
    CInputView* ActivePane() const { return m_pActivePane; }
    void SetActivePane(CInputView* pane);

    void SetWindows(IFramesetWindows* windows) { m_pWindows = windows; }
    IFramesetWindows* Windows() const { return m_pWindows; }

    // Undo and Redo given in a pane: the frameset's own steps (Split,
    // Remove, the frame dialogs, sash moves) are recorded on the main view,
    // the pane's edits in its FRAME's lists. NoteMainViewStep, called right
    // after such a step was recorded, remembers how far each pane's history
    // went then; UndoView answers the view whose list holds the newer step
    // (the main view's when the pane has recorded nothing since), RedoView
    // the pane while it has something to redo, else the main view.
    void NoteMainViewStep();
    CInputView& UndoView(CInputView& pane);
    CInputView& RedoView(CInputView& pane);

    // A sash moved: the split's cells got these pixel sizes; ROWS or COLS
    // is written back and the page marked modified.
    void StoreSizes(const FramesetSplit& split, std::span<const int> sizes, int total);

    // The frameset page's own top node (its HTML), or null.
    CTreeNode* PageNode() const;

private:
    // A pane view with the key of the FRAME it shows: the FRAME's undo
    // list, which the copies an undo step restores share, so that a
    // rebuild after Undo finds the pane (its page and edits) again. Panes
    // of FRAMEs no longer shown are kept, unshown, until their FRAME
    // comes back or the panes go.
    struct PaneRecord {
        std::unique_ptr<CInputView> view;
        const void* key = nullptr; // null: an unbound cell's pane
        bool used = false;
    };
    bool BuildOnce(int width, int height);
    void AskAboutMissingPages();
    std::unique_ptr<FramesetSplit> BuildSplit(CTreeNode* framesetNode, int width, int height, int depth);
    void FillCell(FramesetCell& cell, int width, int height, int depth);
    void BindFrameCell(FramesetCell& cell, CFrameElement& frame, int width, int height, int depth);
    CInputView& PaneForFrame(CFrameElement& frame);
    CInputView& UnboundPane();
    FramesetSplit* FindSplit(FramesetSplit* split, const CTreeNode* framesetNode) const;
    void StoreSplitSizes(const FramesetSplit& split);

    CRazoruDoc& m_Doc;
    CInputView& m_MainView;
    std::vector<PaneRecord> m_records;
    // Per main-view step: the length of each pane's undo list then.
    struct MainStepMark {
        const void* step = nullptr;
        std::map<const void*, size_t> paneSteps;
    };
    std::vector<MainStepMark> m_mainStepMarks;
    std::unique_ptr<FramesetSplit> m_pTop;
    CInputView* m_pActivePane = nullptr;
    IFramesetWindows* m_pWindows = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bBuilding = false;
    bool m_bBuildAgain = false;
    bool m_bAskedAboutMissingPages = false;
    int m_nMissingPageAnswer = 0; // 0: not asked
};

// Loads a page file or URL into a pane as its FRAME's page.
bool LoadFramePage(CInputView& pane, const std::string& path);

// The New Frames Page transfer: the view whose page goes into the frame
// with a non-empty TYPE.
void SetPendingFrameTransfer(CInputView* view);
CInputView* PendingFrameTransfer();
