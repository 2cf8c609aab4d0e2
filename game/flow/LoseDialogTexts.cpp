/*
 * Builds the texts of a lost board's dialog as plain values and then copies them into a
 * configuration. ForGeneration fills title, text and icon, DecideOffer may add an offer, and
 * WriteTo comes last because it writes whatever the object holds then. Without DecideOffer, the
 * check box is written as hidden.
 */
#include "flow/LoseDialogTexts.h"

#include "core/ConfigFile.h"
#include "core/TextFormat.h"

const char16* const LoseDialogTexts::kSection = u"losedialog";
const char16* const LoseDialogTexts::kIconSection = u"losedialogicon";
const char16* const LoseDialogTexts::kCheckBoxSection = u"losedialogcheckbox";

namespace {

constexpr int kVariants = 4;
constexpr int kRandomRange = 32768;

wstring16 Numbered(const char16* pattern, int n)
{
    return TextFormat::Format(pattern, n);
}

}  // namespace

LoseDialogTexts LoseDialogTexts::ForGeneration(int index, int variant)
{
    LoseDialogTexts texts;
    texts.title = Numbered(u"(Lose%dTitle)", index);
    texts.text = TextFormat::Format(u"(Lose%d_%d)", index, variant);
    texts.icon = Numbered(u"img_lose%d", index);
    return texts;
}

int LoseDialogTexts::VariantFromRandom(int random)
{
    // Integer division cuts the range into four equal parts: 8191 gives 1, 8192 gives 2 and 32767
    // gives 4.
    return 1 + random * kVariants / kRandomRange;
}

void LoseDialogTexts::DecideOffer(int loseCount, bool expert, int easeLevel, const wstring16& boardType)
{
    offered = loseCount >= kOfferFromLoseCount && !expert && easeLevel <= kLastOfferLevel;
    if (!offered) {
        offer.clear();
        return;
    }
    // Past the check above, this is true just at level 4, so the numbered swaps run from 10 at
    // level 0 to 25 at level 3.
    const bool last = easeLevel >= kLastOfferLevel;
    if (boardType == u"boardtype_swaps")
        offer = last ? u"(Lose_PlayWithLotsOfSwaps)" : Numbered(u"(Lose_Add%dSwaps)", 10 + 5 * easeLevel);
    else if (boardType == u"boardtype_limitedorbels")
        offer = last ? u"(Lose_PlayWithLotsOfExtraRows)" : Numbered(u"(Lose_Add%dExtraRows)", easeLevel + 1);
    else
        offer = last ? u"(Lose_PlayWithLotsOfTime)" : Numbered(u"(Lose_Add%dMinutes)", easeLevel + 2);
}

void LoseDialogTexts::WriteTo(ConfigFile* cfg) const
{
    if (!cfg)
        return;
    cfg->Write(kSection, u"title", title);
    cfg->Write(kSection, u"text", text);
    cfg->Write(kIconSection, u"img", icon);
    // Without an offer the old "str" stays in the configuration, so "visible" must be written
    // either way to hide it.
    if (offered)
        cfg->Write(kCheckBoxSection, u"str", offer);
    cfg->Write(kCheckBoxSection, u"visible", offered ? 1 : 0);
}
