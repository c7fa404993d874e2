/*
 * Ties the macro pin components of an inner sheet to the macro that owns that sheet: a renamed pin
 * is redrawn, its label becomes the macro's pin name and the macro is redrawn on the parent sheet.
 * Pins are found by their number.
 */
#include "core/model/Bt_pin.h"
#include "core/model/Makro.h"
#include "core/sheet/Platine.h"

void TPlatine::MacroPinRenamed(TBTPin *pin)
{
    if (!pin)
        return;
    RedrawObject(pin);
    if (auto *macro = dynamic_cast<TMakro *>(OwnerMacro)) {
        macro->SetMacroPinName(pin->Number, pin->PinLabel);
        if (ParentSheet)
            ParentSheet->RedrawObject(macro);
    }
}

QString TPlatine::MacroPinLabel(int k) const
{
    const TBTPin *pin = FindMacroPin(k);
    return pin ? pin->PinLabel : QString();
}

int TPlatine::MacroPinCount() const
{
    int n = 0;
    for (const auto &o : m_objects)
        if (dynamic_cast<const TBTPin *>(o.get()))
            ++n;
    return n;
}

TBTPin *TPlatine::FindMacroPin(int k) const
{
    // The first pin with that number wins; null when none has it.
    for (const auto &o : m_objects)
        if (auto *pin = dynamic_cast<TBTPin *>(o.get()); pin && pin->Number == k)
            return pin;
    return nullptr;
}
