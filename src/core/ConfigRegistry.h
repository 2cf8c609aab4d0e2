// The smallest lookup of configurations by registered name ("CFG_GLOBALS",
// "CFG_STRINGS", ...) that the configuration lookups need for their
// fallbacks. It owns nothing: whoever registers a configuration deletes it,
// and a configuration leaves the registry when it is destroyed. The full
// resource registry takes this role over.
#pragma once

#include "core/Text.h"

class ConfigFile;

class ConfigRegistry {
public:
    // Puts the configuration under the name (replacing any there, which is
    // not deleted) and stores the name in it.
    static void RegisterCfg(ConfigFile* cfg, const wstring16& name);
    // Null when no configuration is registered under the name.
    static ConfigFile* GetCfg(const wstring16& name);
    // Removes every name under which this configuration stands.
    static void Unregister(const ConfigFile* cfg);
};
