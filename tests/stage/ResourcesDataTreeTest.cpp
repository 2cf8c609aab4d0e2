#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <filesystem>
#include <memory>

#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "core/File.h"
#include "stage/Resources.h"
#include "core/Sound.h"
#include "stage/Font.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"

namespace fs = std::filesystem;

namespace {

// The shipped game folder as the program sees it: its working directory,
// with a private per-user folder.
class ShippedTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        _old = fs::current_path();
        fs::current_path(GAME_DIR);
        ASSERT_EQ(TTF_Init(), 0);
        configs.reset(new ConfigFile(u"cfg/configs.cfg", false, false, false, false));
        for (const char16* section : {u"FirstCfg", u"FirstCfgs", u"Cfgs"}) {
            Resources::CreateCfgs(configs.get(), section, nullptr);
        }
    }
    void TearDown() override
    {
        Resources::DestroyFonts();
        Resources::DestroyCfgs();
        Resources::DestroySounds();
        Resources::DestroyMusic();
        Resources::DestroyImageResources();
        configs.reset();
        TTF_Quit();
        fs::current_path(_old);
    }

    std::vector<wstring16> Names(const char16* cfg, const char16* section)
    {
        ConfigFile* list = Resources::GetCfg(cfg);
        return list ? list->GetKeysInSection(section) : std::vector<wstring16>{};
    }

    testsupport::TempDir _home;
    testsupport::ScopedDataHome _scoped{_home.Path()};
    fs::path _old;
    std::unique_ptr<ConfigFile> configs;
};

}  // namespace

TEST_F(ShippedTree, EveryListedFontSoundAndSheetIsThere)
{
    Resources::CreateFonts(Resources::GetCfg(u"CFG_FONTS"), u"Fonts", nullptr);
    const auto fonts = Names(u"CFG_FONTS", u"Fonts");
    EXPECT_GE(fonts.size(), 7u);
    for (const char16* required : {u"FONT14", u"FONT16", u"FONT18", u"FONT20", u"FONT24", u"FONT_DEFAULT"}) {
        Font* font = Resources::GetFont(required);
        ASSERT_NE(font, nullptr) << Debug::WS2S(required);
        EXPECT_NE(font->GetRawFont(), nullptr) << Debug::WS2S(required);
    }
    for (const wstring16& name : fonts) EXPECT_NE(Resources::GetFont(name)->GetRawFont(), nullptr) << Debug::WS2S(name);

    for (const char16* section : {u"MenuSounds", u"GameSounds"}) {
        for (const wstring16& name : Names(u"CFG_AUDIO", section)) {
            ConfigFile* audio = Resources::GetCfg(u"CFG_AUDIO");
            wstring16 file = static_cast<wstring16>(audio->Value(section, name, u""));
            // The file is the first field; a group names its numbered
            // variants, and the first must be there.
            const bool group = file.find(u",group") != wstring16::npos;
            file = file.substr(0, file.find(u','));
            if (group) file.insert(file.rfind(u'.'), u"1");
            EXPECT_TRUE(File::Exists(file)) << Debug::WS2S(name) << " " << Debug::WS2S(file);
        }
    }
    EXPECT_FALSE(Names(u"CFG_AUDIO", u"MenuSounds").empty());
    ConfigFile* audio = Resources::GetCfg(u"CFG_AUDIO");
    for (const wstring16& name : Names(u"CFG_AUDIO", u"Music")) {
        const wstring16 file = static_cast<wstring16>(audio->Value(u"Music", name, u""));
        EXPECT_TRUE(File::Exists(file.substr(0, file.find(u',')))) << Debug::WS2S(name);
    }

    for (const char16* section : {u"mainmenuimages", u"fbc_images", u"gameimages"}) {
        Resources::CreateImageResources(Resources::GetCfg(u"CFG_IMAGES"), section, nullptr);
        for (const wstring16& name : Names(u"CFG_IMAGES", section)) {
            ImageResource* sheet = Resources::GetImageResource(name);
            ASSERT_NE(sheet, nullptr) << Debug::WS2S(name);
            EXPECT_TRUE(sheet->IsValid()) << Debug::WS2S(name);
        }
    }
    EXPECT_EQ(Resources::GetImageResource(u"img_item2")->GetNumFrames(), 11);
}

// The game's sounds are made when the game screen loads them, except the
// long ones only one board or story at a time plays: those are made when
// they are first asked for, so the waiting tree does not hold them.
TEST_F(ShippedTree, SoundsOnlyOneBoardAtATimePlaysAreMadeWhenFirstAskedFor)
{
    Resources::CreateSounds(Resources::GetCfg(u"CFG_AUDIO"), u"GameSounds", nullptr);
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_SOUNDS, u"AU_GEMCLICK"));
    for (int set = 1; set <= 13; ++set) {
        const wstring16 name = AsciiTo16("AU_WIN" + std::to_string(set));
        EXPECT_FALSE(Resources::IsCreated(RESOURCE_SOUNDS, name)) << set;
    }
    // The sounds of one moment each (a generation opening, the tablet, the
    // end of the game, a limited board's call) are not held while a board
    // or the tree waits either.
    for (const char16* once : {u"AU_STORY_OPENING", u"AU_TRIUMPHANT", u"AU_LOCATION_SCENE_APPEARS",
                               u"AU_NEW_GENERATION_OPEN", u"AU_CHAR_CARDS_APPEAR", u"AU_ALL_CHARACTER_BOARDS_COMPLETED",
                               u"AU_PUZZLE_PIECE_FOUND", u"AU_BOARD_SPACE_STONE_CRACKS", u"AU_READYSWAPS"})
        EXPECT_FALSE(Resources::IsCreated(RESOURCE_SOUNDS, once)) ;
    // Those of one kind of piece or space, the tablet and the end's tally
    // are made on the boards that play them; the play's own are held.
    for (const char16* rare : {u"AU_MONKEY_FALL", u"AU_FREE_GOLD_WAND", u"AU_ADD_DYNAMIC_SPACE_HUM",
                               u"AU_BOARD_TABLET_REVEAL_CRANK", u"AU_HAND_SUMMARY_TALLY2", u"AU_TOCK"})
        EXPECT_FALSE(Resources::IsCreated(RESOURCE_SOUNDS, rare)) << Debug::WS2S(rare);
    for (const char16* held : {u"AU_MATCH", u"AU_FALL", u"AU_GEMLAND1", u"AU_MATCH_MORE6", u"AU_READY", u"AU_HINT"})
        EXPECT_TRUE(Resources::IsCreated(RESOURCE_SOUNDS, held)) << Debug::WS2S(held);
    ASSERT_NE(Resources::GetSound(u"AU_TRIUMPHANT"), nullptr);
    ASSERT_NE(Resources::GetSound(u"AU_WIN5"), nullptr);
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_SOUNDS, u"AU_WIN5"));
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_SOUNDS, u"AU_WIN6"));
}

TEST_F(ShippedTree, NewImageIsTheCallersAndLeavesTheSheetRegistered)
{
    Resources::CreateImageResources(Resources::GetCfg(u"CFG_IMAGES"), u"gameimages", nullptr);
    ImageResource* sheet = Resources::GetImageResource(u"img_btn_special");
    ASSERT_NE(sheet, nullptr);
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<Image> image(Resources::NewImage(u"img_btn_special"));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetImageResource(), sheet);
    }
    EXPECT_EQ(Resources::GetImageResource(u"img_btn_special"), sheet);
    EXPECT_EQ(sheet->GetNumFrames(), 4);
    EXPECT_EQ(Resources::NewImage(u"img_nothing"), nullptr);
}
