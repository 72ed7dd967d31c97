/*
 * Runs a wizard of three pages that ends with an APPLET placed in the document. The start page
 * leads to either the create page or the samples page, and both of these deliver through the
 * sheet's InsertApplet. That sets m_bDone, which the sheet's OnCommand turns into IDOK. The pages
 * keep their values in members: UpdateData(true) reads the controls into them and
 * UpdateData(false) shows them again, so a handler reads first, changes the member and then writes
 * back.
 */
#include "wizards/AppletWizard.h"

#include "commands/ComponentDlg.h"
#include "elements/ObjectElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "platform/DropListIndex.h"
#include "platform/FileNamePrompt.h"
#include "util/ControlIds.h"
#include "util/StringIds.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"

namespace {

// The JAR browse's filter ("All JAR File|*.jar|...").
constexpr unsigned kJarFilter = IDS_JAR_FILE_FILTER;

// Each number of the create page with its arrows.
struct NumberBar {
    int bar;
    int AppletSpec::*value;
};
// The member pointers let OnArrow find the number to change from the control's id alone; an id not
// listed here changes nothing.
constexpr NumberBar kNumberBars[] = {
    {IDC_AW_WIDTH_ARROWS, &AppletSpec::width},
    {IDC_AW_HEIGHT_ARROWS, &AppletSpec::height},
    {IDC_AW_HSPACE_ARROWS, &AppletSpec::hspace},
    {IDC_AW_VSPACE_ARROWS, &AppletSpec::vspace},
};

} // namespace

// --- The start page -----------------------------------------------------------

std::vector<int> CRazoruAppletStart::GetControlIds() const
{
    return {IDC_AW_SAMPLE_CHOICE, IDC_AW_CREATE_CHOICE, IDC_AW_BANNER};
}

void CRazoruAppletStart::DoDataExchange(CDataExchange& dx)
{
    dx.Radio(IDC_AW_SAMPLE_CHOICE, m_nChoice);
}

void CRazoruAppletStart::OnSetActive()
{
    // The sample is proposed the first time only; later visits keep the
    // user's choice.
    if (m_bFirstActivation) {
        m_bFirstActivation = false;
        m_nChoice = 0;
        UpdateData(false);
    }
    SetWizardButtons(kWizardNext);
}

int CRazoruAppletStart::OnWizardNext()
{
    UpdateData(true);
    // The answer is the next page's template id: choice 0 leads to 157, any other value to 156.
    return m_nChoice == 0 ? CRazoruAppletSample::IDD : CRazoruAppletCreate::IDD;
}

// --- The create page ----------------------------------------------------------

std::vector<int> CRazoruAppletCreate::GetControlIds() const
{
    return {IDC_AW_CODE,          IDC_AW_CODEBASE,      IDC_AW_ARCHIVE,      IDC_AW_NAME,
            IDC_AW_HEIGHT,        IDC_AW_WIDTH,         IDC_AW_HSPACE,       IDC_AW_VSPACE,
            IDC_AW_ALT,           IDC_AW_ALIGN,         IDC_AW_WIDTH_ARROWS, IDC_AW_HEIGHT_ARROWS,
            IDC_AW_HSPACE_ARROWS, IDC_AW_VSPACE_ARROWS, IDC_AW_CODE_BROWSE,  IDC_AW_JAR_BROWSE};
}

void CRazoruAppletCreate::OnInitDialog()
{
    // Set before UpdateData(false), which copies m_spec into the fields.
    m_spec.width = 200;
    m_spec.height = 200;
    UpdateData(false);
}

