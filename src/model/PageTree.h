// The element tree of one document. Every insertion, deletion, move and
// search of elements goes through this class; it owns every node (and,
// through them, every element) and frees them without recursing once per
// level, so very deep pages are safe to build, walk and drop.
// The tree takes no lock: only the interface thread changes it.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/InsertPlace.h"
#include "model/TreeNode.h"
#include "util/CommandIds.h"

class CRazoruDoc;
class CInputView;
class CLayoutContext;
class CTableElement;
class CDeviceContext;
class CUndoJournal;
struct LayoutStateAtBlock;

class CPageTree {
public:
    // A tree whose root node holds rootElement (no root when it is null).
    CPageTree(CRazoruDoc* document, std::unique_ptr<CElement> rootElement);
    ~CPageTree();
    CPageTree(const CPageTree&) = delete;
    CPageTree& operator=(const CPageTree&) = delete;

    CRazoruDoc* GetDocument() const { return m_pDocument; }
    CTreeNode* GetRoot() const { return m_pRoot; }

    // --- The undo journal (PageTreeJournal.cpp) -------------------------
    // The journal the page's link changes and element edits are recorded
    // into now; null when none is open. While one is open, nodes taken out
    // of the page are kept by it instead of being freed.
    CUndoJournal* OpenJournal() const { return m_pJournal; }
    void SetOpenJournal(CUndoJournal* journal);
    // A journal that records into this tree (its owner slot set).
    std::unique_ptr<CUndoJournal> MakeJournal();
    // Saves e's fields into the open journal the first time e changes
    // within the step; nothing without an open journal or for an element
    // outside the page.
    void JournalFields(const CElement* e)
    {
        if (m_pJournal)
            SaveFieldsToJournal(e);
    }
    // Undoes journal's changes, newest first; what the replay changes is
    // recorded into the open journal. The runs journal kept are back in the
    // page afterwards. changed receives the nodes to lay out again: parents
    // that lost children, elements whose fields came back (subtree false),
    // runs put back (subtree true).
    struct ReplayedNode {
        CTreeNode* node = nullptr;
        bool subtree = false;
        bool lostChildren = false;
    };
    void ReplayJournalBackwards(CUndoJournal& journal, std::vector<ReplayedNode>& changed);
    // True when e's node hangs from this tree's root (not from a subtree
    // taken out, nor from another tree).
    bool IsInPage(const CElement* e) const;
    // Finds the runs journal keeps (taken out and not put back).
    void CloseJournal(CUndoJournal& journal) const;

    // --- Journal steps (src/view/PageTreeUndoViewJournal.cpp) ------------
    // Steps copy what they save instead of logging the changes (a frameset
    // page's panes, which keep lists of their own over one page, always do).
    bool m_bCopyingSteps = false;
    // True when view's steps are operation logs (every page but a frameset).
    bool UsesJournal(const CInputView* view) const;
    // Opens a journal step in view's undo list (the redo list is emptied).
    // inserted: for an insertion, recorded once made, the inserted node.
    void RecordJournalStep(CInputView* view, int action, CTreeNode* inserted);
    int JournalStepKind(int action) const;
    // Takes back a journal step; its inverse goes to the redo list
    // (direction 1) or the undo list.
    void ReplayJournalStep(CInputView* view, struct UndoStep& step, int direction);
    // Drops the newest undo step; what it recorded joins the step before.
    void DiscardNewestStep(CInputView* view);
    // Frees the oldest steps beyond stepLimit or the byte limit.
    void TrimUndoList(CInputView* view, size_t stepLimit);
    // True when the page changed (without a step) since the last replay:
    // the steps to redo no longer fit it.
    bool PageChangedSinceReplay() const;
    // The journal that records from now on: the newest undo step's, else,
    // while there is something to redo, one of the tree's own.
    void ReopenNewestJournal(CInputView* view);
    void DropOrphanJournal();

    // Undo merge word and typing-run state, kept for undo recording.
    int m_nUndoMerge = 0;
    int m_nTypingKey = -1;
    int m_nTypingCaretOffset = -1;
    CElement* m_pTypingElement = nullptr;

    // --- Linking ---------------------------------------------------------
    // Each makes a node for element, sets the element's tree node and
    // returns the new node; null (nothing changed) for a null element or a
    // missing reference node.
    // As parent's last child; on a tree without a root the node becomes the
    // root and parent is ignored.
    CTreeNode* AppendChild(CTreeNode* parent, std::unique_ptr<CElement> element);
    // As sibling's previous (next) sibling under sibling's parent.
    CTreeNode* InsertBefore(std::unique_ptr<CElement> element, CTreeNode* sibling);
    CTreeNode* InsertAfter(std::unique_ptr<CElement> element, CTreeNode* sibling);
    // The new node takes node's place and node becomes its only child.
    // node must have a parent.
    CTreeNode* WrapNode(std::unique_ptr<CElement> element, CTreeNode* node);
    // Links element under parent's node: where PLACE_AFTER as the last
    // child, any other value as the first child.
    CTreeNode* AddChildElement(CElement* parent, std::unique_ptr<CElement> element, int where);

    // --- Deletion ----------------------------------------------------------
    // Deletes node with its subtree and all their elements, children from
    // the last to the first, each subtree depth first. With a view, an
    // element that the Inventory panel lists raises the view's refresh bit.
    void DeleteNode(CTreeNode* node, CLayoutContext* view);
    // Removes node and its element, keeping its children (see the joining
    // of paragraphs in the source); returns where the caret should go.
    // mode -1 never joins paragraphs, mode 3 answers the last child.
    CElement* UnwrapNode(CTreeNode* node, int mode, CLayoutContext* view);
    // Frees node and its subtree of nodes and gives their elements back,
    // in document order; the node is unlinked first.
    std::vector<std::unique_ptr<CElement>> FreeNodes(CTreeNode* node);
    // Puts newNode (taken out of its place) right after the childless
    // oldNode, then deletes oldNode with its element.
    void ReplaceNode(CTreeNode* oldNode, CTreeNode* newNode);

    // --- Moving ------------------------------------------------------------
    // Moves the sibling run first..last under newParent, keeping order:
    // before anchor (after false) or after it; without anchor at the start
    // (after false) or the end. Refused silently when first or last is null,
    // when they are not one run of siblings, or when a node of the run is
    // newParent or above it.
    void MoveNodes(CTreeNode* newParent, CTreeNode* first, CTreeNode* last, CTreeNode* anchor, bool after);
    // Puts a childless copy of node's element (same serial) before (after)
    // anchor and unwraps node; returns the copy's node.
    CTreeNode* MoveElementBefore(CTreeNode* anchor, CTreeNode* node);
    CTreeNode* MoveElementAfter(CTreeNode* anchor, CTreeNode* node);

    // --- Searches (a subtree includes its root; no changes) ----------------
    CTreeNode* NodeOfElement(const CElement* element) const;
    CTreeNode* FindNodeByElement(const CElement* element, CTreeNode* subtree) const;
    CTreeNode* FindNodeBySerial(int serial, CTreeNode* subtree) const;
    CTreeNode* FindDescendantByTag(int tag, CTreeNode* node) const;
    CTreeNode* FindNodeByCloneSource(CTreeNode* subtree, const CTreeNode* source) const;
    // The nearest proper ancestor with tag; stops after an HTML ancestor and,
    // unless tag is BODY or FORM, after a TABLE ancestor.
    CTreeNode* FindAncestorByTag(CTreeNode* node, int tag) const;
    // The first (last) node strictly below node whose layout flags share a
    // bit with mask; with mask 2 a matching P is entered first.
    CTreeNode* FirstDescendantWithFlags(CTreeNode* node, int mask) const;
    CTreeNode* LastDescendantWithFlags(CTreeNode* node, int mask) const;
    static bool IsAncestorOf(const CTreeNode* a, const CTreeNode* b);
    static bool IsBeforeInDocument(const CTreeNode* a, const CTreeNode* b);
    static bool SubtreeContains(const CTreeNode* subtree, const CTreeNode* node);

    // Pre-order steps within the subtree of scope (null: no bound): the next
    // node after node, or null at the end.
    static CTreeNode* NextInOrder(const CTreeNode* node, const CTreeNode* scope);
    // The mirror of NextInOrder: a node, then its children from the last
    // to the first.
    static CTreeNode* NextInMirrorOrder(const CTreeNode* node, const CTreeNode* scope);
    // The children the layout, drawing, hit-test and caret walks enter:
    // node's first child, or null when node's element does not lay out
    // its content (CElement::LaysOutContent).
    static CTreeNode* FirstShownChild(const CTreeNode* node);
    // NextInOrder that passes over content such an element does not lay out.
    static CTreeNode* NextShownInOrder(const CTreeNode* node, const CTreeNode* scope);

