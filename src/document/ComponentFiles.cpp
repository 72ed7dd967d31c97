/*
 * Copies the files a page's applets need into the folder the page is written to. CopyFiles walks
 * the tree: an applet element brings its class file and companion classes from the applet folder,
 * a parameter element brings the picture or sound its value names. Both kinds of copy go through
 * Copy, which records failures. They also share one answer about duplicate files, so the answer
 * given for an applet also decides what happens to parameters met later in the walk.
 */
#include "document/ComponentFiles.h"

#include <algorithm>
#include <array>
#include <utility>

#include "document/SavedLinks.h"
#include "elements/ObjectElements.h"
#include "model/PageTree.h"
#include "model/TreeNode.h"
#include "platform/ComponentApplets.h"
#include "platform/OverwritePrompt.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/FileHelpers.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "util/UrlHelpers.h"

namespace {

// Zero has to stay the unasked state, because m_nOwnAnswer starts at 0.
enum : int { DUPLICATES_NOT_ASKED = 0, DUPLICATES_YES = 1, DUPLICATES_NO = 2 };

// An empty folder stays empty instead of becoming "/", since the methods below test for emptiness
// to see that no folder was given.
std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

bool IsExistingFile(const std::string& path)
{
    return FileExists(path, 0) == 1;
}

// Picture files, and the sound files the Audio component plays.
bool IsPictureOrSoundFile(const std::string& name)
{
    if (IsImageFileName(name))
        return true;
    static constexpr std::array<const char*, 10> kSounds{".wav", ".au",  ".aif", ".aiff", ".mid",
                                                         ".midi", ".rmi", ".snd", ".mp3",  ".ogg"};
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    // The extension keeps its dot, so "Tune.MID" is compared as ".MID" and matches ".mid".
    const std::string_view extension(name.data() + dot, name.size() - dot);
    return std::any_of(kSounds.begin(), kSounds.end(),
                       [&](const char* s) { return ascii::EqualsNoCase(extension, s); });
}

} // namespace

// The closing slash lets file names be appended directly and keeps the prefix test in
// CopyParameterFile exact: "/site/" is no prefix of "/site2/a.gif".
CComponentFiles::CComponentFiles(std::string appletFolder, std::string destination, bool temporaryCopy)
    : m_strAppletFolder(WithSlash(std::move(appletFolder))), m_strDestination(WithSlash(std::move(destination))),
      m_bTemporaryCopy(temporaryCopy)
{
}

bool CComponentFiles::IsBareFileName(const std::string& code)
{
    return !code.empty() && code != "." && code != ".." && code.find_first_of("/\\:") == std::string::npos;
}

int& CComponentFiles::DuplicateAnswer()
{
    // The result is a reference, so an answer written through it is kept in the run's holdings, or
    // in this object when there are none.
    return AppHoldings() ? AppHoldings()->m_nDuplicateFiles : m_nOwnAnswer;
}

void CComponentFiles::CopyFiles(CTreeNode* root, CTemporaryLinks& changes)
{
    if (!root || m_strDestination.empty())
        return;
    for (CTreeNode* node = root; node; node = CPageTree::NextInOrder(node, root)) {
        CElement* element = node->GetElement();
        if (auto* applet = dynamic_cast<CAppletElement*>(element))
            CopyClassFiles(*applet, changes);
        else if (auto* param = dynamic_cast<CParamElement*>(element))
            CopyParameterFile(*param, changes);
    }
}

void CComponentFiles::Copy(const std::string& source, const std::string& destination)
{
    if (ConfirmOverwrite(source, destination) == CopyOutcome::Failed)
        m_failed.push_back(destination);
}

bool CComponentFiles::CopyFromAppletFolder(const std::string& name)
{
    const std::string source = m_strAppletFolder + name;
    if (!IsExistingFile(source))
        return false;
    Copy(source, m_strDestination + name);
    return true;
}

