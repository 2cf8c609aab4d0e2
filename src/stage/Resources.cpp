/*
 * Turns the named entries of configuration sections into configurations, fonts, sounds, music and
 * image sheets, and hands them out by name. A section is read either directly by a caller or by
 * the loader thread, which takes queued groups in order, runs the same section readers and then
 * marks the group loaded. An entry is made at once or, when delayed, kept as text that a later
 * lookup can build from. Loading records keep a section from being read again for the same
 * configuration object, and they outlast the group's place in the queue.
 */
#include "stage/Resources.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <set>

#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/CueListener.h"
#include "core/File.h"
#include "core/Music.h"
#include "core/RandomNumbers.h"
#include "core/ResourceLookup.h"
#include "core/ResourceRegistry.h"
#include "core/RuntimeRandom.h"
#include "core/Sound.h"
#include "core/StringUtils.h"
#include "core/TextFormat.h"
#include "platform/ThreadClock.h"
#include "stage/Canvas.h"
#include "stage/Font.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "platform/PlatformEvents.h"

namespace {

// One section registration. The configuration is known by its object id,
// not its address, so a configuration made later at a reused address is
// never taken for one registered before.
struct LoadingRecord {
    int cfgId;
    wstring16 section;
    // False from before the first entry is read until the last one is registered, so a half-read
    // section counts as loading but not as loaded.
    bool done;
};

struct ResourcesState {
    ResourceRegistry<ConfigFile> cfgs;
    ResourceRegistry<Font> fonts;
    ResourceRegistry<Sound> sounds;
    ResourceRegistry<Music> music;
    ResourceRegistry<ImageResource> images;

    std::mutex recordsMutex;            // guards records; never held with queueMutex
    std::vector<LoadingRecord> records;

    std::mutex queueMutex;              // guards queue and nextId
    // Told when a group is queued and when the loader is stopped or
    // resumed; the loader sleeps on it while it has nothing to do.
    std::condition_variable queueChanged;
    // Oldest group first, which is also the loading order. A loaded group without a listener stays
    // here for pollers until someone clears it.
    std::list<QueuedResources> queue;
    int nextId = 1;

    // Last variant chosen per sound group; main thread only.
    std::map<wstring16, int>* lastChoice = nullptr;
    // Atomic because music can be made on the loader thread as well as on the thread that sets
    // this. Only the pointer is held, so the settings object must outlive its use here.
    std::atomic<const ConfigFileGame*> settings{nullptr};
    // Entries the readers have gone through, made or skipped: a quit
    // watches it to tell a long list still moving from a load stuck on
    // one file.
    std::atomic<unsigned> entriesRead{0};
    // The loader thread's processor clock, taken as it starts (0 before):
    // with it a quit tells a load held back by a busy machine from one
    // spinning.
    std::atomic<int> loaderClock{0};
};

// The registry as the engine's core sees it.
class RegistryLookup final : public ResourceLookup {
public:
    ConfigFile* FindCfg(const wstring16& name) override { return Resources::GetCfg(name); }
    void ForgetCfg(const ConfigFile* cfg) override { Resources::ForgetCfg(cfg); }
    Sound* FindSound(const wstring16& name) override { return Resources::GetSound(name); }
    wstring16 SoundOneOf(const wstring16& group, bool allowRepeat) override
    {
        return Resources::GetSoundOneOf(group, allowRepeat);
    }
    wstring16 SoundInOrder(const wstring16& group, bool alwaysFirst, bool noRandomStart) override
    {
        return Resources::GetSoundInOrder(group, alwaysFirst, noRandomStart);
    }
};

// Never destroyed: resources still registered at exit stay reachable, and
// nothing runs after the framework has shut SDL down. Made on first use,
// when the core is told where the registry is.
ResourcesState& State()
{
    // The language runs this initialiser once even when two threads arrive together; the later one
    // waits until the state is complete.
    static ResourcesState* state = [] {
        ResourceLookup::Install(new RegistryLookup);
        return new ResourcesState;
    }();
    return *state;
}

void LogError(const wstring16& text)
{
    Debug log(u"Resources");
    log.DebugVar2(-1, u"%ls", text.c_str());
}

std::vector<wstring16> Fields(const wstring16& value)
{
    std::vector<wstring16> fields;
    StringUtils::SplitString(value, u",", fields, false);
    return fields;
}

// The index test lets callers ask about option fields an entry leaves out. The match is exact, so
// "Delay" is not "delay".
bool FieldIs(const std::vector<wstring16>& fields, size_t index, const char16* word)
{
    return index < fields.size() && fields[index] == word;
}

constexpr int kLargestFontSize = 400;

// Read as the C library reads a wide decimal: blanks, a sign, digits; 0 when
// there is no digit.
int LeadingInt(const wstring16& text, int absent)
{
    // Reading stops at the first character that is no digit, so "12pt" gives 12, while "pt" or a
    // lone "-" gives absent.
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    int64_t value = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        digits = true;
        // Digits stop being added once the value has passed the int range, so it stays below
        // 21474836480 and cannot overflow 64 bits however long the text is. "99999999999" stops at
        // 9999999999 and is then held to 2147483647.
        if (value < 2147483648LL) value = value * 10 + (text[i] - u'0');
    }
    if (!digits) return absent;
    if (negative) value = -value;
    if (value > 2147483647LL) value = 2147483647LL;
    if (value < -2147483648LL) value = -2147483648LL;
    return static_cast<int>(value);
}

// Only work for a queued group gives up a millisecond after each resource; a direct call passes
// null and runs on without this pause.
void Pace(const QueuedResources* group)
{
    if (group) SDL_Delay(1);
}

