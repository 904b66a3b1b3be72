/*
 * Checks how the application's settings become the length limits of a name model, and what the
 * default settings hold. The limits are tested through a model built from キャット, whose estimates
 * are 4 and 7, because an estimated limit has no value until words are counted.
 */
#include "settings/app_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/name_model.h"
#include "test_support.h"

namespace nanakamado {
namespace {

NameModel Build(const std::vector<std::string>& lines, const LengthLimits& limits) {
    NameModel model;
    BuildNameModel(test::U16Lines(lines), limits, model);
    return model;
}

// The window's settings hold each limit as a radio index (the settings file's: 0 estimated,
// 1 fixed, 2 none) and a position.
TEST(AppSettingsTest, WindowSettingsGiveTheLimitsTheyName) {
    struct Case {
        int minIndex;
        int maxIndex;
        std::int32_t minLength;
        std::int32_t maxLength;
    };
    const Case cases[] = {
        {0, 0, 4, 7},
        {1, 1, 5, 9},
        {2, 2, 2, 2147483647},
        {1, 2, 5, 2147483647},
        // Indices that only a hand-edited file holds: limits that no part meets.
        {3, 3, 2147483647, 0},
        {-1, -1, 2147483647, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "MinIndex " << c.minIndex << ", MaxIndex " << c.maxIndex);
        AppSettings settings;
        settings.MinIndex = c.minIndex;
        settings.MaxIndex = c.maxIndex;
        // Positions 5 and 9 are set in each case but matter just where the index is 1: indices 1
        // and 2 give 5 and no upper limit.
        settings.MinPosition = 5;
        settings.MaxPosition = 9;
        const NameModel model = Build({"キャット"}, ModelLengthLimits(settings));
        EXPECT_EQ(model.MinLength, c.minLength);
        EXPECT_EQ(model.MaxLength, c.maxLength);
    }
}

TEST(AppSettingsTest, DefaultSettingsUseTheEstimates) {
    const AppSettings settings = DefaultAppSettings(u"/opt/nanakamado");
    EXPECT_EQ(settings.MinIndex, 0);  // estimated
    EXPECT_EQ(settings.MaxIndex, 0);
    // The positions have defaults although index 0 leaves them without effect until a fixed limit
    // is chosen.
    EXPECT_EQ(settings.MinPosition, 3);
    EXPECT_EQ(settings.MaxPosition, 8);
    EXPECT_FALSE(settings.InputSort || settings.OutputSort || settings.SaveStatus || settings.CloseQuery);
    EXPECT_EQ(settings.OpenFolder, u"/opt/nanakamado/");
    // A folder that already ends in a slash must not gain a second one.
    EXPECT_EQ(DefaultAppSettings(u"/opt/nanakamado/").OpenFolder, u"/opt/nanakamado/");
}

}  // namespace
}  // namespace nanakamado
