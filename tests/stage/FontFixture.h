// A cast without a manager and the game's sans font opened at one size,
// for the tests of members that draw text.
#pragma once

#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <memory>
#include <string>

#include "StageFixture.h"
#include "stage/Font.h"

namespace stagetest {

inline wstring16 SansFontPath()
{
    return AsciiTo16(std::string(GAME_DIR) + "/fonts/DejaVuSans.ttf");
}

class FontTest : public StageTest {
protected:
    explicit FontTest(int size) : cast(nullptr, nullptr), _size(size) {}
    void SetUp() override
    {
        StageTest::SetUp();
        ASSERT_EQ(TTF_Init(), 0);
        font = std::make_unique<Font>(SansFontPath(), _size);
        ASSERT_NE(font->GetRawFont(), nullptr);
    }
    void TearDown() override
    {
        cast.DestroyCastMembers();
        font.reset();
        TTF_Quit();
        StageTest::TearDown();
    }

    Cast cast;
    std::unique_ptr<Font> font;

private:
    int _size;
};

}  // namespace stagetest
