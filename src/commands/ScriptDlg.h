// The Script dialog (255), core half: the language and the text of one
// script block. Insert > Advanced > Script... and Script Properties run it
// and do the work with its fields; the dialog changes nothing itself.
#pragma once

#include <string>

#include "platform/DialogCore.h"

enum ScriptControl : int {
    IDC_SC_VBSCRIPT = 1598, // the radio group "&VBScript", "&JavaScript", "O&ther:"
    IDC_SC_JAVASCRIPT = 1599,
    IDC_SC_OTHER = 1600,
    IDC_SC_OTHER_TEXT = 1601,
    IDC_SC_TEXT = 1602,
    IDC_SC_OK = 1603, // "OK": the only button that closes with IDOK
};

class CScriptDlg : public CDialogCore {
public:
    static constexpr int IDD = 255;
    enum Language : int { LANGUAGE_VBSCRIPT = 0, LANGUAGE_JAVASCRIPT = 1, LANGUAGE_OTHER = 2 };

    int GetTemplateId() const override { return IDD; }
    // An empty text gets the chosen language's skeleton.
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The radios swap the skeletons while the text is one; Enter (IDOK)
    // does nothing; "OK" reads the fields and closes.
    int OnCommand(int id) override;

    // The empty script of a language (none for another one).
    static std::string Skeleton(int language);
    // The LANGUAGE value of a choice, without quotes: "VBScript",
    // "JavaScript" or the other language's text.
    static std::string LanguageName(int language, const std::string& other);
    // The choice a LANGUAGE value (quotes stripped, any case) stands for;
    // another language's text goes to other.
    static int LanguageOf(const std::string& value, std::string& other);

    std::string m_strOther;
    std::string m_strScript;
    int m_nLanguage = LANGUAGE_VBSCRIPT;

private:
    // Replaces the script with to's skeleton when it is still from's.
    void SwapSkeleton(int from, int to);
};