    // --- Framesets and collectors (PageCollectors.cpp) ---------------------
    // The first FRAMESET below node (node left out), or null.
    CTreeNode* FindFrameset(CTreeNode* node) const;
    // The pane view of the FRAME named name (case ignored, with or without
    // double quotes) among node, its following siblings and their subtrees;
    // a FRAMESET standing in a FRAME's place is searched instead of it.
    CLayoutContext* FindFrameViewByName(const std::string& name, CTreeNode* node) const;
    // True when a FRAME among the siblings after node (or the FRAME that a
    // FRAMESET there stands for) is named name (case ignored) or quotedName.
    bool IsFrameNameTaken(CTreeNode* node, const std::string& name, const std::string& quotedName) const;
    // The ROWS or COLS text for pane sizes in a splitter of total pixels:
    // "\"25%,75%\"". The last pane takes the rest unless lastIsPane is
    // false or the others already pass 99.
    static std::string FormatPaneSizes(std::span<const int> sizes, int total, bool lastIsPane);
    // What a FRAMESET deals to its panes, in order: its children, each
    // FRAME followed by the FRAMEs and FRAMESETs read inside it (a FRAME
    // without an end tag holds the FRAMESET that follows it).
    static std::vector<CTreeNode*> FramesetItems(const CTreeNode* frameset);
    // How many of those are FRAMEs and FRAMESETs.
    static int CountFramesetPanes(const CTreeNode* frameset);
    // Writes a FRAMESET's pane sizes back into its ROWS (when set) or COLS:
    // itemSizes[i] is the pixels of the cell its i-th item was dealt
    // (items of other kinds and those beyond the list are skipped).
    // Nothing for a FRAMESET of one FRAME or FRAMESET. True when the text
    // was stored.
    bool StoreFramesetPaneSizes(CTreeNode* node, std::span<const int> itemSizes, int total);
    // Appends, in document order, the elements of node's subtree that refer
    // files: IMG, EMBED, APPLET and FRAME, a LINK with a fetched remote
    // sheet, and a picture container (TABLE, TH, TD, INPUT, BODY) with a
    // picture source.
    void CollectFileReferences(std::vector<CElement*>& list, CTreeNode* node) const;
    // Appends, in document order, the IMG and A elements of node's subtree
    // whose picture was edited, and the A elements that hold a picture.
    void CollectEditedImageElements(std::vector<CElement*>& list, CTreeNode* node) const;

    // --- Frame pages' bookkeeping (src/view/PageTreeFrames.cpp) ---------
    // For every FRAME in node's subtree whose pane shows its source: the
    // pane's text, modified flag and selection go into the FRAME (its
    // text, m_nSourceModified, m_nSelectionStart and End), so that a pane
    // made again shows them (ID_VIEW_FRAME_RESTORE_SOURCE). A whole-page
    // step of a frameset page stores them so (RecordUndo): the FRAME an
    // Undo brings back carries its pane's text.
    void StoreFrameSourceText(CTreeNode* node);
    // Takes the kept text back out of the FRAMEs whose panes still show
    // their source (the panes hold it themselves).
    void ForgetFrameSourceText(CTreeNode* node);
    // For every FRAME with a pane in node's subtree, SRC read back from a
    // temporary copy of the page ("file://" address of a frame page copy)
    // becomes the frame's own SRC again through the document's saved-frame
    // lists: a modified frame's pair (the frame counts as relinked), else
    // an unchanged frame's pair; a pair among the made-up names sets the
    // frame's relink mark. A pane whose frame was not relinked as a
    // modified one is marked modified.
    void RelinkFrameSources(CTreeNode* node, CRazoruDoc* doc);
    // Appends, in document order, the panes of the FRAMEs below node; a
    // FRAME whose page is itself split is entered instead.
    void CollectFrameViews(CTreeNode* node, std::vector<CLayoutContext*>& list) const;

    // --- Writing HTML (PageTreeWrite.cpp) ------------------------------
    // Writes node's subtree through out: each element's WriteHtml at
    // WRITE_OPEN, then its children (depth + 1), then at WRITE_CLOSE, in
    // document order. The walk is a loop, so deep pages cannot exhaust the
    // stack. out's current-element flag is set while view's current element
    // is written. On a frameset page a BODY holding a FRAMESET writes no
    // tags of its own. indent and newLine are shared by every writer.
    // Returns 1.
    int WriteSubtreeHtml(CLayoutContext* view, class CSource& out, CTreeNode* node, int depth, int* indent,
                         int* newLine);
    // Writes the page (startNode null: the root's first child, the HTML
    // node) at depth -1 in the mode out is in; nothing when there is no
    // node to write. Returns 1.
    int WriteSourceRtf(CLayoutContext* view, CTreeNode* startNode, CSource& out);

    // --- Layout walks (PageTreeLayout.cpp) -----------------------------
    // Lays the view's page out afresh into its line table: the displayed
    // root (the tree's root when the view has none) and its subtree, each
    // element at LAYOUT_OPEN before its children and LAYOUT_CLOSE after
    // them, measured with dc. Sibling text runs are joined before they are
    // laid out; an element that asks to be removed at its close phase is
    // deleted when it has no children (a MAP even with children). The
    // caller sets the view's layout width and margins. Nothing happens
    // without a view, a device context or children under the root.
    void LayoutWholeView(CLayoutContext* view, CDeviceContext* dc);
    // The same walk, stopped before the first block of the BODY that starts
    // below shownBottom (a page position): the blocks after it count as
    // changed, so that the view's next layout lays them out from the state
    // saved there. Until then the page's height is the larger of what was
    // laid out and the last layout's. True when the walk stopped early.
    bool LayoutWholeViewFirstPart(CLayoutContext* view, CDeviceContext* dc, int shownBottom);
    // Joins every text run that follows the text run node as a sibling into
    // it (text, caret and selection), deleting the joined runs. 1 when it
    // ran, 0 when node or its next sibling is not a text run.
    int MergeFollowingTextRuns(CLayoutContext* view, CTreeNode* node);
    // Whether the layout walk leaves node and its subtree out: never.
    int SkipLayoutHook(CLayoutContext* view, CTreeNode* node) const;

private:
    // The per-element step of the layout walks: lays element out at phase
    // and brings the view's line state and content bounds up to date.
    static void LayOutElement(CLayoutContext* view, CDeviceContext* dc, CElement* element, int phase, int depth);
    // The caret's element after element is removed by layout.
    CElement* CaretElementBefore(CTreeNode* node, CLayoutContext* view) const;

public:
    // --- Geometry walks (PageTreeGeometry.cpp; every walk is a loop) ------
    // Clears the pending-change word of node's subtree; with resetFont the
    // font slots too, so the view resolves the fonts again.
    void InvalidateSubtree(CTreeNode* node, bool resetFont);
    // The same for the nearest P at or above element (its own subtree
    // without one); nothing while that P has a change pending.
    void InvalidateParagraph(CElement* element, bool resetFont);
    // Clears the write-state words of node's subtree.
    void ResetWriteFlags(CTreeNode* node);
    // The bounds of the laid-out boxes of node's subtree; see the source.
    void GetSubtreeBounds(CLayoutContext* view, CTreeNode* node, int* top, int* bottom, int* left, int* right,
                          bool first, bool initialise);
    // Bounds plus the first line's left and bottom and the last line's
    // right and top of inline content wrapping over several lines; the
    // caller sets *wrapCount to 0.
    void GetInlineBounds(CLayoutContext* view, CTreeNode* node, int* top, int* bottom, int* left, int* right,
                         int* firstLeft, int* firstBottom, int* lastRight, int* lastTop, int* wrapCount,
                         int* previousRight, bool first);
    // (The three moves below are in PageTreeLayout.cpp.)
    // Moves the boxes of every element strictly below node by (dx, dy).
    void OffsetSubtreeRects(CTreeNode* node, int dx, int dy, CLayoutContext* view);
    // Moves element and everything below it by (dx, dy): the lines of a text
    // run, the first box of other elements (not of a P whose content lies on
    // lines, nor of a comment), and any float box of the view's.
    void OffsetElementRects(CLayoutContext* view, CElement* element, int dx, int dy);
    // Moves node, its following siblings and their subtrees down by dy,
    // growing the view's page bounds and extent.
    void OffsetSiblingsVertically(CLayoutContext* view, CTreeNode* first, int dy);
    // Draws every element strictly below node: with phase 100 each before
    // its children, with any other phase after them.
    void DrawSubtree(CTreeNode* node, CDeviceContext* dc, CLayoutContext* view, int phase);

