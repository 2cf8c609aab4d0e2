#include "core/LogFile.h"

#include <SDL/SDL.h>

#include "core/Debug.h"
#include "core/TextFormat.h"
#include "platform/PlatformFiles.h"

namespace {

// The per-user folder that receives every file the program writes:
// data home / distributor / executable name up to its first ".".
std::string AppDataFolder()
{
    std::string exe = PlatformFiles::ExecutablePath();
    std::string stem = exe.substr(exe.find_last_of('/') + 1);
    stem = stem.substr(0, stem.find('.'));
    return PlatformFiles::DataHome() + "/" + Debug::WS2S(Debug::GetProductDistributor()) + "/" + stem + "/";
}

}  // namespace

LogFile::LogFile(const wstring16& path, bool append)
{
    std::string name = Debug::WS2S(path);
    if (name.empty() || name[0] != '/') {
        name = AppDataFolder() + name;
    }
    _path = name;
    PlatformFiles::MakeDirectories(name.substr(0, name.find_last_of('/')));
    if (!append) {
        std::FILE* f = std::fopen(name.c_str(), "w");
        if (f) {
            std::fclose(f);
        }
    }
    _file = std::fopen(name.c_str(), "a");
}

LogFile::~LogFile()
{
    if (_file) {
        std::fclose(_file);
    }
}

void LogFile::WriteRaw(const wstring16& text)
{
    if (!_file) {
        return;
    }
    std::string bytes = Debug::WS2S(text);
    std::fwrite(bytes.data(), 1, bytes.size(), _file);
}

void LogFile::OutLine(const wstring16& text)
{
    WriteRaw(TextFormat::Format(u"%10d: ", static_cast<int>(SDL_GetTicks())));
    WriteRaw(text);
    WriteRaw(u"\r\n");
}

void LogFile::ErrLine(int code, const wstring16& text)
{
    if (code == -2) {
        for (int i = 0; i < 5; ++i) {
            WriteRaw(u"***CATCH-ERROR***\r\n");
        }
        WriteRaw(u"\r\n");
    }
    WriteRaw(u"***ERROR******\r\n\r\n***ERROR***\r\n");
    OutLine(text);
    WriteRaw(u"\r\n***ERROR******\r\n\r\n");
    Flush();
}

void LogFile::Flush()
{
    if (_file) {
        std::fclose(_file);
        _file = std::fopen(_path.c_str(), "a");
    }
}
