/*
 * Moves values between page elements or shared settings and the dialogs' members, with UpdateData
 * carrying them on to the controls and back. Plugin reads an EMBED's attributes at opening, keeps
 * a second copy of them, and on OK writes the attributes whose value differs from that copy.
 * Thumbnail has no element: it starts from one static settings object and stores its size and
 * aspect choice there on OK. In both, a handler saves the controls into the members before it
 * changes one, since the later write-back refreshes the fields together.
 */
#include "commands/ImageSmallDlgs.h"

#include <algorithm>
#include <cstdlib>

#include "elements/ObjectElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/UndoStep.h"
#include "platform/DropListIndex.h"
#include "platform/FileNamePrompt.h"
#include "platform/FolderPrompt.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AsciiText.h"
#include "util/FileHelpers.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "util/UrlHelpers.h"
#include "view/InputView.h"

namespace {

// The file filters of the "&Directory" button: movie files, or every kind
// an EMBED shows.
constexpr unsigned kMovieFilter = 142;
constexpr unsigned kEmbedFilter = 140;

// One leading and one trailing double quote removed.
std::string WithoutOuterQuotes(std::string text)
{
    // Each end is tested on its own, so a value with just one quote loses that one too. A text
    // that is a single quote is emptied here, and the test of the other end then finds nothing to
    // remove.
    if (!text.empty() && text.front() == '"')
        text.erase(0, 1);
    if (!text.empty() && text.back() == '"')
        text.pop_back();
    return text;
}

// Takes the leading integer of an attribute value: "120" with its quotes gives 120, "50%" gives
// 50, and an absent value or one that starts with no number gives 0.
int NumberOf(const std::string& text)
{
    const std::string value = WithoutOuterQuotes(text);
    return value.empty() ? 0 : std::atoi(value.c_str());
}

} // namespace

// --- Plugin --------------------------------------------------------------------

const std::vector<std::string>& CPluginDlg::AlignTexts()
{
    static const std::vector<std::string> texts = {"(Default)", "Left", "Right"};
    return texts;
}

CPluginDlg::CPluginDlg(CEmbedElement* embed, CInputView* view) : m_pEmbed(embed), m_pView(view)
{
    // IsMovie reads m_pEmbed, which the initializer list has already set by now.
    if (IsMovie())
        m_strTitle = LoadStringOr(IDS_MOVIE_TITLE, "Movie");
}

bool CPluginDlg::IsMovie() const
{
    return m_pEmbed && m_pEmbed->m_nKind == EMBED_MOVIE;
}

void CPluginDlg::OnInitDialog()
{
    // With no EMBED the members keep their defaults, and OnOK later answers IDOK without writing.
    if (m_pEmbed && m_pEmbed->GetTagCode() == TAG_EMBED) {
        m_strSource = UserTextOfValue(m_pEmbed->m_strSrc.str());
        m_nWidth = NumberOf(m_pEmbed->m_strWidth.str());
        m_nHeight = NumberOf(m_pEmbed->m_strHeight.str());
        // A copy is upper-cased, so the page's own spelling is untouched. Both the bare and the
        // quoted form are compared: "right" in quotes becomes "RIGHT" and gives index 2, while a
        // value such as TOP falls to index 0.
        std::string align = m_pEmbed->GetAlignText();
        for (char& c : align)
            c = ascii::ToUpper(c);
        m_nAlign = align == "LEFT" || align == "\"LEFT\""     ? 1
                   : align == "RIGHT" || align == "\"RIGHT\"" ? 2
                                                              : 0;
    }
    // The copies are taken from the converted values, not from the attributes. An ALIGN of TOP is
    // therefore remembered as 0, and stays in the page unless the user picks another entry.
    m_strSourceShown = m_strSource;
    m_nWidthShown = m_nWidth;
    m_nHeightShown = m_nHeight;
    m_nAlignShown = m_nAlign;
    UpdateData(false);
}

void CPluginDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_CheckedInt(dx, IDC_PG_HEIGHT, m_nHeight, IDS_ENTER_INTEGER);
    dx.Text(IDC_PG_SOURCE, m_strSource);
    DDX_CheckedInt(dx, IDC_PG_WIDTH, m_nWidth, IDS_ENTER_INTEGER);
    DDX_DropListIndex(dx, IDC_PG_ALIGN, AlignTexts(), m_nAlign);
    // A negative index means no entry of the list was matched; it counts as "(Default)" when
    // saving.
    if (dx.m_bSaveAndValidate && m_nAlign < 0)
        m_nAlign = 0;
}

int CPluginDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        return OnOK();
    case IDC_PG_DIRECTORY:
        OnDirectory();
        return 0;
    case IDC_PG_ALIGN:
    case IDC_PG_WIDTH:
    case IDC_PG_HEIGHT:
        return 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}

void CPluginDlg::OnDirectory()
{
    // The fields are saved first because the UpdateData(false) below rewrites them all; without
    // this a width just typed would be lost. A field that fails its check stops the command before
    // the file prompt opens.
    if (!UpdateData(true))
        return;
    std::string path;
    if (!PromptForFileToOpen(IsMovie() ? kMovieFilter : kEmbedFilter, path))
        return;
    m_strSource = path;
    UpdateData(false);
}

int CPluginDlg::OnOK()
{
    if (!UpdateData(true))
        return 0;
    if (!m_pEmbed || m_pEmbed->GetTagCode() != TAG_EMBED)
        return IDOK;
    // Only what was changed is written: an EMBED read without WIDTH keeps
    // its own size rather than getting WIDTH="0".
    std::vector<ParsedAttribute> rows;
    if (m_strSource != m_strSourceShown)
        rows.push_back({ATTR_SRC, "SRC", KeepOrQuoteUserText(m_pEmbed->m_strSrc.str(), m_strSource)});
    if (m_nWidth != m_nWidthShown)
        rows.push_back({ATTR_WIDTH, "WIDTH", QuotedNumber(m_nWidth)});
    if (m_nHeight != m_nHeightShown)
        rows.push_back({ATTR_HEIGHT, "HEIGHT", QuotedNumber(m_nHeight)});
    if (m_nAlign != m_nAlignShown)
        rows.push_back({ATTR_ALIGN, "ALIGN", m_nAlign == 1 ? "\"LEFT\"" : m_nAlign == 2 ? "\"RIGHT\"" : ""});
    // Leaving here keeps an OK without changes from adding an undo step or marking the page
    // modified.
    if (rows.empty())
        return IDOK;
    CRazoruDoc* doc = m_pView ? m_pView->GetDocument() : nullptr;
    // The step has to be recorded before SetAttributes, while the EMBED still holds its old
    // values.
    if (CPageTree* tree = doc ? doc->GetPageTree() : nullptr)
        tree->RecordUndo(m_pView, UNDO_ACTION_BLOCK, m_pEmbed->GetParentElement(), 1);
    m_pEmbed->NoteChange();
    m_pEmbed->SetAttributes(rows);
    if (m_pView) {
        m_pView->SetModified(true);
        m_pView->m_pass.m_needsLayout = true;
        m_pView->InvalidateElement(m_pEmbed, true, true, true);
    }
    return IDOK;
}

int RunPluginDlg(CInputView& view, CEmbedElement* embed)
{
    CPluginDlg dialog(embed, &view);
    return dialog.DoModal();
}

// --- Thumbnail -----------------------------------------------------------------

ThumbnailSettings& CThumbnailDlg::Settings()
{
    // One object serves the whole program, and callers get a reference, so what they assign is
    // seen by the next dialog.
    static ThumbnailSettings settings;
    return settings;
}

CThumbnailDlg::CThumbnailDlg()
    : m_nWidth(Settings().width), m_nHeight(Settings().height), m_bPreserve(Settings().preserve)
{
}

void CThumbnailDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_TN_NAME, m_strName);
    DDX_CheckedInt(dx, IDC_TN_WIDTH, m_nWidth, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_TN_HEIGHT, m_nHeight, IDS_ENTER_INTEGER);
    dx.Check(IDC_TN_PRESERVE, m_bPreserve);
}

int CThumbnailDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        return OnOK();
    case IDC_TN_DIRECTORY:
        OnDirectory();
        return 0;
    case IDC_TN_PRESERVE:
    case IDC_TN_WIDTH:
    case IDC_TN_HEIGHT:
        if (!UpdateData(true))
            return 0;
        // The field just left decides which one follows. With a ratio of 1.5, leaving width at 300
        // sets height to 200, and leaving height at 100 sets width to 150; the casts drop
        // fractions, so width 100 gives height 66. Ticking the box makes the width follow the
        // height.
        if (id == IDC_TN_PRESERVE && m_bPreserve)
            m_nWidth = static_cast<int>(m_nHeight * m_dAspectRatio);
        else if (id == IDC_TN_WIDTH && m_dAspectRatio > 0 && m_bPreserve)
            m_nHeight = static_cast<int>(m_nWidth / m_dAspectRatio);
        else if (id == IDC_TN_HEIGHT && m_dAspectRatio > 0 && m_bPreserve)
            m_nWidth = static_cast<int>(m_dAspectRatio * m_nHeight);
        UpdateData(false);
        return 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}

void CThumbnailDlg::OnDirectory()
{
    if (!UpdateData(true))
        return;
    // Splits at the last slash: "/pics/a.gif" gives folder "/pics" and file "a.gif". A name
    // without a slash is all file part, and browsing then starts in the folder chosen last.
    const size_t slash = m_strName.find_last_of('/');
    const std::string folderPart = slash == std::string::npos ? std::string() : m_strName.substr(0, slash);
    const std::string filePart = slash == std::string::npos ? m_strName : m_strName.substr(slash + 1);
    const std::string start = folderPart.empty() ? Settings().lastFolder : folderPart;
    std::string folder;
    if (!GetFolderPrompt().BrowseForFolder(kFolderChooserTitle, start, folder) || folder.empty())
        return;
    // Trailing slashes go, but the root keeps its single one. The root is then treated as empty
    // when the name is joined, giving "/a.gif" and not "//a.gif".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // Stored at once, so the folder is remembered even when the dialog is cancelled afterwards.
    Settings().lastFolder = folder;
    m_strName = (folder == "/" ? std::string() : folder) + "/" + filePart;
    UpdateData(false);
}

int CThumbnailDlg::OnOK()
{
    if (!UpdateData(true))
        return 0;
    if (!IsImageFileName(m_strName)) {
        GetPromptService().MessageBox(m_strName + "\n" +
                                          LoadStringOr(IDS_INVALID_IMAGE_NAME, "Invalid image file name."),
                                      PromptButtons::OK, PromptIcon::Information);
        m_controls.focus = IDC_TN_NAME;
        return 0;
    }
    if (FileExists(m_strName, 0)) {
        const std::string question =
            m_strName + "\n" +
            LoadStringOr(IDS_THUMBNAIL_FILE_EXISTS, "The file already exists.\nReplace existing file?");
        if (GetPromptService().MessageBox(question, PromptButtons::YesNo, PromptIcon::Question, {}, IDNO) !=
            IDYES)
            return 0;
    }
    // Zero and negative sizes become 1 before they are shared, so later dialogs and the caller
    // reading the members get at least one pixel each way.
    m_nWidth = std::max(m_nWidth, 1);
    m_nHeight = std::max(m_nHeight, 1);
    Settings().width = m_nWidth;
    Settings().height = m_nHeight;
    Settings().preserve = m_bPreserve;
    return IDOK;
}
