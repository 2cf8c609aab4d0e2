// The generation strips and the story buttons: a strip for each strip
// picture the members name, painted into the backing's own picture (or, on a
// tree without one, shown itself), with its generation's story button; the
// opening and closing stories' buttons without a strip; the reveal that
// unrolls the strip of a newly opened generation; and the story button that
// comes up when the zoomed card turns to its back.
#include "familytree/FamilyTree.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "familytree/FamilyTreeBacking.h"
#include "familytree/FamilyTreeButton.h"
#include "familytree/FamilyTreeGenerationStrip.h"
#include "familytree/FamilyTreeGenerationStripReveal.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/Resources.h"

namespace {

const char16* const kStoryButtonGold = u"img_btn_show_scene_gold";
const char16* const kSuperButton = u"CFG_SUPER_BUTTON_1";
const char16* const kRevealSuffix = u"_appears";
constexpr int kUnset = FamilyTreeLayout::kUnsetX;
constexpr int kButtonFadeMs = 1000;
constexpr int kDefaultRevealMs = 2000;
constexpr int kLongestRevealMs = 60000;   // the screen waits for the reveal's end
constexpr int kStripClickBlinks = 3;

}  // namespace

int FamilyTree::ScreenWidth() const
{
    Cast* cast = _gameScript ? _gameScript->GetGameCast() : nullptr;
    AnimationManager* screen = cast ? cast->GetAnimationManager() : nullptr;
    return screen ? screen->GetW() : 800;
}

Pt FamilyTree::PlaceInBacking(const wstring16& section, const wstring16& key, const Pt& def) const
{
    // Without its picture the tree is held to a tall one's size.
    constexpr int kTallestTree = 20000;
    const int w = std::max(ScreenWidth(), _backing ? _backing->GetW() : 0);
    const int h = _backing && _backing->GetH() > 0 ? _backing->GetH() : kTallestTree;
    return _cfg ? _cfg->PointInRange(section, key, def, Pt(0, 0), Pt(w, h)) : def;
}

bool FamilyTree::HasGenerationButton(int id) const
{
    for (const FamilyTreeButton* button : _generationButtons) {
        if (button->GetGeneration() == id)
            return true;
    }
    return false;
}

bool FamilyTree::HasGenerationStrip(const wstring16& image) const
{
    if (image.empty())
        return false;
    for (const FamilyTreeGenerationStrip* strip : _generationStrips) {
        if (strip->GetImageName() == image)
            return true;
    }
    return false;
}

void FamilyTree::PaintStripIntoBacking(FamilyTreeGenerationStrip* strip)
{
    if (_backing)
        _backing->Unpack();
    if (!_backing || !_backing->GetImage())
        return;
    // The painted copy is what the player sees from now on: it scrolls with
    // the backing, and the strip itself stays hidden.
    strip->PaintIntoBacking(_backing->GetImage(), -_backing->GetY());
    strip->Hide();
}

void FamilyTree::CreateGenerationStrip(FamilyTreeNode* card)
{
    if (!card || !_cfg || !_gameScript)
        return;
    const wstring16 image = card->GetGenerationImg();
    if (image.empty() || HasGenerationStrip(image))
        return;
    const int generation = card->GetGeneration();
    auto* strip = new FamilyTreeGenerationStrip(image, this, _gameScript->GetGameCast());
    const Pt pos = PlaceInBacking(u"generationStrip", TextFormat::Format(u"pos%d", generation), Pt(kUnset, -5678));
    int x = pos.x;
    int y = pos.y + (_backing ? _backing->GetY() : 0);
    if (pos.x == kUnset) {
        x = ScreenWidth() / 2 - strip->GetW() / 2;
        y = card->GetScaledY() + _layout.heightAdjustment;
    }
    strip->SetGeneration(generation);
    // Shown itself (no backing picture to carry it), the strip has its label.
    strip->SetTooltipCfg(TooltipSetting(u"stripTooltip"));
    strip->Move(x, y, true);
    if (!_holdNewNodes)
        PaintStripIntoBacking(strip);
    _generationStrips.push_back(strip);
    if (_holdNewNodes) {
        // A newly opened generation: the strip waits hidden behind its reveal
        // until the screen starts the reveals.
        auto* reveal = new FamilyTreeGenerationStripReveal(strip->GetCast(), image + kRevealSuffix, strip->GetX(),
                                                           strip->GetY(), strip->GetPriority());
        reveal->SetStrip(strip);
        reveal->Hide();
        _stripReveals.push_back(reveal);
        strip->Hide();
    }
    if (generation >= 0)
        CreateGenerationButton(card, generation, strip);
}

