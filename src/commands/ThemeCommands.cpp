// Themes on a page: the view's theme entries and the page's theme STYLE.
#include "commands/ThemeCommands.h"

#include <memory>
#include <string_view>

#include "elements/ScriptElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "text/StyleSheet.h"
#include "text/ThemeFile.h"
#include "view/InputView.h"

namespace {

// The HEAD of the page the view shows, the skeleton built first when the
// view has no page of its own yet; null when none can be made.
CTreeNode* EnsurePageHead(CInputView& view, CRazoruDoc& doc)
{
    CPageTree* tree = doc.GetPageTree();
    if (!tree)
        return nullptr;
    CTreeNode* root = view.GetDisplayedRoot();
    if (!root || root == tree->GetRoot() || !root->GetFirstChild()) {
        doc.BuildPageSkeleton(&view, false);
        root = view.GetDisplayedRoot();
        if (!root || root == tree->GetRoot()) {
            // A view without a page of its own: the document's HTML.
            CTreeNode* html = tree->GetRoot() ? tree->GetRoot()->GetFirstChild() : nullptr;
            while (html && html->GetTagCode() != TAG_HTML)
                html = html->GetNextSibling();
            root = html;
        }
    }
    CTreeNode* head = root ? root->GetFirstChild() : nullptr;
    return head && head->GetTagCode() == TAG_HEAD ? head : nullptr;
}

// The page's theme STYLE: the HEAD's first STYLE child named exactly so.
CStyleElement* FindThemeStyle(CTreeNode* head)
{
    for (CTreeNode* child = head->GetFirstChild(); child; child = child->GetNextSibling())
        if (auto* style = dynamic_cast<CStyleElement*>(child->GetElement());
            style && child->GetTagCode() == TAG_STYLE && style->GetName() == kThemeStyleName)
            return style;
    return nullptr;
}

// The view's theme style file: its first entry whose key begins with
// "RAZADI_STYLE".
std::string ViewStyleFile(const CInputView& view)
{
    const std::string_view key = kThemeStyleKey;
    for (const auto& [name, values] : view.StyleEntries())
        if (name.compare(0, key.size(), key) == 0)
            return values.first;
    return {};
}

// The theme's style text: the run's table's, else the style file's, which
// the table then keeps (also when empty).
std::string ThemeStyleText(const std::string& themeName, const std::string& styleFile)
{
    CAppHoldings* holdings = AppHoldings();
    if (holdings && holdings->HasThemeStyle(themeName))
        return holdings->GetThemeStyleText(themeName);
    const std::string text = styleFile.empty() ? std::string() : ReadThemeStyleText(styleFile);
    if (holdings)
        holdings->SetThemeStyle(themeName, styleFile, text);
    return text;
}

} // namespace

void LoadThemeEntries(CInputView& view, const std::string& themeName)
{
    // The entry that names the style file goes first, so that a theme
    // without one takes no style from the theme before. The view keeps its
    // entries by key: the plain key ("RAZADI_STYLE...") is the one the
    // reader stores first.
    const std::string_view key = kThemeStyleKey;
    std::string removed;
    for (const auto& [name, values] : view.StyleEntries())
        if (name.compare(0, key.size(), key) == 0) {
            removed = name;
            break;
        }
    if (removed.empty())
        for (const auto& [name, values] : view.StyleEntries())
            if (name.find(key) != std::string::npos) {
                removed = name;
                break;
            }
    if (!removed.empty())
        view.RemoveStyleEntry(removed);

    std::vector<ThemeStyleEntry> entries;
    ReadThemeSection(RunThemeFolders(), themeName, entries);
    for (const ThemeStyleEntry& entry : entries)
        view.AddStyleEntry(entry.name, entry.file, entry.text);
}

void LoadViewThemeEntries(CInputView& view)
{
    LoadThemeEntries(view, view.m_options.m_themeName);
}

void ApplyTheme(CInputView& view, const std::string& themeName)
{
    LoadThemeEntries(view, themeName);
    CRazoruDoc* doc = view.GetDocument();
    if (doc) {
        const std::string text = EscapeStyleEnd(ThemeStyleText(themeName, ViewStyleFile(view)));
        CTreeNode* head = EnsurePageHead(view, *doc);
        CStyleElement* style = head ? FindThemeStyle(head) : nullptr;
        if (style) {
            style->m_styleRules.clear();
            style->SetText(text);
            if (!text.empty())
                ParseStyleSheet(text, style->m_styleRules);
            else if (CPageTree* tree = doc->GetPageTree())
                tree->DeleteNode(style->GetTreeNode(), &view);
        } else if (head && !text.empty()) {
            std::unique_ptr<CElement> made = CreateElementOfTag(doc, TAG_STYLE);
            if (auto* newStyle = dynamic_cast<CStyleElement*>(made.get())) {
                newStyle->SetText(text);
                newStyle->SetName(kThemeStyleName);
                ParseStyleSheet(text, newStyle->m_styleRules);
                doc->AppendChild(head->GetElement(), std::move(made));
            }
        }
    }
    view.m_pass.m_needsLayout = true;
    CTreeNode* html = view.GetDisplayedRoot();
    if (doc && html && doc->GetPageTree() && html != doc->GetPageTree()->GetRoot())
        doc->GetPageTree()->InvalidateSubtree(html, true);
    view.InvalidateClientArea();
}