    // --- Hit tests and line searches (PageTreeHitTest.cpp) ---------------
    // Flag of the point searches: only selected elements take part.
    static constexpr int kHitSelectedOnly = 0x10000;
    // The node the view shows (its displayed root, else the tree's root).
    // This and ViewCurrentElement read the view: PageTreeLayout.cpp.
    CTreeNode* ViewRootNode(const CLayoutContext* view) const;
    // The element that holds the view's caret (null without a view).
    static const CElement* ViewCurrentElement(const CLayoutContext* view);
    // Clears the visited marks (of every element: node names the subtree a
    // walk is about to search).
    static void ClearVisitedMarks(CTreeNode* node);
    // Marks node's element and every element below it visited.
    static void MarkSubtreeVisited(CTreeNode* node);
    // The element under a view point, searched from the view's BODY. With
    // nearest, the nearest element when none holds the point. selectAll
    // bit 0 marks every element under the point selected and keeps only
    // the smallest selected; wholeRows tests lines from the left edge.
    CTreeNode* ElementAtViewPoint(CLayoutContext* view, CPoint point, int flags, bool nearest, int selectAll,
                                  bool wholeRows);
    // The first node of node's subtree (not yet visited) whose line boxes
    // hold the point; elements take part when flags bit 0 is set or their
    // layout flags share a bit with flags.
    CTreeNode* FindElementAtPoint(CLayoutContext* view, CPoint point, CTreeNode* node, int flags, bool nearest,
                                  bool wholeRows);
    // The child of node's subtree hit by point, keeping the nearest
    // element and the nearest one in the point's band of lines.
    CTreeNode* FindNodeAtPoint(CLayoutContext* view, CTreeNode* node, CPoint point, int* best, int* bandBest,
                               CElement** bandElement, CElement** nearest, int mask);
    // The node hit, else the nearest in the point's band, else the nearest.
    CTreeNode* ElementNearPoint(CLayoutContext* view, CTreeNode* node, CPoint point, int flags);
    // The element (of tags, or any when empty) whose line box or edge is
    // at point: kind 0 inside, 1 near the top or left edge, 2 on a cell's
    // right edge, 3 on a cell's bottom edge. 0 with *result set, else 1.
    int FindCellEdgeAtPoint(CTreeNode** result, CLayoutContext* view, CPoint point, CTreeNode* node,
                            std::span<const int> tags, int kind);
    // The innermost laid-out TD or TH of the view's page whose box holds
    // point (its blank parts too), or null.
    CTreeNode* CellAtViewPoint(CLayoutContext* view, CPoint point);
    // The element whose recorded line range (or closing range) holds line.
    CTreeNode* FindElementByLine(int kind, int line, CTreeNode* node, bool useCloseLines);
    CTreeNode* FindElementByLineFromRoot(CLayoutContext* view, int line, bool useCloseLines, int kind);
    // The object crossed at x when the caret moves from fromY to toY; its
    // caret goes to its start (down) or end (up).
    CTreeNode* FindObjectBetweenLines(CLayoutContext* view, CTreeNode* node, int x, int fromY, int toY);
    // Raises the recorded line indices after view line `line` was inserted:
    // node's following elements fully, its ancestors up to stopNode only
    // at their ends. Returns passthrough.
    int ShiftLineIndices(int line, CTreeNode* stopNode, CTreeNode* node, int passthrough);
    void ShiftLineIndicesBelow(CTreeNode* node, int line, int kind);
    // 1 when no object of node's subtree (skip left out) spans view line.
    int LineHasNoObjects(CLayoutContext* view, int line, CTreeNode* node, CTreeNode* skip, bool fromRoot);

private:
    // Unlinks node from its parent and siblings (the node keeps its subtree).
    void Unlink(CTreeNode* node);
    // Links an unlinked node between prev and next under parent.
    void LinkBetween(CTreeNode* node, CTreeNode* parent, CTreeNode* prev, CTreeNode* next);
    // Links the sibling run first..last (linked among themselves, parents
    // set) under parent between the adjacent children prev and next (null:
    // at the start / at the end).
    void LinkRun(CTreeNode* parent, CTreeNode* first, CTreeNode* last, CTreeNode* prev, CTreeNode* next);
    // Takes the sibling run first..last out of its parent's child list; the
    // run stays linked among itself.
    void CutRun(CTreeNode* first, CTreeNode* last);
    // Makes a node for element, or null for a null element.
    static CTreeNode* MakeNode(CTreeNode* parent, std::unique_ptr<CElement>& element);
    // Frees node's subtree (node included) after unlinking it: elements are
    // destroyed (taken, into kept, when kept is given), deepest and last
    // first; without kept, each element is first handed to DisposeElement.
    // views are those whose links into the page are checked (none while
    // the whole tree goes with its document).
    void FreeSubtree(CTreeNode* node, CLayoutContext* view, std::vector<std::unique_ptr<CElement>>* kept,
                     std::span<CLayoutContext* const> views);
    // What an element leaving the page does to the views and the page.
    void NoteElementLeaving(CTreeNode* node, CLayoutContext* view, bool checkScript,
                            std::span<CLayoutContext* const> views);
    // What deleting one element does besides destroying it.
    void DisposeElement(CTreeNode* node, CLayoutContext* view, bool checkScript, std::span<CLayoutContext* const> views);
    // Asks the view to refill its Inventory panel at the next paint.
    static void RequestInventoryRefresh(CLayoutContext* view);
    CElement* JoinParagraphs(CTreeNode* node, CTreeNode* prevP, CLayoutContext* view);
    CTreeNode* MoveElementBeside(CTreeNode* anchor, CTreeNode* node, bool after);

    CRazoruDoc* m_pDocument;
    CTreeNode* m_pRoot = nullptr;
    CUndoJournal* m_pJournal = nullptr;
    // Records changes made while only steps to redo exist.
    std::unique_ptr<CUndoJournal> m_orphanJournal;
    // The open journal's length when the last replay ended.
    std::size_t m_nJournalTailMark = 0;
    std::string MakeUndoCheckImage(CInputView* view);
    void CheckReplayedPage(CInputView* view, const std::string& expected);
    void KeepFieldsOfEditedElements(CInputView* view);
    // Builds the page's HTML, HEAD and BODY when the view's page lacks them.
    void EnsurePageSkeleton(CInputView* view);
    // A paragraph made current hands the caret to its first laid-out element.
    void PutCaretIntoParagraph(CInputView* view, CElement* current);
    void KeepSelection(CInputView* view, CUndoJournal& journal);
    // Names this tree to the journals it made, until the tree goes.
    std::shared_ptr<CPageTree*> m_journalOwner;
    void SaveFieldsToJournal(const CElement* e);
    // Records a link change into the open journal.
    void JournalRun(int kind, CTreeNode* first, CTreeNode* last, CTreeNode* parent, CTreeNode* prev);
    // Nodes taken out while a journal is open stay alive in it: what
    // freeing them does to the views and the page happens, nothing is freed.
    void KeepRemovedSubtree(CTreeNode* top, CLayoutContext* view, std::span<CLayoutContext* const> views);

    // --- Selection marks (PageTreeSelection.cpp) --------------------------
    // A selection is a mark on each element plus, for a text run, its
    // selected range; a second set of the same fields keeps a saved one.
public:
    // Clears the selected mark of every element of node's subtree, and the
    // saved mark too with alsoSaved; positions stay.
    void ClearSelectionFlags(CTreeNode* node, bool alsoSaved);
    // Moves the selection of a subtree into the saved fields, and back.
    void SaveSelection(CTreeNode* node);
    void RestoreSavedSelection(CTreeNode* node);
    // SelectWhole(1) (or 0) on every element of the subtree, node first.
    void SelectWholeSubtree(CTreeNode* node);
    void UnselectWholeSubtree(CTreeNode* node);
    // Marks everything strictly between first and last in document order.
    void SelectBetween(CTreeNode* first, CTreeNode* last);
    // Selects the blank-delimited word at the caret of a text run (double
    // click), across touching runs.
    void SelectWordInText(CElement* element, CLayoutContext* view);
    // Widens a selected APPLET, OBJECT, SELECT (or an OPTION's SELECT).
    void ExtendSelectionToObject(CElement* element);
    void UpdateParagraphSelection(CElement* first, CElement* second);
    void SelectEnclosingLists(CElement* first, CElement* second);
    // After a selection's text was cut away, removes what is left empty.
    void DeleteEmptiedSelection(CTreeNode* node, CLayoutContext* view);
    // The node reached by following last children down (null without any).
    static CTreeNode* DeepestLastChild(CTreeNode* node);
    // The nearest node before node that is not an inline wrapper (FONT, B,
    // A ...); at the start of a block the block itself.
    static CTreeNode* PrevInlineLeaf(CTreeNode* node);
    // The next node after node that is not an inline wrapper, passing into
    // and out of wrappers but never out of the block; with noClimb, only
    // among node's children and following siblings.
    static CTreeNode* NextInlineLeaf(CTreeNode* node, bool noClimb);
    // The first node after node's subtree in document order, within the
    // subtree of scope (null: no bound); null at the end.
    static CTreeNode* NextAfterSubtree(const CTreeNode* node, const CTreeNode* scope);

