// The registry of every named resource of the engine and the game
// (configurations, fonts, sounds, music, sprite sheets) and the loader thread
// that fills it from queued groups while the screen keeps animating. All
// operations are static; the one Resources object is the loader thread,
// created before any configuration is read and deleted at shutdown; it
// sleeps while nothing is queued, so it costs nothing at rest. The
// registries own what they hold: callers never delete what a getter returns,
// except the Image of NewImage. Lookups are safe on any thread.
#pragma once

#include <vector>

#include "core/QueuedResources.h"
#include "core/Thread.h"

class ConfigFile;
class ConfigFileGame;
class CueListener;
class Font;
class Image;
class ImageResource;
class Music;
class Sound;

class Resources final : public Thread {
public:
    // What Queue answers besides a new group's id.
    static constexpr int kAlreadyQueuedOrLoaded = -1;  // poll IsGroupLoaded
    static constexpr int kRefused = -2;                // nothing will load; do not poll

    // A sprite-sheet entry: file[,columns[,rows[,option words...]]].
    struct ImageSpec {
        wstring16 file;
        int columns = 1;
        int rows = 1;
        bool perPixel = false;          // "perpixel": the file's own format with its alpha
        bool transparent = true;        // cleared by "opaque"
        bool rle = false;               // "rle"
        bool noBlack = false;           // "noblack"
        bool delayed = false;           // "delay": made by the first lookup
        bool packed = false;            // "packed": frames held packed, cut out when drawn (per-pixel sheets)
    };
    // A font entry: file[,size[,style[,"delay"]]]; size 16 and style 0 when absent.
    struct FontSpec {
        wstring16 file;
        int size = 16;
        int style = 0;
        bool delayed = false;
        int askedSize = 16;             // as written, before it was held
    };

    explicit Resources(MessageHandler* parent = nullptr);
    ~Resources() override;

    // The loader loop: it sleeps until a group is queued (or it is resumed
    // or stopped) and loads the groups one at a time in queuing order.
    int OnExecute() override;
    void OnStop() override;
    void OnResume() override;

    // The settings whose music volume new music gets; none gives 64.
    static void SetSettings(const ConfigFileGame* settings);

    // Lookup, creating from the registered entry text on first use.
    static ConfigFile* GetCfg(const wstring16& name);
    static Font* GetFont(const wstring16& name);
    static Sound* GetSound(const wstring16& name);
    static Music* GetMusic(const wstring16& name);
    static ImageResource* GetImageResource(const wstring16& name);
    // A new image over the named sheet, owned by the caller; null without one.
    static Image* NewImage(const wstring16& name);
    // The display text of CFG_STRINGS [text] key; "" when there is none.
    static wstring16 GetString(const wstring16& key);

    // Whether an object of the kind exists under the name; never creates.
    static bool IsCreated(ResourceType kind, const wstring16& name);
    // Whether the registry knows the file of the sprite sheet, so that one
    // purged is made again by the next lookup.
    static bool CanRemakeImageResource(const wstring16& name);
    static ImageSpec ParseImageSpec(const wstring16& spec);
    static FontSpec ParseFontSpec(const wstring16& spec);

    // Registration; an object replaced under a name is kept until destroy.
    static void RegisterCfg(ConfigFile* cfg, const wstring16& name);
    static void RegisterFont(Font* font, const wstring16& name);
    static void RegisterSound(Sound* sound, const wstring16& name);
    static void RegisterMusic(Music* music, const wstring16& name);
    static void RegisterImageResource(ImageResource* sheet, const wstring16& name);
    static void RegisterCfgName(const wstring16& name, const wstring16& path);
    static void RegisterFontName(const wstring16& name, const wstring16& spec);
    static void RegisterSoundName(const wstring16& name, const wstring16& path);
    static void RegisterMusicName(const wstring16& name, const wstring16& path);
    static void RegisterImageResourceName(const wstring16& name, const wstring16& spec);

    // Creation of one resource. The font is returned unregistered; the
    // others are registered under the name.
    static Font* CreateNewFont(const wstring16& name, const wstring16& spec);
    static Sound* CreateNewSound(const wstring16& name, const wstring16& path);
    static Music* CreateNewMusic(const wstring16& name, const wstring16& path);
    static ImageResource* CreateNewImageResource(const wstring16& name, const wstring16& spec);
    // Registers the numbered variants 1 to 10 of a group found on disk.
    static void CreateNewSoundGroup(const wstring16& name, const wstring16& file, bool delayed,
                                    const QueuedResources* group);

