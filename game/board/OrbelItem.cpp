#include "board/OrbelItem.h"

OrbelItem::OrbelItem(int type) : _type(type)
{
    SetName(u"OrbelItem");
}
