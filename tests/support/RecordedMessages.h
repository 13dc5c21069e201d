#pragma once

#include "data/Messages.h"

#include <string>
#include <vector>

// Records every message instead of showing it; answers questions with the
// answers queued in `m_answers`, then with `m_answer`.
class RecordedMessages : public Messages {
public:
    void ShowMessage(const std::string& text) override { m_shown.push_back(text); }
    bool AskYesNo(const std::string& text) override
    {
        m_shown.push_back(text);
        if (m_answers.empty())
            return m_answer;
        const bool answer = m_answers.front();
        m_answers.erase(m_answers.begin());
        return answer;
    }

    // Recorded in m_shown too.
    bool AskYesNoDefaultNo(const std::string& text) override
    {
        m_askedNoByDefault.push_back(text);
        return AskYesNo(text);
    }

    std::vector<std::string> m_shown;
    std::vector<std::string> m_askedNoByDefault;
    bool m_answer = true;
    std::vector<bool> m_answers;
};
