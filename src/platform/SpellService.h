// The spell service: checks and suggests words against an installed
// hunspell dictionary, plus the user's own word list ("Custom.dic", one
// UTF-8 word a line). Words go in and come out as UTF-8 whatever the
// dictionary's own encoding. The only user of hunspell in the program.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Hunspell;

class CSpellService {
public:
    CSpellService();
    ~CSpellService();
    CSpellService(const CSpellService&) = delete;
    CSpellService& operator=(const CSpellService&) = delete;

    // The name of the user's word list, kept in the user data folder.
    static constexpr const char* kCustomDictionaryName = "Custom.dic";
    // The language used when neither the setting nor the locale names one
    // with an installed dictionary.
    static constexpr const char* kFallbackLanguage = "en_US";

    // The language a locale value names ("de_DE.UTF-8@euro" gives "de_DE");
    // empty for none, "C" and "POSIX".
    static std::string LanguageOfLocale(const char* localeValue);
    // The language of this process's locale (LC_ALL, LC_MESSAGES, LANG).
    static std::string LocaleLanguage();
    // Where installed dictionaries are looked for.
    static std::vector<std::string> DefaultDictionaryFolders();

    // Opens the dictionary of `language` (when empty, the locale's), else
    // of en_US, from the first of `folders` holding its .aff and .dic
    // files, then adds the words of `customPath` (a missing file is an
    // empty list). False, with the reason in `error`, when no dictionary
    // is found; the service is then not started.
    bool Start(const std::string& language, const std::string& customPath,
               const std::vector<std::string>& folders, std::string* error = nullptr);
    bool Start(const std::string& language, const std::string& customPath, std::string* error = nullptr)
    {
        return Start(language, customPath, DefaultDictionaryFolders(), error);
    }
    bool IsStarted() const { return m_speller != nullptr; }
    // The language whose dictionary is open (empty before Start).
    const std::string& Language() const { return m_language; }

    // True when `word` is spelt right (the empty word too). False for any
    // word while the service is not started, or that is not valid UTF-8.
    bool Check(const std::string& word) const;
    // Suggested spellings for `word`, best first; empty when none.
    std::vector<std::string> Suggest(const std::string& word) const;
    // Adds `word` to the user's list file and to the open dictionary, so it
    // passes at once and after the next Start. A word with spaces or line
    // breaks, invalid UTF-8 or an empty word is refused; so is a failed
    // write (the reason in `error`).
    bool AddCustomWord(const std::string& word, std::string* error = nullptr);

    // Closes the dictionary.
    void Quit();

private:
    std::string ToDictionary(const std::string& utf8) const;
    std::string FromDictionary(const std::string& text) const;

    std::unique_ptr<Hunspell> m_speller;
    std::string m_language;
    std::string m_customPath;
    std::string m_encoding;
    bool m_bUtf8 = true;
};
