/*
 * Shows a book of rules one page at a time, using a single title, text box and picture whose
 * content is swapped. AddItems reads the title and rule of each page up front and builds the
 * items; after that, Next and Prev in DialogButtonClicked move _currentPage and ShowPage copies
 * that page into the items. Pages count from 1, while the stored texts and picture frames count
 * from 0.
 */
#include "dialogs/RulesDialog.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "dialogs/DialogItem.h"
#include "stage/Image.h"
#include "stage/Resources.h"

namespace {

int Number(ConfigFile* cfg, const char16* section, const char16* key, double fallback)
{
    // The number is read as a double and cut toward zero, so 2.9 becomes 2.
    return int(double(cfg->Value(section, key, fallback)));
}

// A required number: a missing one is logged and reads 0.
int Required(ConfigFile* cfg, const char16* section, const char16* key)
{
    return int(double(cfg->Value(section, key, u"NoDefault")));
}

// A text box is made only for a text: an empty page shows a blank.
wstring16 Shown(const wstring16& text)
{
    return text.empty() ? wstring16(u" ") : text;
}

}  // namespace

RulesDialog::RulesDialog(ConfigFile* cfg, Cast* cast, int id, DialogListener* listener)
    : CastMemberDialogResizable(cfg, cast, id, listener), _cfg(cfg)
{
    SetName(u"RulesDialog");
    // Must be set before the first page turn; AddItems fills the items with page 1 itself, without
    // going through ShowPage.
    _currentPage = 1;
    AddItems();
}

RulesDialog::~RulesDialog()
{
    // The picture item only points at the strip: nothing draws it from now.
    delete _picture;
}

void RulesDialog::AddItems()
{
    if (!_cfg) {
        DebugVar2(-1, u"The rules dialog has no configuration (CFG_RULES)");
        return;
    }
    _pageCount = Required(_cfg, u"background", u"pages");
    // At least one page is forced so that _titles[0] and _rules[0], read below without a check,
    // exist.
    if (_pageCount < 1) {
        DebugVar2(-1, u"%ls [background] pages=%d: the book shows one page", _cfg->GetFileName().c_str(), _pageCount);
        _pageCount = 1;
    }
    _titles.clear();
    _rules.clear();
    for (int page = 1; page <= _pageCount; ++page) {
        // Sections are numbered from 1: with three pages, page1 to page3 are stored at indices 0
        // to 2.
        const wstring16 section = TextFormat::Format(u"page%d", page);
        _titles.push_back(static_cast<wstring16>(_cfg->Value(section, u"title", u"NoDefault")));
        _rules.push_back(static_cast<wstring16>(_cfg->Value(section, u"rule", u"NoDefault")));
    }
    _doneButton.Load(_cfg, u"donebutton");
    _nextButton.Load(_cfg, u"nextbutton");
    _prevButton.Load(_cfg, u"prevbutton");
    _doneButton.AddTo(this, kDoneItem, kExitOK);

    _picture = Resources::NewImage(_cfg->Value(u"background", u"rulesimg", u"NoDefault"));
    if (!_picture) {
        DebugVar2(-1, u"%ls [background] rulesimg names no image: the pages have no picture",
                  _cfg->GetFileName().c_str());
    }
    // A single page gets no page buttons. The book opens on page 1, so Prev starts inactive.
    if (_pageCount > 1) {
        _nextButton.AddTo(this, kNextItem, kExitStay);
        _prevButton.AddTo(this, kPrevItem, kExitStay);
        SetItemActive(kPrevItem, false);
    }
    const Pt picturePos = _cfg->ValueAsPoint(u"background", u"rulesimgspos", Pt(0, 0));
    // The image is a strip with one frame per page, starting at frame 0; ShowPage later picks the
    // frame.
    _pictureItem = AddImage(_picture, picturePos.x, picturePos.y, _pageCount, 0, true, kPictureItem, 1, 0);

    const Pt titlePos = _cfg->ValueAsPoint(u"title", u"pos", Pt(0, 0));
    Font* titleFont = Resources::GetFont(_cfg->Value(u"title", u"font", u"NoDefault"));
    // The title and the rule text share the id kTextItem, so their pointers are kept; a lookup by
    // id could not tell them apart.
    _titleItem = AddText(Shown(_titles[0]), titlePos.x, titlePos.y, kTextItem,
                         _cfg->ValueAsColor(u"title", u"col", Color(0, 0, 0, 255)), titleFont,
                         Number(_cfg, u"title", u"justify", 0), Required(_cfg, u"title", u"width"));
    if (_titleItem) {
        _titleItem->SetShadowDepth(Number(_cfg, u"title", u"textshadowdepth", 1));
        _titleItem->SetText(Shown(_titles[0]));
    }

    const Pt textPos = _cfg->ValueAsPoint(u"text", u"pos", Pt(0, 0));
    Font* textFont = Resources::GetFont(_cfg->Value(u"text", u"font", u"NoDefault"));
    _ruleItem = AddTextBox(Shown(_rules[0]), textPos.x, textPos.y,
                           _cfg->ValueAsColor(u"text", u"col", Color(0, 0, 0, 255)), textFont,
                           Number(_cfg, u"text", u"justify", 0),
                           _cfg->ValueAsDimension(u"text", u"dim", Dimension(0, 0)), 2, kTextItem);
    if (_ruleItem) {
        _ruleItem->SetShadowDepth(Number(_cfg, u"text", u"textshadowdepth", 1));
        _ruleItem->SetText(Shown(_rules[0]));
    }
}

void RulesDialog::SetItemActive(int id, bool active)
{
    // An id with no item is passed over, as with the page buttons of a one-page book.
    if (DialogItem* item = GetItemByID(id)) {
        item->SetInactive(!active);
        item->SetDirty();
        RepaintAll(nullptr);
    }
}

void RulesDialog::DialogButtonClicked(int, int itemId, int)
{
    Sound::Play(u"AU_DIALOG_SELECT", nullptr, -1, 1);
    if (itemId == kNextItem) {
        // The page is held within the book. With three pages, Next on page 2 gives 3 and switches
        // Next off, while Prev is switched on because an earlier page now exists.
        _currentPage = std::min(_currentPage + 1, _pageCount);
        if (_currentPage == _pageCount) {
            SetItemActive(kNextItem, false);
        }
        SetItemActive(kPrevItem, true);
    } else if (itemId == kPrevItem) {
        _currentPage = std::max(_currentPage - 1, 1);
        if (_currentPage == 1) {
            SetItemActive(kPrevItem, false);
        }
        SetItemActive(kNextItem, true);
    } else {
        // Other buttons, such as Done, get the sound but change no page.
        return;
    }
    ShowPage();
}

void RulesDialog::ShowPage()
{
    const size_t index = size_t(_currentPage - 1);
    // Without a configuration no texts were read, so even page 1 has nothing to show and the
    // method leaves.
    if (index >= _titles.size()) {
        return;
    }
    if (_titleItem) {
        _titleItem->SetText(Shown(_titles[index]));
    }
    if (_ruleItem) {
        _ruleItem->SetText(Shown(_rules[index]));
    }
    if (_pictureItem) {
        // The frame is one less than the page: page 3 shows frame 2.
        _pictureItem->SetFrame(_currentPage - 1, 0);
        _pictureItem->SetDirty();
    }
    RepaintAll(nullptr);
}
