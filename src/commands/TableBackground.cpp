/*
 * Turns an element's background attributes into dialog state and back. Read sets the choice,
 * Exchange and OnCommand keep it in step with the controls, and AppendRecords gives the attribute
 * rows at the end. The pictures offered are a copy of the application's recent images; a browsed
 * file joins that copy at once, but the application's list only when the rows are built with a
 * picture as the choice.
 */
#include "commands/TableBackground.h"

#include "util/AppHoldings.h"

#include <algorithm>

#include "commands/ColorPalette.h"
#include "elements/ElementClass.h"
#include "platform/FileNamePrompt.h"
#include "util/AppHoldings.h"
#include "util/HtmlColor.h"
#include "util/QuoteText.h"
#include "util/RecentLists.h"

std::vector<std::string> RecentPictures()
{
    const CAppHoldings* app = AppHoldings();
    // Without the application's holdings the list is empty, and AddRecentPicture does nothing.
    if (!app)
        return {};
    return RecentComboEntries(app->Recent(CAppHoldings::RecentListId::Images).entries, false);
}

void AddRecentPicture(const std::string& picture)
{
    if (CAppHoldings* app = AppHoldings()) {
        RecentList& list = app->Recent(CAppHoldings::RecentListId::Images);
        AddRecentComboEntry(picture, list.count, list.entries);
    }
}

void CTableBackground::Read(const std::string& bgColor, const std::string& pictureSource)
{
    // A colour wins when both texts are present, and the picture source is then not looked at.
    if (!bgColor.empty()) {
        m_crColor = ParseHtmlColor(bgColor);
        m_nChoice = 0;
    } else if (!pictureSource.empty()) {
        m_strPicture = StripQuotes(pictureSource);
        m_nChoice = 1;
    }
    m_pictures = RecentPictures();
    if (m_strPicture.empty() && !m_pictures.empty())
        m_strPicture = m_pictures.front();
    m_bSet = m_nChoice != -1 ? 1 : 0;
}

void CTableBackground::Exchange(CDataExchange& dx)
{
    dx.Check(IDC_TBL_SET_BACKGROUND, m_bSet);
    dx.Radio(IDC_TBL_COLOR_CHOICE, m_nChoice);
    DDX_ColorButton(dx, IDC_TBL_BACK_COLOR, m_crColor);
    dx.Items(IDC_TBL_PICTURE, m_pictures);
    dx.Text(IDC_TBL_PICTURE, m_strPicture);
}

void CTableBackground::EnableControls(CDialogCore& dialog) const
{
    const bool set = m_bSet != 0;
    dialog.EnableControl(IDC_TBL_COLOR_CHOICE, set);
    dialog.EnableControl(m_nPictureRadio, set);
    dialog.EnableControl(IDC_TBL_BACK_COLOR, set && m_nChoice == 0);
    dialog.EnableControl(IDC_TBL_PICTURE, set && m_nChoice == 1);
    dialog.EnableControl(IDC_TBL_BROWSE, set && m_nChoice == 1);
}

bool CTableBackground::OnCommand(CDialogCore& dialog, int id)
{
    if (id == IDC_TBL_BROWSE) {
        OnBrowse(dialog);
        return true;
    }
    if (id != IDC_TBL_SET_BACKGROUND && id != IDC_TBL_COLOR_CHOICE && id != m_nPictureRadio)
        return false;
    // True even when the exchange fails: the control belongs to this part, so the command counts
    // as handled.
    if (!dialog.UpdateData(true))
        return true;
    // Checking the box with no choice made picks the colour, so that one radio is set and
    // EnableControls has a control to enable.
    if (id == IDC_TBL_SET_BACKGROUND && m_bSet && m_nChoice == -1)
        m_nChoice = 0;
    EnableControls(dialog);
    dialog.UpdateData(false);
    return true;
}

void CTableBackground::OnBrowse(CDialogCore& dialog)
{
    if (!dialog.UpdateData(true))
        return;
    std::string path;
    if (!PromptForFileToOpen(FILE_KIND_PICTURE, path))
        return;
    m_strPicture = path;
    if (std::find(m_pictures.begin(), m_pictures.end(), path) == m_pictures.end())
        m_pictures.insert(m_pictures.begin(), path);
    dialog.UpdateData(false);
}

void CTableBackground::AppendRecords(std::vector<ParsedAttribute>& rows) const
{
    std::string color;
    std::string picture;
    // Both rows are added in every case, with an empty text for what is not chosen: going from a
    // colour to a picture gives an empty BGCOLOR beside the quoted BACKGROUND, so the old colour
    // does not linger.
    if (m_bSet && m_nChoice == 0 && m_crColor != CLR_INVALID)
        color = FormatHtmlColor(m_crColor);
    if (m_bSet && m_nChoice == 1 && !m_strPicture.empty()) {
        picture = QuoteUserText(m_strPicture);
        AddRecentPicture(m_strPicture);
    }
    rows.push_back({ATTR_BGCOLOR, "BGCOLOR", color});
    rows.push_back({ATTR_BACKGROUND, "BACKGROUND", picture});
}
