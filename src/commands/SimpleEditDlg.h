// "Simple Edit Box" (template 423): asks for one line of text under a
// caption and a prompt of the caller's choosing. After OK the value is the
// text as typed (it may be empty); after Cancel it is empty.
#pragma once

#include <string>

#include "platform/DialogCore.h"

class CSimpleEditDlg : public CDialogCore {
public:
    enum { IDD = 423, IDC_PROMPT = 1201, IDC_VALUE = 1202 };

    CSimpleEditDlg(std::string caption, std::string prompt)
        : m_strPrompt(std::move(prompt)), m_strCaption(std::move(caption))
    {
    }

    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    std::string m_strValue;
    std::string m_strPrompt;
    std::string m_strCaption;
};
