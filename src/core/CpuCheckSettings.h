// What the processor check reads from and writes into the player's machine
// settings (game.cfg). The settings file implements it; tests give a fake.
#pragma once

class CpuCheckSettings {
public:
    virtual ~CpuCheckSettings() = default;

    virtual bool CheckCpu() const = 0;              // "checkcpu"
    virtual int CpuThreshold() const = 0;           // "cputhreshold", MHz
    virtual int DoubleBufferThreshold() const = 0;  // "cpusbthreshold", MHz
    // Writes "highdetail" and "checkcpu" 0, so the check is not made again
    // once the file is saved.
    virtual void SetHighDetail(bool on, bool flush) = 0;
    virtual void SetAllowDoubleBuffered(bool on, bool flush) = 0;
};
