/*
 * Fills a toolbar from its bar's command list and gives the buttons new pictures when the size or
 * style flags change. Callers set the public flags and then call ApplyStyles; the flags alone
 * change nothing on screen. ApplyStyles goes through TakeStyles, ChooseImages and SetButtonImages
 * in that order and then lays the bar out again. Pointer events take a separate path that only
 * writes the main window's status text.
 */
#include "shell/gui/RudToolBar.h"

#include "util/CommandIds.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/ToolBarImages.h"

#include <wx/frame.h>

CRudToolBar::CRudToolBar(wxWindow* parent, int barId)
    : wxAuiToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_DEFAULT_STYLE),
      m_nBarId(barId)
{
    CToolBarImages& images = CToolBarImages::Get();
    const bool toggles = barId == BAR_INDEX;
    for (int command : ToolBarCommands(barId)) {
        // A command of 0 in the list marks a gap between button groups.
        if (command == 0) {
            AddSeparator();
            continue;
        }
        const wxString name = wxString::FromUTF8(ToolButtonName(command));
        AddTool(WindowIdOf(command), name, images.Button(command, kSmallImageSize, ImageVariant::Normal),
                wxNullBitmap, toggles ? wxITEM_CHECK : wxITEM_NORMAL, name,
                wxString::FromUTF8(CommandDescription(command)), nullptr);
    }
    Realize();
    Bind(wxEVT_MOTION, &CRudToolBar::OnPointer, this);
    Bind(wxEVT_LEAVE_WINDOW, &CRudToolBar::OnPointer, this);
}

void CRudToolBar::OnPointer(wxMouseEvent& event)
{
    // The base toolbar tracks hovering with the same events, so they must go on to it or its hover
    // pictures would stop.
    event.Skip();
    // The button under the pointer describes itself in the status bar; the
    // usual text comes back when the pointer leaves the buttons.
    const wxAuiToolBarItem* item =
        event.GetEventType() == wxEVT_LEAVE_WINDOW ? nullptr : FindToolByPosition(event.GetX(), event.GetY());
    const int hovered = item && item->GetKind() != wxITEM_SEPARATOR ? item->GetId() : wxID_NONE;
    // Motion events arrive many times over one button; the status text is written only when the
    // button changes.
    if (hovered == m_nDescribed)
        return;
    m_nDescribed = hovered;
    auto* frame = wxDynamicCast(wxGetTopLevelParent(this), wxFrame);
    if (!frame || !frame->GetStatusBar())
        return;
    // item is not null here, because hovered took its id from it.
    if (hovered != wxID_NONE)
        frame->SetStatusText(item->GetLongHelp(), 0);
    else if (g_pMainFrame == frame)
        g_pMainFrame->UpdateStatusText();
}

ToolBarImageChoice CRudToolBar::ChooseImages(bool large) const
{
    const ToolBarResources* resources = FindToolBarResources(m_nBarId);
    // A bar without a resource entry gets a default choice, which ApplyStyles passes on unchanged.
    if (!resources)
        return {};
    return ChooseToolBarImages(*resources, {large, m_bNormalImages, m_bHighlight, m_bSwapped});
}

bool CRudToolBar::TakeStyles(bool large)
{
    // m_bForceApply starts true, so the first call goes through even when every requested value
    // equals its applied default.
    if (!m_bForceApply && large == m_bLargeApplied && m_bHighlight == m_bHighlightApplied &&
        m_bSwapped == m_bSwappedApplied && m_bNormalImages == m_bNormalApplied)
        return false;
    m_bHighlightApplied = m_bHighlight;
    m_bSwappedApplied = m_bSwapped;
    m_bNormalApplied = m_bNormalImages;
    m_bForceApply = false;
    m_bLargeApplied = large;
    return true;
}

void CRudToolBar::SetButtonImages(const ToolBarImageChoice& choice)
{
    CToolBarImages& images = CToolBarImages::Get();
    const int size = choice.nImageSize;
    for (size_t i = 0; i < GetToolCount(); ++i) {
        wxAuiToolBarItem* item = FindToolByIndex(static_cast<int>(i));
        if (!item || item->GetKind() == wxITEM_SEPARATOR || item->GetWindow())
            continue;
        // Tools carry window ids, while pictures are looked up by command number, so the id is
        // mapped back first.
        const int command = CommandOfWindowId(item->GetId());
        const wxBitmap bitmap = images.Button(command, size, choice.buttonVariant);
        item->SetBitmap(bitmap);
        item->SetDisabledBitmap(bitmap.ConvertToDisabled());
        item->SetHoverBitmap(images.Button(command, size, choice.hotVariant));
    }
    SetToolBitmapSize(wxSize(size, size));
}

void CRudToolBar::ApplyStyles(bool large)
{
    if (!TakeStyles(large))
        return;
    SetButtonImages(ChooseImages(large));
    // Button sizes depend on the bitmaps, so the layout is computed again after the pictures are
    // set.
    Realize();
    Refresh();
}

void CRudToolBar::SetVertical(bool vertical)
{
    const int orientation = vertical ? wxVERTICAL : wxHORIZONTAL;
    if (m_orientation == orientation)
        return;
    SetOrientation(orientation);
    Realize();
}
