/*
 * Builds the reveal as an ordinary cast image; GetStrip returns null until the creator has called
 * SetStrip.
 */
#include "familytree/FamilyTreeGenerationStripReveal.h"

FamilyTreeGenerationStripReveal::FamilyTreeGenerationStripReveal(Cast* cast, const wstring16& imageName, int x, int y,
                                                                 int priority)
    : CastMemberImage(cast, imageName, x, y, priority, false)
{
    SetName(u"FamilyTreeGenerationStripReveal");
}
