// Feeds arbitrary bytes to an image member as its animation configuration
// and runs it for a few seconds of game time: the start-up section, every
// state it reaches, the cues of the effects it starts and the sound ends it
// waits for. The first byte picks the start-up section and whether the
// first state is suppressed. Sheets and sounds come from a fixed stand-in,
// and "ImageFile" lines are dropped so that no input reads the file system.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "core/File.h"
#include "stage/AnimationServices.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/CastMemberImage.h"
#include "stage/ImageResource.h"
#include "stage/RemoveListener.h"
#include "FuzzFolder.h"

namespace {

class FuzzServices : public AnimationServices {
public:
    ConfigFile* GetCfg(const wstring16&) override { return nullptr; }
    ImageResource* GetImageResource(const wstring16& name) override
    {
        static ImageResource* sheet = new ImageResource(4, 2, 12, 8, Canvas::FileFormat(), false);
        return name == u"SHEET" ? sheet : nullptr;
    }
    Font* GetFont(const wstring16&) override { return nullptr; }
    void MusicStop() override {}
    void MusicFadeOut(int) override {}
    void SoundInit(const wstring16&) override {}
    int SoundPlay(const wstring16&, int, CueListener* listener, int, int) override
    {
        if (listener)
            ++pendingEnds;
        return 1;
    }
    int SoundPlayOneOf(const wstring16& group, int loops, CueListener* listener, int next, int value, bool) override
    {
        return SoundPlay(group, loops, listener, next, value);
    }
    int pendingEnds = 0;
};

class Removals : public RemoveListener {
public:
    void Remove(CastMember*, bool deleted) override { (deleted ? freed : removed) = true; }
    bool freed = false;
    bool removed = false;
};

void Setup()
{
    fuzzsupport::MakeFolder("orbelvane-anim-fuzz");
    ConfigFile::TurnEncryption(false);
    Debug::AllowDebugDotText(true);
    Debug::UseDebugVar(true);
}

// The input without its "ImageFile" lines.
std::string WithoutImageFiles(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        if (line.find("ImageFile") == std::string::npos)
            out += line;
        start = end;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = (Setup(), true);
    (void)ready;
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    const std::string text = WithoutImageFiles(data + 1, size - 1);
    std::FILE* f = std::fopen("anim.cfg", "wb");
    if (!f)
        return 0;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);

    FuzzServices services;
    AnimationServices::Install(&services);
    {
        ConfigFile cfg(u"anim.cfg");
        cfg.AllowFlushes(false);
        Removals removals;
        Cast cast(nullptr, nullptr);
        auto* member = new CastMemberImage(u"", &cfg, nullptr, &removals);
        member->SetCast(&cast);
        member->StartAnimation(flags & 3, (flags & 4) != 0);
        for (unsigned t = 1; t < 4000 && !removals.freed && !removals.removed; t += 7) {
            cast.Animate(t, false, 0);
            if (services.pendingEnds > 0 && t % 70 == 1) {
                --services.pendingEnds;
                member->Cue(nullptr, CUE_SOUND_ENDED, u"sound");
            }
            cast.EndAnimationCycle();
        }
        if (removals.removed && !removals.freed)
            delete member;
    }
    AnimationServices::Install(nullptr);
    return 0;
}
