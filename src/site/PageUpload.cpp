/*
 * Finds the files a page's text names, pairs each with a remote address and sends them by FTP.
 * PlanPageUpload scans the text and only looks at the disk to see what exists; UploadEmbeddedFiles
 * reads the page and sends the plan; UploadPageWithFiles sends the page itself last. The user id
 * and password pass through by reference, so a log-in corrected during one file serves the files
 * after it. A cancelled transfer stops the whole upload, while a file that fails otherwise does
 * not.
 */
#include "site/PageUpload.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/ComponentApplets.h"
#include "platform/DialogCore.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "site/ErrorReportDlg.h"
#include "site/RemoteConnection.h"
#include "util/LinkRules.h"
#include "util/StringIds.h"
#include "util/UrlHelpers.h"

namespace fs = std::filesystem;

namespace {

// The tags whose attribute names a file to send, in the order they are tried.
struct ScanRow {
    const char* tag;
    const char* attribute;
};
// Tags are compared as prefixes and the first fitting row wins, so "<THEAD" is handled by the TH
// row.
constexpr ScanRow kScanTable[] = {
    {"BODY", "BACKGROUND"}, {"IMG", "SRC"},       {"TABLE", "BACKGROUND"},
    {"TH", "BACKGROUND"},   {"TD", "BACKGROUND"}, {"!--RAZADI", "TYPE"},
};
constexpr const char* kComponentMarker = "!--RAZADI";
// The longest value taken from an attribute.
constexpr size_t kLongestValue = 259;

// A component's name (TYPE of its marker) and the string whose text
// before '|' is its main class file.
struct ComponentRow {
    unsigned title;
    unsigned classFile;
};
constexpr ComponentRow kComponents[] = {
    {IDS_COMPONENT_NERVOUS_TITLE, IDS_COMPONENT_NERVOUS},
    {IDS_COMPONENT_ANIMATION_TITLE, IDS_COMPONENT_ANIMATION},
    {IDS_COMPONENT_SCROLLER_TITLE, IDS_COMPONENT_SCROLLER},
    {IDS_COMPONENT_SWIRL_TITLE, IDS_COMPONENT_SWIRL},
    {IDS_COMPONENT_WORD_WHEEL_TITLE, IDS_COMPONENT_WORD_WHEEL},
    {IDS_COMPONENT_CLOCK_TITLE, IDS_COMPONENT_CLOCK},
    {IDS_COMPONENT_AUDIO_TITLE, IDS_COMPONENT_AUDIO},
};

bool SameNoCase(char a, char b)
{
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return upper(a) == upper(b);
}

bool MatchesAt(const std::string& text, size_t at, const char* word)
{
    // The bound is tested for each character, so a word that would run past the end of the text is
    // a mismatch. Only ASCII letters are folded.
    for (size_t i = 0; word[i]; ++i)
        if (at + i >= text.size() || !SameNoCase(text[at + i], word[i]))
            return false;
    return true;
}

// The part of a path or address up to and including its last '/' (its
// last '\' when it has none); empty when that stands at its start or is
// missing.
std::string FolderOf(const std::string& path)
{
    size_t cut = path.rfind('/');
    if (cut == std::string::npos)
        cut = path.rfind('\\');
    return cut == std::string::npos || cut == 0 ? std::string() : path.substr(0, cut + 1);
}

// The class files of the component named type, in the order they are sent.
std::vector<std::string> ComponentClassFiles(const std::string& type)
{
    for (const ComponentRow& row : kComponents) {
        // The marker's TYPE must equal the title in the string table exactly, case included. An
        // unknown type gives an empty list, so its marker sends nothing.
        if (LoadString(row.title) != type)
            continue;
        const std::string entry = LoadString(row.classFile);
        // Without a '|' find returns npos and the whole string is taken as the file name.
        std::vector<std::string> files = {entry.substr(0, entry.find('|'))};
        if (row.title == IDS_COMPONENT_WORD_WHEEL_TITLE)
            files.push_back(kWheelItemClass);
        files.push_back(kComponentUtilsClass);
        return files;
    }
    return {};
}

bool IsInside(const std::string& path, const std::string& folder)
{
    // Only the folder is normalised here; PlanFile passes paths that are normalised already.
    std::string root = fs::path(folder).lexically_normal().string();
    if (root.empty())
        return false;
    // The closing '/' keeps "/site2/a.gif" from counting as inside "/site".
    if (root.back() != '/')
        root += '/';
    return path.starts_with(root);
}

// A link names a file of the site when it has no scheme, no drive, no
// server and does not start at a root, and its file lies in the site.
void PlanFile(const std::string& value, const std::string& pageFolder, const std::string& remoteFolder,
              const std::string& siteFolder, PageUploadPlan& plan)
{
    std::string link = value;
    for (char& c : link)
        if (c == '\\')
            c = '/';
    const bool relative = !link.empty() && link.find(':') == std::string::npos && link.front() != '/' &&
                          link.find("//") == std::string::npos;
    if (!relative) {
        // A refused link is reported as the page wrote it; the later cases report the resolved
        // local path.
        plan.missing.push_back(value);
        return;
    }
    // Normalising resolves ".." before the site test: "../x.gif" in "/site/sub/" becomes
    // "/site/x.gif", which is inside "/site".
    std::string local = (fs::path(pageFolder) / link).lexically_normal().string();
    if (!IsInside(local, siteFolder)) {
        plan.missing.push_back(local);
        return;
    }
    std::error_code ec;
    // The name is tried as written first, so a file with a real "%20" in its name wins over the
    // decoded one.
    if (!fs::is_regular_file(local, ec)) {
        // A page may write a name's blanks as "%20".
        const std::string decoded =
            (fs::path(pageFolder) / DecodePercentEscapes(link)).lexically_normal().string();
        // The decoded name needs its own site test, because decoding can bring up ".." parts the
        // first test did not see.
        if (!IsInside(decoded, siteFolder) || !fs::is_regular_file(decoded, ec)) {
            plan.missing.push_back(local);
            return;
        }
        local = decoded;
    }
    // The address keeps the link's escapes; FtpRequestPath decodes them when the file is put.
    const std::string remote = MakeAbsoluteLink(remoteFolder, link);
    // A link that comes back unchanged got no remote address, so the file is listed though it
    // exists locally.
    if (remote == link) {
        plan.missing.push_back(local);
        return;
    }
    plan.files.push_back({local, remote});
}

} // namespace

