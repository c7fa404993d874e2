/*
 * Keeps the correction-table editor's factory in a function-local static shared by all callers;
 * Create builds a new editor from it, or gives nullptr when none is installed, so each caller must
 * check.
 */
#include "components/logic/KorrekturtabelleDialog.h"

namespace {

KorrekturtabelleDialog::Factory &InstalledCorrectionTableFactory()
{
    static KorrekturtabelleDialog::Factory factory;
    return factory;
}

} // namespace

void KorrekturtabelleDialog::InstallFactory(Factory factory)
{
    InstalledCorrectionTableFactory() = std::move(factory);
}

bool KorrekturtabelleDialog::HasFactory()
{
    return bool(InstalledCorrectionTableFactory());
}

std::unique_ptr<KorrekturtabelleDialog> KorrekturtabelleDialog::Create()
{
    // Read once by reference, so the check and the call use the same factory.
    const Factory &factory = InstalledCorrectionTableFactory();
    return factory ? factory() : nullptr;
}

KorrekturtabelleDialog::~KorrekturtabelleDialog() = default;