    // Section readers: each key of the section names one resource. A section
    // is registered at most once per configuration object. The group is the
    // loader's (null for a direct call); it makes the reader pause 1 ms after
    // each resource so the main thread keeps running.
    static void CreateCfgs(ConfigFile* cfg, const wstring16& section, const QueuedResources* group);
    static void CreateFonts(ConfigFile* cfg, const wstring16& section, const QueuedResources* group);
    static void CreateSounds(ConfigFile* cfg, const wstring16& section, const QueuedResources* group);
    static void CreateMusic(ConfigFile* cfg, const wstring16& section, const QueuedResources* group);
    static void CreateImageResources(ConfigFile* cfg, const wstring16& section, const QueuedResources* group);
    // Registers a section of sheets as if every entry said "delay": each
    // sheet is made when it is first asked for, and none is held before.
    // The section counts as registered, as after CreateImageResources.
    static void RegisterImageResourceNames(ConfigFile* cfg, const wstring16& section);
    static void LoadVariousResources(const QueuedResources* group);
    // How many entries the readers have gone through since the start; it
    // moves while a load makes progress and stands still on a stuck one.
    static unsigned EntriesRead();
    // The processor time the loader thread has used, in ms; -1 when it has
    // not started, has ended or its clock cannot be read.
    static long long LoaderProcessorMs();
    static void CountEntryRead();
    static void LoadOneVariousResource(const wstring16& name);

    // Loading records: which sections of which configuration objects have
    // been (or are being) registered.
    static void RegisterResourceLoading(const ConfigFile* cfg, const wstring16& section);
    static void MarkResourceAsDoneLoading(const ConfigFile* cfg, const wstring16& section);
    static bool ResourcesLoadingOrLoaded(const ConfigFile* cfg, const wstring16& section);
    static bool ResourcesLoaded(const ConfigFile* cfg, const wstring16& section);
    static bool ResourcesLoadingOrLoaded(const wstring16& cfgName, const wstring16& section);
    static bool ResourcesLoaded(const wstring16& cfgName, const wstring16& section);
    static void ClearResourceLoadedRecords();

    // Purging keeps the entry text; destroying forgets everything. A purged
    // sheet that an Image still draws leaves the registry at once and is
    // deleted by the last Image that lets go of it.
    static void PurgeCfg(const wstring16& name);
    static void PurgeFont(const wstring16& name);
    static void PurgeSound(const wstring16& name);
    static void PurgeMusic(const wstring16& name);
    static void PurgeImageResource(const wstring16& name);
    static void PurgeCfgs(const wstring16& cfgName, const wstring16& section);
    static void PurgeFonts(const wstring16& cfgName, const wstring16& section);
    static void PurgeSounds(const wstring16& cfgName, const wstring16& section);
    static void PurgeMusic(const wstring16& cfgName, const wstring16& section);
    static void PurgeImageResources(const wstring16& cfgName, const wstring16& section);
    // Purges the sounds of the section that its entries mark "delay" (made
    // when first played) and that no channel plays now: what one screen
    // played goes with it, and the next play makes it again.
    static void PurgeDelayedSounds(const wstring16& cfgName, const wstring16& section);
    // Purges those of the sheets that no Image draws any more and that can
    // be made again: what a set of images let go of, once it has gone.
    static void PurgeUndrawnImageResources(const std::vector<const ImageResource*>& sheets);
    // The same for every sheet in the registry: once a screen has set
    // itself up, what it does not draw goes, and the next lookup of one of
    // them makes it again. Only while no other thread makes images from
    // the registry's sheets.
    static void PurgeUndrawnImageResources();
    // Called by a configuration being destroyed: every name it stands under
    // forgets it, so no lookup finds a deleted configuration.
    static void ForgetCfg(const ConfigFile* cfg);
    static void DestroyCfgs();
    static void DestroyFonts();
    static void DestroySounds();
    static void DestroyMusic();
    static void DestroyImageResources();

    // Sound groups: the registered name of one created variant of the group
    // ("" when it has none), at random without repeating the last choice, or
    // in turn. The two share one memory of the last choice per group.
    static wstring16 GetSoundOneOf(const wstring16& name, bool allowRepeat);
    static wstring16 GetSoundInOrder(const wstring16& name, bool alwaysFirst, bool noRandomStart);
    static void DeleteGlobals();

    // The queue. Queue answers the new group's id, kAlreadyQueuedOrLoaded
    // when that configuration's section was queued or registered before, or
    // kRefused when no configuration of that name exists.
    static int Queue(ResourceType type, const wstring16& cfgName, const wstring16& section,
                     CueListener* listener, int user);
    static int Queue(CueListener* listener, const std::vector<wstring16>& names);
    static bool ResourcesQueuedOrLoaded(const ConfigFile* cfg, const wstring16& section);
    static bool ResourcesInQueue(const wstring16& cfgName, const wstring16& section);
    static bool ResourcesLoadedInQueue(int id);
    static bool ResourcesLoadedInQueue(const wstring16& cfgName, const wstring16& section);
    // True once the section's resources are registered, whether through a
    // group still in the queue or one loaded and removed before: what a
    // screen polls after Queue, whatever Queue answered but kRefused.
    static bool IsGroupLoaded(const wstring16& cfgName, const wstring16& section);
    // A copy of the first group not yet loaded; false when there is none.
    static bool GetFirstUnloadedQueuedResource(QueuedResources& out);
    static void ClearQueuedResource(int id);
    static void ClearQueuedResource(const wstring16& cfgName, const wstring16& section);
    static void ClearAllQueuedResources();

private:
    // Blocks until an unloaded group waits and the loader is not paused, and
    // copies it out; false once the loader is stopped.
    bool WaitForWork(QueuedResources& out);
    static void WakeLoader();
    static int Append(QueuedResources& group);
    static void LoadGroup(const QueuedResources& group);
    static bool FinishGroup(int id);
};
