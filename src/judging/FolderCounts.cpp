/*
 * Tallies records by verdict, merges the tallies of folders into a card's, and writes the tree's
 * text, where "judged" counts only passes and failures.
 */
#include "judging/FolderCounts.h"

namespace judging {

void VerdictCounts::Add(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Fail: ++failed; break;
    case Verdict::Pass: ++passed; break;
    case Verdict::NotMeasured: ++notMeasured; break;
    case Verdict::None: ++none; break;
    }
}

VerdictCounts& VerdictCounts::operator+=(const VerdictCounts& other)
{
    failed += other.failed;
    passed += other.passed;
    notMeasured += other.notMeasured;
    none += other.none;
    return *this;
}

std::string CountsText(const VerdictCounts& counts)
{
    // 1 fail, 40 pass and 5 not measured reads 不合格 1 件 / 判定 41 件.
    return "不合格 " + std::to_string(counts.failed) + " 件 / 判定 " + std::to_string(counts.Judged()) + " 件";
}

} // namespace judging
