/*
 * Wraps the engine's configuration reader in narrow strings: each query widens its names, asks the
 * one reader made at construction, and narrows the answer, keeping no copy here.
 */
#include "LintConfig.h"

#include "core/ConfigFile.h"

LintConfig::LintConfig(const std::string& gameFolder, const std::string& relativePath)
    : _config(new ConfigFile(Debug::S2WS(gameFolder + "/" + relativePath), /*plainOnly*/ true,
                             /*requireScrambled*/ false, /*quietIfMissing*/ true))
{
}

// Defined here because the header only forward-declares ConfigFile, and unique_ptr needs the
// complete type to delete it.
LintConfig::~LintConfig() = default;

std::vector<std::string> LintConfig::Sections() const
{
    std::vector<std::string> sections;
    for (const ConfigFile::Entry* entry : _config->GetEntries()) {
        // Entry names are "section/key", cut at the first slash: "rowan1/row0" gives "rowan1".
        const std::string section = Debug::WS2S(entry->first.substr(0, entry->first.find(u'/')));
        // Compares only with the last section added, so duplicates are dropped only while a
        // section's entries stay adjacent.
        if (sections.empty() || sections.back() != section) sections.push_back(section);
    }
    return sections;
}

std::vector<std::string> LintConfig::Keys(const std::string& section) const
{
    std::vector<std::string> keys;
    for (const wstring16& key : _config->GetKeysInSection(Debug::S2WS(section))) keys.push_back(Debug::WS2S(key));
    return keys;
}

bool LintConfig::Has(const std::string& section, const std::string& key) const
{
    return _config->ValueExists(Debug::S2WS(section), Debug::S2WS(key));
}

std::string LintConfig::Raw(const std::string& section, const std::string& key) const
{
    // The empty default makes an absent key and an empty value look alike; Has tells them apart.
    return Debug::WS2S(_config->StoredValue(Debug::S2WS(section), Debug::S2WS(key), wstring16()).Text());
}
