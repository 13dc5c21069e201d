#pragma once

#include "data/Messages.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// Passes every message of a scan on and keeps its text, so that what a scan
// said can be read again once the boxes are gone (or were never shown). A
// card can hold a message in every one of hundreds of thousands of folders:
// the first kMaxKept are kept whole, the rest only counted by kind.
class KeptMessages : public Messages {
public:
    static constexpr std::size_t kMaxKept = 300;

    explicit KeptMessages(Messages& shown) : m_shown(shown) {}

    void ShowScanMessage(ScanMessageKind kind, const std::string& text) override
    {
        if (m_texts.size() < kMaxKept)
            m_texts.push_back(text);
        else
            ++m_omitted[static_cast<std::size_t>(kind)];
        m_shown.ShowScanMessage(kind, text);
    }
    void ShowMessage(const std::string& text) override { ShowScanMessage(ScanMessageKind::FileError, text); }
    bool AskYesNo(const std::string& text) override { return m_shown.AskYesNo(text); }
    bool AskYesNoDefaultNo(const std::string& text) override { return m_shown.AskYesNoDefaultNo(text); }
    void BeginBatch() override { m_shown.BeginBatch(); }
    void EndBatch() override { m_shown.EndBatch(); }

    // The first kMaxKept messages, in order.
    const std::vector<std::string>& Texts() const { return m_texts; }
    // How many messages of each kind came after those and were not kept.
    using Counts = std::array<int, kScanMessageKinds>;
    const Counts& Omitted() const { return m_omitted; }
    void Clear()
    {
        m_texts.clear();
        m_omitted = {};
    }

private:
    Messages& m_shown;
    std::vector<std::string> m_texts;
    Counts m_omitted{};
};
