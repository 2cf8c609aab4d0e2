// RulesDialog shows the game's rules as a book of pages: each page a title,
// a rule text and one frame of a picture strip, turned by the next and
// previous buttons, closed by the done button. Everything it shows comes
// from its configuration (CFG_RULES). The dialog owns the picture strip and
// its three buttons (members); its items belong to its item list.
#pragma once

#include <vector>

#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/ControlButton.h"

class RulesDialog : public CastMemberDialogResizable {
public:
    enum : int { kDoneItem = 1, kNextItem = 3, kPrevItem = 4, kPictureItem = -1, kTextItem = 0 };

    RulesDialog(ConfigFile* cfg, Cast* cast, int id, DialogListener* listener);
    ~RulesDialog() override;

    // Reads the pages and builds the title, the rule text, the picture and
    // the buttons.
    virtual void AddItems();

    // --- DialogListener ---
    void DialogButtonClicked(int dialogId, int itemId, int how) override;

    int GetPageCount() const { return _pageCount; }
    int GetCurrentPage() const { return _currentPage; }
    DialogItem* GetTitleItem() const { return _titleItem; }
    DialogItem* GetRuleItem() const { return _ruleItem; }
    DialogItem* GetPictureItem() const { return _pictureItem; }
    const std::vector<wstring16>& GetTitles() const { return _titles; }
    const std::vector<wstring16>& GetRules() const { return _rules; }

private:
    void SetItemActive(int id, bool active);
    void ShowPage();

    int _pageCount = 0;
    int _currentPage = 1;              // 1-based
    ConfigFile* _cfg;                  // CFG_RULES; not owned
    DialogItem* _titleItem = nullptr;  // the dialog's, as the two below
    DialogItem* _ruleItem = nullptr;
    DialogItem* _pictureItem = nullptr;
    ControlButton _doneButton;         // item 1
    ControlButton _nextButton;         // item 3
    ControlButton _prevButton;         // item 4
    Image* _picture = nullptr;         // owned: the strip, one frame a page
    std::vector<wstring16> _titles;    // one a page, in page order
    std::vector<wstring16> _rules;
};
