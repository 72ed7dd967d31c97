/*
 * Keeps the current wizard host in one slot whose fallback returns empty names and null views,
 * which lets the getter hand out a reference that callers need not test.
 */
#include "wizards/WizardHost.h"

namespace {

class CNoWizardHost : public IWizardHost {
public:
    std::string LayoutFolder() const override { return {}; }
    std::string UserLayoutFolder() const override { return {}; }
    std::string NextNewPageName() override { return {}; }
    void OpenBlankPage() override {}
    CInputView* OpenPageDocument(const std::string&) override { return nullptr; }
    void ShowDocumentName(CInputView&) override {}
};

ServiceSlot<IWizardHost, CNoWizardHost> g_host;

} // namespace

IWizardHost& GetWizardHost()
{
    return g_host.Get();
}

IWizardHost* SetWizardHost(IWizardHost* host)
{
    return g_host.Set(host);
}
