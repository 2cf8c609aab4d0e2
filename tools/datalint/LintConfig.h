// One configuration of the game folder as the lint reads it: through the
// engine's own reader, the plain file only, every section and key as
// written (no fall-backs, no defines applied). A missing or unreadable file
// reads as empty. Owns its parsed file.
#pragma once

#include <memory>
#include <string>
#include <vector>

class ConfigFile;

class LintConfig {
public:
    LintConfig(const std::string& gameFolder, const std::string& relativePath);
    ~LintConfig();
    LintConfig(const LintConfig&) = delete;
    LintConfig& operator=(const LintConfig&) = delete;

    // The sections that hold at least one key, in name order.
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(const std::string& section) const;
    bool Has(const std::string& section, const std::string& key) const;
    // The value as written; "" when absent.
    std::string Raw(const std::string& section, const std::string& key) const;
    // The engine's reader itself, for code that reads through it.
    ConfigFile* Engine() const { return _config.get(); }

private:
    std::unique_ptr<ConfigFile> _config;
};
