// Rollover handlers of an image: the SwapImage call they make, the script
// it calls and the NAME it needs.
#include <algorithm>

#include "elements/ImageElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "text/Source.h"
#include "util/AsciiText.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"

namespace {

constexpr const char* kSwapImage = "SwapImage";

// A name or path put between single quotes in a handler that is itself an
// attribute value in double quotes.
std::string EscapeForHandler(const std::string& text)
{
    // A single quote would end the script string and a double quote the attribute, so the first
    // gets a backslash and the second becomes an entity.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\'')
            out += "\\'";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// The reverse of EscapeForHandler.
std::string UnescapeFromHandler(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The lookahead is checked against the size first, so a backslash at the very end is
        // copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\'') {
            out += '\'';
            ++i;
        } else if (text.compare(i, 6, "&quot;") == 0) {
            out += '"';
            // Five here and the loop's own step pass the six characters of the entity.
            i += 5;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string WithoutBlanks(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (!ascii::IsSpace(c))
            out += c;
    return out;
}

} // namespace

// Takes the second argument of a SwapImage call: SwapImage(pic,'a.gif') has its comma before the
// parenthesis, so 'a.gif' is cut out, loses its quotes and is unescaped. Any other handler gives
// an empty string, which WrittenHandler takes as not its own.
std::string CImageElement::GetSwapSource(const std::string& handler)
{
    if (handler.find(kSwapImage) == std::string::npos)
        return {};
    const size_t comma = handler.find(',');
    const size_t paren = handler.find(')');
    if (comma == std::string::npos || paren == std::string::npos || comma == 0 || comma > paren)
        return {};
    std::string file = ascii::Trim(std::string_view(handler).substr(comma + 1, paren - comma - 1));
    if (!file.empty() && file.front() == '\'')
        file.erase(0, 1);
    // A quote behind a backslash belongs to the file name, so only a bare one is dropped as the
    // closing quote.
    if (!file.empty() && file.back() == '\'' && !(file.size() >= 2 && file[file.size() - 2] == '\\'))
        file.pop_back();
    return UnescapeFromHandler(file);
}

const std::string& CImageElement::SwapImageScript()
{
    static const std::string kScript =
        "<!--\r\nfunction SwapImage() {eval(SwapImage.arguments[0]).src = SwapImage.arguments[1];}\r\n//-->";
    return kScript;
}

// With linkForm the image is named by a string, 'document.pic', which the script's eval turns into
// the object; without it the bare name pic already is the object, and eval returns it unchanged.
std::string CImageElement::SwapImageHandler(const std::string& name, const std::string& file, bool linkForm)
{
    const std::string target = linkForm ? "'document." + EscapeForHandler(name) + "'" : EscapeForHandler(name);
    return "\"SwapImage(" + target + ",'" + EscapeForHandler(file) + "')\"";
}

// Only plain mode resolves the file against the page's folder and writes it as a link. The quotes
// come off again because SwapImageHandler adds its own.
std::string CImageElement::SwapFileForOutput(CElement& element, const CSource& out, const std::string& file)
{
    if (!out.IsPlainMode())
        return file;
    std::string resolved = file;
    const std::string folder = StripQuotes(element.GetPageFolder());
    if (!folder.empty())
        resolved = ResolveLinkPath(file, folder);
    return StripQuotes(WriteLinkValue(element, out, resolved));
}

// A page without the script counts as its own too. White space is ignored, so a script that was
// only reformatted still matches.
bool CImageElement::PageHasOwnSwapScript(CElement& element)
{
    CTreeNode* script = CPageTree::FindPageScript(element.GetTreeNode(), kSwapImage);
    return !script || !script->GetElement() ||
           WithoutBlanks(script->GetElement()->GetText()) == WithoutBlanks(SwapImageScript());
}

// Rebuilds the call with the image's current name and the file as this output needs it. A handler
// that is no SwapImage call, or a page with a different SwapImage script, gets its text back
// untouched.
std::string CImageElement::WrittenHandler(const CSource& out, const std::string& handler)
{
    const std::string file = GetSwapSource(handler);
    const std::string name = StripQuotes(GetName());
    if (file.empty() || name.empty() || !PageHasOwnSwapScript(*this))
        return handler;
    return SwapImageHandler(name, SwapFileForOutput(*this, out, file), false);
}

// An empty handler tells the caller that no call was made. The caller's file is changed too: its
// backslashes become slashes.
void CImageElement::MakeSwapImageCall(CLayoutContext* view, std::string& file, std::string& handler)
{
    handler.clear();
    if (file.empty())
        return;
    std::replace(file.begin(), file.end(), '\\', '/');
    CPageTree* tree = GetDocument() ? GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return;
    // The call refers to the image by name, so a nameless one is named before the handler is
    // built.
    if (StripQuotes(GetName()).empty())
        SetName("\"" + tree->NewSwapImageName(view) + "\"");
    if (!CPageTree::FindPageScript(GetTreeNode(), kSwapImage))
        tree->AddHeadScript(view, SwapImageScript(), "JavaScript", "text/javascript", kSwapImage, false);
    handler = SwapImageHandler(StripQuotes(GetName()), file, false);
}
