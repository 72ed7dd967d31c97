// The Inventory panel's rows: one or more per element that refers to a
// file or names a script or a form, each with the file's size and time.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "elements/FormElements.h"
#include "elements/ImageElements.h"
#include "elements/LinkElements.h"
#include "elements/MapElements.h"
#include "elements/ObjectElements.h"
#include "elements/ScriptElements.h"
#include "model/PageTree.h"
#include "model/PictureElement.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "platform/ComponentApplets.h"
#include "platform/OverwritePrompt.h"
#include "platform/ReportList.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/StringIds.h"
#include "util/Utf8.h"
#include "util/FileHelpers.h"
#include "util/HtmlScan.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"
#include "view/InputView.h"
#include "view/PageTreeInventory.h"

// Turns elements of the page tree into rows of a report list, looking up the size and last-write
// time of the files they name. FillInventorySubtree walks a subtree and AddInventoryRow picks, by
// tag code, the helper that builds the rows. A helper for a file strips the attribute's quotes,
// has OpenLocalFile resolve the path against the page's folder and read the file's data, then
// hands the texts to AddRow. Anchor names gathered in the document and the holdings' list of paths
// seen outlast a single row, and FillInventorySubtree itself does not clear them.
void FormatFileWriteTime(int fd, std::string& out)
{
    struct stat st {};
    std::tm fields {};
    // The order matters: gmtime_r may read st only once fstat has filled it. An empty result is
    // what the embed, applet and parameter rows turn into "N/A".
    if (fstat(fd, &st) != 0 || !gmtime_r(&st.st_mtime, &fields)) {
        out.clear();
        return;
    }
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0. Nothing is padded, so 5 March 2024, 07:08:09
    // gives "2024,3,5 7:8:9".
    std::snprintf(text, sizeof text, "%d,%d,%d %d:%d:%d", fields.tm_year + 1900, fields.tm_mon + 1,
                  fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
    out = text;
}

namespace {

// The number of named anchors the Inventory keeps for the document.
constexpr size_t kMaxInventoryAnchors = 29;

struct OpenedFile {
    // Stays false for anything but a regular file. Picture, embed, applet and parameter rows are
    // checked when it is false.
    bool opened = false;
    long long size = 0;
    std::string modified; // only when the size is above 0
};

// Opens a local file for its size and time. Relative paths are taken
// against the page's folder (never the process's current folder).
OpenedFile OpenLocalFile(const std::string& path, const std::string& pageFolder)
{
    OpenedFile f;
    std::string full = path;
    // With the page folder "/site", "img/a.gif" becomes "/site/img/a.gif", and a folder already
    // ending in "/" gets no second one. The emptiness test has to come before back().
    if (!full.empty() && full[0] != '/' && !pageFolder.empty())
        full = pageFolder + (pageFolder.back() == '/' ? "" : "/") + full;
    // A path still relative here had no page folder to go with; open() would resolve it against
    // the current folder.
    if (full.empty() || full[0] != '/')
        return f;
    const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return f;
    struct stat st {};
    // Opening a folder read-only succeeds as well, so without the S_ISREG test a link to a folder
    // would count as an opened file.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        f.opened = true;
        f.size = st.st_size;
        // Needs the descriptor, so it has to run before the close below.
        if (f.size > 0)
            FormatFileWriteTime(fd, f.modified);
    }
    ::close(fd);
    return f;
}

// As OpenLocalFile, then with percent escapes decoded when that failed.
OpenedFile OpenWithDecodedRetry(const std::string& path, const std::string& pageFolder)
{
    OpenedFile f = OpenLocalFile(path, pageFolder);
    // The literal name goes first: a file really called "a%20b.html" wins over "a b.html".
    if (!f.opened && path.find('%') != std::string::npos)
        f = OpenLocalFile(DecodePercentEscapes(path), pageFolder);
    return f;
}

// A picture path: the file itself, else the view's style entry for it,
// else the path percent-decoded. path becomes the one opened.
OpenedFile OpenPicturePath(std::string& path, const std::string& pageFolder, const CInputView* view)
{
    OpenedFile f = OpenLocalFile(path, pageFolder);
    if (f.opened)
        return f;
    std::string first, second;
    // Only the first of the two strings the lookup fills is tried as a path.
    if (view && view->LookupStyleEntry(path, first, second)) {
        f = OpenLocalFile(first, pageFolder);
        if (f.opened) {
            // path belongs to the caller, whose Name column then shows the style entry's file.
            path = first;
            return f;
        }
    }
    if (path.find('%') == std::string::npos)
        return f;
    return OpenLocalFile(DecodePercentEscapes(path), pageFolder);
}

// The part after the last "/", or the whole text.
std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string SizeText(const OpenedFile& f)
{
    // Size 0 stands for an empty file and for one that was not opened; both read "N/A".
    return f.size > 0 ? std::to_string(f.size) : "N/A";
}

bool IsEmptyValue(const std::string& value)
{
    // Attribute texts can keep their quotes, so a pair of quotes with nothing between them is
    // empty too.
    return value.empty() || value == "\"\"";
}

// A "file://" URL's local path; other text as it is.
std::string WithoutFileUrl(const std::string& text, bool* wasFileUrl = nullptr)
{
    const bool file = text.size() >= 7 && AsciiUpper(text.substr(0, 7)) == "FILE://";
    if (wasFileUrl)
        *wasFileUrl = file;
    return file ? text.substr(7) : text;
}

std::string PageFolderOf(CElement* e)
{
    static constexpr int kHtml[] = {TAG_HTML, 0};
    CElement* html = e->FindEnclosing(kHtml, true);
    // Without a page folder, OpenLocalFile accepts absolute paths only.
    if (!html)
        return {};
    std::string folder = StripQuotes(html->GetPageBasePath());
    return folder;
}

void AddRow(IReportList& list, std::string name, std::string url, std::string size, std::string type,
            std::string modified, std::string location, bool checked)
{
    ReportRow row;
    // The order of the texts is the order of the columns. All six are strings, so the compiler
    // won't notice two of them swapped.
    row.texts = {std::move(name), std::move(url), std::move(size), std::move(type), std::move(modified),
                 std::move(location)};
    row.checked = checked;
    list.AddRow(std::move(row));
}

// The run's list of paths already listed in this refill (APPLET and PARAM
// rows are made once per path).
bool FirstListing(const std::string& path)
{
    static std::vector<std::string> noList;
    CAppHoldings* holdings = AppHoldings();
    if (!holdings) {
        noList.clear();
        noList.push_back(path);
        return true;
    }
    return IsFirstOverwritePrompt(holdings->m_promptedFiles, path);
}

void AddImageRow(IReportList& list, CImageElement& img, const CInputView* view)
{
    // The local picture, when there is one, is the file opened and named; the URL column shows SRC
    // all the same.
    std::string path = IsEmptyValue(img.m_strLocalPicture) ? std::string(img.m_strSrc)
                                                           : std::string(img.m_strLocalPicture);
    // Quotes and blanks must go before the scheme test, which looks only at the very start of the
    // text.
    path = WithoutFileUrl(ascii::Trim(StripQuotes(path)));
    const OpenedFile f = OpenPicturePath(path, PageFolderOf(&img), view);
    AddRow(list, FileNameOf(path), StripQuotes(img.m_strSrc), SizeText(f), "Image", f.modified,
           img.m_nRemote ? "Remote" : "Local", !f.opened);
}

void AddLinkRow(IReportList& list, CElement& e, const std::string& href)
{
    std::string link = StripQuotes(href);
    bool fileUrl = false;
    // Backslashes are turned first, so that "file:\\" is recognized as a file URL too.
    link = WithoutFileUrl(ReplaceChar(link, '\\', '/'), &fileUrl);
    const bool local = fileUrl || ClassifyLink(link) == LINK_LOCAL_FILE;
    const size_t hash = link.rfind('#');
    // "a.html#top" is opened as "a.html", while the Name and URL columns keep the fragment.
    const std::string file = hash == std::string::npos ? link : link.substr(0, hash);
    const OpenedFile f = OpenWithDecodedRetry(file, PageFolderOf(&e));
    // A file found with a size above 0 is "Local" however the link was classified; the
    // classification only decides between the other two texts.
    const std::string location = f.size > 0 ? "Local" : local ? "Local (broken)" : "N/A";
    AddRow(list, FileNameOf(link), link, SizeText(f), "Hyperlink", f.modified, location, false);
}

void AddAnchorRows(IReportList& list, CAnchorElement& a, CRazoruDoc* doc)
{
    if (!IsEmptyValue(a.m_strHref))
        AddLinkRow(list, a, a.m_strHref);
    const std::string name = StripQuotes(a.GetName());
    // Names past the limit are dropped without notice. Duplicates are not filtered and use up
    // places.
    if (doc && !name.empty() && doc->m_inventoryAnchors.size() < kMaxInventoryAnchors)
        doc->m_inventoryAnchors.push_back(name);
}

void AddEmbedRow(IReportList& list, CEmbedElement& embed)
{
    const std::string src = StripQuotes(embed.m_strSrc);
    const OpenedFile f = OpenWithDecodedRetry(WithoutFileUrl(src), PageFolderOf(&embed));
    AddRow(list, FileNameOf(src), src, std::to_string(f.size), "Embed Object",
           f.modified.empty() ? "N/A" : f.modified, "Local", !f.opened);
}

void AddAppletRows(IReportList& list, CAppletElement& applet)
{
    std::string folder = StripQuotes(applet.m_strCodeBase);
    if (folder.empty())
        folder = PageFolderOf(&applet);
    // An empty folder stays empty: adding "/" would turn a bare class name into a path at the
    // root.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    const std::string code = StripQuotes(applet.m_strCode);
    // Two applets with the same class path give one row, the first one's, under that applet's
    // name.
    auto addClassRow = [&](const std::string& name, const std::string& path, const char* type) {
        if (!FirstListing(path))
            return;
        const OpenedFile f = OpenWithDecodedRetry(path, {});
        AddRow(list, name, path, SizeText(f), type, f.modified.empty() ? "N/A" : f.modified, path, !f.opened);
    };
    addClassRow(StripQuotes(applet.GetName()), folder + code, "Applet");
    // The helper classes go through the same once-per-path test, so several component applets in
    // one folder list them once.
    if (IsComponentApplet(code, 0))
        addClassRow("VivadovUtils", folder + "VivadovUtils.class", "Class File");
    if (IsComponentApplet(code, IDS_COMPONENT_WORD_WHEEL))
        addClassRow("VivadovWheelItem", folder + "VivadovWheelItem.class", "Class File");
}

void AddScriptRow(IReportList& list, CElement& script)
{
    // The language: LANGUAGE, or the last attribute kept as read whose
    // value names one.
    std::string language;
    // A value that names neither language leaves the earlier find alone, so unrelated attributes
    // can't erase it.
    auto takeLanguage = [&language](const std::string& text) {
        const std::string value = AsciiUpper(StripQuotes(text));
        if (value == "VBSCRIPT" || value == "JAVASCRIPT")
            language = value;
    };
    if (const auto* own = dynamic_cast<const CScriptElement*>(&script))
        takeLanguage(own->m_strLanguage);
    for (const ParsedAttribute& a : script.GetKeptAttributes())
        takeLanguage(a.value);
    int isJavaScript = 0;
    const std::string function = ParseScriptFunctionName(script.GetText(), isJavaScript);
    std::string type;
    // A function name found in the script's text settles the type by the parser's flag, and the
    // attribute is ignored. Without one, the type is the upper-cased attribute, such as
    // "JAVASCRIPT", or plain "Script".
    if (!function.empty())
        type = isJavaScript ? "JavaScript" : "VBScript";
    else
        type = language.empty() ? "Script" : language;
    AddRow(list, function.empty() ? "Script" : function, "N/A", "N/A", type, "N/A", "N/A", false);
}

// The element's NAME, held as its name or kept as read.
std::string NameOf(const CElement& e)
{
    if (!e.GetName().empty())
        return StripQuotes(e.GetName());
    for (const ParsedAttribute& a : e.GetKeptAttributes())
        if (AsciiUpper(a.name) == "NAME")
            return StripQuotes(a.value);
    return {};
}

void AddFormRow(IReportList& list, CFormElement& form)
{
    const std::string name = NameOf(form);
    const std::string action = StripQuotes(form.m_strAction);
    AddRow(list, name.empty() ? "Form" : name, action.empty() ? "N/A" : action, "N/A", "Form", "N/A", "N/A",
           false);
}

void AddParamRow(IReportList& list, CParamElement& param)
{
    static constexpr int kApplet[] = {TAG_APPLET, 0};
    auto* applet = dynamic_cast<CAppletElement*>(param.FindEnclosing(kApplet, true));
    if (!applet)
        return;
    const std::string name = StripQuotes(param.GetName());
    // Other parameters hold plain settings rather than files; the applet's class decides which
    // names count.
    if (!IsComponentFileParam(StripQuotes(applet->m_strCode), name))
        return;
    const std::string value = StripQuotes(param.m_strValue);
    // Shares its list with the applet rows, and compares the value as written, before it is
    // resolved against the page folder.
    if (!FirstListing(value))
        return;
    const OpenedFile f = OpenLocalFile(value, PageFolderOf(&param));
    AddRow(list, name, value, SizeText(f), "Applet Parameter", f.modified.empty() ? "N/A" : f.modified,
           FileExists(value, 1) ? "Local" : "Remote", !f.opened);
}

void AddPictureContainerRow(IReportList& list, CPictureContainerElement& e, const CInputView* view)
{
    // Tables, cells, inputs and bodies without a picture give no row.
    if (!e.GetPicture())
        return;
    bool fileUrl = false;
    std::string value = WithoutFileUrl(ascii::Trim(StripQuotes(e.GetPictureSource())), &fileUrl);
    const OpenedFile f = OpenPicturePath(value, PageFolderOf(&e), view);
    AddRow(list, FileNameOf(value), StripQuotes(value), SizeText(f), "Image", f.modified,
           fileUrl ? "Local" : "N/A", !f.opened);
}

} // namespace

