// The lose dialog's wording: the generation's texts and medal, the four
// consoling texts by chance, and the offer of an easier retry by lose
// count, game mode, offers accepted and board type.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "flow/LoseDialogTexts.h"

namespace {

// The value as written, before any display-text lookup.
wstring16 Raw(const ConfigFile& cfg, const wstring16& section, const wstring16& key)
{
    // An absent key comes back as "(missing)", so a value that was never written fails the
    // comparison instead of passing for an empty one.
    return cfg.StoredValue(section, key, wstring16(u"(missing)")).Text();
}

TEST(LoseDialogTexts, NameTheGenerationsTextsAndMedal)
{
    // The first argument alone picks the title and icon, while the text key joins both: 2 and 3
    // give "(Lose2_3)".
    const LoseDialogTexts texts = LoseDialogTexts::ForGeneration(2, 3);
    EXPECT_EQ(texts.title, u"(Lose2Title)");
    EXPECT_EQ(texts.text, u"(Lose2_3)");
    EXPECT_EQ(texts.icon, u"img_lose2");
    EXPECT_FALSE(texts.offered);
    // A two-digit generation goes into the key whole, with no padding or cut.
    EXPECT_EQ(LoseDialogTexts::ForGeneration(13, 1).title, u"(Lose13Title)");
}

TEST(LoseDialogTexts, TheVariantIsOneToFourWithEqualChances)
{
    // The pairs sit on the edges of four bands of 8192 values within 0 to 32767. For example, 8191
    // is the last value for variant 1 and 8192 the first for variant 2.
    const std::pair<int, int> rows[] = {{0, 1}, {8191, 1}, {8192, 2}, {16383, 2}, {16384, 3}, {24576, 4}, {32767, 4}};
    for (const auto& [random, variant] : rows)
        EXPECT_EQ(LoseDialogTexts::VariantFromRandom(random), variant) << random;
}

TEST(LoseDialogTexts, OffersAnEasierRetryByBoardType)
{
    struct Row {
        int loseCount;
        bool expert;
        int ease;
        const char16* type;
        const char16* offer;  // null: no offer
    };
    // Offers start at the third loss and grow with the ease already granted: swaps are 10 + 5 *
    // ease, so ease 3 gives 25, rows are 1 + ease and minutes 2 + ease. Ease 4 switches to the
    // "lots of" wording and ease 5 ends the offers. An empty board type gets minutes, like the
    // standard one, and expert mode blocks the offer even after 20 losses.
    const Row rows[] = {
        {1, false, 0, u"boardtype_swaps", nullptr},
        {2, false, 0, u"boardtype_swaps", nullptr},
        {3, false, 0, u"boardtype_swaps", u"(Lose_Add10Swaps)"},
        {4, false, 1, u"boardtype_swaps", u"(Lose_Add15Swaps)"},
        {5, false, 3, u"boardtype_swaps", u"(Lose_Add25Swaps)"},
        {6, false, 4, u"boardtype_swaps", u"(Lose_PlayWithLotsOfSwaps)"},
        {3, false, 0, u"boardtype_limitedorbels", u"(Lose_Add1ExtraRows)"},
        {9, false, 3, u"boardtype_limitedorbels", u"(Lose_Add4ExtraRows)"},
        {9, false, 4, u"boardtype_limitedorbels", u"(Lose_PlayWithLotsOfExtraRows)"},
        {3, false, 0, u"boardtype_standard", u"(Lose_Add2Minutes)"},
        {3, false, 2, u"", u"(Lose_Add4Minutes)"},
        {3, false, 4, u"boardtype_standard", u"(Lose_PlayWithLotsOfTime)"},
        {3, false, 5, u"boardtype_swaps", nullptr},
        {3, true, 0, u"boardtype_swaps", nullptr},
        {20, true, 4, u"boardtype_standard", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "lose count " << row.loseCount << ", expert " << row.expert << ", ease "
                                        << row.ease);
        // Each row starts from new texts, so an offer decided for one row cannot leak into the
        // next.
        LoseDialogTexts texts = LoseDialogTexts::ForGeneration(5, 1);
        texts.DecideOffer(row.loseCount, row.expert, row.ease, row.type);
        EXPECT_EQ(texts.offered, row.offer != nullptr);
        // A string must not be built from a null pointer, so rows without an offer compare against
        // an empty string.
        EXPECT_EQ(texts.offer, row.offer ? wstring16(row.offer) : wstring16());
    }
}

TEST(LoseDialogTexts, AreWrittenIntoTheLoseSections)
{
    testsupport::TempDir dir;
    ConfigFile cfg(AsciiTo16(dir.Path() + "/messagebox.cfg"), true);
    // This seeded text lets the test tell a key left untouched from one overwritten with an empty
    // string.
    cfg.Write(LoseDialogTexts::kCheckBoxSection, u"str", u"(earlier offer)");

    LoseDialogTexts texts = LoseDialogTexts::ForGeneration(7, 2);
    texts.DecideOffer(1, false, 0, u"boardtype_swaps");
    texts.WriteTo(&cfg);
    EXPECT_EQ(Raw(cfg, LoseDialogTexts::kSection, u"title"), u"(Lose7Title)");
    EXPECT_EQ(Raw(cfg, LoseDialogTexts::kSection, u"text"), u"(Lose7_2)");
    EXPECT_EQ(Raw(cfg, LoseDialogTexts::kIconSection, u"img"), u"img_lose7");
    EXPECT_EQ(Raw(cfg, LoseDialogTexts::kCheckBoxSection, u"visible"), u"0");
    EXPECT_EQ(Raw(cfg, LoseDialogTexts::kCheckBoxSection, u"str"), u"(earlier offer)")
        << "without an offer the box stays hidden and its text is left alone";

    // The same texts and config are used again, so the new decision must replace the old one,
    // turning "visible" from 0 to 1 and overwriting the seeded text.
    texts.DecideOffer(3, false, 0, u"boardtype_swaps");
    texts.WriteTo(&cfg);
    EXPECT_EQ(Raw(cfg, LoseDialogTexts::kCheckBoxSection, u"visible"), u"1");
    EXPECT_EQ(Raw(cfg, LoseDialogTexts::kCheckBoxSection, u"str"), u"(Lose_Add10Swaps)");
}

}  // namespace
