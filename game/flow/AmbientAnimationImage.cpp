/*
 * Loads an animated member's event-to-state pairs from its configuration, starts its animation at
 * the base state, and then answers each reported event by looking it up in those pairs. Init comes
 * before OnEvent, which finds nothing to match until the pairs are read.
 */
#include "flow/AmbientAnimationImage.h"

#include "core/ConfigFile.h"
#include "core/TextFormat.h"

AmbientAnimationImage::AmbientAnimationImage(ConfigFile* cfg, int stateBase)
    : CastMemberImage(u"", cfg, nullptr, nullptr), _stateBase(stateBase)
{
    SetName(u"AmbientAnimationImage");
}

void AmbientAnimationImage::Init()
{
    _reactions.clear();
    if (ConfigFile* cfg = AnimConfig()) {
        const wstring16 section = TextFormat::Format(u"Init%d", _stateBase);
        for (int i = 1; i <= kMaxReactions; ++i) {
            const Pt pair = cfg->ValueAsPoint(section, TextFormat::Format(u"StartStateEvent%d", i), Pt(0, 0));
            // An index absent from the section reads as (0, 0) and is skipped, so gaps in the
            // numbering do not end the list.
            if (pair.x != 0 && pair.y != 0) {
                _reactions.emplace_back(pair.x, pair.y);
            }
        }
    }
    StartAnimation(_stateBase, false);
}

void AmbientAnimationImage::OnEvent(int event)
{
    for (const auto& [on, state] : _reactions) {
        if (on == event) {
            ChangeState(state, 1);
        }
    }
}