// The frame of every section reader: once per configuration object and
// section, each key a resource name, its value split at ",".
template <typename Entry>
void ReadSection(ConfigFile* cfg, const wstring16& section, Entry entry)
{
    // A null configuration or a section already on record ends the call without an error and
    // without a new record. Clearing the records is what allows a section to be read again.
    if (!cfg || Resources::ResourcesLoadingOrLoaded(cfg, section)) return;
    // The record is made before the first entry is read, so anyone asking during a long load
    // already sees the section as loading.
    Resources::RegisterResourceLoading(cfg, section);
    for (const wstring16& name : cfg->GetKeysInSection(section)) {
        const wstring16 value = static_cast<wstring16>(cfg->Value(section, name, u""));
        const std::vector<wstring16> fields = Fields(value);
        // An entry such as ",24" has no file in its first field. It is logged and passed over, and
        // the rest of the section is still read.
        if (fields.empty() || fields[0].empty()) {
            LogError(TextFormat::Format(u"Resource %ls in [%ls] of %ls names no file; skipped", name.c_str(),
                                        section.c_str(), cfg->GetName().c_str()));
            continue;
        }
        entry(name, value, fields);
        Resources::CountEntryRead();
    }
    // Must come after the loop: whoever sees the section as done may expect its entries to be
    // registered.
    Resources::MarkResourceAsDoneLoading(cfg, section);
}

ConfigFile* MakeCfg(const wstring16& name, const wstring16& path)
{
    auto* cfg = new ConfigFile(path, false, false, false, false);
    // The name stored here is what later ties this object to queued groups, which know their
    // configuration by name only.
    cfg->SetCfgFileName(name);
    return cfg;
}

Sound* MakeSound(const wstring16& path)
{
    Sound* sound = Sound::LoadSound(path, false);
    // A sound that failed to load stays null and is returned as such.
    if (sound) sound->SetVolume(128);
    return sound;
}

Music* MakeMusic(const wstring16& path)
{
    Music* music = Music::LoadMusic(path);
    // Read once into a local, so the test and the use see the same pointer even if another thread
    // changes the setting in between. The volume is set through the class, not the object, and so
    // also when the load gave null.
    const ConfigFileGame* settings = State().settings.load();
    Music::SetVolume(settings ? settings->GetMusicVolume() : 64);
    return music;
}

// Tries the packed form first and falls back to a whole sheet when LoadPacked gives null, so
// "packed" in an entry is a wish and not a guarantee. An entry with "noblack" goes straight to the
// whole sheet, because ProcessToNoBlackSurface runs on the sheet after loading.
ImageResource* MakeImageResource(const wstring16& spec)
{
    const Resources::ImageSpec parsed = Resources::ParseImageSpec(spec);
    // Packed frames are kept for per-pixel sheets, whose pixels are taken
    // as they are; a sheet whose pixels are changed after loading is whole.
    if (parsed.packed && parsed.perPixel && !parsed.noBlack)
        if (ImageResource* packed = ImageResource::LoadPacked(parsed.file, parsed.columns, parsed.rows)) return packed;
    SDL_PixelFormat* format = parsed.perPixel ? Canvas::FileFormat() : nullptr;
    auto* sheet = new ImageResource(parsed.file, parsed.columns, parsed.rows, format, parsed.transparent, parsed.rle);
    if (parsed.noBlack) sheet->ProcessToNoBlackSurface();
    return sheet;
}

// Collects the variants name1 to name10 that exist as objects; Find is given no maker here, unlike
// the lookup in GetSound. Gaps are allowed, so an index into the result is not the variant's
// number: with step1 and step3 made, index 1 is step3.
std::vector<wstring16> GatherVariants(const wstring16& group)
{
    std::vector<wstring16> names;
    for (int i = 1; i <= 10; ++i) {
        wstring16 name = TextFormat::Format(u"%ls%d", group.c_str(), i);
        if (State().sounds.Find(name)) names.push_back(std::move(name));
    }
    return names;
}

// Made on first use and again after DeleteGlobals. It has no lock, so the sound group choices
// belong to the main thread.
std::map<wstring16, int>& LastChoice()
{
    auto*& memory = State().lastChoice;
    if (!memory) memory = new std::map<wstring16, int>;
    return *memory;
}

// One entry of a section: a delayed one leaves only its entry text; any
// other is made at once and registered together with it, so a lookup on the
// main thread never finds the entry text alone and makes a second copy
// from the same file while the loader makes the first.
template <typename T, typename Make>
void Enter(ResourceRegistry<T>& registry, const wstring16& name, const wstring16& spec, bool delayed,
           const QueuedResources* group, Make make)
{
    // make is not called on this path, so a delayed entry touches no file yet.
    if (delayed) {
        registry.RegisterSpec(name, spec);
        return;
    }
    // make runs before Add is entered, so the slow file work is finished by the time the registry
    // is given the object and its text together.
    registry.Add(name, spec, make());
    Pace(group);
}

// Gives the first match in queue order. The caller must hold queueMutex for the search and for as
// long as it uses the pointer, since another thread may erase the group once the lock is free.
template <typename Match>
QueuedResources* FindGroup(Match match)
{
    for (QueuedResources& group : State().queue) {
        if (match(group)) return &group;
    }
    return nullptr;
}

}  // namespace

// ---- The loader thread ----

Resources::Resources(MessageHandler* parent) : Thread(parent)
{
    SetName(u"Resources");
    {
        // Ids are handed out under this lock in Append, so the restart at 1 takes it too. It comes
        // before Start, so the loader does not run until the counter is set.
        std::lock_guard<std::mutex> lock(State().queueMutex);
        State().nextId = 1;
    }
    Start();
}

