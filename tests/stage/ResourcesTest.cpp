/*
 * Covers how listing entries are parsed and how resources are registered, made, purged and
 * destroyed. A Listing writes a configuration and registers it as CFG_LIST; the Create calls then
 * read a section of it, and the getters make whatever is delayed or was purged. IsCreated looks
 * without making anything, so it is asked before a getter wherever the difference matters. The
 * registries are static and the use counts cover the whole process, so Listing empties the
 * registries afterwards and the counts are compared with a starting value.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "core/SDL_VideoWrapper.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"

namespace {

// A listing configuration registered as CFG_LIST, in a private folder.
struct Listing {
    testsupport::TempDir dir;
    // Not owned: Open hands the object to the registry, and DestroyCfgs ends its life there.
    ConfigFile* cfg = nullptr;

    std::string PathOf(const std::string& file) const { return dir.Path() + "/" + file; }
    void Add(const std::string& file, const std::string& text) { testsupport::WriteFile(PathOf(file), text); }
    void Open(const std::string& text)
    {
        Add("list.cfg", text);
        cfg = new ConfigFile(AsciiTo16(PathOf("list.cfg")), false, false, false, false);
        Resources::RegisterCfg(cfg, u"CFG_LIST");
    }
    // Every registry is emptied, whichever kinds the case used, so that names do not leak into the
    // next case.
    ~Listing()
    {
        Resources::DestroyCfgs();
        Resources::DestroySounds();
        Resources::DestroyMusic();
        Resources::DestroyFonts();
        Resources::DestroyImageResources();
    }
};

// A w x h uncompressed 24-bit TGA in one grey.
std::string Picture(int w, int h)
{
    // The TGA header is 18 bytes. Type 2 is uncompressed true colour, and 0x20 puts the first row
    // at the top. Only the low bytes of width and height are set, so each side must stay below
    // 256. An 8 x 8 picture takes 18 + 8 * 8 * 3 = 210 bytes.
    std::string out(18, '\0');
    out[2] = 2;
    out[12] = char(w);
    out[14] = char(h);
    out[16] = 24;
    out[17] = 0x20;
    out.append(size_t(w * h * 3), char(0x80));
    return out;
}

// Two sheets, img_a (one frame) and img_b (two), in section [sheets].
void TwoSheets(Listing& list)
{
    list.Add("a.tga", Picture(8, 8));
    list.Add("b.tga", Picture(16, 8));
    // The ",2,1" splits the 16 x 8 picture into two columns and one row, so img_b has two frames
    // of 8 x 8.
    list.Open("[sheets]\nimg_a=" + list.PathOf("a.tga") + "\nimg_b=" + list.PathOf("b.tga") + ",2,1\n");
}

}  // namespace

TEST(ResourcesEntries, FontFieldsAndTheirDefaults)
{
    struct Row {
        const char16* spec;
        int size;
        int style;
        bool delayed;
    };
    // A missing size means 16, one that is no number reads as 0, and the rest are held between 0
    // and 400. The word delay counts only as the fourth field, after size and style.
    const Row rows[] = {
        {u"fonts/a.ttf", 16, 0, false},
        {u"fonts/a.ttf,20", 20, 0, false},
        {u"fonts/a.ttf,20,1", 20, 1, false},
        {u"fonts/a.ttf,20,1,delay", 20, 1, true},
        {u"fonts/a.ttf,delay", 0, 0, false},       // a size field, read as no number
        {u"fonts/a.ttf,18,delay", 18, 0, false},    // a style field
        {u"fonts/a.ttf, 22", 22, 0, false},         // blanks before a number are skipped
        {u"fonts/a.ttf,2147483647", 400, 0, false}, // absurd sizes are held
        {u"fonts/a.ttf,-30", 0, 0, false},
    };
    for (const Row& row : rows) {
        const Resources::FontSpec spec = Resources::ParseFontSpec(row.spec);
        EXPECT_EQ(spec.file, u"fonts/a.ttf") << Debug::WS2S(row.spec);
        EXPECT_EQ(spec.size, row.size) << Debug::WS2S(row.spec);
        EXPECT_EQ(spec.style, row.style) << Debug::WS2S(row.spec);
        EXPECT_EQ(spec.delayed, row.delayed) << Debug::WS2S(row.spec);
    }
}

// A font entry whose size no screen can show is held, and standard error
// names the list, the entry and the size, whatever the log says; a size
// within reach is not told.
TEST(ResourcesEntries, AFontSizeThatIsHeldIsToldNamingItsListAndEntry)
{
    Listing list;
    // Both entries are delayed, so the sizes are checked while the listing is read and the font
    // file, which is not there, is not needed.
    list.Open("[Fonts]\nFONT_PANEL=fonts/none.ttf, 2147483647,0,delay\nFONT_OK=fonts/none.ttf,18,0,delay\n");
    // Capturing starts after Open, so only what CreateFonts writes is examined.
    testing::internal::CaptureStderr();
    Resources::CreateFonts(list.cfg, u"Fonts", nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    // The entry is quoted as it was written, including the blank after the comma. Searching for
    // the text instead of comparing everything allows for other output around it.
    EXPECT_NE(err.find(list.PathOf("list.cfg") +
                       " [Fonts] FONT_PANEL=fonts/none.ttf, 2147483647,0,delay: the size 2147483647 is outside 0 to 400; "
                       "400 is used."),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("FONT_OK"), std::string::npos) << err;
}

TEST(ResourcesEntries, SpriteSheetFieldsAndOptionWords)
{
    struct Row {
        const char16* spec;
        int columns;
        int rows;
        bool perPixel, transparent, rle, noBlack, delayed;
    };
    // Columns and rows default to 1 when the field is missing but read as 0 when it holds no
    // number. In the perpixel,opaque row both words fall on those two fields, so the sheet keeps
    // its transparency and gets 0 x 0.
    const Row rows[] = {
        {u"img/a.png", 1, 1, false, true, false, false, false},
        {u"img/a.png,4,2,perpixel,noblack", 4, 2, true, true, false, true, false},
        {u"img/a.png,4,2,opaque,rle", 4, 2, false, false, true, false, false},
        {u"img/a.png,4,2,delay", 4, 2, false, true, false, false, true},
        {u"img/a.png,perpixel,opaque", 0, 0, false, true, false, false, false},  // options only from the fourth field
        {u"img/a.png,3,1,x,perpixel", 3, 1, true, true, false, false, false},    // unknown words are ignored
    };
    for (const Row& row : rows) {
        const Resources::ImageSpec spec = Resources::ParseImageSpec(row.spec);
        const std::string what = Debug::WS2S(row.spec);
        EXPECT_EQ(spec.file, u"img/a.png") << what;
        EXPECT_EQ(spec.columns, row.columns) << what;
        EXPECT_EQ(spec.rows, row.rows) << what;
        EXPECT_EQ(spec.perPixel, row.perPixel) << what;
        EXPECT_EQ(spec.transparent, row.transparent) << what;
        EXPECT_EQ(spec.rle, row.rle) << what;
        EXPECT_EQ(spec.noBlack, row.noBlack) << what;
        EXPECT_EQ(spec.delayed, row.delayed) << what;
    }
}

TEST(ResourcesEntries, DelayAndGroupWordsCountOnlyWhereEachKindReadsThem)
{
    Listing list;
    // For a sound the option words count in the second and third field but not in the fourth.
    // AU_FOURTHG would exist only as numbered variants if its group word were read; being created
    // under its own name shows that it was not.
    list.Open(
        "[Sounds]\nAU_NOW=s/now.wav\nAU_LATER=s/later.wav,delay\nAU_LATER3=s/l3.wav,x,delay\n"
        "AU_FOURTH=s/f.wav,x,y,delay\nAU_FOURTHG=s/g.wav,x,y,group\n"
        "[Music]\nMUS_NOW=m/now.ogg\nMUS_LATER=m/later.ogg,delay\n"
        "[Cfgs]\nCFG_NOW=now.cfg\nCFG_LATER=later.cfg,delay\n");
    Resources::CreateSounds(list.cfg, u"Sounds", nullptr);
    Resources::CreateMusic(list.cfg, u"Music", nullptr);
    Resources::CreateCfgs(list.cfg, u"Cfgs", nullptr);
    struct Row {
        ResourceType kind;
        const char16* name;
        bool created;
    };
    const Row rows[] = {
        {RESOURCE_SOUNDS, u"AU_NOW", true},     {RESOURCE_SOUNDS, u"AU_LATER", false},
        {RESOURCE_SOUNDS, u"AU_LATER3", false}, {RESOURCE_SOUNDS, u"AU_FOURTH", true},
        {RESOURCE_SOUNDS, u"AU_FOURTHG", true}, {RESOURCE_MUSIC, u"MUS_NOW", true},
        {RESOURCE_MUSIC, u"MUS_LATER", false},  {RESOURCE_CONFIGS, u"CFG_NOW", true},
        {RESOURCE_CONFIGS, u"CFG_LATER", false},
    };
    // This has to come before the lookups below, which would make the delayed entries and change
    // the answers.
    for (const Row& row : rows) EXPECT_EQ(Resources::IsCreated(row.kind, row.name), row.created) << Debug::WS2S(row.name);

    // A delayed resource is made by its first lookup.
    EXPECT_NE(Resources::GetSound(u"AU_LATER"), nullptr);
    EXPECT_NE(Resources::GetMusic(u"MUS_LATER"), nullptr);
    ConfigFile* later = Resources::GetCfg(u"CFG_LATER");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->GetCfgFileName(), u"CFG_LATER");
    EXPECT_EQ(Resources::GetSound(u"AU_UNKNOWN"), nullptr);
}

TEST(ResourcesRegistry, ASectionRegistersOnceEvenAfterAPurgeAndGettersMakeItAgain)
{
    Listing list;
    list.Add("a.cfg", "[s]\nk=first\n");
    list.Open("[Cfgs]\nCFG_A=" + list.PathOf("a.cfg") + "\n");
    Resources::CreateCfgs(list.cfg, u"Cfgs", nullptr);
    ConfigFile* first = Resources::GetCfg(u"CFG_A");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Resources::ResourcesLoaded(list.cfg, u"Cfgs"));

    // Purging drops the object but keeps the record of the section as loaded, so first must not be
    // used after this.
    Resources::PurgeCfgs(u"CFG_LIST", u"Cfgs");
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_CONFIGS, u"CFG_A"));
    Resources::CreateCfgs(list.cfg, u"Cfgs", nullptr);  // registered already: nothing happens
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_CONFIGS, u"CFG_A"));
    EXPECT_TRUE(Resources::ResourcesLoaded(u"CFG_LIST", u"Cfgs"));

    ConfigFile* again = Resources::GetCfg(u"CFG_A");  // made again from the stored path
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_CONFIGS, u"CFG_A"));
    // The new object is recognised by its content; comparing it with first would prove nothing, as
    // memory can be reused at the same address.
    EXPECT_EQ(static_cast<wstring16>(again->Value(u"s", u"k", u"")), u"first");
}

TEST(ResourcesRegistry, RecordsTellLoadingFromLoaded)
{
    Listing list;
    list.Open("[Cfgs]\n");
    // A section starts with no record, then is loading, then loaded; only the last state answers
    // ResourcesLoaded with true.
    EXPECT_FALSE(Resources::ResourcesLoadingOrLoaded(list.cfg, u"Cfgs"));
    Resources::RegisterResourceLoading(list.cfg, u"Cfgs");
    EXPECT_TRUE(Resources::ResourcesLoadingOrLoaded(list.cfg, u"Cfgs"));
    EXPECT_FALSE(Resources::ResourcesLoaded(list.cfg, u"Cfgs"));
    Resources::MarkResourceAsDoneLoading(list.cfg, u"Cfgs");
    EXPECT_TRUE(Resources::ResourcesLoaded(list.cfg, u"Cfgs"));
    EXPECT_FALSE(Resources::ResourcesLoaded(u"CFG_NOBODY", u"Cfgs"));
}

TEST(ResourcesRegistry, RegisterReplacesAndDestroyForgets)
{
    Listing list;
    list.Open("[x]\n");
    auto* replacement = new ConfigFile(AsciiTo16(list.PathOf("list.cfg")), false, false, false, false);
    // Registering under a name in use puts the new object in place of the old one, and the name
    // given here is also what GetCfgFileName returns afterwards.
    Resources::RegisterCfg(replacement, u"CFG_LIST");
    EXPECT_EQ(Resources::GetCfg(u"CFG_LIST"), replacement);
    EXPECT_EQ(replacement->GetCfgFileName(), u"CFG_LIST");
    Resources::DestroyCfgs();
    // Destroying forgets the entry itself, so the getter has nothing to make it from; after a
    // purge it would come back.
    EXPECT_EQ(Resources::GetCfg(u"CFG_LIST"), nullptr);
    // The pointer still names the configuration that was replaced, so it is cleared.
    list.cfg = nullptr;
}

TEST(ResourcesRegistry, GetStringReadsTheTextSectionOfTheStrings)
{
    Listing list;
    list.Add("strings.cfg", "[text]\nScore=Points # kept\n");
    list.Open("[Cfgs]\nCFG_STRINGS=" + list.PathOf("strings.cfg") + "\n");
    // Asking before the strings are registered gives an empty text, the same as for a missing key.
    EXPECT_EQ(Resources::GetString(u"Score"), u"");  // nothing registered yet
    Resources::CreateCfgs(list.cfg, u"Cfgs", nullptr);
    EXPECT_EQ(Resources::GetString(u"Score"), u"Points # kept");
    EXPECT_EQ(Resources::GetString(u"Missing"), u"");
}

TEST(ResourcesRegistry, AnEntryWithoutAFileIsSkipped)
{
    Listing list;
    // AU_EMPTY has no text at all and AU_COMMA an empty first field; both are passed over without
    // ending the section, as AU_FINE after them shows.
    list.Open("[Sounds]\nAU_EMPTY=\nAU_COMMA=,delay\nAU_FINE=s/fine.wav\n");
    Resources::CreateSounds(list.cfg, u"Sounds", nullptr);
    EXPECT_EQ(Resources::GetSound(u"AU_EMPTY"), nullptr);
    EXPECT_EQ(Resources::GetSound(u"AU_COMMA"), nullptr);
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_SOUNDS, u"AU_FINE"));
}

TEST(ResourcesRegistry, ANamedSectionMakesEachSheetOnlyWhenItIsAskedFor)
{
    Listing list;
    TwoSheets(list);
    // Other sheets may be alive in the process, so the count is compared with this value and not
    // with zero.
    const int before = ImageResource::GetClassUseCount();
    Resources::RegisterImageResourceNames(list.cfg, u"sheets");
    EXPECT_EQ(ImageResource::GetClassUseCount(), before);
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_a"));
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_b"));
    // Registered as a loaded section is: queuing it again is refused.
    EXPECT_TRUE(Resources::ResourcesLoaded(u"CFG_LIST", u"sheets"));
    // The result is -1, as for a group that is loaded already, even though no sheet has been made
    // yet.
    EXPECT_EQ(Resources::Queue(RESOURCE_IMAGES, u"CFG_LIST", u"sheets", nullptr, 0), -1);

    ImageResource* b = Resources::GetImageResource(u"img_b");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->IsValid());
    EXPECT_EQ(b->GetNumFrames(), 2);
    // Making img_b must not bring the rest of its section along.
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_a"));
}

TEST(ResourcesRegistry, APurgedSectionFreesItsSheetsAndOneStillDrawnGoesWithItsLastImage)
{
    Listing list;
    TwoSheets(list);
    // Both starting values are taken before any sheet exists, so that the case can end by checking
    // that neither sheets nor surfaces are left over.
    const int sheets = ImageResource::GetClassUseCount();
    const int surfaces = SDL_VideoWrapper::GetClassUseCount();
    Resources::CreateImageResources(list.cfg, u"sheets", nullptr);
    ASSERT_EQ(ImageResource::GetClassUseCount(), sheets + 2);
    auto drawn = std::make_unique<Image>(u"img_a", false);
    // A second Image made from the first, so two users keep the sheet of img_a in use.
    auto copy = std::make_unique<Image>(drawn.get());
    copy->MarkAsCastMemberCopy();

    // Both names leave the registry at once, but only img_b is freed now: the count goes from +2
    // to +1 and reaches +0 when the second Image is gone.
    Resources::PurgeImageResources(u"CFG_LIST", u"sheets");
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_a"));
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_b"));
    // The unused sheet is gone; the drawn one still shows its pixels.
    EXPECT_EQ(ImageResource::GetClassUseCount(), sheets + 1);
    ASSERT_NE(drawn->GetCanvas(), nullptr);
    EXPECT_NE(drawn->GetCanvas()->GetSurface(), nullptr);
    drawn.reset();
    // The copy still uses the sheet, so losing the first Image must not free it.
    EXPECT_EQ(ImageResource::GetClassUseCount(), sheets + 1);
    copy.reset();
    EXPECT_EQ(ImageResource::GetClassUseCount(), sheets);
    EXPECT_EQ(SDL_VideoWrapper::GetClassUseCount(), surfaces);

    // The entry stays: asked for again, the sheet is made anew.
    EXPECT_NE(Resources::GetImageResource(u"img_a"), nullptr);
}

// Three sheets made from files (img_a drawn by an Image), and img_coded,
// which only code registered.
struct PurgeSheets {
    // Members are destroyed in reverse order, so drawn lets go of its sheet before the destructor
    // of list destroys the registered ones.
    Listing list;
    // Not owned here; the registry holds it.
    ImageResource* coded = nullptr;
    std::unique_ptr<Image> drawn;

    PurgeSheets()
    {
        list.Add("a.tga", Picture(8, 8));
        list.Add("b.tga", Picture(8, 8));
        list.Add("c.tga", Picture(8, 8));
        list.Open("[sheets]\nimg_a=" + list.PathOf("a.tga") + "\nimg_b=" + list.PathOf("b.tga") + "\nimg_c=" +
                  list.PathOf("c.tga") + "\n");
        Resources::CreateImageResources(list.cfg, u"sheets", nullptr);
        coded = new ImageResource(1, 1, 4, 4, nullptr, false);
        Resources::RegisterImageResource(coded, u"img_coded");
        drawn = std::make_unique<Image>(u"img_a", false);
    }
};

// What a set of images let go of: of the sheets named, those no Image draws
// and that can be made again go; a drawn one, one not named and one that only
// code registered (nothing to make it again from) stay.
TEST(ResourcesRegistry, PurgingWhatASetLetGoOfKeepsDrawnUnnamedAndUnremakableSheets)
{
    PurgeSheets made;
    ImageResource* coded = made.coded;
    // Counted after all four sheets exist, so the check below expects one fewer.
    const int sheets = ImageResource::GetClassUseCount();

    // Only img_b meets every condition. img_a is drawn, coded has no file to come back from, and
    // img_c, though undrawn, is left out of the set to show that only named sheets are touched.
    Resources::PurgeUndrawnImageResources({Resources::GetImageResource(u"img_a"), Resources::GetImageResource(u"img_b"),
                                           coded});
    struct Row {
        const char16* name;
        bool kept;
    } rows[] = {{u"img_a", true}, {u"img_b", false}, {u"img_c", true}, {u"img_coded", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(Debug::WS2S(row.name));
        EXPECT_EQ(Resources::IsCreated(RESOURCE_IMAGES, row.name), row.kept);
    }
    EXPECT_EQ(ImageResource::GetClassUseCount(), sheets - 1);
    // The purged one is made anew when asked for.
    EXPECT_NE(Resources::GetImageResource(u"img_b"), nullptr);
}

// Once a screen is set up, every sheet it does not draw goes; drawn ones and
// those only code registered stay, and a purged one comes back when asked.
TEST(ResourcesRegistry, PurgingEverythingUndrawnKeepsDrawnAndUnremakableSheets)
{
    PurgeSheets made;
    const int sheets = ImageResource::GetClassUseCount();

    // Without a set every registered sheet is considered, so img_c goes along with img_b and the
    // count falls by two.
    Resources::PurgeUndrawnImageResources();
    struct Row {
        const char16* name;
        bool kept;
    } rows[] = {{u"img_a", true}, {u"img_b", false}, {u"img_c", false}, {u"img_coded", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(Debug::WS2S(row.name));
        EXPECT_EQ(Resources::IsCreated(RESOURCE_IMAGES, row.name), row.kept);
    }
    EXPECT_EQ(ImageResource::GetClassUseCount(), sheets - 2);
    EXPECT_NE(Resources::GetImageResource(u"img_c"), nullptr);
    // The Image still has its canvas after the purge, so its sheet was really left alone.
    EXPECT_NE(made.drawn->GetCanvas(), nullptr);
}
