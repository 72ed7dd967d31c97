// A source editor on the in-memory text control: a document and its view
// with a recording window, the run's holdings, scripted prompts and
// dialogs, and a clipboard in memory.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../view/RecordingWindowLink.h"
#include "commands/SourceEditor.h"
#include "model/RazoruDoc.h"
#include "platform/Clipboard.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "text/MemorySourceControl.h"
#include "util/AppHoldings.h"
#include "util/Utf8.h"
#include "view/InputView.h"

class SourceEditorTest : public ::testing::Test {
protected:
    SourceEditorTest()
    {
        view.SetDocument(&doc);
        view.m_screen.m_pWindowLink = &link;
        source.AttachControl(&control);
        CAppHoldings& settings = *AppHoldings();
        settings.m_strLastFind.clear();
        settings.m_nSearchStart = 0;
        settings.m_nSearchOptions = 0;
        settings.m_nSearchDirection = 0;
        settings.m_bRecursiveSearch = 0;
        settings.m_bPreViewUpdate = 1;
    }
    void TearDown() override
    {
        EXPECT_EQ(prompts.Check(), "");
        EXPECT_EQ(dialogs.Check(), "");
    }

    // Puts text in the control with the caret at the "|" (which is
    // removed), or at the end when there is none.
    void Load(std::string text)
    {
        const size_t bar = text.find('|');
        if (bar != std::string::npos)
            text.erase(bar, 1);
        control.SetText(text, {});
        const size_t caret = bar == std::string::npos ? text.size() : bar;
        control.SetSelection(caret, caret);
    }
    // Types text as the window would: each key down, then its character.
    void Type(const std::string& text)
    {
        for (size_t i = 0; i < text.size();) {
            size_t length = 0;
            const char32_t ch = DecodeUtf8(text, i, &length);
            // Letters and digits have their own key numbers; other
            // characters come from keys the editor does not know (0).
            int key = 0;
            if (ch >= 'a' && ch <= 'z')
                key = static_cast<int>(ch - 32);
            else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ' || ch == 13)
                key = static_cast<int>(ch);
            if (!source.OnKeyDown(key, false, false))
                source.OnChar(ch);
            i += length;
        }
    }
    size_t Caret() const
    {
        size_t start = 0, end = 0;
        control.GetSelection(start, end);
        return end;
    }
    std::string Text() const { return std::string(control.Text()); }
    CAppHoldings& Settings() { return *AppHoldings(); }

    CAppHoldings app;
    CRazoruDoc doc;
    CInputView view;
    CRecordingWindowLink link;
    CMemorySourceControl control;
    CSourceEditor source{&doc, &view};
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope{prompts};
    CScriptedDialogs dialogs;
    CDialogRunnerScope dialogScope{dialogs};
    CMemoryClipboard clipboard;
    CClipboardScope clipboardScope{clipboard};
};
