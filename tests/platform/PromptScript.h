// Test helper: a scripted prompt service that is current for the scope and
// fails the running test when the script was not followed (a prompt that
// was not announced, a wrong text or answer, an announced prompt that
// never came).
#pragma once

#include <gtest/gtest.h>

#include "platform/ScriptedPrompts.h"

class CPromptScript : public CScriptedPrompts {
public:
    CPromptScript() : m_scope(*this) {}
    ~CPromptScript() override
    {
        const std::string errors = Check();
        if (!errors.empty())
            ADD_FAILURE() << "prompt script not followed:\n" << errors;
    }

private:
    CPromptServiceScope m_scope;
};