Resources::~Resources()
{
    // The order matters: the loader thread still uses this object, the queue and the records until
    // it has left OnExecute. Only when it no longer executes are they cleared, and a load in
    // progress is therefore waited for.
    Stop();
    while (IsExecuting()) SDL_Delay(1);
    ClearAllQueuedResources();
    ClearResourceLoadedRecords();
}

int Resources::OnExecute()
{
    // The loader works on a copy, so an owner that removes its group
    // meanwhile cannot pull it from under the loader.
    QueuedResources group;
    // Stored from inside the thread, since the clock is that of whichever thread asks for it.
    State().loaderClock.store(ThreadClock::OfThisThread().Id(), std::memory_order_relaxed);
    while (WaitForWork(group)) {
        LoadGroup(group);
        // A group removed while it loaded gets no cue, though the resources it made stay
        // registered. A group with a listener leaves the queue right after its cue; one without
        // stays, marked loaded, so its owner can poll for it.
        if (FinishGroup(group.id) && group.listener) {
            // The listener is called on the loader thread. The queue lock is not held here, so the
            // listener may itself queue or clear groups.
            group.listener->Cue(CUE_RESOURCES_LOADED, group.id, group.type, group.cfgName, group.section, group.user);
            ClearQueuedResource(group.id);
        }
        // A screen may be waiting for the group: the main loop looks at once.
        PlatformEvents::Wake();
        SDL_Delay(1);
    }
    return GetReturnValue();
}

bool Resources::WaitForWork(QueuedResources& out)
{
    std::unique_lock<std::mutex> lock(State().queueMutex);
    const QueuedResources* group = nullptr;
    // The condition is tested under the lock on each wake-up. A stop ends the wait even while
    // paused or with nothing queued; a pause keeps the loader asleep even when groups are waiting.
    State().queueChanged.wait(lock, [&] {
        if (!IsRunning()) return true;
        if (IsPaused()) return false;
        group = FindGroup([](const QueuedResources& g) { return !g.loaded; });
        return group != nullptr;
    });
    // The wait also ends for a stop, when group may still be null, so this test has to come before
    // the copy.
    if (!IsRunning()) return false;
    // The lock has been held since the condition found the group, so the pointer is still good.
    // The copy is what the loader works on once the lock is gone.
    out = *group;
    return true;
}

void Resources::OnStop() { WakeLoader(); }

void Resources::OnResume() { WakeLoader(); }

void Resources::WakeLoader()
{
    // Taking the lock first means the loader is either still to test its
    // condition, and sees the change, or already asleep, and is woken.
    { std::lock_guard<std::mutex> lock(State().queueMutex); }
    State().queueChanged.notify_all();
}

// A group of loose names needs no configuration and is handled first. For the others a
// configuration that cannot be found, or a section already on record, makes the reader return at
// once; the group is then still marked loaded, so nobody waits for it forever.
void Resources::LoadGroup(const QueuedResources& group)
{
    if (group.type == RESOURCE_VARIOUS) {
        LoadVariousResources(&group);
        return;
    }
    ConfigFile* cfg = GetCfg(group.cfgName);
    switch (group.type) {
    case RESOURCE_SOUNDS: CreateSounds(cfg, group.section, &group); break;
    case RESOURCE_MUSIC: CreateMusic(cfg, group.section, &group); break;
    case RESOURCE_FONTS: CreateFonts(cfg, group.section, &group); break;
    case RESOURCE_IMAGES: CreateImageResources(cfg, group.section, &group); break;
    case RESOURCE_CONFIGS: CreateCfgs(cfg, group.section, &group); break;
    default: break;
    }
}

// Marks the group loaded under the queue lock, so a poller that sees the
// flag also sees every resource the group registered. False when the group
// was removed while it loaded.
bool Resources::FinishGroup(int id)
{
    std::lock_guard<std::mutex> lock(State().queueMutex);
    // Searched again by id because the loader holds only a copy, and the queue may have changed
    // while it worked.
    QueuedResources* group = FindGroup([id](const QueuedResources& g) { return g.id == id; });
    if (!group) return false;
    group->loaded = true;
    return true;
}

void Resources::SetSettings(const ConfigFileGame* settings)
{
    State().settings = settings;
}

// ---- Lookup ----

ConfigFile* Resources::GetCfg(const wstring16& name)
{
    // The function passed to Get builds the object from the entry text. What that text is differs
    // by kind: a bare path for configurations, sounds and music, but the whole comma-separated
    // entry for fonts and sheets.
    return State().cfgs.Get(name, [](const wstring16& n, const wstring16& path) { return MakeCfg(n, path); });
}

Font* Resources::GetFont(const wstring16& name)
{
    return State().fonts.Get(name, [](const wstring16& n, const wstring16& spec) { return CreateNewFont(n, spec); });
}

Sound* Resources::GetSound(const wstring16& name)
{
    return State().sounds.Get(name, [](const wstring16&, const wstring16& path) { return MakeSound(path); });
}

Music* Resources::GetMusic(const wstring16& name)
{
    return State().music.Get(name, [](const wstring16&, const wstring16& path) { return MakeMusic(path); });
}

ImageResource* Resources::GetImageResource(const wstring16& name)
{
    return State().images.Get(name,
                              [](const wstring16&, const wstring16& spec) { return MakeImageResource(spec); });
}

// Each call makes a new Image over the sheet registered under the name, and the registry does not
// keep it. Null when no sheet is found.
Image* Resources::NewImage(const wstring16& name)
{
    ImageResource* sheet = GetImageResource(name);
    return sheet ? new Image(sheet, 0, 0, false, false) : nullptr;
}

