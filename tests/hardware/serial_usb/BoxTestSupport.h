#pragma once
// What the tests of the USB boxes share besides the card drivers' bench: the
// messages a run reports (a box lost during the run) and a device run step
// by step with the clock moving between the steps.
#include "components/panel_io/RunMessages.h"
#include "hardware/cards/CardTestSupport.h"
#include <QStringList>

namespace boxtest {

using namespace cardtest;

// Collects what devices report during a run.
class RunReports {
public:
    RunReports()
    {
        RunMessages::SetReporter([this](const QString &message) { messages << message; });
    }
    ~RunReports() { RunMessages::SetReporter({}); }
    RunReports(const RunReports &) = delete;
    RunReports &operator=(const RunReports &) = delete;

    QStringList messages;
};

// `steps` steps of the device, the clock moving `gapMs` before each.
inline void Steps(TIOInterface &device, CardBench &bench, int steps, int gapMs = 1)
{
    for (int i = 0; i < steps; ++i) {
        bench.clock.AdvanceMs(gapMs);
        device.MachEsJetzt();
    }
}

} // namespace boxtest
