/*
 * Writes an output file whole via WriteWholeFile, with the new-file mode looked up once.
 */
#include "handover/OutputFile.h"

#include "data/WholeFile.h"

int WriteFileWhole(const std::string& path, std::string_view bytes, const CardGuard* card, bool flush)
{
    static const mode_t mode = NewFileMode();
    return WriteWholeFile(path, bytes, WholeFileOptions{mode, flush, card});
}
