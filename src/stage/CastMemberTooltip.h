// Stand-in for the tooltip member: a member of its cast placed near the
// pointer, with the fade values the hover code asks for. The tooltip built
// from its configuration (text, box, offsets and speeds) replaces it.
#pragma once

#include "stage/CastMember.h"

class ConfigFile;

class CastMemberTooltip : public CastMember {
public:
    CastMemberTooltip(Cast* cast, const wstring16& text, int x, int y, int mode, ConfigFile* cfg);
    ~CastMemberTooltip() override = default;

    int GetClassMemberType() const override { return 14; }
    virtual void MoveWithOffsets(int x, int y) { Move(x, y, false); }
    virtual int GetFadeAlphaMax() const { return 255; }
    virtual int GetFadeInSpeed() const { return 250; }
    virtual int GetFadeOutSpeed() const { return 250; }
    const wstring16& GetText() const { return _text; }

private:
    wstring16 _text;
};
