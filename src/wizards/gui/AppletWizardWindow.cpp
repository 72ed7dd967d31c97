// The Applet Wizard's window: the start page with its banner, the create
// page with its number arrows and browse buttons, the samples page with
// its browser beside the seven samples.
#include "dialogs/WxDialogRunner.h"
#include "wizards/AppletWizard.h"
#include "wizards/gui/AppletWizardBrowser.h"
#include "wizards/gui/WizardSheetWindow.h"
#include "wizards/gui/WizardWindows.h"

namespace {

WizardPageLayout StartLayout()
{
    DialogLayout layout;
    layout.title = "Applet wizard";
    layout.fields = {WizardPictureField(IDC_AW_BANNER, 444, 400, 100)};
    // Both choices share one group, so picking one clears the other.
    layout.radio = {"",
                    {{IDC_AW_SAMPLE_CHOICE, "&Select a sample applet from library (recommended)"},
                     {IDC_AW_CREATE_CHOICE, "&Create a new applet"}}};
    return {layout, 0};
}

// Takes the sheet's core because each number field needs it for its arrows.
WizardPageLayout CreateLayout(CDialogCore& sheet)
{
    DialogLayout layout;
    layout.title = "Applet wizard";
    DialogLayout::Field code(IDC_AW_CODE, "&Code:");
    // The browse button is set before the field is copied into the list below; a change to this
    // local after that would not reach the layout.
    code.rowButton = {IDC_AW_CODE_BROWSE, "C&ode browse"};
    DialogLayout::Field archive(IDC_AW_ARCHIVE, "&JAR:");
    archive.rowButton = {IDC_AW_JAR_BROWSE, "J&AR browse"};
    layout.fields = {
        code,
        {IDC_AW_CODEBASE, "Code&base:"},
        archive,
        {IDC_AW_NAME, "&Name:"},
        WizardNumberField(IDC_AW_HEIGHT, IDC_AW_HEIGHT_ARROWS, "&Height:", sheet),
        WizardNumberField(IDC_AW_WIDTH, IDC_AW_WIDTH_ARROWS, "&Width:", sheet),
        WizardNumberField(IDC_AW_HSPACE, IDC_AW_HSPACE_ARROWS, "H&Space:", sheet),
        WizardNumberField(IDC_AW_VSPACE, IDC_AW_VSPACE_ARROWS, "&VSpace:", sheet),
        {IDC_AW_ALT, "Alternate &text:"},
        {IDC_AW_ALIGN, "&Align:", DialogLayout::DropList},
    };
    return {layout, 0};
}

WizardPageLayout SampleLayout()
{
    DialogLayout layout;
    layout.title = "Applet Samples";
    layout.fields = {WizardBrowserField(IDC_AW_BROWSER, 360, 240)};
    DialogLayout::Radio samples;
    samples.caption = "Samples";
    // The radio ids count up from IDC_AW_SAMPLE in the order of AppletSamples: the first sample
    // gets the base id, the seventh the base plus 6. Those ids must stay free for the samples, and
    // reordering the samples changes which id stands for which.
    int id = IDC_AW_SAMPLE;
    for (const AppletSample& sample : AppletSamples())
        samples.choices.push_back({id++, sample.label});
    layout.radio = samples;
    return {layout, 0};
}

} // namespace

void RegisterAppletWizardWindow(CWxDialogRunner& runner)
{
    runner.Register(CRazoruAppletSheet::IDD, [](wxWindow* parent, CDialogCore& core) {
        // A core that isn't a wizard sheet makes this cast throw std::bad_cast instead of opening
        // a wrong window.
        auto& sheet = dynamic_cast<CWizardSheetCore&>(core);
        // Each layout is paired with the IDD of its page class, so a page added to the sheet needs
        // its own entry here. The layouts are built anew each time a window is created.
        return std::make_unique<CWizardSheetWindow>(
            parent, sheet, "Wizard",
            WizardPageLayouts{{CRazoruAppletStart::IDD, StartLayout()},
                              {CRazoruAppletCreate::IDD, CreateLayout(core)},
                              {CRazoruAppletSample::IDD, SampleLayout()}});
    });
}