wstring16 Resources::GetString(const wstring16& key)
{
    ConfigFile* strings = GetCfg(u"CFG_STRINGS");
    // A missing configuration and a missing key both give an empty text, so a caller cannot tell
    // them from a text that is really empty.
    return strings ? static_cast<wstring16>(strings->Value(u"text", key, u"")) : wstring16();
}

// ---- Registration ----

void Resources::RegisterCfg(ConfigFile* cfg, const wstring16& name)
{
    // Without this name ResourcesQueuedOrLoaded could not match the configuration with groups in
    // the queue. A null cfg is not named but is still passed to the registry.
    if (cfg) cfg->SetCfgFileName(name);
    State().cfgs.Register(name, cfg);
}

void Resources::RegisterFont(Font* font, const wstring16& name) { State().fonts.Register(name, font); }
void Resources::RegisterSound(Sound* sound, const wstring16& name) { State().sounds.Register(name, sound); }
void Resources::RegisterMusic(Music* music, const wstring16& name) { State().music.Register(name, music); }
void Resources::RegisterImageResource(ImageResource* sheet, const wstring16& name)
{
    State().images.Register(name, sheet);
}

void Resources::RegisterCfgName(const wstring16& name, const wstring16& path) { State().cfgs.RegisterSpec(name, path); }
void Resources::RegisterFontName(const wstring16& name, const wstring16& spec) { State().fonts.RegisterSpec(name, spec); }
void Resources::RegisterSoundName(const wstring16& name, const wstring16& path) { State().sounds.RegisterSpec(name, path); }
void Resources::RegisterMusicName(const wstring16& name, const wstring16& path) { State().music.RegisterSpec(name, path); }
void Resources::RegisterImageResourceName(const wstring16& name, const wstring16& spec)
{
    State().images.RegisterSpec(name, spec);
}

// ---- Creation of one resource ----

Font* Resources::CreateNewFont(const wstring16& /*name*/, const wstring16& spec)
{
    const FontSpec parsed = ParseFontSpec(spec);
    return new Font(parsed.file, parsed.size, parsed.style);
}

// Splits "a.ttf,24,1,delay" into file, size 24, style 1 and the delay mark. Numbers without a
// digit become 0, and the delay word counts only as the fourth field.
Resources::FontSpec Resources::ParseFontSpec(const wstring16& spec)
{
    const std::vector<wstring16> fields = Fields(spec);
    FontSpec parsed;
    if (!fields.empty()) parsed.file = fields[0];
    if (fields.size() > 1) parsed.size = LeadingInt(fields[1], 0);
    if (fields.size() > 2) parsed.style = LeadingInt(fields[2], 0);
    // Kept before the size is held to its range, so that CreateFonts can see that the two differ
    // and tell the user.
    parsed.askedSize = parsed.size;
    // A point size no screen of 600 rows can show is held to one it can:
    // the font library would try to build every glyph at it. No size (0)
    // stays: such a font is not opened.
    if (parsed.size < 0 || parsed.size > kLargestFontSize) {
        // A size of 500 becomes 400 and one of -5 becomes 0.
        const int held = std::clamp(parsed.size, 0, kLargestFontSize);
        Debug log(u"Resources");
        log.DebugVar2(0, u"The font %ls asks for size %d; %d is used.", spec.c_str(), parsed.size, held);
        parsed.size = held;
    }
    parsed.delayed = FieldIs(fields, 3, u"delay");
    return parsed;
}

// For "hero.png,4,2,perpixel,packed" this gives 4 columns, 2 rows and two options. The options may
// stand in any order, and a word not listed below is ignored without a message.
Resources::ImageSpec Resources::ParseImageSpec(const wstring16& spec)
{
    const std::vector<wstring16> fields = Fields(spec);
    ImageSpec parsed;
    if (!fields.empty()) parsed.file = fields[0];
    if (fields.size() > 1) parsed.columns = LeadingInt(fields[1], 0);
    if (fields.size() > 2) parsed.rows = LeadingInt(fields[2], 0);
    // Option words count from the fourth field on, each on its own.
    for (size_t i = 3; i < fields.size(); ++i) {
        const wstring16& word = fields[i];
        if (word == u"perpixel") parsed.perPixel = true;
        // The one option that switches something off; the others each set a flag.
        if (word == u"opaque") parsed.transparent = false;
        if (word == u"rle") parsed.rle = true;
        if (word == u"noblack") parsed.noBlack = true;
        if (word == u"delay") parsed.delayed = true;
        if (word == u"packed") parsed.packed = true;
    }
    return parsed;
}

// Asks without making anything: Find gets no maker, so an entry known only by its text answers
// false. Kinds outside the five registries answer false too.
bool Resources::IsCreated(ResourceType kind, const wstring16& name)
{
    switch (kind) {
    case RESOURCE_CONFIGS: return State().cfgs.Find(name) != nullptr;
    case RESOURCE_FONTS: return State().fonts.Find(name) != nullptr;
    case RESOURCE_SOUNDS: return State().sounds.Find(name) != nullptr;
    case RESOURCE_MUSIC: return State().music.Find(name) != nullptr;
    case RESOURCE_IMAGES: return State().images.Find(name) != nullptr;
    default: return false;
    }
}

bool Resources::CanRemakeImageResource(const wstring16& name)
{
    // The entry text is what a sheet is built from, so a name without one could not be made again
    // once its sheet is gone.
    return State().images.HasSpec(name);
}