    // --- Selection walks, text splitting, mark bits (PageTreeSelectionWalks.cpp)
    // The first selected element of the view's page (starts a walk), and
    // the next one; skipObjects keeps the walk out of APPLET and OBJECT.
    // The first is kept in the view and searched again only after a change
    // of the selection or of the tree (CElement::SelectionChanges), so
    // useCache no longer changes the answer: both give the current one.
    CElement* GetFirstSelected(CLayoutContext* view, bool useCache);
    CElement* GetNextSelected(CLayoutContext* view, bool skipObjects);
    CElement* FindNextSelectedFrom(CTreeNode* node, bool skipObjects);
    // The first and the next selected text run with its selected text.
    CElement* GetFirstSelectedText(CLayoutContext* view, std::string& text);
    CElement* FindSelectedText(CLayoutContext* view, std::string& text);
    CElement* FindSelectedTextFrom(std::string& text, CTreeNode* node);
    // Drops the view's cached first selected element and splits every
    // selected run so its selected characters are a run of their own.
    void InvalidateSelectionCache(CLayoutContext* view);
    void SelectNodeSubtree(CLayoutContext* view, CTreeNode* node, bool clearFirst);
    static bool IsSubtreeFullySelected(CTreeNode* node);
    static bool HasSelectionBelow(CTreeNode* node);
    // Splits a run at its selection (or, with force, at its caret); 1 when
    // split or nothing needs splitting at the caret, else 0.
    int SplitTextAtSelection(CTreeNode* node, bool force);
    void IsolateSelectedRuns(CTreeNode* node);
    // Mark-word bits over the descendants of node (node excluded).
    static void SetMarkBits(CTreeNode* node, int mask, int extra);
    static void ClearMarkBits(CTreeNode* node, int mask);
    void MarkSelectedElements(CTreeNode* node, int mask);
    void DeleteMarkedLeaves(CTreeNode* node, int mask);
    // Cuts a run's selected characters out of its text.
    static void CutSelectedText(CElement* run, int mask);
    // Counts the times visited marks were cleared anywhere: a selection
    // walk resumes where it stopped only while no clear came between.
    static inline unsigned long s_nVisitedMarkClears = 0;

private:
    // A selection walk resumes at the node it returned last (elements
    // before it were passed), so stepping through every selected element
    // of a page takes one pass over the page, not one per element.
    enum class WalkKind { None, Selected, SelectedSkippingObjects, Text };
    struct WalkCursor {
        const CLayoutContext* view = nullptr;
        const CTreeNode* root = nullptr;
        CTreeNode* node = nullptr;
        WalkKind kind = WalkKind::None;
        unsigned long clears = 0;
    };
    WalkCursor m_walkCursor;
    // Clears the visited marks of the view's page and forgets the cursor.
    void RestartWalks(CTreeNode* root);
    // Where a walk of kind may resume (null: from root).
    CTreeNode* ResumePoint(const CLayoutContext* view, const CTreeNode* root, WalkKind kind) const;
    void KeepWalkCursor(const CLayoutContext* view, const CTreeNode* root, CElement* found, WalkKind kind);
    // Depth first from `from` to the end of scope's subtree: the first
    // selected, unvisited element (an empty text selection is deselected on
    // the way), marked visited; skipObjects does not enter APPLET or OBJECT.
    static CElement* FindSelectedFrom(CTreeNode* from, const CTreeNode* scope, bool skipObjects);
    // The same for the text walk: the next selected, unvisited text run,
    // with its selected characters.
    static CElement* FindTextFrom(std::string& text, CTreeNode* from, const CTreeNode* scope);
    // The view's cache of the first selected element (read where the view's
    // headers may be included: PageTreeSelectionDraw.cpp).
    struct SelectionCacheRef {
        CElement** element;
        bool* valid;
        const CTreeNode** root;
        unsigned long* changes;
    };
    static SelectionCacheRef ViewSelectionCache(CLayoutContext* view);
    // The view's cached first selected element of root's page, when the
    // cache still holds it (*element may be null: nothing selected).
    static bool CachedFirstSelected(CLayoutContext* view, const CTreeNode* root, CElement** element);
    // The first selected element of root's page as a paint sees it, without
    // changing any mark (a paint may come between the steps of a walk):
    // the view's cache, else a search kept with the change count.
    CElement* FirstSelectedForPaint(CLayoutContext* view, CTreeNode* root);
    struct PaintFirstSelected {
        const CTreeNode* root = nullptr;
        unsigned long changes = 0;
        CElement* element = nullptr;
    };
    PaintFirstSelected m_paintFirstSelected;

    // --- Elements leaving the tree (PageTree.cpp) ------------------------
    // The views that show this document's page: its editing view and the
    // panes of its frames.
    std::vector<CLayoutContext*> ViewsOfPage() const;
    // Forgets a removed node's element wherever a view or a walk of the
    // tree holds it: the current element, the cached first selected
    // element, the typing run, the clicked table.
    void ForgetRemovedNode(const CTreeNode* node, std::span<CLayoutContext* const> views);
    // The same in one view's fields (PageTreeSelectionDraw.cpp, which may
    // include the view's headers).
    static void ForgetElementInView(CLayoutContext* view, const CElement* element);

public:

    // --- Selection painting (PageTreeSelectionDraw.cpp) ------------------
    // Repaints exactly the characters and frames whose selected state
    // differs from what was painted last (the saved fields), then records
    // the current state as painted.
    void PaintSelectionChanges(CDeviceContext* dc, CLayoutContext* view, CTreeNode* node);
    // The selection highlight and, for one selected object, its handles.
    void DrawSingleObjectHandles(CDeviceContext& dc, CLayoutContext* view, CTreeNode* node, int phase);
    // The one selected object that shows resize handles, or null (nothing
    // or more than one object selected, or an element without handles);
    // with painted, as the selection was last painted (the saved fields).
    static CElement* FindHandleOwner(CTreeNode* root, bool painted);

