/*
 * Looks up words in a hunspell dictionary and keeps the user's own words in a text file. Start
 * picks the language and folder, opens the dictionary and notes its encoding; from then on words
 * pass through ToDictionary on the way in, and suggestions through FromDictionary on the way out.
 * Both rely on m_encoding and m_bUtf8, so Start sets these before it loads the custom words.
 * AddCustomWord writes to the file first and then to the open dictionary.
 */
#include "platform/SpellService.h"

#include <hunspell/hunspell.hxx>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <iconv.h>

#include "util/Utf8.h"

namespace {

bool IsValidUtf8(const std::string& s)
{
    return Utf8ValidPrefixEnd(s) == s.size();
}

// Converts between encodings with iconv; empty when a character has no
// form in the target encoding or the conversion is unknown.
std::string Convert(const std::string& text, const char* from, const char* to, bool* ok)
{
    *ok = false;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    // The output has a fixed size, 24 bytes for a text of 5; if that were too small, iconv would
    // fail and the result would be empty.
    std::string out(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    const size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1) || inLeft != 0)
        return {};
    out.resize(out.size() - outLeft);
    *ok = true;
    return out;
}

// A dictionary encoding name as hunspell gives it, compared loosely
// ("UTF-8", "utf8").
bool IsUtf8Name(const std::string& name)
{
    std::string s;
    for (char c : name)
        if (c != '-' && c != '_')
            s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A dictionary that names no encoding is treated as UTF-8.
    return s.empty() || s == "UTF8";
}

bool IsListableWord(const std::string& word)
{
    if (word.empty() || !IsValidUtf8(word))
        return false;
    // The list file holds one word a line, so a line break inside a word would split it in two
    // when read back.
    for (char c : word)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0')
            return false;
    return true;
}

} // namespace

CSpellService::CSpellService() = default;
CSpellService::~CSpellService() = default;

std::string CSpellService::LanguageOfLocale(const char* localeValue)
{
    if (!localeValue)
        return {};
    std::string s(localeValue);
    // The cut comes before the comparison, so "C.UTF-8" becomes "C" and names no language.
    const size_t end = s.find_first_of(".@");
    if (end != std::string::npos)
        s.erase(end);
    if (s.empty() || s == "C" || s == "POSIX")
        return {};
    return s;
}

std::string CSpellService::LocaleLanguage()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is set and not empty decides, even when it names no language:
        // LC_ALL=C hides LANG=de_DE.
        if (value && *value)
            return LanguageOfLocale(value);
    }
    return {};
}

std::vector<std::string> CSpellService::DefaultDictionaryFolders()
{
    return {"/usr/share/hunspell", "/usr/share/myspell/dicts", "/usr/share/myspell"};
}

bool CSpellService::Start(const std::string& language, const std::string& customPath,
                          const std::vector<std::string>& folders, std::string* error)
{
    // Closing first means that a failed start leaves no earlier dictionary open.
    Quit();
    std::vector<std::string> languages;
    const std::string wanted = language.empty() ? LocaleLanguage() : language;
    if (!wanted.empty())
        languages.push_back(wanted);
    if (wanted != kFallbackLanguage)
        languages.push_back(kFallbackLanguage);

    // Languages are the outer loop, so the wanted language in the last folder still wins over the
    // fallback in the first.
    for (const auto& lang : languages) {
        // A language is a name, never a path.
        if (lang.find('/') != std::string::npos || lang.find("..") != std::string::npos)
            continue;
        for (const auto& folder : folders) {
            const std::string aff = folder + "/" + lang + ".aff";
            const std::string dic = folder + "/" + lang + ".dic";
            std::error_code ec;
            // Both files must be in the same folder. With the error_code form, a folder that
            // cannot be looked into counts as not found instead of throwing.
            if (!std::filesystem::is_regular_file(aff, ec) || !std::filesystem::is_regular_file(dic, ec))
                continue;
            m_speller = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
            m_language = lang;
            m_customPath = customPath;
            m_encoding = m_speller->get_dict_encoding();
            m_bUtf8 = IsUtf8Name(m_encoding);
            if (!customPath.empty()) {
                std::ifstream in(customPath);
                std::string line;
                while (std::getline(in, line)) {
                    // getline leaves the carriage return of a list with Windows line ends, and
                    // IsListableWord would then refuse the word.
                    if (!line.empty() && line.back() == '\r')
                        line.pop_back();
                    if (IsListableWord(line))
                        m_speller->add(ToDictionary(line));
                }
            }
            return true;
        }
    }
    if (error)
        *error = "No spelling dictionary is installed.";
    return false;
}

