// Tools > Spell Check: checks the page's words (or the selection's) with
// the installed dictionary of the chosen language and the user's word
// list, in the Spell Check dialog; every change of one check is one undo
// step.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/SpellService.h"

class CCommandTarget;

void OnToolsSpellCheck(CCommandTarget& target);

// What the check starts its spell service with.
struct SpellCheckSetup {
    // The language to check in: the program reads its setting (empty, and
    // while unset: the locale's, else en_US).
    std::function<std::string()> language;
    // Where installed dictionaries are looked for.
    std::vector<std::string> dictionaryFolders = CSpellService::DefaultDictionaryFolders();
};
SpellCheckSetup& SpellCheckSettings();
// The settings' place of that language.
inline constexpr const char* kSpellSettingsSection = "Spelling";
inline constexpr const char* kSpellLanguageKey = "Language";

// The user's word list: "Custom.dic" in the user data folder.
std::string CustomDictionaryPath();
// Its words, one a line (an unreadable file has none).
std::vector<std::string> ReadWordList(const std::string& path);

// Fills the command table's row of Spell Check.
void InstallSpellCheckCommand();
