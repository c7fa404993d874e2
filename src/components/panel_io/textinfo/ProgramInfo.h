#pragma once
#include <QString>

// What the text information component asks of the front panel window: its
// caption and the shown page. The front panel window installs it; without
// one both items give the empty text.
class ProgramInfo {
public:
    virtual ~ProgramInfo() = default;
    virtual QString PanelCaption() const = 0;
    // The shown page, 0 for the first.
    virtual int ActivePanelPage() const = 0;

    // Not owned; nullptr removes it.
    static void Install(const ProgramInfo *info);
    static const ProgramInfo *Installed();
};