std::string CSpellService::ToDictionary(const std::string& utf8) const
{
    if (m_bUtf8)
        return utf8;
    bool ok = false;
    std::string s = Convert(utf8, "UTF-8", m_encoding.c_str(), &ok);
    // An empty result stands for a word the encoding cannot hold; Check, Suggest and AddCustomWord
    // test for it before they call hunspell.
    return ok ? s : std::string();
}

std::string CSpellService::FromDictionary(const std::string& text) const
{
    if (m_bUtf8)
        return text;
    bool ok = false;
    std::string s = Convert(text, m_encoding.c_str(), "UTF-8", &ok);
    return ok ? s : std::string();
}

bool CSpellService::Check(const std::string& word) const
{
    if (!m_speller || !IsValidUtf8(word))
        return false;
    if (word.empty())
        return true;
    const std::string w = ToDictionary(word);
    // A word the dictionary's encoding cannot hold is not in it.
    if (w.empty())
        return false;
    return m_speller->spell(w);
}

std::vector<std::string> CSpellService::Suggest(const std::string& word) const
{
    std::vector<std::string> out;
    if (!m_speller || word.empty() || !IsValidUtf8(word))
        return out;
    const std::string w = ToDictionary(word);
    if (w.empty())
        return out;
    for (const auto& s : m_speller->suggest(w)) {
        std::string u = FromDictionary(s);
        if (!u.empty())
            out.push_back(std::move(u));
    }
    return out;
}

bool CSpellService::AddCustomWord(const std::string& word, std::string* error)
{
    if (!IsListableWord(word)) {
        if (error)
            *error = "Not a word that can be added.";
        return false;
    }
    if (m_customPath.empty()) {
        if (error)
            *error = "No custom dictionary file.";
        return false;
    }
    std::error_code ec;
    const auto parent = std::filesystem::path(m_customPath).parent_path();
    // A failure here is not reported on its own; it shows when the file below cannot be opened.
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    // A list whose last line lacks its line break gets one first, so that
    // the new word does not join the last.
    bool needBreak = false;
    {
        std::ifstream in(m_customPath, std::ios::binary | std::ios::ate);
        // The file is opened at its end, so tellg gives the size; a missing or empty file needs no
        // break.
        if (in && in.tellg() > 0) {
            in.seekg(-1, std::ios::end);
            needBreak = in.get() != '\n';
        }
    }
    std::ofstream out(m_customPath, std::ios::app | std::ios::binary);
    if (out) {
        if (needBreak)
            out << '\n';
        out << word << '\n';
        // Flushing now brings a write error to light before the stream is tested.
        out.flush();
    }
    if (!out) {
        if (error)
            *error = "Cannot write " + m_customPath + ": " + std::strerror(errno);
        return false;
    }
    // A word the dictionary's encoding cannot hold stays in the file but is not added to the open
    // dictionary.
    if (m_speller) {
        const std::string w = ToDictionary(word);
        if (!w.empty())
            m_speller->add(w);
    }
    return true;
}

void CSpellService::Quit()
{
    // m_customPath is kept, so AddCustomWord can still write to the list after Quit.
    m_speller.reset();
    m_language.clear();
    m_encoding.clear();
    m_bUtf8 = true;
}
