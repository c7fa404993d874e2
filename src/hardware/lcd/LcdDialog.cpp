/*
 * Keeps one process-wide executor that the application installs; ShowModal hands it the dialog's
 * Data and answers 2 when none is installed.
 */
#include "hardware/lcd/LcdDialog.h"

namespace {
TLCDKonfigDialog::Executor &Installed()
{
    static TLCDKonfigDialog::Executor executor;
    return executor;
}
} // namespace

void TLCDKonfigDialog::InstallExecutor(Executor executor) { Installed() = std::move(executor); }

int TLCDKonfigDialog::ShowModal() { return Installed() ? Installed()(Data) : 2; }
