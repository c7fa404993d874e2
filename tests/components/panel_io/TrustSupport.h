#pragma once
#include "components/panel_io/RunMessages.h"
#include "components/panel_io/trust/OutsideTrust.h"

// Leaves the trust state as the test found it: no question, no settings
// file, no refused project.
class TrustReset {
public:
    TrustReset() { Clear(); }
    ~TrustReset() { Clear(); }
    TrustReset(const TrustReset &) = delete;
    TrustReset &operator=(const TrustReset &) = delete;

private:
    static void Clear()
    {
        OutsideTrust::InstallQuestion({});
        OutsideTrust::SetSettingsFile(QString());
        OutsideTrust::Reset();
    }
};
