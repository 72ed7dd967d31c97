// The Options sheet's HTML Source page: the source view's indent and its
// five colours.
#include "commands/OptionsPages.h"

#include <algorithm>

#include "commands/ColorPalette.h"
#include "commands/SourceEditor.h"
#include "text/Source.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace {

// The colour buttons and the colour role each shows, in the order the
// opened colours are kept.
constexpr struct {
    int button;
    // Can return a writable reference from const settings because the members are themselves
    // references, and const does not reach what they refer to.
    int& (*index)(const OptionsSettings& settings);
} kColorButtons[] = {
    {ColorsPro::IDC_NORMAL_COLOR, [](const OptionsSettings& s) -> int& { return s.m_nNormalColorIndex; }},
    {ColorsPro::IDC_ATTRIBUTE_COLOR, [](const OptionsSettings& s) -> int& { return s.m_nAttributeColorIndex; }},
    {ColorsPro::IDC_COMMENT_COLOR, [](const OptionsSettings& s) -> int& { return s.m_nCommentColorIndex; }},
    {ColorsPro::IDC_TAG_COLOR, [](const OptionsSettings& s) -> int& { return s.m_nTagColorIndex; }},
    {ColorsPro::IDC_BACKGROUND_COLOR, [](const OptionsSettings& s) -> int& { return s.m_nBackgroundColorIndex; }},
};

} // namespace

// Snapshots the colours and indent before the page can change them, for OnReset to restore. m_set
// is declared before m_nOpenedIndent and so is ready when the latter is initialised from it.
ColorsPro::ColorsPro(IOptionsApp& app, CInputView* view)
    : m_set(app.GetOptionsSettings()), m_pView(view), m_nOpenedIndent(m_set.m_nSourceIndent)
{
    for (size_t i = 0; i < std::size(kColorButtons); ++i)
        m_openedColors[i] = m_set.m_sourceColorTable[static_cast<size_t>(EntryOfButton(kColorButtons[i].button))];
}

std::vector<int> ColorsPro::GetControlIds() const
{
    std::vector<int> ids = {IDC_INDENT, IDC_RESET};
    for (const auto& colour : kColorButtons)
        ids.push_back(colour.button);
    return ids;
}

// Turns a button into an index that fits the colour table: with 16 entries, a role index of 20
// gives 15 and -1 gives 0. An id that is no colour button gives 0.
int ColorsPro::EntryOfButton(int id) const
{
    for (const auto& colour : kColorButtons)
        if (colour.button == id)
            return std::clamp(colour.index(m_set), 0, static_cast<int>(m_set.m_sourceColorTable.size()) - 1);
    return 0;
}

void ColorsPro::ShowButtonColors()
{
    CDataExchange dx(m_controls, false);
    for (const auto& colour : kColorButtons)
        DDX_ColorButton(dx, colour.button, m_set.m_sourceColorTable[static_cast<size_t>(EntryOfButton(colour.button))]);
}

void ColorsPro::OnInitDialog()
{
    // Whole steps only: 1440 twips show as 4, and 900 show as 2 because the division drops the
    // remainder.
    m_nIndentSteps = m_set.m_nSourceIndent / kIndentStep;
    UpdateData(false);
    ShowButtonColors();
}

// Exchanges the indent alone. The colours travel separately, through ShowButtonColors and OnOK.
void ColorsPro::DoDataExchange(CDataExchange& dx)
{
    DDX_CheckedInt(dx, IDC_INDENT, m_nIndentSteps, IDS_ENTER_NUMBER);
}

int ColorsPro::OnCommand(int id)
{
    if (id == IDC_INDENT) {
        // The arrows' new count, never below none nor above ten steps.
        if (UpdateData(true)) {
            m_nIndentSteps = std::clamp(m_nIndentSteps, 0, kMaxIndentSteps);
            UpdateData(false);
        }
        return 0;
    }
    if (id == IDC_RESET) {
        for (const auto& colour : kColorButtons) {
            const size_t entry = static_cast<size_t>(EntryOfButton(colour.button));
            // Writes straight into the application's table, before any OK, which is why Cancel has
            // to restore it. There are twelve defaults, so an entry above 11 takes the last one:
            // entry 14 gets default 11.
            m_set.m_sourceColorTable[entry] = m_set.m_defaultColors[std::min<size_t>(entry, 11)];
        }
        ShowButtonColors();
        return 0;
    }
    return CDialogCore::OnCommand(id);
}

void ColorsPro::OnOK()
{
    // Each entry takes its button's colour, in all 32 bits.
    CDataExchange dx(m_controls, true);
    for (const auto& colour : kColorButtons)
        DDX_ColorButton(dx, colour.button, m_set.m_sourceColorTable[static_cast<size_t>(EntryOfButton(colour.button))]);
    // Clamped again because DoDataExchange checks no range: a count of 12 is stored as 10 steps,
    // 3600 twips.
    m_set.m_nSourceIndent = std::clamp(m_nIndentSteps, 0, kMaxIndentSteps) * kIndentStep;
    // A view showing its source shows it again, in the new colours and
    // indent, once the sheet has closed.
    if (m_pView && m_pView->InSourceMode()) {
        m_pView->ApplySourceText();
        m_pView->SetSourceMode(false);
        if (CViewWindowLink* link = m_pView->WindowLink())
            link->PostCommand(CSourceEditor::kViewSourceCommand);
    }
}

// Undoes what the reset button wrote through m_set. The page never changes the role indices, so
// each button still leads to the entry it was saved from; two roles sharing an entry saved the
// same colour and restore it twice.
void ColorsPro::OnReset()
{
    for (size_t i = 0; i < std::size(kColorButtons); ++i)
        m_set.m_sourceColorTable[static_cast<size_t>(EntryOfButton(kColorButtons[i].button))] = m_openedColors[i];
    m_set.m_nSourceIndent = m_nOpenedIndent;
}
