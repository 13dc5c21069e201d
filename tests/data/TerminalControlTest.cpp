#include "data/Utf8.h"

#include <gtest/gtest.h>

namespace {

// Each end of each range of characters kept off the terminal, and its
// neighbours outside: the C0 and C1 controls, the Arabic letter mark, the
// directional marks, embeddings and overrides, and the isolates.
TEST(TerminalControl, EachRangeEndsWhereItShould)
{
    const struct {
        char32_t c;
        bool control;
    } cases[] = {
        {0x00, true},    {0x1F, true},    {0x20, false},   {0x7E, false},   {0x7F, true},
        {0x9F, true},    {0xA0, false},   {0x061B, false}, {0x061C, true},  {0x061D, false},
        {0x200D, false}, {0x200E, true},  {0x200F, true},  {0x2010, false}, {0x2029, false},
        {0x202A, true},  {0x202E, true},  {0x202F, false}, {0x2065, false}, {0x2066, true},
        {0x2069, true},  {0x206A, false}, {0x3042, false},
    };
    for (const auto& [c, control] : cases)
        EXPECT_EQ(IsTerminalControl(c), control) << std::hex << "U+" << static_cast<unsigned>(c);
}

} // namespace
