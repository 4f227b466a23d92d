/*
 * Runs argument lists through the command line parser and then turns the channel text it returns
 * into the enum value. The first case gives no channel option, so it pins the default.
 */
#include <gtest/gtest.h>

#include <variant>

#include "CommandLine.h"
#include "core/startup/AppPlatFrom.h"

TEST(ChannelOption, DefaultsToM4399AndTakesEveryNamedChannel) {
    struct Case {
        std::vector<const char*> argv;
        AppPlatFrom channel;
    } cases[] = {
        {{"loopsnake", "--headless"}, AppPlatFrom::m4399},
        {{"loopsnake", "--channel", "m4399"}, AppPlatFrom::m4399},
        {{"loopsnake", "--channel", "taptap"}, AppPlatFrom::taptap},
        {{"loopsnake", "--channel", "google"}, AppPlatFrom::google},
    };
    for (const Case& c : cases) {
        auto parsed = loopsnake::ParseCommandLine(static_cast<int>(c.argv.size()), c.argv.data());
        // std::get throws when the parser returned an exit instead of options, so this has to stop
        // the test first.
        ASSERT_TRUE(std::holds_alternative<loopsnake::GameOptions>(parsed)) << c.argv.back();
        auto channel = AppPlatFromName(std::get<loopsnake::GameOptions>(parsed).channel);
        ASSERT_TRUE(channel.has_value()) << c.argv.back();
        EXPECT_EQ(*channel, c.channel) << c.argv.back();
    }
}
