// An animation's file cut short still reads cleanly; what its caller needs
// of it (the states it starts, the cue points it waits for) shows what was
// lost, and such a file is taken as missing instead of leaving its caller
// waiting for a cue that cannot come.
#include <gtest/gtest.h>

#include <string>

#include "InstallFolderFixture.h"
#include "core/ConfigFile.h"
#include "stage/AnimationNeeds.h"

namespace {

const std::string kShow =
    "[Defines]\nPOINT=9\n"
    "[State102]\nScaleTo=1.1\nScaleToCue=1\n"
    "[State103]\nChangeState=106,2300\n"
    "[State106]\nCuePoint=102\n"
    "[State109]\nMoveToCue=1\n"
    "[State110]\nCuePoint=<POINT>\n";

}  // namespace

TEST_F(InstallFolderFixture, AFileCutShortLacksAStateOrACuePointItsCallerNeeds)
{
    struct Row {
        const char* what;
        std::string text;
        bool whole;
        const char* told;   // what standard error names as lacking
    } rows[] = {
        {"whole", kShow, true, ""},
        {"cut before its last cue point", kShow.substr(0, kShow.find("[State110]")), false,
         "no state that sends cue point 9"},
        {"cut before a state it starts", kShow.substr(0, kShow.find("[State109]")), false, "no [State109]"},
        {"a cue point only in the defines", "[Defines]\nCuePoint=9\n[State102]\nx=1\n[State109]\nx=1\n", false,
         "cue point 102"},
    };
    int n = 0;
    for (const Row& row : rows) {
        const std::string name = "show" + std::to_string(n++) + ".cfg";
        Install(name, row.text);
        ConfigFile cfg(File::FromNative(name), true);
        testing::internal::CaptureStderr();
        ConfigFile* got = AnimationNeeds::Whole(&cfg, {102, 109}, {102, 9});
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(got != nullptr, row.whole) << row.what;
        EXPECT_EQ(cfg.IsWhole(), row.whole) << row.what;
        EXPECT_NE(said.find(row.told), std::string::npos) << row.what << ": " << said;
        EXPECT_EQ(said.empty(), row.whole) << row.what << ": " << said;
    }
    EXPECT_EQ(AnimationNeeds::Whole(nullptr, {}, {}), nullptr);
}
