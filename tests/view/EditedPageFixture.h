// A page opened in an editing session (EditingSession.h: the caret ‸ or a
// selection ‹ › marked in its text, laid out with the fixed-metrics
// context) whose deleting keys are called directly; after each the page
// is laid out again when the view asks for it, and BODY's content is read
// back as the page writer writes it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EditingSession.h"

class EditedPageTest : public ::testing::Test {
protected:
    // Opens a page whose BODY holds body; a second call opens a new page.
    void Open(const std::string& body, int width = 800)
    {
        m_session.reset(); // one application object at a time
        m_session = std::make_unique<editing::EditingSession>();
        m_width = width;
        ASSERT_TRUE(m_session->Open("<html><body>" + body + "</body></html>", width)) << m_session->error;
    }
    CInputView& View() { return m_session->view; }
    CRazoruDoc* Doc() { return m_session->doc.get(); }
    CTreeNode* Root() const { return m_session->Root(); }
    // The n-th element with tag (0 the first) in document order.
    CElement* Nth(int tag, int n) const
    {
        for (CTreeNode* node = Root(); node; node = CPageTree::NextInOrder(node, Root()))
            if (node->GetElement() && node->GetElement()->GetTagCode() == tag && n-- == 0)
                return node->GetElement();
        return nullptr;
    }
    // After a key: the layout the window's paint would run.
    void Settle()
    {
        if (View().m_pass.m_needsLayout)
            View().LayoutPage(m_session->dc, CSize(m_width, editing::EditingSession::kClientHeight), 0, 0);
    }
    void Backspace()
    {
        View().Deletion().DeleteBackward(nullptr);
        Settle();
    }
    void Delete()
    {
        int adjust = 0;
        View().Deletion().DeleteForward(nullptr, &adjust);
        Settle();
    }
    // The BODY's content as written, without line breaks and indentation.
    std::string Body()
    {
        const std::string page = m_session->Written();
        std::string lower = page;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const size_t open = lower.find("<body");
        const size_t start = open == std::string::npos ? 0 : lower.find('>', open) + 1;
        const size_t end = lower.rfind("</body>");
        std::string out;
        bool lineStart = false;
        for (size_t i = start; i < (end == std::string::npos ? page.size() : end); ++i) {
            const char c = page[i];
            if (c == '\r' || c == '\n') {
                lineStart = true;
                continue;
            }
            if (lineStart && (c == ' ' || c == '\t'))
                continue;
            lineStart = false;
            out += c;
        }
        return out;
    }
    // The caret as the editing goldens describe it.
    std::string Caret() const { return m_session->CaretDescription(); }
    editing::EditingSession& Session() { return *m_session; }

private:
    std::unique_ptr<editing::EditingSession> m_session;
    int m_width = 800;
};
