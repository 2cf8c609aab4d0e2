// PopupHintsManager shows the pop-up hints of one screen: it reads every
// hint definition of a hints configuration once, shows a hint by name in a
// balloon (a PopupHintsDialog) at a place the caller gives or the hint's own,
// lays the hint's text into the balloon, chooses a balloon shape beside two
// target rectangles, and keeps the rule that a hint marked "showfirsttime"
// is shown once per player: the player file remembers it in section
// "hintswasshown" (written here, flushed with the player file's next flush).
// Which hint is shown when is the callers' business.
//
// Ownership: the manager owns its hint records; the pictures they show are
// the configuration's set, shared with any other manager made on it.
// Balloons belong to their cast and delete themselves once they have shrunk
// away; the manager only keeps track of those still up, and when it goes
// first it takes them off their cast, so that no balloon outlives the hint
// record and the listener it reports to. The owner, the cast and the
// listener are not owned and must outlive the manager.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/Debug.h"
#include "core/Dimension.h"
#include "core/Pt.h"
#include "core/Rectangle.h"
#include "hints/PopupHint.h"
#include "hints/PopupHintsHost.h"

class Cast;
class Color;
class ConfigFile;
class DialogListener;
class Font;
class Image;
class PopupHintPictures;
class PopupHintsDialog;

class PopupHintsManager : public Debug {
public:
    // The section of the player file that lists the once-only hints shown.
    static const char16* const kShownSection;   // "hintswasshown"
    // Every line of a hint's text is a text item from this id on.
    static constexpr int kFirstTextItemId = 100;

    // Reads the definitions at once. The owner is asked to clear the screen's
    // dialogs before a hint shows and for the player file.
    PopupHintsManager(PopupHintsHost* owner, const wstring16& configName, Cast* cast, DialogListener* listener);
    ~PopupHintsManager() override;
    PopupHintsManager(const PopupHintsManager&) = delete;
    PopupHintsManager& operator=(const PopupHintsManager&) = delete;

    // --- showing; every operation by name answers false for an unknown name ---
    // Shows the record in a new balloon from start to end. False, with a log
    // line, when the hint has no balloon picture or no done button.
    virtual bool ShowHint(PopupHint* hint, int startX, int startY, int endX, int endY, int timeout, bool replay);
    // With the hint's own balloon shape.
    virtual bool ShowHintAt(const wstring16& name, int startX, int startY, int endX, int endY, int timeout,
                            bool replay);
    // With the given shape (a negative one: the hint's own), in place at the point.
    virtual bool ShowHintWithBalloon(const wstring16& name, int balloon, Pt point, int timeout, bool replay);
    // In place at the anchor plus the balloon offset of the current shape.
    virtual bool ShowHintAtAnchor(const wstring16& name, int x, int y, int timeout, bool replay);
    // From the hint's own start to its own end, with its own time-out.
    virtual bool ShowHintByName(const wstring16& name, bool replay);
    // A once-only hint answers whether the player has seen it, any other
    // hint whether it was shown since the manager was made or its flags
    // were cleared.
    virtual bool WasHintShown(const wstring16& name);

    // --- placement beside two target rectangles on the 800 x 600 screen: an
    // anchor for ShowHintAtAnchor, and the current shape chosen for it ---
    virtual Pt PlaceNearRects(const Rectangle& a, const Rectangle& b);
    virtual Pt PlaceAboveRects(const Rectangle& a, const Rectangle& b);
    virtual Pt PlaceBelowRects(const Rectangle& a, const Rectangle& b);
    // The anchor (the tail's tip) and the current shape for a balloon that
    // names the target and stands whole on the screen, clear of the target
    // grown by the hint's margin and of every keep-clear rectangle (what the
    // player reads meanwhile): the side the hint asks first, the tail on the
    // side the screen's half gives first, the tip sliding along the
    // target's edge from the corner PlaceNearRects takes. The screen's own
    // buttons (chrome) keep the hint's chrome margin round them instead of
    // its clear margin, so a wide room round a readout does not shut the
    // balloon out of a narrow gap beside a button. The keep-off rectangles
    // (what stands round the target, such as the squares of the line a swap
    // makes) the balloon keeps off below its tail, which may reach over them
    // to the target. A hint placed beside what it names (its balloons'
    // tails leave their sides) stands to the target's left or right
    // instead, the tail's columns over the target's edge, the tip sliding
    // from that edge's middle towards its ends. Nothing fits: as PlaceNearRects, and fitted (when
    // asked for) is cleared.
    Pt PlaceClearOf(const wstring16& name, const Rectangle& target, const std::vector<Rectangle>& keepClear,
                    const std::vector<Rectangle>& chrome = {}, const std::vector<Rectangle>& keepOff = {},
                    bool* fitted = nullptr);
    // Where the balloon of that hint and shape stands, fitted to its text,
    // when shown at that anchor; empty for an unknown name.
    Rectangle BalloonRect(const wstring16& name, int balloon, Pt tip);
    // The balloon picture's size for that shape; 0,0 for an unknown name.
    virtual Dimension GetBalloonSize(const wstring16& name, int balloon);

