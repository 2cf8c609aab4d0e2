/*
 * Wraps text into lines that fit a pixel width and works out where a line starts in its box. Wrap
 * splits the text into lines and words and feeds the words to a LineBreaker, which grows one piece
 * at a time and appends finished pieces to the shared output. The piece still being grown reaches
 * the output through Flush, so a line's last word must be followed by one.
 */
#include "stage/TextLayout.h"

#include "core/StringUtils.h"

namespace {

// Gathers the words of one line into pieces no wider than the maximum.
class LineBreaker {
public:
    LineBreaker(int maxWidth, int spacing, const TextLayout::Measure& measure, std::vector<wstring16>& out)
        : _maxWidth(maxWidth), _spacing(spacing), _measure(measure), _out(out)
    {
    }

    void Add(const wstring16& word)
    {
        // Counts letter spacing after the last character too, as the word needs when it joins a
        // piece: 30 pixels, three characters and spacing 2 make 36. StartWidth leaves that last
        // gap out and gives 34.
        const int width = Width(word);
        if (width > _maxWidth) {
            Flush();
            Chop(StartOfPiece(word));
            return;
        }
        if (_piece.empty() || _pieceWidth + width <= _maxWidth) {
            if (_piece.empty()) {
                _piece = StartOfPiece(word);
                _pieceWidth = StartWidth(_piece);
            } else {
                _piece += word;
                _pieceWidth += width;
            }
            return;
        }
        Flush();
        _piece = StartOfPiece(word);
        _pieceWidth = StartWidth(_piece);
    }

    void Flush()
    {
        // Nothing is pushed for an empty piece, so the flush before an over-wide first word adds
        // no blank line.
        if (!_piece.empty())
            _out.push_back(_piece);
        _piece.clear();
        _pieceWidth = 0;
    }

private:
    int Width(const wstring16& s) const { return _measure(s) + _spacing * int(s.size()); }
    int StartWidth(const wstring16& s) const
    {
        return s.empty() ? 0 : _measure(s) + (int(s.size()) - 1) * _spacing;
    }
    // A word that starts a piece loses the space before it.
    static wstring16 StartOfPiece(const wstring16& word)
    {
        return !word.empty() && word[0] == u' ' && word.size() > 1 ? word.substr(1) : word;
    }

    // Cuts an over-wide word character by character. A chunk always takes
    // its first character, even when that alone is too wide: otherwise one
    // wide glyph in a narrow box would never be consumed.
    void Chop(const wstring16& word)
    {
        wstring16 chunk;
        for (char16 c : word) {
            wstring16 longer = chunk + c;
            if (!chunk.empty() && Width(longer) + TextLayout::kChunkMargin > _maxWidth) {
                _out.push_back(chunk);
                longer = wstring16(1, c);
            }
            chunk = longer;
        }
        // The last chunk stays open as the current piece, so the next word may still join it.
        _piece = chunk;
        _pieceWidth = Width(chunk);
    }

    int _maxWidth;
    int _spacing;
    const TextLayout::Measure& _measure;
    std::vector<wstring16>& _out;
    wstring16 _piece;
    int _pieceWidth = 0;
};

}  // namespace

std::vector<wstring16> TextLayout::Wrap(const wstring16& text, int maxWidth, int spacing, bool atBreaks,
                                        const Measure& measure)
{
    std::vector<wstring16> lines;
    if (atBreaks)
        StringUtils::SplitString(text, u"@", lines);
    if (lines.empty())
        lines.push_back(text);
    std::vector<wstring16> out;
    for (wstring16& line : lines) {
        if (line.empty())
            line = u" ";
        std::vector<wstring16> words;
        StringUtils::SplitString(line, u" ", words, true);
        LineBreaker breaker(maxWidth, spacing, measure, out);
        for (const wstring16& word : words)
            if (!word.empty())
                breaker.Add(word);
        breaker.Flush();
    }
    return out;
}

int TextLayout::JustifyX(int justification, int boxWidth, int textWidth)
{
    int x = 0;
    if (justification == 2)
        x = (boxWidth - textWidth) / 2;
    else if (justification == 3)
        x = boxWidth - textWidth;
    // A text of 120 centred in a box of 100 gives -10 and is placed at 0.
    return x < 0 ? 0 : x;
}