Sound* Resources::CreateNewSound(const wstring16& name, const wstring16& path)
{
    Sound* sound = MakeSound(path);
    // Only the object and its name go to the registry, not the path. A null from a failed load is
    // registered and returned in the same way.
    RegisterSound(sound, name);
    return sound;
}

Music* Resources::CreateNewMusic(const wstring16& name, const wstring16& path)
{
    Music* music = MakeMusic(path);
    RegisterMusic(music, name);
    return music;
}

ImageResource* Resources::CreateNewImageResource(const wstring16& name, const wstring16& spec)
{
    ImageResource* sheet = MakeImageResource(spec);
    RegisterImageResource(sheet, name);
    return sheet;
}

// Registers one sound for each numbered file that exists. For the name "step" and the file
// "snd/walk.ogg" it looks for snd/walk1.ogg to snd/walk10.ogg and registers those found as step1
// to step10. The plain name itself gets no sound.
void Resources::CreateNewSoundGroup(const wstring16& name, const wstring16& file, bool delayed,
                                    const QueuedResources* group)
{
    // The extension is what follows the last dot of the file's own name, so
    // a dot in a folder name or a second dot in the file name still gives
    // the right variant paths.
    const size_t slash = file.find_last_of(u"/\\");
    const size_t dot = file.rfind(u'.');
    // Refused are a name without a dot, a dot that belongs to a folder as in "snd.d/walk", and a
    // dot with nothing after it.
    if (dot == wstring16::npos || (slash != wstring16::npos && dot < slash) || dot + 1 == file.size()) {
        LogError(TextFormat::Format(u"Sound group %ls: the file %ls has no extension; no variant registered",
                                    name.c_str(), file.c_str()));
        return;
    }
    const wstring16 stem = file.substr(0, dot);
    const wstring16 extension = file.substr(dot + 1);
    for (int i = 1; i <= 10; ++i) {
        const wstring16 path = TextFormat::Format(u"%ls%d.%ls", stem.c_str(), i, extension.c_str());
        // A missing number is passed over rather than ending the search, so files 1, 2 and 5 give
        // three variants.
        if (!File::Exists(path)) continue;
        const wstring16 variant = TextFormat::Format(u"%ls%d", name.c_str(), i);
        Enter(State().sounds, variant, path, delayed, group, [&path] { return MakeSound(path); });
    }
}

// ---- Section readers ----

void Resources::CreateCfgs(ConfigFile* cfg, const wstring16& section, const QueuedResources* group)
{
    ReadSection(cfg, section, [group](const wstring16& name, const wstring16&, const std::vector<wstring16>& f) {
        // The maker may hold references to name and f because Enter calls it before returning.
        Enter(State().cfgs, name, f[0], FieldIs(f, 1, u"delay"), group, [&] { return MakeCfg(name, f[0]); });
    });
}

void Resources::CreateFonts(ConfigFile* cfg, const wstring16& section, const QueuedResources* group)
{
    ReadSection(cfg, section, [cfg, &section, group](const wstring16& name, const wstring16& value,
                                                     const std::vector<wstring16>&) {
        const FontSpec parsed = ParseFontSpec(value);
        // Told whatever the log says: the texts in that font come out at a
        // size nobody asked for.
        if (parsed.askedSize != parsed.size)
            Debug::TellUser(TextFormat::Format(u"%ls [%ls] %ls=%ls: the size %d is outside 0 to %d; %d is used.",
                                               cfg->GetFileName().c_str(), section.c_str(), name.c_str(), value.c_str(),
                                               parsed.askedSize, kLargestFontSize, parsed.size));
        // The whole value is registered, not just the file, because size and style are needed
        // again if the font is made later.
        Enter(State().fonts, name, value, parsed.delayed, group, [&] { return CreateNewFont(name, value); });
    });
}

void Resources::CreateSounds(ConfigFile* cfg, const wstring16& section, const QueuedResources* group)
{
    ReadSection(cfg, section, [group](const wstring16& name, const wstring16&, const std::vector<wstring16>& f) {
        // The words "group" and "delay" may follow the file in either order, so both fields are
        // tested for each.
        const bool delayed = FieldIs(f, 1, u"delay") || FieldIs(f, 2, u"delay");
        if (FieldIs(f, 1, u"group") || FieldIs(f, 2, u"group")) {
            CreateNewSoundGroup(name, f[0], delayed, group);
            return;
        }
        Enter(State().sounds, name, f[0], delayed, group, [&] { return MakeSound(f[0]); });
    });
}

void Resources::CreateMusic(ConfigFile* cfg, const wstring16& section, const QueuedResources* group)
{
    ReadSection(cfg, section, [group](const wstring16& name, const wstring16&, const std::vector<wstring16>& f) {
        Enter(State().music, name, f[0], FieldIs(f, 1, u"delay"), group, [&] { return MakeMusic(f[0]); });
    });
}

void Resources::CreateImageResources(ConfigFile* cfg, const wstring16& section, const QueuedResources* group)
{
    // Sheets are the slowest to make; a direct call also pauses every ten
    // entries so a long list cannot freeze the screen.
    int sincePause = 0;
    ReadSection(cfg, section,
                [group, &sincePause](const wstring16& name, const wstring16& value, const std::vector<wstring16>&) {
                    const bool delayed = ParseImageSpec(value).delayed;
                    // A queued group pauses before each sheet it makes. Otherwise the count
                    // decides: ten entries pass, delayed ones included, and the pause comes before
                    // the eleventh. The count lives outside the function because that runs anew
                    // for each entry.
                    if ((!delayed && group) || sincePause >= 10) {
                        SDL_Delay(1);
                        sincePause = 0;
                    }
                    ++sincePause;
                    if (delayed) {
                        RegisterImageResourceName(name, value);
                    } else {
                        // Enter is not used here because its pause comes after the resource, and
                        // this reader has already made its own before it.
                        State().images.Add(name, value, MakeImageResource(value));
                    }
                });
}