void FamilyTree::CreateGenerationButton(FamilyTreeNode* card, int id, FamilyTreeGenerationStrip* strip)
{
    if (!_cfg || !_gameScript || id > kOpeningStoryButton || HasGenerationButton(id))
        return;
    wstring16 image = kStoryButtonGold;
    Pt offset(0, 0);
    if (id != kOpeningStoryButton && id != FamilyTreeButton::kClosingStory) {
        image = card ? card->GetGenerationButtonImg() : wstring16();
        offset = card ? card->GetGenerationButtonOffset() : Pt(0, 0);
    }
    if (image.empty()) {
        // A button without a picture could be neither seen nor pressed.
        DebugVar2(-1, u"The story button of generation %d has no picture (\"generationButtonImg\"): none is made",
                  id);
        return;
    }
    int x = strip ? strip->GetX() + offset.x : 0;
    int y = strip ? strip->GetY() + offset.y : 0;
    const Pt pos = PlaceInBacking(u"generationStrip", TextFormat::Format(u"btnPos%d", id), Pt(kUnset, -5678));
    if (pos.x != kUnset) {
        x = pos.x;
        y = pos.y + (_backing ? _backing->GetY() : 0);
    }
    auto* button = new FamilyTreeButton(_gameScript->GetGameCast(), image, x, y, this);
    button->SetSuperButton(kSuperButton);
    button->SetGeneration(id);
    button->SetButtonListener(this);
    button->SetMouseOverSound(u"AU_FILM_STRIP_MOUSE_OVER");
    button->SetMouseClickSound(u"AU_FILM_STRIP_MOUSE_CLICK");
    // Its label while the pointer rests on it: which story it plays.
    ConfigFile* label = TooltipSetting(TextFormat::Format(u"btnTooltip%d", id));
    button->SetTooltipCfg(label ? label : id == kOpeningStoryButton || id == FamilyTreeButton::kClosingStory
                                              ? nullptr
                                              : TooltipSetting(u"btnTooltip"));
    _generationButtons.push_back(button);
    button->Hide();
    if (id >= 0 && ShowsGenerationCutScene(id))
        button->FadeShow(255, kButtonFadeMs, nullptr);
}

ConfigFile* FamilyTree::TooltipSetting(const wstring16& key)
{
    const wstring16 name = _cfg ? static_cast<wstring16>(_cfg->Value(u"generationStrip", key, u"")) : wstring16();
    if (name.empty())
        return nullptr;
    ConfigFile* tooltip = Resources::GetCfg(name);
    if (!tooltip)
        DebugVar2(-1, u"The tooltip \"%ls\" (\"%ls\" of generationStrip) is not registered: none is shown", name.c_str(),
                  key.c_str());
    return tooltip;
}

FamilyTreeGenerationStrip* FamilyTree::GetStripAt(int x, int y) const
{
    for (FamilyTreeGenerationStrip* strip : _generationStrips) {
        if (x >= strip->GetX() && x < strip->GetX() + strip->GetW() && y >= strip->GetY() &&
            y < strip->GetY() + strip->GetH())
            return strip;
    }
    return nullptr;
}

ConfigFile* FamilyTree::GetStripTooltipAt(int x, int y)
{
    return GetStripAt(x, y) ? TooltipSetting(u"stripTooltip") : nullptr;
}

void FamilyTree::OnStripClicked(int x, int y)
{
    FamilyTreeGenerationStrip* strip = GetStripAt(x, y);
    if (!strip)
        return;
    // The click is heard, and the strip's story button, when it is up,
    // blinks: that is what plays the generation's story again.
    Sound::Play(u"AU_FILM_STRIP_MOUSE_CLICK", nullptr, -1, 1);
    for (FamilyTreeButton* button : _generationButtons) {
        if (button->GetGeneration() == strip->GetGeneration() && button->IsVisible())
            button->Blink(kStripClickBlinks);
    }
}

int FamilyTree::StartGenerationStripReveal()
{
    if (!_cfg)
        return 1;
    const int cycleMs = _cfg->ValueInRange(u"generationStrip", u"revealCycleTime", kDefaultRevealMs, 0, kLongestRevealMs);
    int result = 1;
    // A reveal that cannot cycle (a picture of one frame, or none) ends at
    // once and leaves the list: the list is walked on a copy, and the cue is
    // asked for before the cycle starts so that such a reveal still ends.
    const std::vector<FamilyTreeGenerationStripReveal*> reveals = _stripReveals;
    for (FamilyTreeGenerationStripReveal* reveal : reveals) {
        reveal->Show();
        reveal->SetCueListener(this);
        reveal->SetCycleCue();
        reveal->Cycle(cycleMs, 1, 1, 2, 0);
        result = cycleMs;
    }
    return result;
}

void FamilyTree::OnStripRevealEnded(CastMember* sender)
{
    for (auto it = _stripReveals.begin(); it != _stripReveals.end();) {
        FamilyTreeGenerationStripReveal* reveal = *it;
        if (reveal != sender) {
            ++it;
            continue;
        }
        reveal->Hide();
        if (FamilyTreeGenerationStrip* strip = reveal->GetStrip()) {
            strip->Show();
            PaintStripIntoBacking(strip);
        }
        // Its cast deletes it at the end of the frame.
        reveal->DeleteOnRemovedFromCast(true);
        reveal->SetCast(nullptr);
        it = _stripReveals.erase(it);
    }
}

void FamilyTree::ShowSelectedGenerationButton()
{
    if (!_selectedNode)
        return;
    const int generation = _selectedNode->GetGeneration();
    for (FamilyTreeButton* button : _generationButtons) {
        if (button->GetGeneration() != generation)
            continue;
        if (!button->IsVisible()) {
            button->SetAlpha(0);
            button->Show();
        }
        button->FadeIn(255, kButtonFadeMs, nullptr);
    }
}
