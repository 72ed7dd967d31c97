// What the view's drags carry through the toolkit, and the view's window
// as a drop target: "RUD_FORMAT" (HTML text) and "RUD_IDFORMAT" (a code
// as decimal text) in blocks of their own, plus, for other programs, the
// selection's HTML document and plain text.
#pragma once

#include <memory>

#include <wx/dataobj.h>
#include <wx/dnd.h>

#include "platform/DragDrop.h"

class CInputViewWindow;

// The data a drag offers, in the view's private formats and for other
// programs; null when the offer holds nothing.
std::unique_ptr<wxDataObjectComposite> MakeDragData(const DragOffer& offer, const wxDataFormat& rudFormat,
                                                    const wxDataFormat& rudIdFormat);

// The drop effects of the view and the toolkit's drag results.
int DropEffectOf(wxDragResult result);
wxDragResult DragResultOf(int effect);

// Marks the run of a drag this process started: drops meanwhile come from it.
class COwnDragScope {
public:
    COwnDragScope();
    ~COwnDragScope();
    COwnDragScope(const COwnDragScope&) = delete;
    COwnDragScope& operator=(const COwnDragScope&) = delete;
};
bool IsOwnDragRunning();

// The window's drop target: takes the private formats, hands the view what
// a drag offers (page points, MouseKeyState bits) and what a drop brings.
class CViewDropTarget : public wxDropTarget {
public:
    explicit CViewDropTarget(CInputViewWindow& window);

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    void OnLeave() override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

    // What the drop brought, once the toolkit put it into the data object.
    DropData Received() const;

private:
    // What the drag offers, its contents not read yet.
    DropData Offered();

    CInputViewWindow& m_window;
    wxDataObjectComposite* m_pData;  // owned by the drop target
    wxCustomDataObject* m_pHtml;      // parts of m_pData
    wxCustomDataObject* m_pCode;
    int m_lastEffect = DROP_EFFECT_NONE;
};
