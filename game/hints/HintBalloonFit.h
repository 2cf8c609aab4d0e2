// HintBalloonFit fits a hint balloon's picture to the text laid into it:
// the rows of parchment between the last text line and the done button are
// cut out (or, for a text that runs into the button, rows of the body are
// repeated), so a two-line hint has no empty band under its text. The
// picture's edges, corners and tail stay as drawn; only its height changes.
//
// Ownership: Resize makes a new one-frame sheet the caller owns; the source
// sheet is only read.
#pragma once

class CastMemberDialog;
class ImageResource;

class HintBalloonFit {
public:
    // The space kept between the text's last line and the done button.
    static constexpr int kTextToButtonGap = 10;
    // The rows repeated to grow a balloon are taken from this far above the button.
    static constexpr int kGrowBand = 12;

    // How many rows the balloon changes by so the button stands the gap
    // under the text: negative to shrink, positive to grow, 0 without text.
    // The shrink never reaches above textTop, the first line's top.
    static int HeightChange(int textTop, int textBottom, int buttonTop);
    // The lowest bottom edge of the dialog's text items from firstItemId on
    // (the hint's lines), and the highest top; false without any.
    static bool TextSpan(CastMemberDialog* dialog, int firstItemId, int& top, int& bottom);
    // A copy of the source sheet's first frame with change rows removed at
    // row cut (change < 0) or the band above row cut repeated (change > 0);
    // null when the sheet is not a 32-bit one or the cut is outside it.
    static ImageResource* Resize(ImageResource* source, int cut, int change);
};
