#include "shell/gui/RudToolBar.h"

#include "util/CommandIds.h"
#include "shell/gui/ToolBarImages.h"

CRudToolBar::CRudToolBar(wxWindow* parent, int barId)
    : wxAuiToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_DEFAULT_STYLE),
      m_nBarId(barId)
{
    CToolBarImages& images = CToolBarImages::Get();
    const bool toggles = barId == BAR_INDEX;
    for (int command : ToolBarCommands(barId)) {
        if (command == 0) {
            AddSeparator();
            continue;
        }
        const wxString name = wxString::FromUTF8(ToolButtonName(command));
        AddTool(WindowIdOf(command), name, images.Button(command, kSmallImageSize, ImageVariant::Normal),
                wxNullBitmap, toggles ? wxITEM_CHECK : wxITEM_NORMAL, name, name, nullptr);
    }
    Realize();
}

ToolBarImageChoice CRudToolBar::ChooseImages(bool large) const
{
    const ToolBarResources* resources = FindToolBarResources(m_nBarId);
    if (!resources)
        return {};
    return ChooseToolBarImages(*resources, {large, m_bNormalImages, m_bHighlight, m_bSwapped});
}

bool CRudToolBar::TakeStyles(bool large)
{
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