    // --- state ---
    virtual bool IsHintOnScreen();
    virtual void ClearShownFlags();
    virtual wstring16 GetHintText(const wstring16& name);
    virtual void SetHintText(const wstring16& name, const wstring16& text);
    virtual wstring16 GetConfiguredHintText(const wstring16& name);
    virtual void SetHintShownFlag(const wstring16& name, bool shown);
    // Shown, and for a once-only hint recorded in the player file.
    virtual void MarkHintShown(const wstring16& name);
    virtual void Load();
    // Lays the text into the balloon being filled: paragraphs at every "@",
    // words wrapped to the width, one text item a line from id 100. A
    // paragraph's last line narrower than shortestLastLine takes the last
    // words of the line above while that line keeps two words and the last
    // one still fits the width.
    virtual void WrapText(const wstring16& text, int x, int y, const Color& colour, Font* font, int justification,
                          int width, int shortestLastLine = 0);

    // --- the names the board's lessons and first-time hints use ---
    bool ShowHintAt(const wstring16& name, int balloon, Pt point, int timeout, bool replay)
    {
        return ShowHintWithBalloon(name, balloon, point, timeout, replay);
    }
    bool ShowHintNear(const wstring16& name, int x, int y, int timeout, bool replay)
    {
        return ShowHintAtAnchor(name, x, y, timeout, replay);
    }
    bool ShowHintDefault(const wstring16& name, bool replay) { return ShowHintByName(name, replay); }
    bool WasShown(const wstring16& name) { return WasHintShown(name); }
    void SetShownFlag(const wstring16& name, bool shown) { SetHintShownFlag(name, shown); }
    void ResetHints() { ClearShownFlags(); }
    bool IsHintOpen() { return IsHintOnScreen(); }
    Pt PlaceBetween(const Rectangle& a, const Rectangle& b) { return PlaceNearRects(a, b); }
    Pt PlaceBeside(const Rectangle& a, const Rectangle& b) { return PlaceAboveRects(a, b); }

    // --- what the callers and the tests read ---
    // The hint shown last, or null.
    PopupHint* GetCurrentHint() const { return _currentHint; }
    wstring16 GetCurrentHintName() const { return _currentHint ? _currentHint->name : wstring16(); }
    PopupHint* FindHint(const wstring16& name);
    const PopupHint& GetDefaultHint() const { return _default; }
    const std::map<wstring16, PopupHint>& GetHints() const { return _hints; }
    int GetCurrentBalloonIndex() const { return _currentBalloon; }
    void SetCurrentBalloonIndex(int balloon) { _currentBalloon = balloon; }
    // The balloon being filled (the one made last while it is up), or null.
    PopupHintsDialog* GetCurrentDialog() const { return _currentDialog; }
    const std::vector<PopupHintsDialog*>& GetBalloons() const { return _balloons; }
    // The hint's pictures from the set the managers of the configuration
    // share, loaded at their first call (a hint never shown loads none):
    // the balloon of that shape, null where the shape names none; the
    // picture a balloon of that shape shows (the first shape's where it
    // names none); the done button. Null (logged once) for a picture
    // outside the data tree or one that does not load.
    Image* BalloonPicture(const PopupHint& hint, int balloon);
    Image* ShownBalloonPicture(const PopupHint& hint, int balloon);
    Image* ButtonPicture(const PopupHint& hint);

    // A balloon's last word: it has shrunk away, or is being deleted. The
    // hint stays on screen while another balloon of it is still up.
    void BalloonGone(PopupHintsDialog* balloon);

private:
    void ReadDefinition(ConfigFile* cfg, const wstring16& section, PopupHint& hint, bool isDefault);
    // The section's "clickguard"; absent or bad (logged): the record's default.
    int ReadClickGuard(ConfigFile* cfg, const wstring16& section);
    // The player's record of a once-only hint.
    void WritePlayerMark(PopupHint& hint);
    // Gives the balloon being filled a picture fitted to its text lines, so
    // the done button (whose top is at buttonTop) stands just under them;
    // answers the rows it grew by (negative: shrank by), 0 when unchanged.
    int FitBalloon(PopupHintsDialog* balloon, Image* picture, int buttonTop);
    static int ClampBalloon(int balloon);
    // The rows the balloon grows by (negative: shrinks by) once fitted to
    // the hint's text, as FitBalloon will fit it.
    int FittedHeightChange(const PopupHint& hint) const;

    PopupHintsHost* _owner;                      // not owned
    ConfigFile* _config = nullptr;               // the registry's
    wstring16 _configName;
    Cast* _cast;                                 // not owned: where balloons are made
    DialogListener* _listener;                   // not owned: told when a balloon has gone
    PopupHintsDialog* _currentDialog = nullptr;  // the balloon made last, while it is up
    PopupHint _default;
    std::map<wstring16, PopupHint> _hints;
    PopupHint* _currentHint = nullptr;           // the hint shown last
    int _currentBalloon = 0;                     // the shape the next show uses
    std::shared_ptr<PopupHintPictures> _pictures; // the configuration's pictures, shared
    std::vector<PopupHintsDialog*> _balloons;    // balloons that are up; the cast's
    // The pictures fitted to a text height, by source picture and rows
    // changed; the manager owns them (its balloons go before it).
    std::map<std::pair<const Image*, int>, Image*> _fittedBalloons;
    std::vector<std::unique_ptr<Image>> _fittedImages;
};