// Keeps all entries as text, whether they say "delay" or not. It goes through ReadSection and so
// leaves a done record: a later CreateImageResources on the same configuration and section does
// nothing, and the reverse holds too.
void Resources::RegisterImageResourceNames(ConfigFile* cfg, const wstring16& section)
{
    ReadSection(cfg, section, [](const wstring16& name, const wstring16& value, const std::vector<wstring16>&) {
        RegisterImageResourceName(name, value);
    });
}

void Resources::LoadVariousResources(const QueuedResources* group)
{
    if (!group) return;
    // Walks all the slots of the group, so unused ones, left empty, are counted as read as well.
    for (const wstring16& name : group->names) {
        LoadOneVariousResource(name);
        CountEntryRead();
    }
}

// Relaxed order is enough, since the number only shows progress and no other data is read on the
// strength of it.
void Resources::CountEntryRead() { State().entriesRead.fetch_add(1, std::memory_order_relaxed); }

unsigned Resources::EntriesRead() { return State().entriesRead.load(std::memory_order_relaxed); }

long long Resources::LoaderProcessorMs()
{
    // The thread's clock is shared as a plain id, so another thread can ask for the loader's time.
    return ThreadClock::FromId(State().loaderClock.load(std::memory_order_relaxed)).UsedMs();
}

void Resources::LoadOneVariousResource(const wstring16& name)
{
    if (name.empty()) return;
    // The kinds are tried in this order and the first that has the name ends the search. A name
    // used both for a sheet and a sound therefore loads only the sheet. The lookups do the
    // loading, so delayed entries are made here.
    if (GetImageResource(name) || GetMusic(name) || GetSound(name) || GetCfg(name)) return;
    GetFont(name);
}

// ---- Loading records ----

void Resources::RegisterResourceLoading(const ConfigFile* cfg, const wstring16& section)
{
    if (!cfg) return;
    std::lock_guard<std::mutex> lock(State().recordsMutex);
    // Adds without looking for an equal record; ReadSection asks ResourcesLoadingOrLoaded first.
    State().records.push_back(LoadingRecord{cfg->GetObjectId(), section, false});
}

// Sets the first matching record, the same one the questions below find. If the records were
// cleared meanwhile there is nothing to mark, and the call passes quietly.
void Resources::MarkResourceAsDoneLoading(const ConfigFile* cfg, const wstring16& section)
{
    if (!cfg) return;
    std::lock_guard<std::mutex> lock(State().recordsMutex);
    for (LoadingRecord& record : State().records) {
        if (record.cfgId == cfg->GetObjectId() && record.section == section) {
            record.done = true;
            return;
        }
    }
}

// True from the moment reading begins, unlike ResourcesLoaded, which waits for the end. A null
// configuration is never on record.
bool Resources::ResourcesLoadingOrLoaded(const ConfigFile* cfg, const wstring16& section)
{
    if (!cfg) return false;
    std::lock_guard<std::mutex> lock(State().recordsMutex);
    for (const LoadingRecord& record : State().records) {
        if (record.cfgId == cfg->GetObjectId() && record.section == section) return true;
    }
    return false;
}

bool Resources::ResourcesLoaded(const ConfigFile* cfg, const wstring16& section)
{
    if (!cfg) return false;
    std::lock_guard<std::mutex> lock(State().recordsMutex);
    for (const LoadingRecord& record : State().records) {
        if (record.cfgId == cfg->GetObjectId() && record.section == section) return record.done;
    }
    return false;
}

bool Resources::ResourcesLoadingOrLoaded(const wstring16& cfgName, const wstring16& section)
{
    // Asking by name goes through GetCfg, so the question itself may build a configuration that
    // was known only by its path.
    return ResourcesLoadingOrLoaded(GetCfg(cfgName), section);
}

bool Resources::ResourcesLoaded(const wstring16& cfgName, const wstring16& section)
{
    return ResourcesLoaded(GetCfg(cfgName), section);
}

void Resources::ClearResourceLoadedRecords()
{
    std::lock_guard<std::mutex> lock(State().recordsMutex);
    // Forgets only that the sections were read; the resources stay registered. A section read
    // again afterwards makes its entries anew.
    State().records.clear();
}

// ---- Purging and destruction ----

void Resources::PurgeCfg(const wstring16& name) { State().cfgs.Purge(name); }
void Resources::PurgeFont(const wstring16& name) { State().fonts.Purge(name); }
void Resources::PurgeSound(const wstring16& name) { State().sounds.Purge(name); }
void Resources::PurgeMusic(const wstring16& name) { State().music.Purge(name); }
void Resources::PurgeImageResource(const wstring16& name)
{
    // Deleting a sheet under a live Image would leave it drawing freed
    // pixels; such a sheet goes with its last Image instead.
    ImageResource* sheet = State().images.Take(name);
    if (sheet && sheet->ReleaseWhenUnused()) delete sheet;
}

namespace {
// Takes out the sheets that no Image uses, that can be made again and that chosen accepts. Each is
// asked once more through ReleaseWhenUnused before it is deleted, so the count seen during the
// search is not the last word.
void PurgeUndrawnWhere(const std::function<bool(const ImageResource*)>& chosen)
{
    const std::vector<ImageResource*> taken = State().images.TakeRemakable(
        [&chosen](const ImageResource* sheet) { return sheet->GetImageCount() == 0 && chosen(sheet); });
    for (ImageResource* sheet : taken) {
        if (sheet->ReleaseWhenUnused()) delete sheet;
    }
}
}  // namespace

