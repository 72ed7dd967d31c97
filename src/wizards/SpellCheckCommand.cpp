/*
 * Runs one spell check from start to closing message: the speller starts with the shared settings,
 * a walk over the page finds the first rejected word, and the dialog then drives that walk.
 * Speller and walk live on the command's stack and are lent by reference, so the dialog has to end
 * before the command returns.
 */
#include "wizards/SpellCheckCommand.h"

#include "commands/PageCommands.h"
#include "platform/Folders.h"
#include "platform/Prompt.h"
#include "platform/SpellService.h"
#include "platform/StringTable.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "view/CommandTarget.h"
#include "wizards/SpellCheckDlg.h"
#include "wizards/SpellCheckWalk.h"

SpellCheckSetup& SpellCheckSettings()
{
    static SpellCheckSetup setup;
    return setup;
}

std::string CustomDictionaryPath()
{
    return CFolders().UserDataFolder() + "/" + CSpellService::kCustomDictionaryName;
}

void OnToolsSpellCheck(CCommandTarget& target)
{
    if (!target.HasPage() || target.InSourceMode())
        return;
    CSpellService speller;
    const std::string custom = CustomDictionaryPath();
    const SpellCheckSetup& setup = SpellCheckSettings();
    // An unset language function gives an empty name; calling it would throw.
    const std::string language = setup.language ? setup.language() : std::string();
    std::string error;
    if (!speller.Start(language, custom, setup.dictionaryFolders, &error)) {
        // Nothing was checked: no closing message either.
        GetPromptService().MessageBox(error, PromptButtons::OK, PromptIcon::Warning);
        return;
    }
    CSpellCheckWalk walk(target, speller);
    // The dialog needs a waiting word; when Begin finds none, only the closing message appears.
    if (walk.Begin()) {
        CSpellCheckDlg dialog(walk);
        dialog.DoModal();
    }
    speller.Quit();
    // The page is told once, after the walk has ended, however many words were changed.
    if (walk.Changed()) {
        target.SetModified(true);
        target.InvalidateElement(nullptr, true, false, true);
    }
    GetPromptService().MessageBox(LoadStringOr(IDS_SPELL_CHECK_COMPLETED, "Spelling Check is completed!"),
                                  PromptButtons::OK, PromptIcon::Information);
}

void InstallSpellCheckCommand()
{
    InstallPageCommand(ID_TOOLS_SPELL_CHECK, OnToolsSpellCheck, OnUpdatePageModeCommand);
}