void CPageTree::AddInventoryRow(IReportList& list, CTreeNode* node, CInputView* view)
{
    CElement* e = node ? node->GetElement() : nullptr;
    if (!e)
        return;
    CRazoruDoc* doc = e->GetDocument();
    // The tag code chooses the row and the cast confirms the class; where a cast is made, an
    // element of another class gets no row.
    switch (e->GetTagCode()) {
    case TAG_IMG:
        if (auto* img = dynamic_cast<CImageElement*>(e))
            AddImageRow(list, *img, view);
        return;
    case TAG_A:
        if (auto* a = dynamic_cast<CAnchorElement*>(e))
            AddAnchorRows(list, *a, doc);
        return;
    case TAG_AREA:
        if (!IsEmptyValue(e->GetHref()))
            AddLinkRow(list, *e, e->GetHref());
        return;
    case TAG_EMBED:
        if (auto* embed = dynamic_cast<CEmbedElement*>(e))
            AddEmbedRow(list, *embed);
        return;
    case TAG_APPLET:
        if (auto* applet = dynamic_cast<CAppletElement*>(e))
            AddAppletRows(list, *applet);
        return;
    case TAG_SCRIPT:
        AddScriptRow(list, *e);
        return;
    case TAG_FORM:
        if (auto* form = dynamic_cast<CFormElement*>(e))
            AddFormRow(list, *form);
        return;
    case TAG_PARAM:
        if (auto* param = dynamic_cast<CParamElement*>(e))
            AddParamRow(list, *param);
        return;
    case TAG_TABLE:
    case TAG_TH:
    case TAG_TD:
    case TAG_INPUT:
    case TAG_BODY:
        if (auto* pictured = dynamic_cast<CPictureContainerElement*>(e))
            AddPictureContainerRow(list, *pictured, view);
        return;
    default:
        return;
    }
}

void CPageTree::FillInventorySubtree(IReportList& list, CTreeNode* node, CInputView* view)
{
    // The start node gets its rows too, and a null node adds none.
    for (CTreeNode* n = node; n; n = NextInOrder(n, node))
        AddInventoryRow(list, n, view);
}
