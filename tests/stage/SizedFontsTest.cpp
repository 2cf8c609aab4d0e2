#include <gtest/gtest.h>

#include <vector>

#include "FontFixture.h"
#include "stage/Font.h"
#include "stage/SizedFonts.h"

namespace {

class SizedFontsTest : public stagetest::FontTest {
protected:
    SizedFontsTest() : FontTest(16) {}
};

// The sizes a zoom passed through are closed, those still shown stay open
// and are handed out again as they were; a closed size opens anew.
TEST_F(SizedFontsTest, CloseAllButClosesEveryFaceNotHeldAndKeepsTheHeldOnes)
{
    const struct {
        const char* name;
        std::vector<int> held;  // the sizes a text still shows, of 10, 12 and 14 opened
    } cases[] = {
        {"nothing held", {}},
        {"one held", {12}},
        {"all held", {10, 12, 14}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SizedFonts fonts;
        std::vector<Font*> opened;
        for (const int size : {10, 12, 14})
            opened.push_back(fonts.Get(font.get(), size));
        for (Font* sized : opened) {
            ASSERT_NE(sized, font.get());
            ASSERT_NE(sized->GetRawFont(), nullptr);
        }
        std::vector<const Font*> held;
        for (const int size : c.held)
            held.push_back(opened[size_t(size - 10) / 2]);

        EXPECT_EQ(fonts.CloseAllBut(held), 3 - c.held.size());
        EXPECT_EQ(fonts.OpenCount(), c.held.size());
        for (const int size : c.held) {
            Font* again = fonts.Get(font.get(), size);
            EXPECT_EQ(again, opened[size_t(size - 10) / 2]) << "a held face is the one handed out before";
            EXPECT_EQ(again->GetSize(), size);
        }
        Font* reopened = fonts.Get(font.get(), 20);
        EXPECT_EQ(reopened->GetSize(), 20);
        EXPECT_EQ(fonts.OpenCount(), c.held.size() + 1);
    }
}

}  // namespace
