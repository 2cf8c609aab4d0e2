/*
 * Reads the menu button's values once, at construction, so the getters need no lookup; points and
 * dimensions have zeros as their defaults.
 */
#include "flow/GameConfigFile.h"

#include "core/StringUtils.h"

GameConfigFile::GameConfigFile(const wstring16& path) : ConfigFile(path, false, false, false, false)
{
    SetName(u"GameConfigFile");
    SetDescription(u"GameConfigFile");
    _menuButtonImage = StringUtils::Trim(Value(u"menubutton", u"img", u"NoDefault"));
    _menuButtonPos = ValueAsPoint(u"menubutton", u"pos", Pt(0, 0));
    _menuButtonHotRect = ValueAsPoint(u"menubutton", u"hotrect", Pt(0, 0));
    _menuButtonHotRectDim = ValueAsDimension(u"menubutton", u"hotrectdim", Dimension(0, 0));
}