void CComponentFiles::CopyClassFiles(CAppletElement& applet, CTemporaryLinks& changes)
{
    const std::string code = StripQuotes(applet.m_strCode);
    // Only a class file the applet folder holds goes along; the applet
    // folder itself is never written to.
    if (m_strAppletFolder.empty() || !IsBareFileName(code) || !IsExistingFile(m_strAppletFolder + code) ||
        m_strDestination == m_strAppletFolder)
        return;
    int& answer = DuplicateAnswer();
    // A temporary copy counts as answered with Yes before the test below, so it never reaches the
    // question.
    if (m_bTemporaryCopy) {
        answer = DUPLICATES_YES;
        if (AppHoldings())
            AppHoldings()->m_bOverwriteAll = 1;
    }
    const bool present = IsExistingFile(m_strDestination + code);
    if (answer == DUPLICATES_NOT_ASKED && present) {
        std::string text = LoadStringOr(IDS_DUPLICATE_FILES_TEXT, "Overwrite [%s] with current version (recommended)?");
        if (const size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, m_strDestination + code);
        const int reply = GetPromptService().MessageBox(text, PromptButtons::YesNo, PromptIcon::Question,
                                                        LoadString(IDS_DUPLICATE_FILES_CAPTION), IDNO);
        // Any reply other than Yes counts as No. The stored answer spares the applets that follow
        // the same question.
        answer = reply == IDYES ? DUPLICATES_YES : DUPLICATES_NO;
    }
    // No protects only a class file that is already there; a missing one is still copied.
    // Returning here also skips the companion classes and the code base.
    if (answer == DUPLICATES_NO && present)
        return;
    CopyFromAppletFolder(code);
    // Some components need further classes beside their own. One that the applet folder lacks is
    // passed over without being recorded as a failure.
    if (IsComponentApplet(code, 0))
        CopyFromAppletFolder(kComponentUtilsClass);
    if (IsComponentApplet(code, IDS_COMPONENT_WORD_WHEEL))
        CopyFromAppletFolder(kWheelItemClass);
    // A code base names the folder the class files went to: the page's
    // own folder, which a copy of the page leaves unnamed.
    if (!StripQuotes(applet.m_strCodeBase).empty())
        changes.Set(applet.m_strCodeBase.Edit(), m_bTemporaryCopy ? std::string() : "\"" + m_strDestination + "\"");
    // Only a real save notes the new folder in the applet itself; a temporary copy must leave the
    // element as it was.
    if (!m_bTemporaryCopy) {
        applet.m_strDefaultCodeBase = m_strDestination;
        applet.m_nDefaultCodeBase = 1;
    }
}

void CComponentFiles::CopyParameterFile(CParamElement& param, CTemporaryLinks& changes)
{
    if (!param.IsComponentFile())
        return;
    std::string source = StripQuotes(param.m_strValue);
    // A relative value is resolved against the page's folder. Without such a folder the file
    // cannot be located, so the parameter is left alone.
    if (!source.empty() && source[0] != '/') {
        const std::string folder = StripQuotes(PageFolderOf(param));
        if (folder.empty())
            return;
        source = MakeAbsoluteLink(folder, source);
    }
    // Only the part after the last slash is used for the copy: "/w/pics/a.gif" becomes "a.gif"
    // directly in the destination, without its subfolder.
    const size_t slash = source.rfind('/');
    const std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    // A file the saved page reaches where it is stays where it is.
    if (!IsBareFileName(name) || !IsPictureOrSoundFile(name) || !IsExistingFile(source) ||
        source.rfind(m_strDestination, 0) == 0)
        return;
    // After No to the duplicate files, the files a page named stay as they
    // are; a parameter made in the editor still takes its file along.
    if (DuplicateAnswer() == DUPLICATES_NO && param.IsFromPage())
        return;
    const std::string destination = m_strDestination + name;
    Copy(source, destination);
    // The value changes only once the file is really there, since the copy may have failed.
    if (!m_bTemporaryCopy && IsExistingFile(destination))
        changes.Set(param.m_strValue.Edit(), destination);
}
