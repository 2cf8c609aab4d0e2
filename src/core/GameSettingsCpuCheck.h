// The processor check's view of game.cfg: reads the check switch and the two
// thresholds and writes the results through the settings' own setters. Holds
// the settings by reference; the framework owns them.
#pragma once

#include "core/ConfigFileGame.h"
#include "core/CpuCheckSettings.h"

class GameSettingsCpuCheck : public CpuCheckSettings {
public:
    explicit GameSettingsCpuCheck(ConfigFileGame& settings) : _settings(settings) {}

    bool CheckCpu() const override { return _settings.GetCheckCpu(); }
    int CpuThreshold() const override { return _settings.GetCpuThreshold(); }
    int DoubleBufferThreshold() const override { return _settings.GetCpuDoubleBufferThreshold(); }
    void SetHighDetail(bool on, bool flush) override { _settings.SetHighDetail(on, flush); }
    void SetAllowDoubleBuffered(bool on, bool flush) override { _settings.SetAllowDoubleBuffered(on, flush); }

private:
    ConfigFileGame& _settings;
};
