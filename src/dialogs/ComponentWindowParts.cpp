/*
 * Describes the fields and buttons component dialogs share as DialogLayout data, and supplies the
 * window that goes with them. CComponentWindow extends InitDialog in a fixed order: the base
 * first, then the OK caption from the core, then the m_onShown hook, so the hook may overrule what
 * came before it.
 */
#include "dialogs/ComponentWindowParts.h"

#include <wx/button.h>

#include "dialogs/ColorButton.h"

DialogLayout::Field ComponentAlignField(const ComponentControlIds& ids, const char* label)
{
    return DialogLayout::Field(ids.align, label, DialogLayout::DropList);
}

DialogLayout::Field ComponentLinkField(const ComponentControlIds& ids, const char* checkLabel,
                                       const char* browseLabel)
{
    DialogLayout::Field field(ids.link, "", DialogLayout::Combo);
    field.leadCheck = {ids.hyperlink, checkLabel};
    field.rowButton = {ids.browse, browseLabel};
    return field;
}

DialogLayout::Field ComponentColorField(int id, const char* label)
{
    DialogLayout::Field field(id, label, DialogLayout::Custom);
    field.custom = ColorButtonControl();
    return field;
}

std::vector<DialogLayout::Button> ComponentButtons()
{
    return {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
}

CComponentWindow::CComponentWindow(wxWindow* parent, CComponentDlg& core, DialogLayout layout)
    : CDialogWindow(parent, core, std::move(layout)), m_component(core)
{
}

void CComponentWindow::InitDialog()
{
    CDialogWindow::InitDialog();
    // A layout with no wxButton under IDOK is accepted; the caption is then skipped.
    if (auto* ok = dynamic_cast<wxButton*>(FindWindow(IDOK)))
        ok->SetLabel(wxString::FromUTF8(m_component.GetOkCaption()));
    if (m_onShown)
        m_onShown(*this);
}

std::unique_ptr<wxDialog> MakeComponentWindow(wxWindow* parent, CDialogCore& core, DialogLayout layout)
{
    // Chosen by the core's real type, so one builder serves both kinds of core.
    if (auto* component = dynamic_cast<CComponentDlg*>(&core))
        return std::make_unique<CComponentWindow>(parent, *component, std::move(layout));
    return std::make_unique<CDialogWindow>(parent, core, std::move(layout));
}
