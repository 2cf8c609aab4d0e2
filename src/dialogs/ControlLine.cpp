/*
 * Turns two corner points into a rectangle and adds it to the dialog as a line. The corners alone
 * place it: _position is not used here.
 */
#include "dialogs/ControlLine.h"

#include "core/ConfigFile.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/ControlKind.h"

ControlLine::ControlLine() : Control(kControlLine)
{
    SetName(u"ControlLine");
}

bool ControlLine::Load(ConfigFile* cfg, const wstring16& section)
{
    if (!Control::Load(cfg, section))
        return false;
    const Pt upperLeft = Point(cfg, section, u"upperleft", Pt(0, 0));
    const Pt lowerRight = Point(cfg, section, u"lowerright", Pt(0, 0));
    // Both corners count, hence the + 1: (10, 20) to (109, 20) gives 109 - 10 + 1 = 100 wide and 1
    // high.
    _rect.Set(short(upperLeft.x), short(upperLeft.y), short(lowerRight.x - upperLeft.x + 1),
              short(lowerRight.y - upperLeft.y + 1));
    _color = cfg->ValueAsColor(section, u"col", _color);
    return true;
}

void ControlLine::AddTo(CastMemberDialog* dialog)
{
    if (dialog)
        SetItem(dialog->AddLine(_rect.x, _rect.y, _rect.w, _rect.h, _color, 1));
}
