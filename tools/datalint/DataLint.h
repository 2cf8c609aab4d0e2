// Checks that the game folder's data tree is whole: every configuration
// registered in cfg/configs.cfg and every one the code names by a literal
// path ("cfg/...cfg" in the sources) is there; every
// name the resource lists of cfg/res/ register (images, sounds, music,
// fonts) resolves to a file; no sound takes the name of a sound group's
// variant unless it is that variant's own file; every animation configuration (a file with an
// [Init] or [State<n>] section) keeps its [Defines] from being written back;
// and the boards satisfy the rules that make them playable (BoardLint). It
// reads whatever files are there, so it keeps working as data is added.
// The images and sounds are made at build time, so it checks a built game
// folder, not the repository's data tree.
#pragma once

#include <string>
#include <vector>

#include "LintFinding.h"

class ConfigFile;

class DataLint {
public:
    // sourceFolder: the repository, whose src/ and game/ are scanned for the
    // configurations the code names; empty skips that scan.
    DataLint(const std::string& gameFolder, const std::string& sourceFolder);

    std::vector<LintFinding> Run();

    void CheckRegistrations();
    void CheckResources();
    void CheckSoundGroups();
    void CheckCodeNames();
    void CheckAnimations();
    void CheckBoards();

    const std::vector<LintFinding>& Findings() const { return _findings; }
    // "CFG_" names the code looks up that nothing registers (each with the
    // first source naming it), as the last CheckCodeNames found them.
    const std::vector<std::string>& UnregisteredCodeNames() const { return _unregistered; }

private:
    // Every configuration of cfg/configs.cfg: name, path (first field), the
    // section that registers it.
    struct Registration {
        std::string name, path, section;
    };

    void Add(const std::string& file, const std::string& section, const std::string& key, const std::string& problem);
    bool Exists(const std::string& relative) const;
    std::vector<Registration> Registrations() const;
    std::string RegisteredPath(const std::string& name) const;

    std::string _game;
    std::string _source;
    std::vector<LintFinding> _findings;
    std::vector<std::string> _unregistered;
};
