#include "core/CpuCheck.h"

#include "core/CpuCheckSettings.h"
#include "platform/ProcessorClock.h"

bool CpuCheck::_hasRun = false;

CpuCheck::CpuCheck()
{
    SetName(u"CpuCheck");
}

CpuCheck::Outcome CpuCheck::Run(ProcessorClock& clock, CpuCheckSettings* settings)
{
    Outcome outcome;
    if (!settings || !settings->CheckCpu() || _hasRun) {
        return outcome;
    }
    _hasRun = true;
    outcome.mhz = clock.MeasureMHz();
    if (GetDebugFlag()) {
        DebugVar2(0, u"System MHz = %d", outcome.mhz);
    }
    if (outcome.mhz <= 0) {
        // Without a rate, guessing "slow" would take the detail away from
        // every machine the clock cannot be read on: keep the settings.
        DebugVar2(-1, u"The processor clock could not be measured; detail settings left as they are.");
        return outcome;
    }
    outcome.ran = true;
    outcome.highDetail = outcome.mhz >= settings->CpuThreshold();
    settings->SetHighDetail(outcome.highDetail, false);
    if (outcome.mhz < settings->DoubleBufferThreshold()) {
        outcome.doubleBuffered = false;
        settings->SetAllowDoubleBuffered(false, true);
    }
    return outcome;
}