    // --- Caret stepping and tree searches (PageTreeSteps.cpp, PageTreeNodeMoves.cpp)
    // The walkers go through the view's page in document order (backward:
    // in reverse) from *element, testing each candidate with a step code;
    // the found element replaces *element. descended: the start's own
    // children are not entered. lineIndex, point, strict and skipBreaks
    // serve the codes that search lines.
    // Step results: 0 found (element set), 1 keep going, 2 stop.
    enum StepResult : int { STEP_FOUND = 0, STEP_CONTINUE = 1, STEP_STOP = 2 };
    // The step codes: what a candidate must be.
    enum StepCode : int {
        STEP_FLOW_ITEM = 2,        // an element that can take the caret
        STEP_SKIPPED = 4,          // an element that layout skipped
        STEP_LINE_BY_HEIGHT = 111, // the line holding point.y
        STEP_LINE_BY_INDEX = 113,  // a flow item at or beyond view line *lineIndex
        STEP_LINE_BREAK = 114,     // the next line break
        STEP_EXACT_LINE = 115,     // a flow item on exactly view line *lineIndex
    };
    // The caret-stop modes beside the step codes (StepToNextCaretStop).
    enum CaretStopMode : int {
        CARET_STOP_ANY = 0,             // steps with STEP_FLOW_ITEM
        CARET_STOP_PAST_CONTENT = 1,    // the same without entering the start's children
        CARET_STOP_LEAVING_BLOCK = 116, // also a line-breaking element the start is not nested in
    };
    int StepForward(CLayoutContext* view, bool descended, CElement** element, int code, int* lineIndex, CPoint point,
                    bool strict, bool skipBreaks, int extra);
    int StepBackward(CLayoutContext* view, bool descended, CElement** element, int code, int* lineIndex,
                     CPoint point, bool strict, bool skipBreaks, int extra);
    // The test of one candidate by its step code.
    int TestStepTarget(CLayoutContext* view, bool backward, CElement** element, int code, int* lineIndex, CPoint point,
                       bool strict, bool skipBreaks, int extra);
private:
    // The walk of StepForward and StepBackward.
    int Walk(CLayoutContext* view, bool backward, bool descended, CElement** element, int code, int* lineIndex,
             CPoint point, bool strict, bool skipBreaks, int extra);

public:
    // The view's caret stops (what CInputView::NextCaretElement and
    // PrevCaretElement answer): 0 with *element replaced, 1 when there is
    // none. Table rows, cells and list items are passed over; a stop is an
    // element that is not line-breaking, a line-breaking one without
    // children, a TABLE or a FORM. mode is a CaretStopMode or, any other
    // value, the step code. Backward, a P without object content and a
    // line-breaking element the start is not nested in are stops too.
    int StepToNextCaretStop(CLayoutContext* view, CElement** element, int mode);
    int StepToPrevCaretStop(CLayoutContext* view, CElement** element, int stepCode);
    // The next element that can hold the caret inside the view's page, or
    // null. At the end of the page: the element's deepest first
    // descendant when its layout flags equal flags (the element itself
    // when it has no children), else the stop after that one.
    CElement* NextCaretElement(CLayoutContext* view, CElement* element, int flags);
    bool HasObjectContent(CTreeNode* node) const;
    // The first element below node laid out on a line; a P found first is
    // searched in turn (null when it holds none).
    CElement* FindFirstObject(CTreeNode* node) const;
    // The TD or TH at or above element; null outside cells or for null.
    static CElement* EnclosingCell(CElement* element);
    // Up to five tag codes; a code 0 ends the list early. The ancestor
    // search leaves the element itself out, the descendant search node.
    static CElement* FindAncestorWithTags(CElement* element, int t1, int t2 = 0, int t3 = 0, int t4 = 0, int t5 = 0);
    static CTreeNode* FindDescendantWithTags(CTreeNode* node, int t1, int t2 = 0, int t3 = 0, int t4 = 0,
                                             int t5 = 0);
    // edge 1 puts the caret at the element's start, any other at its end
    // (a text run's length, 1 for other elements); the caret line is 0.
    static CElement* SetCaretAtEdge(CElement* element, int edge);
    // Stores an alignment code (-1: the document's current one) with its
    // number text ("\"3\"", the second alignment text) and its name
    // ("LEFT", "RIGHT", "CENTER", the alignment text).
    void SetElementAlignment(CElement* element, int code);
    // Moves node just before anchor (where PLACE_BEFORE) or just after it.
    void MoveNodeBeside(CTreeNode* node, CTreeNode* anchor, int where);
    // For every ancestor of node below upper: a copy (new serial) takes the
    // content after node's branch (caret offset not 0) or before it.
    void SplitAncestorsAtCaret(CTreeNode* upper, CTreeNode* node);
    // Makes node the only child of each of its ancestors below upper:
    // copies (same serial) take the siblings before and after.
    void LiftNode(CTreeNode* upper, CTreeNode* node);
    // A block element (a table, a rule, a form) just put at the caret
    // inside a paragraph, or inside a link, leaves it as Enter would split
    // it there: the block stands after the paragraph's part before it (no
    // part: in its place), and what followed it goes into a copy of the
    // paragraph (and of the elements between) after it. Browsers end a
    // paragraph where such a block starts and would show what followed in
    // a paragraph of its own.
    void KeepBlockOutOfParagraph(CElement* block, CLayoutContext* view);
    static bool IsChildOf(const CTreeNode* parent, const CTreeNode* node);
    // Whether inner reaches outer through a chain of elements with outer's
    // tag (inner itself counts); false when outer has no children.
    static bool IsNestedInSameTag(CElement* outer, CElement* inner);
    // Appends the TD and TH nodes below node, not searching below a TABLE
    // or a cell.
    static void CollectCellNodes(CTreeNode* node, std::vector<CTreeNode*>& list);

    // --- Tag predicates (PageTreeSteps.cpp) ------------------------------
    // Elements that start a new line; with emptyP a P that is empty is not
    // one. A FORM is one when its layout broke the line before it, a TABLE
    // when it has no ALIGN.
    static bool IsLineBreakingElement(const CElement* element, bool emptyP);
    // BODY, P, TD and TH take new content as children.
    static bool IsParagraphHostTag(int tagCode);
    // Appends every NAME and every ID value of node's subtree (node
    // included), in document order, quotes stripped (PageCollectors.cpp).
    static void CollectElementNames(std::vector<std::string>& names, CTreeNode* node);
    static void CollectElementIds(std::vector<std::string>& ids, CTreeNode* node);

    // --- Drawing walk (PageTreeDraw.cpp) --------------------------------
public:
    // The paint-time pass: with the view's stored-layout walk set, draws
    // the subtree of node (the displayed root when null) over rect from
    // its stored layout; otherwise lays the page out anew (LayoutWholeView).
    void LayoutPage(CLayoutContext* view, CDeviceContext* dc, const CRect& rect, CTreeNode* node);
    // Draws every element of node's subtree whose stored boxes meet rect
    // (everything when rect is empty): each element's Draw at LAYOUT_OPEN
    // before its children and LAYOUT_CLOSE after them. Children are visited
    // whether or not their parent is drawn.
    void DrawSubtreeClipped(CLayoutContext* view, CDeviceContext& dc, const CRect& rect, CTreeNode* node);
    // Whether the drawing walk draws element for a repaint of rect.
    static bool MeetsRepaintRect(CLayoutContext* view, CElement& element, const CRect& rect);

    // --- Tree normalisation (PageTreeNormalize.cpp; the parts that reach
    // the view: src/view/PageTreeNormalizeView.cpp) ------------------------
public:
    // Repairs the BODY the view shows until a pass changes nothing (at
    // most 10 passes); nothing when p is null.
    void NormalizeViewBody(const void* p, CLayoutContext* view);
    // Repairs node's subtree; nonzero when a rule changed something.
    int NormalizeSubtree(CTreeNode* node, CLayoutContext* view);
    // Splits paragraphs nested in paragraphs; nonzero when one was met.
    int FlattenNestedParagraphs(CTreeNode* node, CLayoutContext* view);
    // Deletes the placeholder runs below node (node itself when it is one).
    void DeleteMarkedNodes(CTreeNode* node);
    // Keeps only the outermost FORM around node.
    CTreeNode* RemoveNestedForms(CTreeNode* node, CLayoutContext* view);
    // Joins the next text run (same link, same format) into run's node.
    void MergeWithNextTextRun(CTreeNode* run, CLayoutContext* view);
    // Deletes what lies after (before) node up to the end (start) of
    // ancestor; node too with includeNode.
    void DeleteFollowingUpTo(CTreeNode* ancestor, CTreeNode* node, bool includeNode);
    void DeletePrecedingUpTo(CTreeNode* ancestor, CTreeNode* node, bool includeNode);
    // NormalizeViewBody for a page just read: the P and FORM elements the
    // repairs put around what they found are implied (not written until
    // the user edits inside them), so saving the page unedited keeps its
    // bytes.
    void NormalizeLoadedBody(CLayoutContext* view);
    // The passes the last NormalizeViewBody made.
    int GetLastNormalizePasses() const { return m_nNormalizePasses; }

private:
    // A new P or FORM for a repair, implied while a page just read is
    // tidied.
    std::unique_ptr<CElement> MakeRepairElement(int tagCode) const;
    // The view's current element becomes element (SetCurrentElement).
    static void SetViewCurrentElement(CLayoutContext* view, CElement* element, bool updateFormat);
    // The first of the repair rules that fits node; *deleted when node went.
    int RepairNode(CTreeNode* node, CLayoutContext* view, bool* deleted);
    // NormalizeSubtree's walk. In the tidy pass it enters only the places
    // m_pRepairedRoots lists and lists those the next pass must walk.
    int RepairWalk(CTreeNode* node, CLayoutContext* view, bool tidyPass);
    // The P that FlattenParagraph would split node out of; null when none.
    CTreeNode* ParagraphToSplit(CTreeNode* node) const;
    // Splits the P around node when node is a P; 1 when one enclosed it.
    int FlattenParagraph(CTreeNode* node, CLayoutContext* view);
    void DeleteSiblingsUpTo(CTreeNode* ancestor, CTreeNode* node, bool includeNode, bool following);
    bool m_bImpliedRepairs = false;
    int m_nNormalizePasses = 0;
    // While the tidy pass runs: the places its next walk must walk (see
    // RepairWalk), and whether the paragraph split runs in the next pass.
    std::vector<CTreeNode*>* m_pRepairedRoots = nullptr;
    bool m_bFlattenPending = false;

public:

