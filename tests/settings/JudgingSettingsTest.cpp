#include "app/settings/JudgingSettings.h"
#include "support/TempCard.h"

#include <gtest/gtest.h>

using viewer::settings::JudgingSettings;
using viewer::settings::JudgingSettingsValues;
using viewer::settings::ProfileFile;
using viewer::settings::ProfileValues;
using viewer::settings::ReadJudgingSettings;

namespace {

void Store(const ProfileFile& file, const JudgingSettings& settings)
{
    ASSERT_EQ(file.Update("KR80A_Viewer",
                          [&](const ProfileValues& values) {
                              return JudgingSettingsValues(settings, values, "KR80A_Viewer");
                          }),
              0);
}

// The choice reads back as stored; a shorter list leaves none of the longer
// one behind; a folder name the file cannot hold is left out, not mangled.
TEST(JudgingSettings, ReadBackAsStoredAndNothingOfAnOlderListStays)
{
    TempCard folder;
    const ProfileFile file(folder.Path("KR80A_Viewer.ini"));
    EXPECT_EQ(ReadJudgingSettings(file.Values(), "KR80A_Viewer"), JudgingSettings{});
    const JudgingSettings three{"視聴限界", {{"A", "推奨値"}, {"B 棟", "視聴限界"}, {"C=1", "私の基準"}}};
    Store(file, three);
    EXPECT_EQ(ReadJudgingSettings(file.Values(), "KR80A_Viewer"), three);
    const JudgingSettings one{"", {{"B 棟", "推奨値"}, {"tab\there", "推奨値"}}};
    Store(file, one);
    EXPECT_EQ(ReadJudgingSettings(file.Values(), "KR80A_Viewer"), (JudgingSettings{"", {{"B 棟", "推奨値"}}}));
}

} // namespace
