// What a worker thread asks of the dialog that watches it, whose thread
// alone shows windows: a question (the overwrite question) or a failure to
// show. The worker waits for the answer; the dialog takes the request on
// its next tick and answers it, or closes the queue when it stops
// watching, which answers Cancel now and later.
#pragma once

#include <future>
#include <mutex>
#include <string>

#include "site/FtpTransfer.h"

class CWorkerRequests {
public:
    enum Kind { Question, Message };
    // On the worker's thread: the answer (kAnswerCancel once closed).
    int Ask(Kind kind, const std::string& text)
    {
        std::future<int> answer;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_bClosed)
                return kAnswerCancel;
            m_kind = kind;
            m_strText = text;
            m_answer = std::promise<int>();
            answer = m_answer.get_future();
            m_bPending = true;
        }
        return answer.get();
    }
    // On the dialog's thread: takes a waiting request.
    bool Take(Kind& kind, std::string& text, std::promise<int>& answer)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_bPending)
            return false;
        m_bPending = false;
        kind = m_kind;
        text = m_strText;
        answer = std::move(m_answer);
        return true;
    }
    // Answers a waiting request with Cancel, and every later one at once.
    void Close()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bClosed = true;
        if (m_bPending) {
            m_bPending = false;
            m_answer.set_value(kAnswerCancel);
        }
    }

private:
    std::mutex m_mutex;
    bool m_bClosed = false;
    bool m_bPending = false;
    Kind m_kind = Question;
    std::string m_strText;
    std::promise<int> m_answer;
};
