#include "components/logic/KorrekturtabelleDialog.h"

namespace {

KorrekturtabelleDialog::Factory &InstalledFactory()
{
    static KorrekturtabelleDialog::Factory factory;
    return factory;
}

} // namespace

void KorrekturtabelleDialog::InstallFactory(Factory factory)
{
    InstalledFactory() = std::move(factory);
}

bool KorrekturtabelleDialog::HasFactory()
{
    return bool(InstalledFactory());
}

std::unique_ptr<KorrekturtabelleDialog> KorrekturtabelleDialog::Create()
{
    const Factory &factory = InstalledFactory();
    return factory ? factory() : nullptr;
}

KorrekturtabelleDialog::~KorrekturtabelleDialog() = default;
