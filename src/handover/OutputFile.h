#pragma once

#include <string>
#include <string_view>

class CardGuard;

// Writes `bytes` to `path` whole or not at all through the one writer of our
// files (data/WholeFile.h), never into `card` (when given): a regular file is
// replaced only once complete, a device or FIFO is written in place. 0 when
// written; else the errno (or kErrorInsideCard) with `path` as it was.
// `flush` off leaves the flush to a SyncFileSystemOf at the end of many files.
int WriteFileWhole(const std::string& path, std::string_view bytes, const CardGuard* card, bool flush = true);
