#include "handover/ReportCover.h"
#include "screens/CMultiScreen.h"
#include "screens/ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The legend's swatches are the colours the multi-channel screen draws its
// bars in, each beside the words for its own state.
TEST(ReportLegend, EachSwatchIsTheColourOfTheBarItNames)
{
    CMultiScreen screen;
    screen.Load(MultiCard{}.Rows({"60.0", "---.-", "~~~.~", "___._"}));
    Canvas dc;
    screen.Draw(dc);
    struct Bar {
        int x; // a column of the channel's bar
        const char* words;
    };
    const Bar bars[] = {{32, "測定値"}, {56, "値なし"}, {80, "上限を超えた"}, {104, "下限に満たない"}};
    std::vector<LegendEntry> swatches;
    for (const LegendEntry& entry : LegendEntries())
        if (entry.swatch)
            swatches.push_back(entry);
    ASSERT_EQ(swatches.size(), std::size(bars));
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        SCOPED_TRACE(swatches[i].meaning);
        EXPECT_NE(swatches[i].meaning.find(bars[i].words), std::string::npos);
        EXPECT_EQ(swatches[i].colour, dc.Pixel(bars[i].x, 190));
    }
}

} // namespace
