/*
 * Builds the APPLET from the create page's values, places it, and finds the sample pages on disk.
 * An AppletSpec becomes attribute rows in AppletAttributeRows, an element in MakeWizardApplet, and
 * part of the page in InsertWizardApplet. For the samples, one index runs through AppletSampleUrl
 * and AppletSamplePath into the table of AppletSamples, whose order must therefore match the radio
 * buttons.
 */
#include "wizards/AppletWizardBuild.h"

#include <algorithm>

#include "commands/AlignKeyword.h"
#include "commands/ComponentCommands.h"
#include "elements/ElementClass.h"
#include "elements/ObjectElements.h"
#include "model/ElementFactory.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "util/AppHoldings.h"
#include "util/CommandIds.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"

namespace {

constexpr int kArrowMaximum = 10000;

} // namespace

std::vector<ParsedAttribute> AppletAttributeRows(const AppletSpec& spec)
{
    std::vector<ParsedAttribute> rows;
    if (const int code = AlignCodeOfIndex(spec.align); code > 0)
        rows.push_back({ATTR_ALIGN, "ALIGN", QuotedText(AlignKeyword(code))});
    // The entries refer to the strings of spec without copying them. The order of the entries is
    // the order of the attributes.
    const struct {
        int code;
        const char* name;
        const std::string& text;
    } texts[] = {{ATTR_CODE, "CODE", spec.code},
                 {ATTR_CODEBASE, "CODEBASE", spec.codeBase},
                 {ATTR_ARCHIVE, "ARCHIVE", spec.archive},
                 {ATTR_NAME, "NAME", spec.name}};
    for (const auto& text : texts)
        if (!text.text.empty())
            rows.push_back({text.code, text.name, QuoteUserText(text.text)});
    const struct {
        int code;
        const char* name;
        int value;
    } numbers[] = {{ATTR_HEIGHT, "HEIGHT", spec.height},
                   {ATTR_WIDTH, "WIDTH", spec.width},
                   {ATTR_HSPACE, "HSPACE", spec.hspace},
                   {ATTR_VSPACE, "VSPACE", spec.vspace}};
    // Zero and negative numbers write no attribute: the default values give HEIGHT and WIDTH of
    // 200 but no HSPACE or VSPACE.
    for (const auto& number : numbers)
        if (number.value > 0)
            rows.push_back({number.code, number.name, QuotedNumber(number.value)});
    if (!spec.alt.empty())
        rows.push_back({ATTR_ALT, "ALT", QuoteUserText(spec.alt)});
    return rows;
}

std::unique_ptr<CAppletElement> MakeWizardApplet(CRazoruDoc* doc, const AppletSpec& spec)
{
    std::unique_ptr<CElement> made = doc ? CreateElementOfTag(doc, TAG_APPLET) : nullptr;
    auto* applet = dynamic_cast<CAppletElement*>(made.get());
    if (!applet)
        return nullptr;
    // Ownership changes hands only after the cast succeeded; in the failing case above, made still
    // owns the element and frees it.
    made.release();
    std::unique_ptr<CAppletElement> result(applet);
    result->SetAttributes(AppletAttributeRows(spec));
    return result;
}

void InsertWizardApplet(CCommandTarget& target, BuiltComponent applet, bool component)
{
    if (!applet.applet)
        return;
    InsertComponent(target, std::move(applet), nullptr, component ? std::string() : kNoComponentWrapper);
    target.SetModified(true);
    // applet was moved away, so the placed element is taken from the target, after the insertion.
    CElement* placed = target.CurrentElement();
    target.View().m_pass.m_needsLayout = true;
    target.InvalidateElement(placed, false, true, true);
}

int AppletArrowUp(int value)
{
    // 10000 stays 10000, and a larger typed number such as 12000 drops to 10000.
    return std::min(value + 1, kArrowMaximum);
}

int AppletArrowDown(int value)
{
    // 2 becomes 1; 1, 0 and negative numbers stay as they are.
    return value > 1 ? value - 1 : value;
}

std::string PathForPage(const CRazoruDoc* doc, const std::string& path)
{
    std::string page = doc ? doc->GetPathName() : std::string();
    // A document without a file name may still have a page path, which then serves as the base.
    if (page.empty() && doc)
        doc->GetPagePath(page, true);
    const size_t slash = page.find_last_of('/');
    if (page.empty() || slash == std::string::npos)
        return path;
    // The folder keeps its final slash: "/site/a/page.html" gives "/site/a/". Without a slash
    // there is no folder, and path was returned unchanged above.
    return MakeRelativeLink(page.substr(0, slash + 1), path);
}

const std::vector<AppletSample>& AppletSamples()
{
    // Built once and kept until the program ends, so callers may hold the reference. A new entry
    // also needs a radio id between IDC_AW_SAMPLE and IDC_AW_SAMPLE_LAST.
    static const std::vector<AppletSample> kSamples = {
        {"&Clock", "AppletViewClock.html", ID_COMPONENT_CLOCK},
        {"&Scroller", "AppletViewScroller.html", ID_COMPONENT_SCROLLER_TEXT},
        {"&Nervous text", "AppletViewNervous.html", ID_COMPONENT_NERVOUS_TEXT},
        {"&Animation", "AppletViewAnimate.html", ID_COMPONENT_ANIMATION},
        {"S&wirl text", "AppletViewSwirl.html", ID_COMPONENT_SWIRL_TEXT},
        {"A&udio player", "AppletViewAudio.html", ID_COMPONENT_AUDIO_PLAYER},
        {"&Word wheel", "AppletViewWheel.html", ID_COMPONENT_WORD_WHEEL},
    };
    return kSamples;
}

std::string AppletSamplePath(int index)
{
    const std::vector<AppletSample>& samples = AppletSamples();
    if (index < 0 || index >= static_cast<int>(samples.size()) || !AppHoldings())
        return {};
    const std::string folder = StripQuotes(AppHoldings()->GetAppletFolder());
    // back() below needs a folder that is not empty.
    if (folder.empty())
        return {};
    // "/data/Applet" and "/data/Applet/" both give "/data/Applet/AppletViewClock.html" for index
    // 0.
    return folder + (folder.back() == '/' ? "" : "/") + samples[index].page;
}

std::string AppletSampleUrl(int index)
{
    const std::string path = AppletSamplePath(index);
    return path.empty() ? std::string() : MakeFileUrl(path);
}
