// Feeds arbitrary bytes to the configuration reader as a file, then to its
// lookups (through a parent, the globals and the display texts), its
// enumeration reader and its writer. The first byte chooses the flags and
// the kind of file, so that scrambled, strings and globals files are all
// reached.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "core/File.h"
#include "stage/Resources.h"
#include "FuzzFolder.h"

namespace {

std::string Setup()
{
    const std::string dir = fuzzsupport::MakeFolder("orbelvane-fuzz");
    File::CreateFolderChain(u"cfg/text");
    // The log is on, so every line a file can produce goes through it.
    Debug::AllowDebugDotText(true);
    Debug::UseDebugVar(true);
    return dir;
}

void Put(const std::string& path, const uint8_t* data, size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

// Each input starts from nothing: no companions of an earlier input.
void Clean(const std::string& dir, const std::string& name)
{
    for (const char* suffix : {"", "e", "b", "eb", ".new", "e.new"}) {
        std::remove((dir + "/" + name + suffix).c_str());
    }
}

void Exercise(ConfigFile& cfg, ConfigFile& child)
{
    int n = 0;
    for (const ConfigFile::Entry* entry : cfg.GetEntries()) {
        if (++n > 64) {
            break;
        }
        size_t slash = entry->first.find(u'/');
        wstring16 section = entry->first.substr(0, slash);
        wstring16 key = slash == wstring16::npos ? wstring16() : entry->first.substr(slash + 1);
        cfg.Value(section, key, u"NoDefault");
        child.Value(section, key, 1.5);
        cfg.ValueAsPoint(section, key, Pt(1, 1));
        child.ValueAsDimension(section, key, Dimension(2, 2));
        cfg.ValueAsColor(section, key, Color());
        child.ValueAsBool(section, key, true);
        cfg.GetKeysInSection(section);
        cfg.GetSectionsThatStartWith(section);
        child.Value(u"other", key, u"NoDefault");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string dir = Setup();
    if (size < 1) {
        return 0;
    }
    const uint8_t flags = data[0];
    ++data;
    --size;
    static const char* const names[] = {"fuzz.cfg", "cfg/globals.cfg", "cfg/text/strings.cfg", "cfg/Enums.cfg"};
    const std::string name = names[(flags >> 2) & 3];
    Clean(dir, name);
    Clean(dir, "home/Tolv/ConfigFuzz/" + name);
    Put(dir + "/" + name, data, size);
    Put(dir + "/cfg/Enums.cfg", data, size);

    ConfigFile::TurnEncryption(flags & 1);
    ConfigFile::DisableCfgBackupGeneration((flags & 2) != 0);
    {
        ConfigFile cfg(File::FromNative(name), false, (flags & 16) != 0, false, (flags & 64) != 0);
        ConfigFile child(u"absent.cfg", &cfg, (flags & 32) != 0, false, true, false);
        if (flags & 128) {
            Resources::RegisterCfg(&cfg, u"CFG_GLOBALS");
            Resources::RegisterCfg(&cfg, u"CFG_STRINGS");
            ConfigFile::LoadGlobals();
        }
        Exercise(cfg, child);
        if (!cfg.GetEntries().empty()) {
            const wstring16 name = cfg.GetEntries().front()->first;
            const wstring16 value = cfg.GetEntries().front()->second.Text();
            cfg.Write(u"written", name, value);
            cfg.DeleteKey(u"written", u"missing");
            cfg.DeleteSection(name.substr(0, name.find(u'/')));
        }
        cfg.Write(u"s", u"k", 3);
        cfg.Flush();
        ConfigFile again(File::FromNative(name));
        Exercise(again, child);
    }
    ConfigFile::SetFastFailure(false);
    return 0;
}
