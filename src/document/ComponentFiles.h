// The files a saved page's applets need beside it: the class files of the
// program's own applet components, taken from the applet folder, and the
// picture and sound files their parameters name. Run by the saver before
// the page's text is written; the writers then write CODEBASE and the
// parameters' values relative to the saved page.
//
// Page text cannot steer a copy: a class file is copied only when CODE is
// a bare file name that the applet folder holds, a parameter's file only
// when it is a picture or sound file, and every copy goes into the
// destination folder under its bare name.
#pragma once

#include <string>
#include <vector>

class CAppletElement;
class CParamElement;
class CTemporaryLinks;
class CTreeNode;

class CComponentFiles {
public:
    // appletFolder: where the class files come from (empty: none are
    // copied); destination: the folder the page is written to;
    // temporaryCopy: a copy of the page (autosave, preview), which never
    // asks and keeps no change to the page.
    CComponentFiles(std::string appletFolder, std::string destination, bool temporaryCopy);

    // Copies the files of the applets and parameters below root, in page
    // order (an applet's question comes before its parameters' copies);
    // the page's CODEBASE and VALUE changes go through changes.
    void CopyFiles(CTreeNode* root, CTemporaryLinks& changes);
    // The destinations of copies that were started and failed.
    const std::vector<std::string>& FailedFiles() const { return m_failed; }

    // Whether code names a file in the folder it is looked up in: not
    // empty, no "/", "\\" or ":", not "." or "..".
    static bool IsBareFileName(const std::string& code);

private:
    void CopyClassFiles(CAppletElement& applet, CTemporaryLinks& changes);
    void CopyParameterFile(CParamElement& param, CTemporaryLinks& changes);
    // Copies name from the applet folder when it is there; true when the
    // destination then holds it.
    bool CopyFromAppletFolder(const std::string& name);
    // ConfirmOverwrite, remembering a failure.
    void Copy(const std::string& source, const std::string& destination);
    // The answer to the duplicate component files question of this save.
    int& DuplicateAnswer();

    std::string m_strAppletFolder; // with a closing "/"
    std::string m_strDestination;  // with a closing "/"
    bool m_bTemporaryCopy = false;
    int m_nOwnAnswer = 0; // without the run's holdings
    std::vector<std::string> m_failed;
};
