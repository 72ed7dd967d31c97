// Test helpers for the document's file tests: a file dialog answered with
// a fixed path, and environment variables set for one test.
#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileNamePrompt.h"

// Answers the file dialog with a fixed path (empty: cancels) and records
// what it was asked.
class CFixedFileName : public IFileNamePrompt {
public:
    explicit CFixedFileName(std::string answer) : m_answer(std::move(answer)), m_previous(SetFileNamePrompt(this)) {}
    ~CFixedFileName() override { SetFileNamePrompt(m_previous); }
    bool PromptForFileName(const FileNameRequest& request, std::string& path) override
    {
        asked.push_back(request);
        path = m_answer;
        return !m_answer.empty();
    }
    std::vector<FileNameRequest> asked;

private:
    std::string m_answer;
    IFileNamePrompt* m_previous;
};

inline void SetEnv(const char* name, const std::string& value, std::string& saved)
{
    const char* v = std::getenv(name);
    saved = v ? std::string(1, '=') + v : "";
    setenv(name, value.c_str(), 1);
}

inline void RestoreEnv(const char* name, const std::string& saved)
{
    if (saved.empty())
        unsetenv(name);
    else
        setenv(name, saved.c_str() + 1, 1);
}
