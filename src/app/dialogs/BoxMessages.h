#pragma once

#include "data/Messages.h"

#include <QString>

#include <bitset>

class QWidget;

namespace viewer::dialogs {

// Messages as modal boxes with the warning icon and the application name as
// caption, owned by the active window.
class BoxMessages : public Messages {
public:
    explicit BoxMessages(QString caption) : m_caption(std::move(caption)) {}

    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    // Within a batch a scan's message shows a box only for the first of its
    // kind: a card can hold the same fault in thousands of folders, and the
    // rest are listed in the results window.
    void ShowScanMessage(ScanMessageKind kind, const std::string& text) override;
    // Within a batch each box offers "以降のメッセージを表示しない"; once it is
    // checked, the batch's later messages show no box.
    void BeginBatch() override;
    void EndBatch() override;

private:
    QString m_caption;
    bool m_bInBatch = false;
    bool m_bQuiet = false;
    std::bitset<kScanMessageKinds> m_shownKinds; // in this batch
};

} // namespace viewer::dialogs
