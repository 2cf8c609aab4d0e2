#include "stage/CastMemberTooltip.h"

CastMemberTooltip::CastMemberTooltip(Cast* cast, const wstring16& text, int x, int y, int /*mode*/,
                                     ConfigFile* /*cfg*/)
    : CastMember(cast, x, y, 1), _text(text)
{
    SetName(u"CastMemberTooltip");
}