PageUploadPlan PlanPageUpload(const std::string& pageText, const std::string& localPage,
                              const std::string& remotePage, const std::string& siteFolder,
                              const std::string& appletFolder)
{
    PageUploadPlan plan;
    std::string pageFolder = FolderOf(localPage);
    for (char& c : pageFolder)
        if (c == '\\')
            c = '/';
    const std::string remoteFolder = FolderOf(remotePage);
    // When the page has no folder part, site is empty too; IsInside then refuses every link and
    // all of them are reported.
    const std::string site = siteFolder.empty() || !IsInside(localPage, siteFolder) ? pageFolder : siteFolder;
    const std::string& text = pageText;
    // The search resumes right after this '<', not after the tag's '>', and comments are not
    // skipped, since the component marker is one itself.
    for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
        size_t at = open + 1;
        while (at < text.size() && text[at] == ' ')
            ++at;
        const ScanRow* row = nullptr;
        for (const ScanRow& candidate : kScanTable)
            if (MatchesAt(text, at, candidate.tag)) {
                row = &candidate;
                break;
            }
        if (!row)
            continue;
        // An unclosed tag reaches to the end of the text, as min turns npos into its size.
        const size_t end = std::min(text.find('>', at), text.size());
        // The attribute after a blank or a line feed; "SRC" also after a
        // carriage return. A tab does not count.
        size_t found = std::string::npos;
        // The first match ends the loop. After a carriage return "SRC" is looked for whatever the
        // row's attribute is, and q + 4 steps over the return and those three letters.
        for (size_t q = at; q < end && found == std::string::npos; ++q) {
            const std::string attribute = row->attribute;
            if ((text[q] == ' ' || text[q] == '\n') && MatchesAt(text, q + 1, row->attribute))
                found = q + 1 + attribute.size();
            else if (text[q] == '\r' && MatchesAt(text, q + 1, "SRC"))
                found = q + 4;
        }
        if (found == std::string::npos || found >= end)
            continue;
        // Blanks, double quotes and '=' lead to the value; only a double
        // quote delimits it (single quotes stay part of it).
        bool quoted = false;
        // For SRC="a b.gif" the '=' and the quote are skipped, quoted is set and the value runs to
        // the next quote: a b.gif. For SRC=a.gif WIDTH=5 nothing is quoted, so the blank ends it:
        // a.gif.
        size_t v = found;
        while (v < end && (text[v] == ' ' || text[v] == '"' || text[v] == '=')) {
            quoted = quoted || text[v] == '"';
            ++v;
        }
        size_t stop = v;
        while (stop < end && text[stop] != '"' &&
               !(!quoted &&
                 (text[stop] == ' ' || text[stop] == '\t' || text[stop] == '\r' || text[stop] == '\n')))
            ++stop;
        const std::string value = text.substr(v, std::min(stop - v, kLongestValue));
        if (value.empty())
            continue;
        // Making a std::string compares the characters; two const char pointers would compare
        // addresses.
        if (row->tag != std::string(kComponentMarker)) {
            PlanFile(value, pageFolder, remoteFolder, site, plan);
            continue;
        }
        // A component's class files come from the program's applet folder;
        // a marker never reports anything missing.
        std::error_code ec;
        for (const std::string& classFile : ComponentClassFiles(value)) {
            const std::string local = (fs::path(appletFolder) / classFile).string();
            // A class file that is not there is passed over silently. A page with two components
            // plans the shared utility class twice.
            if (!appletFolder.empty() && fs::is_regular_file(local, ec))
                plan.files.push_back({local, MakeAbsoluteLink(remoteFolder, classFile)});
        }
    }
    return plan;
}