void Resources::PurgeUndrawnImageResources(const std::vector<const ImageResource*>& sheets)
{
    // The given pointers are only compared and never followed. Duplicates fall together in the
    // set, and an empty list purges nothing.
    const std::set<const ImageResource*> chosen(sheets.begin(), sheets.end());
    PurgeUndrawnWhere([&chosen](const ImageResource* sheet) { return chosen.count(sheet) > 0; });
}

void Resources::PurgeUndrawnImageResources()
{
    PurgeUndrawnWhere([](const ImageResource*) { return true; });
}

namespace {
// Purges under the key names found in the section. The loading record is left as it is, so reading
// the section again does nothing until the records are cleared.
template <typename Purge>
void PurgeSection(const wstring16& cfgName, const wstring16& section, Purge purge)
{
    ConfigFile* cfg = Resources::GetCfg(cfgName);
    if (!cfg) return;
    for (const wstring16& name : cfg->GetKeysInSection(section)) purge(name);
}
}  // namespace

void Resources::PurgeCfgs(const wstring16& cfgName, const wstring16& section) { PurgeSection(cfgName, section, PurgeCfg); }
void Resources::PurgeFonts(const wstring16& cfgName, const wstring16& section) { PurgeSection(cfgName, section, PurgeFont); }
void Resources::PurgeSounds(const wstring16& cfgName, const wstring16& section)
{
    PurgeSection(cfgName, section, PurgeSound);
}
void Resources::PurgeMusic(const wstring16& cfgName, const wstring16& section)
{
    // PurgeMusic has two overloads, and the template cannot tell which one is meant without the
    // cast.
    PurgeSection(cfgName, section, static_cast<void (*)(const wstring16&)>(&Resources::PurgeMusic));
}
void Resources::PurgeDelayedSounds(const wstring16& cfgName, const wstring16& section)
{
    ConfigFile* cfg = GetCfg(cfgName);
    if (!cfg) return;
    for (const wstring16& name : cfg->GetKeysInSection(section)) {
        const std::vector<wstring16> fields = Fields(static_cast<wstring16>(cfg->Value(section, name, u"")));
        // A group's variants stand under other names and are chosen only
        // among those made: a group is never purged here.
        const bool delayed = FieldIs(fields, 1, u"delay") || FieldIs(fields, 2, u"delay");
        if (!delayed || FieldIs(fields, 1, u"group") || FieldIs(fields, 2, u"group")) continue;
        Sound* sound = State().sounds.Find(name);
        // Find makes nothing, so a delayed sound not yet loaded is left alone instead of being
        // loaded just to be purged. One that is playing is kept for a later call.
        if (sound && !sound->IsPlaying()) State().sounds.Purge(name);
    }
}

void Resources::PurgeImageResources(const wstring16& cfgName, const wstring16& section)
{
    PurgeSection(cfgName, section, PurgeImageResource);
}

void Resources::ForgetCfg(const ConfigFile* cfg) { State().cfgs.Forget(cfg); }
void Resources::DestroyCfgs() { State().cfgs.Destroy(); }
void Resources::DestroyFonts() { State().fonts.Destroy(); }
void Resources::DestroySounds() { State().sounds.Destroy(); }
void Resources::DestroyMusic() { State().music.Destroy(); }
void Resources::DestroyImageResources() { State().images.Destroy(); }

// ---- Sound groups ----

wstring16 Resources::GetSoundOneOf(const wstring16& name, bool allowRepeat)
{
    const std::vector<wstring16> variants = GatherVariants(name);
    const int n = static_cast<int>(variants.size());
    if (n == 0) return u"";
    // The draw serves directly as an index into variants, so it has to lie from 0 to n - 1.
    int e = RuntimeRandom::Below(n);
    // A lone variant has to repeat, and with repeats allowed the memory is neither read nor
    // changed.
    if (n >= 2 && !allowRepeat) {
        auto& memory = LastChoice();
        auto it = memory.find(name);
        // A repeat moves on to the next variant and wraps at the end: with three variants and 2
        // drawn twice running, the second answer is 0. The variant after the last one is thus
        // reached by two of the draws.
        if (it != memory.end() && it->second == e) e = (e + 1 == n) ? 0 : e + 1;
        memory[name] = e;
    }
    return variants[e];
}

wstring16 Resources::GetSoundInOrder(const wstring16& name, bool alwaysFirst, bool noRandomStart)
{
    const std::vector<wstring16> variants = GatherVariants(name);
    const int n = static_cast<int>(variants.size());
    if (n == 0) return u"";
    // Leaves the memory alone, so a later call in order goes on from where it was.
    if (alwaysFirst) return variants[0];
    auto& memory = LastChoice();
    auto it = memory.find(name);
    int chosen;
    // The turn goes on after the remembered index, which GetSoundOneOf may also have written under
    // this name. With three variants, 1 leads to 2 and 2 leads to 3 % 3 = 0; a stale index of 5
    // gives 6 % 3 = 0 and so stays in range.
    if (it != memory.end()) {
        // A group that lost variants may hold an index past its end.
        chosen = (it->second < 0 ? 0 : it->second + 1) % n;
    } else {
        chosen = noRandomStart ? 0 : RandomNumbers::RandInt(0, n - 1);
    }
    memory[name] = chosen;
    return variants[chosen];
}

void Resources::DeleteGlobals()
{
    delete State().lastChoice;
    // Set to null so that the next use makes a fresh memory instead of touching the deleted one.
    State().lastChoice = nullptr;
}