void CRazoruAppletCreate::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_AW_CODE, m_spec.code);
    dx.Text(IDC_AW_CODEBASE, m_spec.codeBase);
    dx.Text(IDC_AW_ARCHIVE, m_spec.archive);
    dx.Text(IDC_AW_NAME, m_spec.name);
    DDX_CheckedInt(dx, IDC_AW_HEIGHT, m_spec.height, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_AW_WIDTH, m_spec.width, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_AW_HSPACE, m_spec.hspace, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_AW_VSPACE, m_spec.vspace, IDS_ENTER_INTEGER);
    dx.Text(IDC_AW_ALT, m_spec.alt);
    // align holds the position in the list, not an alignment code; AppletAttributeRows converts it
    // when the APPLET is built.
    DDX_DropListIndex(dx, IDC_AW_ALIGN, ComponentAlignEntries(), m_spec.align);
}

int CRazoruAppletCreate::OnCommand(int id)
{
    switch (id) {
    case IDC_AW_WIDTH_ARROWS:
    case IDC_AW_HEIGHT_ARROWS:
    case IDC_AW_HSPACE_ARROWS:
    case IDC_AW_VSPACE_ARROWS:
        OnArrow(id);
        return 0;
    case IDC_AW_CODE_BROWSE:
        OnBrowse(FILE_KIND_CLASS, m_spec.code);
        return 0;
    case IDC_AW_JAR_BROWSE:
        OnBrowse(kJarFilter, m_spec.archive);
        return 0;
    default:
        return 0;
    }
}

void CRazoruAppletCreate::OnSetActive()
{
    SetWizardButtons(kWizardBack | kWizardFinish);
}

void CRazoruAppletCreate::OnArrow(int barId)
{
    // The arrows' own text tells the direction: "1" raises, "-1" lowers, and other text leaves the
    // number as it is.
    const std::string direction = m_controls.text[barId];
    // Typed numbers are read first, so the step starts from what the field shows: 250 typed and
    // one step up gives 251. If the read fails, the arrow does nothing.
    if (!UpdateData(true))
        return;
    for (const NumberBar& entry : kNumberBars) {
        if (entry.bar != barId)
            continue;
        // A reference into m_spec, so the assignment below changes the stored number and
        // UpdateData(false) shows it.
        int& value = m_spec.*entry.value;
        if (direction == "1")
            value = AppletArrowUp(value);
        else if (direction == "-1")
            value = AppletArrowDown(value);
        UpdateData(false);
        // The focus goes from the arrows to the number field they belong to.
        m_controls.focus = barId == IDC_AW_WIDTH_ARROWS    ? IDC_AW_WIDTH
                           : barId == IDC_AW_HEIGHT_ARROWS ? IDC_AW_HEIGHT
                           : barId == IDC_AW_HSPACE_ARROWS ? IDC_AW_HSPACE
                                                           : IDC_AW_VSPACE;
    }
}

// target is one of m_spec's own strings. The fields are read before the prompt because the closing
// UpdateData(false) rewrites them all from m_spec and would otherwise drop what was typed. A
// cancelled prompt leaves target unchanged.
void CRazoruAppletCreate::OnBrowse(unsigned kind, std::string& target)
{
    if (!UpdateData(true))
        return;
    std::string path;
    if (!PromptForFileToOpen(kind, path))
        return;
    target = PathForPage(m_sheet.Target().Document(), path);
    UpdateData(false);
}

bool CRazoruAppletCreate::OnWizardFinish()
{
    // A field that holds no number has shown its message; the numbers
    // stored before are used.
    UpdateData(true);
    CCommandTarget& target = m_sheet.Target();
    BuiltComponent built;
    built.applet = MakeWizardApplet(target.Document(), m_spec);
    // Without a document, or when no APPLET can be made, nothing is placed, yet the method still
    // returns true.
    if (built.applet) {
        // The body's tree entry is invalidated before the insertion, and only if the body, the
        // tree and the node all exist.
        if (CElement* body = target.BodyElement(); body && target.Tree() && body->GetTreeNode())
            target.Tree()->InvalidateSubtree(body->GetTreeNode(), false);
        // The APPLET goes in bare, without a component marker. built is empty after the move.
        m_sheet.InsertApplet(std::move(built), false);
    }
    return true;
}

