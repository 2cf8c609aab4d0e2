/*
 * Tests a configuration for the states and cue points a caller names. Whole turns away a null or
 * damaged file, then lets Has check the states first and the cue points after them. Has stops at
 * the first one lacking and reports it to the configuration.
 */
#include "stage/AnimationNeeds.h"

#include "core/ConfigFile.h"
#include "core/TextFormat.h"

namespace {

wstring16 StateSection(int state)
{
    return TextFormat::Format(u"State%d", state);
}

}  // namespace

bool AnimationNeeds::HasState(const ConfigFile& cfg, int state)
{
    // A section without keys counts as absent, so an empty [State3] does not satisfy state 3.
    return !cfg.GetKeysInSection(StateSection(state)).empty();
}

bool AnimationNeeds::SendsCuePoint(const ConfigFile& cfg, int point)
{
    static const wstring16 kKey = u"/CuePoint";
    for (const auto& entry : cfg.GetEntries()) {
        const wstring16& name = entry->first;
        // The size test comes first so that the subtraction cannot wrap below zero;
        // "State12/CuePoint" passes and leaves "State12" as the section.
        if (name.size() <= kKey.size() || name.compare(name.size() - kKey.size(), kKey.size(), kKey) != 0 ||
            name.compare(0, 5, u"State") != 0)
            continue;
        const wstring16 section = name.substr(0, name.size() - kKey.size());
        if (static_cast<double>(cfg.Value(section, u"CuePoint", -1)) == static_cast<double>(point))
            return true;
    }
    return false;
}

bool AnimationNeeds::Has(ConfigFile& cfg, const std::vector<int>& states, const std::vector<int>& cuePoints)
{
    for (const int state : states) {
        if (!HasState(cfg, state)) {
            cfg.TellLacking(u"[" + StateSection(state) + u"]");
            return false;
        }
    }
    for (const int point : cuePoints) {
        if (!SendsCuePoint(cfg, point)) {
            cfg.TellLacking(TextFormat::Format(u"state that sends cue point %d", point));
            return false;
        }
    }
    return true;
}

ConfigFile* AnimationNeeds::Whole(ConfigFile* cfg, const std::vector<int>& states, const std::vector<int>& cuePoints)
{
    // Has may report to the file, so one already not whole is turned away before it.
    if (!cfg || !cfg->IsWhole() || !Has(*cfg, states, cuePoints))
        return nullptr;
    return cfg;
}
