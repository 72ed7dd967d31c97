// The view's drags and drops: what it offers as a drag source (the
// selection, an HTML snippet, a command or payload code; ViewDragSource.cpp)
// and what a drop brings into its page (ViewDrop.cpp). The view owns one;
// the window reaches it through CInputView::DragDrop().
#pragma once

#include <string>

#include "util/Geometry.h"

class CInputView;
struct DropData;
struct DragOffer;

class CViewDragDrop {
public:
    explicit CViewDragDrop(CInputView& view) : m_view(view) {}
    CViewDragDrop(const CViewDragDrop&) = delete;
    CViewDragDrop& operator=(const CViewDragDrop&) = delete;

    // --- Drag sources ---
    void DragSelection();
    // The selection drag when another window runs it (a panel's tree):
    // Begin fills offer, marks what is dragged and notes this view as the
    // source (false without a page); End closes the drag.
    bool BeginSelectionDrag(DragOffer& offer);
    void EndSelectionDrag();
    void DragHtmlText(const std::string& html);
    void DragDropCode(int code);
    // The view a selection drag started in while it runs (one drag at a
    // time in the process), or null.
    static CInputView* s_pDragSourceView;
    // The mark bit a selection drag puts on what it drags, so that a drop
    // into the same page knows what to move.
    static constexpr int kDragMarkBit = 1;

    // --- Drops ---
    // Points are page (logical) points; keyState holds
    // CInputView::MouseKeyState bits; answers a DropEffect.
    int OnDragEnter(const DropData& data, int keyState, CPoint point);
    int OnDragOver(const DropData& data, int keyState, CPoint point);
    void OnDragLeave();
    int OnDrop(const DropData& data, int effect, CPoint point);
    // What the drop of a picture wrapped in a link runs; the picture
    // commands above the view install it (without one such a drop inserts
    // nothing).
    using LinkedImageInserter = void (*)(CInputView& view, const std::string& image, const std::string& link);
    static void SetLinkedImageInserter(LinkedImageInserter inserter);

private:
    // Runs the window's drag of what is offered, copy or move allowed;
    // answers the drop effect.
    int RunDrag(const DragOffer& offer);
    // The running selection drag started in this view's page.
    bool IsInternalDrag() const;
    // The drop of a picture wrapped in a link (a payload's image path and
    // link); the picture commands insert it.
    void InsertLinkedImage(const std::string& image, const std::string& link);
    void DropCode(const DropData& data);
    void DropHtml(const std::string& html, CPoint point);

    CInputView& m_view;
    // Set by OnDragOver when the drop would move what is dragged.
    bool m_bDropMoves = false;
};