    // --- Format element synchronisation and colours (PageTreeFormatSync.cpp)
    // Makes the inline elements around a text run express its format;
    // returns the outermost new or adjusted wrapper, or null.
    CElement* SyncFormatElements(CElement* run, bool sizeFlag);
    // Removes BIG and SMALL wrappers that cancel each other above node.
    void CancelBigSmallPairs(CTreeNode* node);
    // SyncFormatElements (size flag set) on every text run below node.
    void SyncFormatElementsInSubtree(CTreeNode* node);
    // The text colour node inherits: styles, FONT COLOR and links; 0 when
    // none.
    COLORREF GetInheritedTextColor(CTreeNode* node) const;
    // The same without links; the document's TEXT colour when none.
    COLORREF InheritedTextColor(CTreeNode* node) const;
    // The background colour node inherits from styles; the document's
    // background colour when none.
    COLORREF InheritedBackgroundColor(CTreeNode* node) const;
    // The A whose first (last) laid-out element is element with the caret
    // at its start (end), *atStart telling which; with remove, element
    // alone leaves the link and is answered. Null otherwise.
    CElement* FindLinkAtEdge(CElement* element, int* atStart, bool remove);
    // After a deletion across list items, moves what is left of second
    // into first (src/view/PageTreeListMerge.cpp).
    void MergeListItems(CElement* first, CElement* second, CInputView* view);

private:
    // A new element of tagCode takes run's place with run inside it.
    CTreeNode* WrapRunIn(CTreeNode* run, int tagCode);
    // wrapper keeps only run's branch (copies take the rest) and goes.
    void RemoveWrapperAround(CTreeNode* wrapper, CTreeNode* run);
    // BIG or SMALL wrappers for the size the run's surroundings lack.
    void AddSizeWrappers(CTreeNode* run);
    // The FONT and SPAN steps of SyncFormatElements: the FONT made or
    // adjusted (*enclosed when it was there), the SPAN made.
    CElement* SyncFontElement(CTreeNode* run, bool* enclosed);
    CElement* SyncSpanElement(CTreeNode* run);

public:

    // --- Block, list and alignment operations (PageTreeBlocks.cpp) -----
    // 1 when a and b lie in the same table cell (or neither in one).
    static int ShareTableCell(CElement* a, CElement* b);
    // 1 when the nearest ancestors of a and b with tag are the same.
    int ShareAncestorTag(CElement* a, CElement* b, int tag) const;
    // Gives an empty LI a P with a placeholder run (an LI holding only an
    // empty P: the run).
    void FillEmptyListItem(CElement* element);
    // Joins b's block into a's block; 1 when it was (or could be) joined.
    int MergeBlocks(CElement* a, CElement* b, bool testOnly);
    // 1 when something before node keeps it off the line start, 2 when a
    // line-breaking ancestor starts it, 0 otherwise.
    int CheckPrecedingBlock(CTreeNode* node) const;
    // Makes the view's current element the only content of the inline
    // format elements around it (src/view/PageTreeBlocksView.cpp).
    void IsolateInlineAncestors(CInputView* view);
    // Unwraps node, moving the view's caret off it first
    // (src/view/PageTreeBlocksView.cpp).
    void UnwrapNodeMovingCaret(CTreeNode* node, CInputView* view);
    // One layout-time tidying step on a B-like or FONT element at *cursor;
    // 1 when it changed something.
    int NormalizeFormatElement(CTreeNode** cursor, CElement** current);

    // --- Undo recording (PageTreeUndo.cpp; what reads the view:
    // src/view/PageTreeUndoView.cpp) --------------------------------------
    // Records one undo step for an action (UndoAction, with kUndoMergeBit)
    // into the view's undo list; extra is action 11's clear-redo flag.
    // True when a step was added (none with undo turned off, inside a
    // typing run a step already covers, or an action that records nothing).
    bool RecordUndo(CInputView* view, int action, CElement* element, int extra);
    // True when no typing run is active or the view is not handling a key.
    bool IsUndoStepDue(const CInputView* view) const;
    // Ends the typing run for Esc, the movement keys, Insert and -1.
    void EndTypingRun(int key);
    void StartTypingRun(int key, CElement* element);
    // A whole-page step (kind 8) into the undo list (list 2) or the redo
    // list; clear 1 empties the redo list.
    void RecordPageStep(CInputView* view, int list, int clear);
    // A block step (kind 9) of the element with serial.
    void RecordBlockStep(CInputView* view, int serial, int list, int clear);
    // The block a typing step saves for element.
    CElement* FindUndoBlock(CInputView* view, CElement* element);
    // Clones element with its descendants (serials kept) into tree under
    // anchor (null: as the root's element).
    static void CloneSubtreeInto(const CElement* element, CPageTree* tree, CTreeNode* anchor);
    // Frees what a step owns.
    static void FreeUndoStep(struct UndoStep& step);
    // The selected elements in walk order (empty when none).
    std::vector<struct UndoSelectionRecord> SnapshotSelection(CInputView* view);
    // About how many bytes the steps of list hold (saved fields, kept and
    // copied subtrees).
    static std::size_t UndoListBytes(const std::list<struct UndoStep>& list);
    // Frees every step of list (oldest first) and empties it.
    static void FreeUndoList(std::list<struct UndoStep>& list);
    // Frees the steps of view's undo and redo lists: they hold copies of
    // the elements of the page the view showed (src/view/PageTreeUndoView.cpp).
    static void FreeViewUndoLists(CInputView* view);

    // --- The recorders (src/view/PageTreeUndoViewRecorders.cpp) -----------
    // Each records one step of its kind into the undo list (list 2; clear 1
    // then empties the redo list) or the redo list (any other list), and
    // records nothing when what it saves is missing. Inverse steps recorded
    // by Undo and Redo carry the tree's merge flag.
    // Childless copies of the selected elements with the selection (kinds
    // 1 and 5).
    void RecordDeletionStep(CInputView* view, int list, int clear);
    void RecordAttributeStep(CInputView* view, int list, int clear);
    // The serials of node's subtree (without node itself with withoutSelf)
    // with the selection (kind 3).
    void RecordInsertionStep(CInputView* view, CTreeNode* node, bool withoutSelf, int list, int clear);
    // The selection alone (kind 4); never empties the redo list.
    void RecordSelectionStep(CInputView* view, int list);
    // The formats of the selected text runs (kind 6).
    void RecordTextFormatStep(CInputView* view, int list, int clear);
    // One element's format and caret position (kind 7).
    void RecordElementFormatStep(CInputView* view, CElement* element, int list, int clear);
    // The element with serial below the view's BODY with its subtree
    // (kind 10).
    void RecordElementStep(CInputView* view, int serial, int list, int clear);
    // The children of anchorNode (the BODY when null) whose mark word is 1:
    // with their subtrees (kind 11), or childless with the merge bit (kind 12).
    void RecordMarkedChildrenStep(CInputView* view, CTreeNode* anchorNode, int list, int clear);
    void RecordMarkedChildrenListStep(CInputView* view, CTreeNode* anchorNode, int list, int clear);
    // State records of the selected text runs (of every selected element),
    // in walk order.
    std::vector<struct UndoStateRecord> MakeSelectedTextStateRecords(CInputView* view);
    std::vector<struct UndoStateRecord> MakeSelectedStateRecords(CInputView* view);

    // --- Snapshot copies (PageTreeUndoSnapshots.cpp) ----------------------
    // A childless copy of source for an undo step (same serial), with the
    // editor's marks of source (KeepEditorMarks).
    static std::unique_ptr<CElement> CopyForUndo(const CElement& source);
    // Childless copies (same serials) of the selected, not yet visited
    // elements of node's subtree, appended under rootNode of tree; each
    // copy's node keeps the serials of the element's parent and previous
    // sibling (0: none). The elements are marked visited.
    static void CopySelectedElementsInto(CPageTree* tree, CTreeNode* rootNode, CTreeNode* node);
    // Clones of anchor's children whose mark word has bit 0 set, appended
    // under `under` in order: with their descendants, or without.
    static void CloneMarkedChildrenInto(const CElement* anchor, CPageTree* tree, CTreeNode* under);
    static void CopyMarkedChildrenInto(const CElement* anchor, CPageTree* tree, CTreeNode* under);
    // The serials of node's subtree in depth-first order, node first.
    static std::vector<int> MakeSubtreeSerialList(const CTreeNode* node);
    // Links element after (before) the node of this tree whose element has
    // serial, or as the first child of that node; the element is dropped
    // when no node has it. The new node, or null.
    CTreeNode* InsertAfterSerial(int serial, std::unique_ptr<CElement> element);
    CTreeNode* InsertBeforeSerial(int serial, std::unique_ptr<CElement> element);
    CTreeNode* InsertUnderSerial(int serial, std::unique_ptr<CElement> element);
    // Moves the elements of a deletion snapshot back into this tree, each
    // at its saved place (the snapshot is left without elements).
    void ReinsertSnapshotNodes(CPageTree& snapshot);
    // Copies the fields of every snapshot element back into the element of
    // this tree with the same serial.
    void CopyBackSnapshotElements(const CPageTree& snapshot);

