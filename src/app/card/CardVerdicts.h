#pragma once

#include "judging/FolderCounts.h"
#include "judging/ProfileChoice.h"
#include "screens/RecordDisplay.h"

#include <optional>
#include <string>
#include <unordered_map>

class CardTree;

namespace viewer::card {

// The verdicts of the card's records and folders against the profile choice:
// each record judged when first asked for (a large card is never judged
// whole for a glance at its tree), and kept until the card is read again or
// the choice changes. Judged on a display of its own, so the screen shown
// stays as the keys left it.
class CardVerdicts {
public:
    // What the window shows of a record's verdict.
    struct Mark {
        judging::Verdict verdict = judging::Verdict::None;
        std::string profile; // the profile that judged it
        std::string reasons; // of a failure, joined by "、"
    };

    explicit CardVerdicts(const CardTree& card) : m_card(card) {}

    const judging::ProfileChoice& Choice() const { return m_choice; }
    void SetChoice(judging::ProfileChoice choice);
    // The card was read again: every verdict goes.
    void Forget();

    // The mark of record item `id`; none for an item that is no record.
    const Mark* Record(int id);
    // The counts of measurement folder item `id`; none for an item that is no folder.
    std::optional<judging::VerdictCounts> Folder(int id);
    // The measurement folder that record or folder item `id` lies in, as the
    // profile choice names it.
    std::string FolderName(int id) const;

private:
    bool IsFolder(int id) const;

    const CardTree& m_card;
    judging::ProfileChoice m_choice;
    RecordDisplay m_display;
    std::unordered_map<int, Mark> m_records;
    std::unordered_map<int, judging::VerdictCounts> m_folders;
};

// "不合格（推奨値）: レベル 85.2 dBμV が上限 81.0 を 4.2 超えています",
// "合格（推奨値）", "未測定（推奨値）", "判定なし".
std::string MarkText(const CardVerdicts::Mark& mark);

} // namespace viewer::card
