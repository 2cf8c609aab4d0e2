/*
 * Writes a tick-stamped log through OutputFile, which the constructor leaves open for appending;
 * ErrLine frames OutLine's stamped line in a banner block.
 */
#include "core/LogFile.h"

#include <SDL/SDL.h>

#include "core/TextFormat.h"

LogFile::LogFile(const wstring16& path, bool append)
    : OutputFile(path, kEncryptionOff, kEncoding8Bit, kModeText)
{
    if (!append) {
        // Opening with "w" empties the file before the lasting append handle is opened.
        Open(u"w");
        Close();
    }
    Open(u"a");
}

void LogFile::OutLine(const wstring16& text)
{
    // Written without a line end, so the text follows on the same line.
    WriteLine(TextFormat::Format(u"%10d: ", static_cast<int>(SDL_GetTicks())), false);
    WriteLine(text, true);
}

void LogFile::ErrLine(int code, const wstring16& text)
{
    if (code == -2) {
        for (int i = 0; i < 5; ++i) {
            WriteLine(wstring16(u"***CATCH-ERROR***"), true);
        }
        WriteLine(wstring16(), true);
    }
    WriteLine(wstring16(u"***ERROR******"), true);
    WriteLine(wstring16(), true);
    WriteLine(wstring16(u"***ERROR***"), true);
    OutLine(text);
    WriteLine(wstring16(), true);
    WriteLine(wstring16(u"***ERROR******"), true);
    WriteLine(wstring16(), true);
    Flush();
}
