/*
 * Turns the preview section of the program list into buttons, and starts the program behind a
 * button. LoadPreviewBar stores the program paths in the application in the same order as the
 * command ids it gives out, so RunPreviewProgram finds a path by subtracting the first id. It must
 * therefore run before a button's command can start anything.
 */
#include "shell/PreviewBar.h"

#include "model/RazoruDoc.h"
#include "platform/ProgramLauncher.h"
#include "shell/RazoruApp.h"
#include "util/AsciiText.h"
#include "util/CommandIds.h"
#include "util/FileHelpers.h"
#include "util/SectionFile.h"
#include "view/InputView.h"

namespace {

constexpr const char* kPreviewSection = "Preview Bar";

} // namespace

std::string PreviewButtonToolTip(const std::string& caption, const std::string& program)
{
    if (!caption.empty())
        return caption;
    const size_t slash = program.find_last_of('/');
    std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // Only the last extension goes: "/opt/web.view.sh" gives "web.view".
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

std::vector<PreviewBarButton> LoadPreviewBar(CRazoruApp& app)
{
    const std::string& list = app.GetProgramListPath();
    int count = CountSectionFileEntries(list, kPreviewSection);
    // Only a negative count writes the default list, after which the entries are counted again. A
    // count of zero is kept and gives no buttons.
    if (count < 0) {
        app.RegisterPreviewPrograms(false);
        count = CountSectionFileEntries(list, kPreviewSection);
    }
    // Emptied first, so loading again replaces the programs instead of adding to them.
    app.m_previewPrograms.clear();
    app.m_nPreviewPrograms = 0;
    std::vector<PreviewBarButton> buttons;
    for (int i = 0; i < count && app.m_nPreviewPrograms < kMaxPreviewPrograms; ++i) {
        const std::string key = ReadSectionFileKey(list, kPreviewSection, i);
        // A line "=program" has no caption: its key is the whole line.
        const bool noCaption = !key.empty() && key.front() == '=';
        const std::string caption = noCaption ? std::string() : key;
        // The line "=/opt/view" gives the program "/opt/view" and, having no caption, the tooltip
        // "view".
        const std::string program =
            noCaption ? ascii::Trim(std::string_view(key).substr(1)) : ReadSectionFileValue(list, kPreviewSection, key);
        app.m_previewPrograms.push_back(program);
        ++app.m_nPreviewPrograms;
        // The count has already gone up, hence the minus 1: the first button gets
        // ID_PREVIEW_PROGRAM_FIRST itself.
        buttons.push_back({ID_PREVIEW_PROGRAM_FIRST + app.m_nPreviewPrograms - 1, program,
                           PreviewButtonToolTip(caption, program)});
    }
    return buttons;
}

std::string PreviewPageOf(CRazoruDoc& doc, const CInputView* view)
{
    // A page already shown in preview is passed on by its address, without saving another copy.
    if (view && view->InPreviewMode() && !view->Pane().State().m_strUrl.empty())
        return view->Pane().State().m_strUrl;
    std::string page = doc.SavePreviewCopy();
    if (page.empty())
        page = doc.GetPathName();
    return page;
}

bool RunPreviewProgram(const CRazoruApp& app, int command, const std::string& page)
{
    const int index = command - ID_PREVIEW_PROGRAM_FIRST;
    // The index is checked against both the count and the list's real size before it is used, so a
    // command outside the bar's range starts nothing.
    if (index < 0 || index >= app.m_nPreviewPrograms || index >= static_cast<int>(app.m_previewPrograms.size()))
        return false;
    const std::string& program = app.m_previewPrograms[index];
    IProgramLauncher* launcher = app.GetProgramLauncher();
    if (page.empty() || !launcher || !FileExists(program, 0))
        return false;
    return launcher->RunProgram({program, page});
}
