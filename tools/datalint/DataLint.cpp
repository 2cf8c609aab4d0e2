#include "DataLint.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "BoardLint.h"
#include "LintConfig.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Fields(const std::string& value)
{
    std::vector<std::string> fields;
    std::stringstream in(value);
    std::string field;
    while (std::getline(in, field, ',')) {
        const size_t a = field.find_first_not_of(" \t");
        const size_t b = field.find_last_not_of(" \t");
        fields.push_back(a == std::string::npos ? std::string() : field.substr(a, b - a + 1));
    }
    return fields;
}

// Variant n of a sound group's file: "x.wav" stands for x1.wav, x2.wav, ...
std::string VariantPath(const std::string& path, int n)
{
    const size_t dot = path.rfind('.');
    const std::string number = std::to_string(n);
    return dot == std::string::npos ? path + number : path.substr(0, dot) + number + path.substr(dot);
}

bool IsGroup(const std::vector<std::string>& fields)
{
    return fields.size() > 1 && std::find(fields.begin() + 1, fields.end(), "group") != fields.end();
}

// Every file under a folder with the extension, as paths relative to root.
std::vector<std::string> FilesUnder(const fs::path& root, const std::string& folder,
                                    const std::vector<std::string>& extensions)
{
    std::vector<std::string> files;
    std::error_code error;
    const fs::path start = root / folder;
    if (!fs::is_directory(start, error)) return files;
    for (fs::recursive_directory_iterator it(start, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string extension = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
            files.push_back(fs::relative(it->path(), root, error).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The line up to a "//" comment that starts outside a string literal.
std::string WithoutComment(const std::string& line)
{
    bool quoted = false;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] == '\\' && quoted) {
            ++i;
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && line[i] == '/' && line[i + 1] == '/') {
            return line.substr(0, i);
        }
    }
    return line;
}

bool IsAnimationSection(const std::string& section)
{
    if (section == "Init") return true;
    if (section.compare(0, 4, "Init") == 0 || section.compare(0, 5, "State") == 0) {
        const std::string rest = section.substr(section[0] == 'I' ? 4 : 5);
        return !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    return false;
}

}  // namespace

DataLint::DataLint(const std::string& gameFolder, const std::string& sourceFolder)
    : _game(gameFolder), _source(sourceFolder)
{
}

std::vector<LintFinding> DataLint::Run()
{
    _findings.clear();
    CheckRegistrations();
    CheckResources();
    CheckSoundGroups();
    CheckCodeNames();
    CheckAnimations();
    CheckBoards();
    return _findings;
}

void DataLint::Add(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& problem)
{
    _findings.push_back(LintFinding{file, section, key, problem});
}

bool DataLint::Exists(const std::string& relative) const
{
    std::error_code error;
    return !relative.empty() && fs::is_regular_file(fs::path(_game) / relative, error);
}

std::vector<DataLint::Registration> DataLint::Registrations() const
{
    std::vector<Registration> registrations;
    LintConfig configs(_game, "cfg/configs.cfg");
    for (const std::string& section : configs.Sections())
        for (const std::string& name : configs.Keys(section)) {
            const std::vector<std::string> fields = Fields(configs.Raw(section, name));
            registrations.push_back(Registration{name, fields.empty() ? std::string() : fields[0], section});
        }
    return registrations;
}

std::string DataLint::RegisteredPath(const std::string& name) const
{
    for (const Registration& r : Registrations())
        if (r.name == name) return r.path;
    return std::string();
}

void DataLint::CheckRegistrations()
{
    const std::string file = "cfg/configs.cfg";
    if (!Exists(file)) {
        Add(file, "", "", "missing: no configuration is registered");
        return;
    }
    for (const Registration& r : Registrations()) {
        if (r.path.empty())
            Add(file, r.section, r.name, "names no file");
        else if (!Exists(r.path))
            Add(file, r.section, r.name, r.path + " is not in the game folder");
    }
}

void DataLint::CheckResources()
{
    for (const std::string& file : FilesUnder(_game, "cfg/res", {".cfg"})) {
        LintConfig list(_game, file);
        for (const std::string& section : list.Sections())
            for (const std::string& name : list.Keys(section)) {
                const std::vector<std::string> fields = Fields(list.Raw(section, name));
                const std::string path = fields.empty() ? std::string() : fields[0];
                if (path.empty()) {
                    Add(file, section, name, "names no file");
                    continue;
                }
                // An address (a movie rendered to an image) is no file of the folder.
                if (path.find("://") != std::string::npos) continue;
                if (IsGroup(fields)) {
                    const std::string first = VariantPath(path, 1);
                    if (!Exists(first)) Add(file, section, name, "the group's first variant " + first + " is not in the game folder");
                } else if (!Exists(path)) {
                    Add(file, section, name, path + " is not in the game folder");
                }
            }
    }
}

// The registry names variant n of a group "<group name><n>" (n 1 to 10) and
// gathers a group's variants by those names, so every sound registered under
// such a name plays as that variant, and a sound named like a variant that
// the group's own files make replaces it. A name the group makes from the
// same file is a variant shared on purpose.
void DataLint::CheckSoundGroups()
{
    struct Entry {
        std::string file, section, name, path;
    };
    std::vector<Entry> groups, sounds;
    for (const std::string& file : FilesUnder(_game, "cfg/res", {".cfg"})) {
        LintConfig list(_game, file);
        for (const std::string& section : list.Sections()) {
            std::string lower = section;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (lower.find("sound") == std::string::npos) continue;
            for (const std::string& name : list.Keys(section)) {
                const std::vector<std::string> fields = Fields(list.Raw(section, name));
                if (fields.empty() || fields[0].empty()) continue;   // reported by CheckResources
                (IsGroup(fields) ? groups : sounds).push_back({file, section, name, fields[0]});
            }
        }
    }
    for (const Entry& sound : sounds)
        for (const Entry& group : groups)
            for (int n = 1; n <= 10; ++n) {
                if (sound.name != group.name + std::to_string(n)) continue;
                const std::string variant = VariantPath(group.path, n);
                const std::string whose = " variant " + std::to_string(n) + " of the sound group " + group.name;
                if (!Exists(variant))
                    Add(sound.file, sound.section, sound.name, "plays as" + whose + " (the registry gathers a group's variants by name)");
                else if (variant != sound.path)
                    Add(sound.file, sound.section, sound.name,
                        "replaces" + whose + " (" + variant + "): one name holds one sound, so the group plays " + sound.path);
            }
}

void DataLint::CheckCodeNames()
{
    if (_source.empty()) return;
    // A literal configuration name or path outside comments. A name on a
    // line that registers something (or that also holds a path) is one the
    // code registers itself.
    static const std::regex kName("u?\"(CFG_[A-Z0-9_]+)\"");
    static const std::regex kPath("u?\"(cfg/[A-Za-z0-9_./-]+\\.cfg)\"");
    std::map<std::string, std::string> names, paths;   // name or path -> first source naming it
    std::set<std::string> selfRegistered;
    std::vector<std::string> sources = FilesUnder(_source, "src", {".cpp", ".h"});
    for (const std::string& f : FilesUnder(_source, "game", {".cpp", ".h"})) sources.push_back(f);
    for (const std::string& source : sources) {
        std::ifstream in(fs::path(_source) / source);
        std::string line;
        while (std::getline(in, line)) {
            line = WithoutComment(line);
            std::vector<std::string> lineNames, linePaths;
            for (std::sregex_iterator it(line.begin(), line.end(), kName), end; it != end; ++it)
                lineNames.push_back((*it)[1]);
            for (std::sregex_iterator it(line.begin(), line.end(), kPath), end; it != end; ++it)
                linePaths.push_back((*it)[1]);
            for (const std::string& n : lineNames) {
                names.emplace(n, source);
                if (!linePaths.empty() || line.find("Register") != std::string::npos) selfRegistered.insert(n);
            }
            for (const std::string& p : linePaths) paths.emplace(p, source);
        }
    }
    // The code reaches its configurations by name and copes when one is not
    // registered (a feature whose data is not there yet); such names are
    // listed for the maintainer, not counted as faults.
    _unregistered.clear();
    for (const auto& [name, source] : names)
        if (!selfRegistered.count(name) && RegisteredPath(name).empty()) _unregistered.push_back(name + " (" + source + ")");
    for (const auto& [path, source] : paths)
        if (!Exists(path)) Add(path, "", "", "named by " + source + " but not in the game folder");
}

void DataLint::CheckAnimations()
{
    for (const std::string& file : FilesUnder(_game, "cfg", {".cfg"})) {
        // Only a file with state sections is parsed (some configurations,
        // such as the enumerations, are not sections of keys at all).
        std::ifstream in(fs::path(_game) / file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (text.str().find("[Init") == std::string::npos && text.str().find("[State") == std::string::npos) continue;
        LintConfig config(_game, file);
        const std::vector<std::string> sections = config.Sections();
        if (std::none_of(sections.begin(), sections.end(), IsAnimationSection)) continue;
        // The states write values into [Defines] while they run; without this
        // the configuration's destructor saves them into the shipped file.
        if (!config.Has("Defines", "ALLOW_FLUSHES"))
            Add(file, "Defines", "ALLOW_FLUSHES", "missing: an animation configuration needs ALLOW_FLUSHES=0");
        else if (config.Raw("Defines", "ALLOW_FLUSHES") != "0")
            Add(file, "Defines", "ALLOW_FLUSHES", "is " + config.Raw("Defines", "ALLOW_FLUSHES") + ", not 0");
    }
}

void DataLint::CheckBoards()
{
    const std::string boards = RegisteredPath("CFG_BOARDS");
    if (boards.empty() || !Exists(boards)) return;   // reported by the registrations
    std::vector<std::string> configurations;
    for (const Registration& r : Registrations())
        if (Exists(r.path)) configurations.push_back(r.path);
    BoardLint lint(_game, boards, configurations);
    for (const LintFinding& finding : lint.Run()) _findings.push_back(finding);
}
