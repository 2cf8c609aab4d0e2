/*
 * A mutex-guarded map from name to configuration pointer, shared by the static methods; the lock
 * covers the map, not the configurations it points to.
 */
#include "core/ConfigRegistry.h"

#include <map>
#include <mutex>

#include "core/ConfigFile.h"

namespace {

// The loader thread registers while the main thread looks names up.
struct Registry {
    std::mutex mutex;
    std::map<wstring16, ConfigFile*> byName;
};

Registry& TheRegistry()
{
    // Never deleted, so a configuration destroyed during program exit can still unregister.
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

void ConfigRegistry::RegisterCfg(ConfigFile* cfg, const wstring16& name)
{
    Registry& r = TheRegistry();
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        r.byName[name] = cfg;
    }
    // Runs after the lock is released. A null cfg stays in the map, and GetCfg then returns null
    // as for an unknown name.
    if (cfg) {
        cfg->SetCfgFileName(name);
    }
}

ConfigFile* ConfigRegistry::GetCfg(const wstring16& name)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

void ConfigRegistry::Unregister(const ConfigFile* cfg)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (auto it = r.byName.begin(); it != r.byName.end();) {
        it = it->second == cfg ? r.byName.erase(it) : std::next(it);
    }
}
