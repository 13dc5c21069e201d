#pragma once

#include "judging/Judge.h"

#include <QIcon>

namespace viewer::window {

// The mark of a verdict in the tree: a red dot for 不合格, a green one for
// 合格, a grey ring for 未測定; an empty mark of the same size for 判定なし,
// so that every label of a folder starts at the same place.
QIcon VerdictMark(judging::Verdict verdict);

} // namespace viewer::window
