/*
 * Reads the common keys for a control and, where an item would be added, writes a log line
 * instead.
 */
#include "dialogs/ControlStandIn.h"

ControlStandIn::ControlStandIn(int kind, const wstring16& typeWord) : Control(kind), _typeWord(typeWord)
{
    SetName(u"ControlStandIn");
}

bool ControlStandIn::Load(ConfigFile* cfg, const wstring16& section)
{
    // Kept so that AddTo can name the section in its log line.
    _section = section;
    return Control::Load(cfg, section);
}

void ControlStandIn::AddTo(CastMemberDialog* /*dialog*/)
{
    DebugVar2(0, u"Control [%ls]: the %ls control (kind %d) is not built yet; it adds nothing", _section.c_str(),
              _typeWord.c_str(), GetKind());
}