    // --- Undo and redo (src/view/PageTreeUndoViewReplay.cpp,
    // src/view/PageTreeUndoViewRestore.cpp) --------------------------------
    // Replays the newest step of the view's undo (redo) list, recording its
    // inverse into the other list, and continues with the step before it
    // while the step carries the merge bit. 0 when nothing was replayed.
    int Undo(CInputView* view, int passOn);
    int Redo(CInputView* view, int passOn);
    // The replays of one step; direction 1 undoes (the inverse goes to the
    // redo list), 2 redoes (the inverse goes to the undo list).
    void UndoDeletion(CInputView* view, struct UndoStep& step);
    void RecordInverseInsertionStep(CInputView* view, const std::vector<int>& serials, int direction);
    void UndoInsertion(CInputView* view, struct UndoStep& step, int direction);
    void UndoSelection(CInputView* view, struct UndoStep& step, int direction);
    void UndoAttributes(CInputView* view, struct UndoStep& step, int direction);
    void UndoTextFormat(CInputView* view, struct UndoStep& step, int direction);
    void RecordInverseFormatStep(CInputView* view, const struct UndoStep& step, int direction);
    void UndoElementFormat(CInputView* view, struct UndoStep& step, int direction);
    // Puts a state record back into e: its text and its whole format, and
    // the format elements around e follow.
    void ApplyUndoStateRecord(CElement* e, const struct UndoStateRecord& record);
    // Replaces the view's page by the snapshot's content and makes the
    // element with currentSerial (else the BODY) current.
    void RestorePageFromSnapshot(CInputView* view, std::unique_ptr<CPageTree> snapshot, int currentSerial);
    void RestoreBlock(CInputView* view, struct UndoStep& step);
    void RestoreElement(CInputView* view, struct UndoStep& step);
    void RestoreMarkedChildren(CInputView* view, struct UndoStep& step, int direction);
    void RemoveListedChildren(CInputView* view, struct UndoStep& step, int direction);

private:
    // The BODY among the children of the view's displayed root; null when
    // the view shows the tree's root or its root has no BODY.
    CTreeNode* ViewBodyNode(const CInputView* view) const;
    // A snapshot tree: a childless copy of top (same serial) whose only
    // child is a clone of saved with all its descendants. The tree belongs
    // to no document's views.
    static std::unique_ptr<CPageTree> MakeSubtreeSnapshot(const CElement& top, const CElement& saved);
    // Words 1 to 4 of a step from the view: caret x, y, height and the
    // current element's serial; with snapshot set, the clone of the current
    // element in the step's snapshot takes its caret position.
    void FillUndoHeader(CInputView* view, struct UndoStep& step, bool snapshot) const;
    // Appends step to the undo list (list 2, emptying the redo list with
    // clear 1) or to the redo list.
    static void AppendUndoStep(CInputView* view, struct UndoStep&& step, int list, int clear);
    // The marks of what the editor added on its own (implied elements,
    // placeholder runs) and of elements read from the page's tags, which
    // copying fields leaves out: a copy is written
    // as its source was. The subtree form pairs the elements of two
    // subtrees of the same shape.
    static void KeepEditorMarks(const CElement& source, CElement& copy);
    static void KeepEditorMarksInSubtree(const CTreeNode* source, CTreeNode* clone);
    // A snapshot of childless copies of the selected elements (kinds 1 and
    // 5); null when nothing is selected.
    std::unique_ptr<CPageTree> MakeSelectionCopies(CInputView* view);
    // Kinds 1 and 5: the selection copies and the selection.
    void RecordSelectionCopiesStep(CInputView* view, int kind, int list, int clear);
    // Kinds 11 and 12 (withSubtrees: kind 11).
    void RecordChildrenStep(CInputView* view, CTreeNode* anchorNode, bool withSubtrees, int list, int clear);
    // The shared body of Undo and Redo.
    int ReplayNewest(CInputView* view, int passOn, bool redo);
    // Sets the selection from records (missing elements are skipped);
    // paint repaints only the highlight that changed.
    void RestoreSelection(CInputView* view, const std::vector<struct UndoSelectionRecord>& records, bool paint);
    // The caret words and the current element of step.
    void RestoreCaret(CInputView* view, const struct UndoStep& step);
    // The element with serial below node (the view's BODY when null) made
    // current, else below the BODY, else fallback.
    void MakeSerialCurrent(CInputView* view, int serial, CTreeNode* node, CElement* fallback);
public:

    // --- Partial relayout (PageTreeLayout.cpp, PageTreePartialLayout.cpp)
    // Lays out again from the first block of the BODY changed since the
    // last layout (the view's relayout-start element), keeping the lines
    // before it; stops before the first unchanged block after the change
    // whose saved start state it meets again (the view's stop element) and
    // moves what follows by the height change. False, with nothing done,
    // when the change cannot be bounded so: the caller lays the whole page
    // out.
    bool RelayoutWithSavedLines(CLayoutContext* view, CDeviceContext* dc);
    // Restores the line table and layout state saved at the start of the
    // BODY block at position and lays out again from node (the block at
    // that position, or the one after the last block kept). True when it
    // stopped at an unchanged block or reached the page's end.
    bool LayoutFromSavedLines(CLayoutContext* view, CDeviceContext* dc, std::size_t position, CTreeNode* node);
    // A mark of what a BODY block holds (elements, tags, texts, formats),
    // so that a block changed without notice is not taken for unchanged.
    static std::size_t BlockSignature(const CTreeNode* node);
    // One level of a layout walk: the node, its depth, the child next.
    struct LayoutWalkFrame {
        CTreeNode* node = nullptr;
        int depth = 0;
        CTreeNode* next = nullptr;
    };

    // --- Links, image maps and the selection's common format (PageTreeLinks.cpp)
    // Links every selected text run to linkTemplate (an A): a run in a link
    // gets an A of its own that takes the template's fields, any other run
    // a copy of the template around it.
    void ApplyLinkToSelection(CLayoutContext* view, const CElement* linkTemplate);
    // Adds to count the IMGs in node's subtree whose USEMAP names the MAP
    // at or above mapOrArea ("#" and its NAME, case ignored).
    void CountImagesUsingMap(CTreeNode* node, CElement* mapOrArea, int& count) const;
    // Which format fields all selected text runs share; the caller starts
    // with every field true.
    struct SelectionFormatAgreement {
        bool size = true;
        bool bold = true;
        bool textColor = true;
        bool backColor = true;
        bool faceName = true;
        bool italic = true;
        bool emphasis = true;
        bool teletype = true;
        bool underline = true;
        bool strike = true;
        bool strong = true;
        bool subscript = true;
        bool superscript = true;
        bool blink = true;
        bool defaultTextColor = true;
        bool defaultBackground = true;
    };
    // Clears each field of flags in which a selected text run differs from
    // the first one; nothing changes without a selected run.
    void GetCommonSelectionFormat(CLayoutContext* view, SelectionFormatAgreement& flags);
    // Makes document the owner of node's element and of every element below.
    static void SetSubtreeOwner(CTreeNode* node, CRazoruDoc* document);

private:
    // The full layout walk over stack (innermost frame last; opening: its
    // node is still to be opened). Before each child of body, beforeBlock
    // is asked; when it answers true the walk stops there and that child
    // is returned (null when the walk ran to its end).
    CTreeNode* RunLayoutWalk(CLayoutContext* view, CDeviceContext* dc, std::vector<LayoutWalkFrame>& stack,
                             bool opening, const CTreeNode* body,
                             const std::function<bool(CTreeNode*)>& beforeBlock);
public:
    // Runs the measuring walk over a table's subtree on its own: the view's
    // lines and floats are left as they were.
    void MeasureTableSubtree(CLayoutContext* view, CDeviceContext* dc, CTreeNode* table);

private:
    // Saves the view's layout state at the start of block.
    static void SaveBlockStart(CLayoutContext* view, CTreeNode* block, std::vector<LayoutStateAtBlock>& out);

public:
    // --- List commands (src/view/PageTreeListCommands.cpp) ---------------
    // The document's list commands.
    static constexpr int kNumberListCommand = ID_LIST_NUMBERED; // OL TYPE "1"
    static constexpr int kRomanListCommand = ID_LIST_UPPER_ROMAN;  // OL TYPE "I"
    static constexpr int kBulletListCommand = ID_LIST_SQUARE; // UL TYPE "SQUARE"
    // Applies one list command to element: a paragraph becomes an item of
    // a new list, an item of another kind moves into a new list of the
    // command's kind (splitting its list), an item of the command's kind
    // leaves its list. Without an element (or with the BODY) a list with
    // one empty item is appended to the BODY below root and the view's
    // caret goes into it. The new list is repaired and joined with equal
    // neighbours. Records no undo step; the caller does.
    void ApplyListCommand(CElement* element, int command, CInputView* view, CTreeNode* root);
    // Joins the UL, OL or BLOCKQUOTE around element (element included)
    // with its previous and next siblings of the same tag: lists when
    // their first items' TYPE texts agree, BLOCKQUOTEs always.
    void MergeAdjacentLists(CElement* element);

