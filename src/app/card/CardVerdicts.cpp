/*
 * Judges a card's records against the profile that the choice gives each record's folder, and
 * caches both the marks of records and the verdict counts of folders. A record is judged by
 * selecting it into this object's own display and judging what that shows. A folder's counts are
 * summed from its children's marks, each judged on demand. The tree is read as root (parent 0),
 * then folder, then record, and SetChoice and Forget clear both caches so judging starts again.
 */
#include "app/card/CardVerdicts.h"

#include "data/CardTree.h"
#include "judging/ShownVerdict.h"

namespace viewer::card {

void CardVerdicts::SetChoice(judging::ProfileChoice choice)
{
    m_choice = std::move(choice);
    Forget();
}

void CardVerdicts::Forget()
{
    m_records.clear();
    m_folders.clear();
}

// For example, a node whose parent's parent is 0 is a folder, while a root or a record is not.
bool CardVerdicts::IsFolder(int id) const
{
    const std::optional<TreeNode> node = m_card.Node(id);
    if (!node || node->m_nParent == 0)
        return false;
    const std::optional<TreeNode> parent = m_card.Node(node->m_nParent);
    return parent && parent->m_nParent == 0;
}

std::string CardVerdicts::FolderName(int id) const
{
    const std::optional<TreeNode> node = m_card.Node(id);
    if (!node)
        return {};
    return m_card.Label(IsFolder(id) ? id : node->m_nParent);
}

const CardVerdicts::Mark* CardVerdicts::Record(int id)
{
    if (const auto known = m_records.find(id); known != m_records.end())
        return &known->second;
    // Ids whose label is not card text, and records whose folder has no profile, get no mark and
    // are not cached, so they are tried again on each call.
    if (!m_card.LabelIsCardText(id))
        return nullptr;
    const std::optional<CDataItem> item = m_card.FindItem(id);
    const judging::Profile* profile = m_choice.ProfileFor(FolderName(id));
    if (!item || !profile)
        return nullptr;
    m_display.Select(item);
    const judging::RecordVerdict verdict = judging::JudgeShown(m_display, *profile);
    Mark mark{verdict.verdict, profile->name, {}};
    if (verdict.verdict == judging::Verdict::Fail)
        mark.reasons = judging::ReasonsText(verdict.reasons);
    return &m_records.emplace(id, std::move(mark)).first->second;
}

std::optional<judging::VerdictCounts> CardVerdicts::Folder(int id)
{
    if (const auto known = m_folders.find(id); known != m_folders.end())
        return known->second;
    if (!IsFolder(id))
        return std::nullopt;
    judging::VerdictCounts counts;
    for (const int record : m_card.Children(id))
        if (const Mark* mark = Record(record))
            counts.Add(mark->verdict);
    m_folders.emplace(id, counts);
    return counts;
}

// None reads bare; any other verdict reads as its text, then the profile in full-width brackets,
// then a failure's reasons.
std::string MarkText(const CardVerdicts::Mark& mark)
{
    if (mark.verdict == judging::Verdict::None)
        return judging::VerdictText(mark.verdict);
    std::string text = std::string(judging::VerdictText(mark.verdict)) + "（" + mark.profile + "）";
    if (!mark.reasons.empty())
        text += ": " + mark.reasons;
    return text;
}

} // namespace viewer::card