// ---- The queue ----

int Resources::Queue(ResourceType type, const wstring16& cfgName, const wstring16& section, CueListener* listener,
                     int user)
{
    // The range test relies on RESOURCE_VARIOUS being the lowest kind and RESOURCE_CONFIGS the
    // highest.
    if (type < RESOURCE_VARIOUS || type > RESOURCE_CONFIGS) {
        LogError(TextFormat::Format(u"Queue refused: resource kind %d is unknown ([%ls] of %ls)",
                                    static_cast<int>(type), section.c_str(), cfgName.c_str()));
        return kRefused;
    }
    // Looked up on the caller's thread, so a wrong name is refused at once rather than found out
    // by the loader.
    ConfigFile* cfg = GetCfg(cfgName);
    if (!cfg) {
        LogError(TextFormat::Format(u"Queue refused: no configuration is registered as %ls (section %ls)",
                                    cfgName.c_str(), section.c_str()));
        return kRefused;
    }
    // Nothing is added in this case, so the listener gets no cue for this call; the caller has to
    // act on the answer.
    if (ResourcesQueuedOrLoaded(cfg, section)) return kAlreadyQueuedOrLoaded;
    QueuedResources group;
    group.type = type;
    group.cfgName = cfgName;
    group.section = section;
    group.listener = listener;
    group.user = user;
    return Append(group);
}

int Resources::Queue(CueListener* listener, const std::vector<wstring16>& names)
{
    QueuedResources group;
    group.type = RESOURCE_VARIOUS;
    group.listener = listener;
    // Copies as many names as the group has slots for; names past that are not queued. Slots left
    // empty are skipped when the group loads.
    for (size_t i = 0; i < names.size() && i < group.names.size(); ++i) group.names[i] = names[i];
    return Append(group);
}

int Resources::Append(QueuedResources& group)
{
    {
        std::lock_guard<std::mutex> lock(State().queueMutex);
        // The id is written into the caller's group before the copy goes into the queue, so both
        // carry it.
        group.id = State().nextId++;
        State().queue.push_back(group);
    }
    // Told after the lock is released, so the woken loader does not run straight into a held lock.
    State().queueChanged.notify_all();
    // Taken from the caller's group, since the one in the queue may already be loaded and cleared.
    return group.id;
}

bool Resources::ResourcesQueuedOrLoaded(const ConfigFile* cfg, const wstring16& section)
{
    if (!cfg) return false;
    if (ResourcesLoadingOrLoaded(cfg, section)) return true;
    const wstring16& name = cfg->GetCfgFileName();
    // Groups of loose names set no configuration name, so an unnamed configuration must not be
    // looked for: with an empty section it could match one of them.
    return !name.empty() && ResourcesInQueue(name, section);
}

bool Resources::ResourcesInQueue(const wstring16& cfgName, const wstring16& section)
{
    std::lock_guard<std::mutex> lock(State().queueMutex);
    // Loaded groups not yet cleared count as well.
    return FindGroup([&](const QueuedResources& g) { return g.cfgName == cfgName && g.section == section; }) != nullptr;
}

bool Resources::ResourcesLoadedInQueue(int id)
{
    std::lock_guard<std::mutex> lock(State().queueMutex);
    const QueuedResources* group = FindGroup([id](const QueuedResources& g) { return g.id == id; });
    // False also for an id no longer in the queue. A group with a listener is removed after its
    // cue, so polling its id then does not answer true.
    return group && group->loaded;
}

bool Resources::ResourcesLoadedInQueue(const wstring16& cfgName, const wstring16& section)
{
    std::lock_guard<std::mutex> lock(State().queueMutex);
    const QueuedResources* group =
        FindGroup([&](const QueuedResources& g) { return g.cfgName == cfgName && g.section == section; });
    return group && group->loaded;
}

bool Resources::IsGroupLoaded(const wstring16& cfgName, const wstring16& section)
{
    // Both are needed: the queue answers for a group still waiting to be cleared, while the record
    // remains after the group has left the queue or when the section was read directly.
    return ResourcesLoadedInQueue(cfgName, section) || ResourcesLoaded(cfgName, section);
}

bool Resources::GetFirstUnloadedQueuedResource(QueuedResources& out)
{
    std::lock_guard<std::mutex> lock(State().queueMutex);
    // The group the loader is working on still counts as unloaded, so it can be the one returned.
    // out is left untouched when there is none.
    const QueuedResources* group = FindGroup([](const QueuedResources& g) { return !g.loaded; });
    if (!group) return false;
    out = *group;
    return true;
}

// Removing the group the loader is busy with does not stop that load: it goes on with its copy,
// but FinishGroup then finds nothing and no cue follows. An unknown id changes nothing.
void Resources::ClearQueuedResource(int id)
{
    std::lock_guard<std::mutex> lock(State().queueMutex);
    auto& queue = State().queue;
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->id == id) {
            queue.erase(it);
            return;
        }
    }
}

void Resources::ClearQueuedResource(const wstring16& cfgName, const wstring16& section)
{
    std::lock_guard<std::mutex> lock(State().queueMutex);
    auto& queue = State().queue;
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        // Only the first match goes; a second group with the same names would stay.
        if (it->cfgName == cfgName && it->section == section) {
            queue.erase(it);
            return;
        }
    }
}

void Resources::ClearAllQueuedResources()
{
    std::lock_guard<std::mutex> lock(State().queueMutex);
    // The id counter is left running, so groups queued later do not reuse the id of one dropped
    // here.
    State().queue.clear();
}