    // --- Table structure (src/view/PageTreeTables.cpp) --------------------
    // None records an undo step; the caller does. The grid (rows, cells,
    // covered columns, the column count and the cells' span numbers) is
    // counted afresh from the tree by each operation that reads it, so a
    // page read but not yet laid out edits as a laid-out one does.
    // Empties the row lists of the TABLEs and the cell lists of the TRs of
    // node's subtree and fills them again, in document order, with the
    // back pointers of rows and cells.
    void RebuildTableIndex(CTreeNode* node);
    // Counts the grid of table from its rows and cells as its layout does:
    // the lists rebuilt, the spans parsed and lowered to the grid, the
    // columns that spans cover marked in the rows, the column count.
    void CountTableGrid(CTableElement& table);
    // The cell next to the cell at or above element: direction 0 the
    // previous and 1 the next cell of its row; 2 and 3 the first cell of
    // the previous or next row whose box overlaps the cell's horizontally.
    // Null at the table's edges or outside a cell.
    CElement* FindNeighbourCell(CElement* element, int direction, CInputView* view);
    // The first and last (inclusive) grid column of the cell at or above
    // element; both -1 outside a cell of a row of a table.
    void GetCellColumnPosition(CElement* element, int* first, int* last);
    // The first and end (exclusive) grid row of that cell, counted over the
    // spans above it in its column. 0 on success, else 1 with both 0.
    int GetCellRowPosition(CElement* element, int* first, int* end);
    // Where every cell of the table at or above element stands, row by row
    // in list order, counted once: row index, first and last column.
    struct CellColumns {
        CElement* cell = nullptr;
        int row = 0;
        int first = 0;
        int last = 0;
    };
    std::vector<CellColumns> GetTableCellColumns(CElement* element);
    // Adds a row (row true) or a column before or after the cell at or
    // above element; a cell spanning several rows (columns) has one of them
    // split off instead. The new cells are empty copies of the cell.
    void InsertTableCells(CElement* element, bool row, bool after);
    // Lowers the COLSPAN (ROWSPAN) of the cells of the table at or above
    // element over every column (row) boundary at which no cell starts or
    // ends, as merged cells leave them.
    void NormalizeTableColumnSpans(CInputView* view, CElement* element);
    void NormalizeTableRowSpans(CInputView* view, CElement* element);

    // --- Head scripts, rollover colours and swap images (view/PageTreeScripts.cpp)
    // The first node of node's subtree, in pre-order, whose NAME (ID)
    // without quotes equals name exactly; null when none.
    static CTreeNode* FindElementByName(CTreeNode* node, const std::string& name);
    static CTreeNode* FindElementById(CTreeNode* node, const std::string& name);
    // 1 when name is empty or an element of the page's HEAD is named so;
    // 0 without a page.
    int HeadHasElementNamed(CInputView* view, const std::string& name) const;
    // 1 when name is empty or an entry of the view's ID list.
    static int IdListContains(CInputView* view, const std::string& name);
    // The first SCRIPT of node's subtree whose function (its name without
    // the argument list) is name; null when none.
    static CTreeNode* FindScriptByName(CTreeNode* node, const std::string& name);
    // The same over the whole page (its HTML node, else the top of the
    // tree) that holds node.
    static CTreeNode* FindPageScript(CTreeNode* node, const std::string& name);
    // Puts a SCRIPT named name with language and code first in the page's
    // HEAD (the skeleton is built when missing) and adds name to the view's
    // NAME list. A script of that name already there is replaced with
    // replace, else kept and nothing changes. spare is not used. Without a
    // view the tree's own page is used.
    void AddHeadScript(CLayoutContext* view, const std::string& code, const std::string& language,
                       const std::string& spare, const std::string& name, bool replace);
    // The colour a text rollover's mouse-over handler sets on the link at
    // or above node; 255 when there is none.
    static COLORREF GetRolloverColor(CTreeNode* node);
    // Makes the text run at node a text rollover of colour: inside the A at
    // or above it, or a new A linking to target (a void link when empty).
    void ApplyRolloverColor(CTreeNode* node, COLORREF colour, const std::string& target);
    // The picture file the SwapImage call of the mouse-over (which 0) or
    // mouse-out (1) handler of the A at or above element swaps in.
    static std::string GetSwapImageSource(CElement* element, int which);
    // Makes the IMG at or below element swap to path (its "\" become "/")
    // on mouse-over (which 0) or mouse-out (1): the IMG alone in a link
    // (a new one to target, or the A it is in, split around it), named
    // ImageObjN when it has no NAME, the page's SwapImage script in the
    // HEAD and the A's handler calling it.
    void ApplySwapImage(CInputView* view, CElement* element, std::string& path, int which,
                        const std::string& target);
    // The IMG a rollover of the link at node swaps: node's own element
    // when it is an IMG, else the first IMG below node (a P looked into)
    // when no text with more than blanks and no other object comes before
    // it; null when there is none.
    static CElement* SwapImageOf(CTreeNode* node);
    // The first "ImageObjN" that no element of the view's page (the tree's
    // page without a view) and no entry of the view's NAME list holds; it
    // is added to that list.
    std::string NewSwapImageName(CLayoutContext* view);
    // When a page is read or pasted: every picture a SwapImage handler (its own
    // or its link's) swaps gets a NAME when it has none, and the page gets
    // the SwapImage script when a handler needs it and it has none. A page
    // that already has both is left as it is.
    void PrepareRollovers(CLayoutContext* view, CTreeNode* page);

    // --- Html Tree and Inventory panel filling (PageTreePanels.cpp,
    // view/PageTreeInventory.cpp) ---
    // Lists node's children under parent (one level), each item remembered
    // in its node, until a child that already has a live item, the cancel
    // word set or the control's window gone. Placeholder runs get no item.
    static void AddHtmlTreeItems(CTreeNode* node, class ITreeControl& tree, void* parent,
                                 const std::atomic<int>* cancel);
    // Adds under parent, flat, an item for every element of node's subtree
    // with the tag code; a node that has an item is passed over with its
    // subtree.
    static void AddTagItemsToTree(CTreeNode* node, ITreeControl& tree, void* parent, int tag);
    // Inserts node's item under parent after `after` (null: first) with its
    // label, its tag's tree icon and node as data; node remembers it.
    static void* InsertHtmlTreeItem(CTreeNode* node, ITreeControl& tree, void* parent, void* after,
                                    const std::string& label);
    // node's remembered item is still in the tree and holds node.
    static bool HasHtmlTreeItem(const CTreeNode* node, const ITreeControl& tree);
    // One child of a level listing: false when child already has an item
    // (the level was listed before); otherwise its item is appended unless
    // it is a placeholder or has no label.
    static bool AddHtmlTreeItem(CTreeNode* child, ITreeControl& tree, void* parent);
    // Forgets the tree items of node and of every node below it.
    static void ClearTreeItems(CTreeNode* node);
    // The label of node's item: the tag name, "Text", "Comment" ("Script"
    // for SCRIPT with scriptLabel); empty for no item.
    static std::string HtmlTreeLabel(const CTreeNode* node, bool scriptLabel);
    // The Inventory's rows of node's subtree, in document order.
    static void FillInventorySubtree(class IReportList& list, CTreeNode* node, CInputView* view);
    // The Inventory's rows of one element.
    static void AddInventoryRow(IReportList& list, CTreeNode* node, CInputView* view);
};

// --- Alignment and block rules (PageTreeBlocks.cpp) ------------------------
// 1 when the nearest block element at or above a is that above b.
int ShareBlockAncestor(CElement* a, CElement* b);
// "LEFT", "CENTER", "RIGHT" or the upper-cased ALIGN text that applies to
// element; empty for null.
std::string GetEffectiveAlignment(CElement* element);
// A P's or heading's ALIGN becomes the document's current alignment (and a
// P's alignment code).
void ApplyParagraphAlignment(CElement* element, CRazoruDoc* document);
// The alignment code of an ALIGN value (1 left, 2 right, 3 center; with
// vertical also 4 middle, 5 bottom, 6 top); an unknown value is emptied
// and the document's current alignment answered.
int ParseAlignmentCode(CRazoruDoc* document, std::string& value, bool vertical);

// The page's own colours: those of its BODY (the application's page
// defaults until the page sets them).
struct PageColours {
    COLORREF text = 0;
    COLORREF link = 0;
    COLORREF background = 0;
};
PageColours ColoursOfPage(const CRazoruDoc* doc);
