#pragma once

#include "judging/Judge.h"

#include <string>

namespace judging {

// How many records of a folder (or a card) came to each verdict.
struct VerdictCounts {
    int failed = 0;
    int passed = 0;
    int notMeasured = 0;
    int none = 0;

    void Add(Verdict verdict);
    // Records judged: those that passed or failed.
    int Judged() const { return failed + passed; }
    int Total() const { return failed + passed + notMeasured + none; }
    VerdictCounts& operator+=(const VerdictCounts& other);
    bool operator==(const VerdictCounts&) const = default;
};

// A folder's verdict as the tree puts it beside the folder: "不合格 3 件 /
// 判定 41 件".
std::string CountsText(const VerdictCounts& counts);

} // namespace judging