bool UploadEmbeddedFiles(const std::string& localPage, const std::string& remotePage, std::string& user,
                         std::string& password, const PageUploadSettings& settings, bool reportMissing,
                         std::string& missingList)
{
    std::ifstream in(localPage, std::ios::binary);
    std::error_code ec;
    // A directory can be opened as a stream on Linux, so it is ruled out separately.
    if (!in || fs::is_directory(localPage, ec))
        return false;
    std::string text;
    // A page too large for memory ends here with a warning, before anything is sent.
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::bad_alloc&) {
        GetPromptService().MessageBox(LoadString(IDS_MEMORY_LOW), PromptButtons::OK, PromptIcon::Warning);
        return false;
    }
    const PageUploadPlan plan =
        PlanPageUpload(text, localPage, remotePage, settings.siteFolder, settings.appletFolder);
    RemoteConnection connection(settings.tempFolder, settings.tempPrefix);
    connection.m_pStatusWindow = settings.status;
    // Only a cancel ends the loop. Another failure has had its own prompt in FtpPutFile; the next
    // file follows, and the failed one is not added to missingList.
    for (const PageUploadFile& file : plan.files)
        if (connection.FtpPutFile(file.local, file.remote, user, password, settings.agent, settings.useProxy,
                                  settings.proxyServer,
                                  settings.proxyBypass) == RemoteConnection::kPutCancelled)
            return false;
    if (reportMissing)
        for (const std::string& line : plan.missing)
            missingList += line + "\r\n";
    return true;
}

bool UploadPageWithFiles(const std::string& localPage, const std::string& remotePage, std::string& user,
                         std::string& password, const PageUploadSettings& settings, bool withFiles,
                         bool reportMissing)
{
    std::string missing;
    // An unreadable page or a cancel stops here, so the page is not sent without its files and no
    // report appears.
    if (withFiles &&
        !UploadEmbeddedFiles(localPage, remotePage, user, password, settings, reportMissing, missing))
        return false;
    RemoteConnection connection(settings.tempFolder, settings.tempPrefix);
    connection.m_pStatusWindow = settings.status;
    const int sent = connection.FtpPutFile(localPage, remotePage, user, password, settings.agent,
                                           settings.useProxy, settings.proxyServer, settings.proxyBypass);
    // The report is shown whether or not the page itself went through.
    if (!missing.empty() && reportMissing) {
        CErrorReportDlg report;
        report.m_strHeading = LoadString(IDS_FILES_MISSING);
        report.m_strReport = missing;
        report.DoModal();
    }
    return sent == RemoteConnection::kPutDone;
}