// --- The samples page ---------------------------------------------------------

std::vector<int> CRazoruAppletSample::GetControlIds() const
{
    std::vector<int> ids = {IDC_AW_BROWSER};
    // The radio ids must stay consecutive: 1922 to 1928 gives seven, eight ids with the browser.
    for (int id = IDC_AW_SAMPLE; id <= IDC_AW_SAMPLE_LAST; ++id)
        ids.push_back(id);
    return ids;
}

void CRazoruAppletSample::OnInitDialog()
{
    m_nSample = 0;
    UpdateData(false);
    ShowSample();
}

void CRazoruAppletSample::DoDataExchange(CDataExchange& dx)
{
    dx.Radio(IDC_AW_SAMPLE, m_nSample);
}

int CRazoruAppletSample::OnCommand(int id)
{
    if (id >= IDC_AW_SAMPLE && id <= IDC_AW_SAMPLE_LAST) {
        // m_nSample has to be read from the radio group before ShowSample, which picks the address
        // by it.
        UpdateData(true);
        ShowSample();
    }
    return 0;
}

void CRazoruAppletSample::OnSetActive()
{
    SetWizardButtons(kWizardBack | kWizardNext);
}

void CRazoruAppletSample::ShowSample()
{
    // The address is empty when no Applet folder is known.
    m_controls.text[IDC_AW_BROWSER] = AppletSampleUrl(m_nSample);
}

int CRazoruAppletSample::OnWizardNext()
{
    UpdateData(true);
    const std::vector<AppletSample>& samples = AppletSamples();
    // m_nSample indexes the sample table directly, so only 0 to 6 pass; the page stays for any
    // other value.
    if (m_nSample < 0 || m_nSample >= static_cast<int>(samples.size()))
        return -1;
    CCommandTarget& target = m_sheet.Target();
    std::unique_ptr<CComponentDlg> dialog =
        MakeComponentDlg(samples[m_nSample].command, target.Document(), 1, nullptr);
    // A command without a dialog and a cancelled dialog end alike: nothing is placed and m_bDone
    // stays false.
    if (!dialog || target.Dialogs().RunModal(*dialog) != IDOK)
        return -1;
    // The dialog gives up its result to the sheet, which places it inside a component marker. The
    // -1 below names no next page; the wizard ends through m_bDone instead.
    m_sheet.InsertApplet(dialog->TakeResult(), true);
    return -1;
}

// --- The sheet ----------------------------------------------------------------

CRazoruAppletSheet::CRazoruAppletSheet(CCommandTarget& target)
    : CWizardSheetCore(IDD), m_create(*this), m_sample(*this), m_target(target)
{
    // The create and samples pages were given the sheet before m_target was set, since members are
    // initialised in the order of their declaration. Their constructors may therefore keep the
    // reference but not use it.
    AddPage(m_start);
    AddPage(m_create);
    AddPage(m_sample);
}

void CRazoruAppletSheet::InsertApplet(BuiltComponent applet, bool component)
{
    m_bDone = true;
    // The pointer is taken before the move below empties applet. It does not own the element.
    m_pCreated = applet.applet.get();
    InsertWizardApplet(m_target, std::move(applet), component);
}

int CRazoruAppletSheet::OnCommand(int id)
{
    // The base class goes first, because the page handlers run during this call may set m_bDone.
    // An answer of 0 then becomes IDOK if something was placed; other answers pass through, except
    // ID_WIZFINISH, which is IDOK too.
    const int answer = CWizardSheetCore::OnCommand(id);
    if (answer == ID_WIZFINISH || (answer == 0 && m_bDone))
        return IDOK;
    return answer;
}

void OnToolsAppletWizard(CCommandTarget& target)
{
    if (!target.Document())
        return;
    CRazoruAppletSheet sheet(target);
    // The answer is not needed: the pages have already placed their result through target.
    target.Dialogs().RunModal(sheet);
}
