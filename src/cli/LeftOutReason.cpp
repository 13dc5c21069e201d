/*
 * Turns a LeftOutCause into a translated sentence. The problem picks the message template, and
 * where both wordings exist the count-file flag picks count file over values file. The file name
 * fills %1, and a lost record range is appended when m_nFirstLost is above zero.
 */
#include "cli/LeftOutReason.h"

#include "cli/Translation.h"

std::string LeftOutReason(const LeftOutCause& cause)
{
    using Problem = LeftOutCause::Problem;
    const bool count = cause.m_bCountFile;
    std::string text;
    switch (cause.m_problem) {
    case Problem::LeadsOutOfCard:
        // A link out of the card names no file, so it returns before the file name and any lost
        // range are added.
        return Tr("kr80a", "it is a link that leads out of the card");
    case Problem::Unreadable:
        text = count ? Tr("kr80a", "the count file %1 could not be read")
                     : Tr("kr80a", "the values file %1 could not be read");
        break;
    case Problem::Missing:
        text = count ? Tr("kr80a", "there is no count file %1") : Tr("kr80a", "there is no values file %1");
        break;
    case Problem::NoRecords:
        text = Tr("kr80a", "the values file %1 holds no records");
        break;
    case Problem::NotVersion100:
        text = Tr("kr80a", "the count file %1 is not of version 1.00");
        break;
    }
    std::string reason = WithArguments(text, {cause.m_strFile});
    if (cause.m_nFirstLost > 0)
        reason += WithArguments(Tr("kr80a", " (records %1 to %2 were not read)"),
                                {std::to_string(cause.m_nFirstLost), std::to_string(cause.m_nLastLost)});
    return reason;
}

