/*
 * Implements the info component, which on each step outputs the name and value of one chosen item.
 * Items 0..66 are the system items named in kSystemNames, whose values come from System.Value.
 * Items 67..70 are program values read here from ProgramInfo, the root sheet and MainState.
 * ItemNames and ItemValue share this numbering, so an item must sit at the same index in both.
 * Calculate, EditProperties and LoadFromStream each keep the index inside 0..kItemCount - 1.
 */
#include "components/panel_io/textinfo/BT_StrInfo.h"
#include "components/panel_io/textinfo/ProgramInfo.h"
#include "core/program/MainState.h"
#include "core/sheet/Platine.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include <algorithm>

namespace {

const TStringDescription kInfo{"TBTStrInfo", {"$Info", "$Info", "$Info"}, "$Inf", "INFO", "", "$N $I", true};

constexpr const char *kSystemNames[] = {
    "BuildNumber", "CapsLock", "ColorDepth", "ComputerName", "CurrentUser", "DefaultLanguage", "FontSmoothing",
    "KeyboardDelay", "KeyboardSpeed", "LocaleAfternoonSymbol", "LocaleCalendarType", "LocaleCurrencyDigits",
    "LocaleCurrencyGrouping", "LocaleCurrencySymbol", "LocaleDateSeparator", "LocaleDecimalSeparator",
    "LocaleDigits", "LocaleFirstDayOfWeek", "LocaleFirstWeekOfYear", "LocaleCurrency", "LocaleListSeparator",
    "LocaleLongDateFormat", "LocaleMeasureSystem", "LocaleMonthDecimalSeparator", "LocaleMorningSymbol",
    "LocaleNegativeCurrencyFormat", "LocaleNegativeNumberFormat", "LocaleNegativeSign", "LocaleNumericGrouping",
    "LocalePositiveSign", "LocaleShortDateFormat", "LocaleShortTimeFormat", "LocaleThousand",
    "LocaleThousandSeparator", "LocaleTime", "LocaleTimeSeparator", "LocaleZero", "MemoryLoaded", "MemPageFree",
    "MemPageTotal", "MemPhysFree", "MemPhysTotal", "MemVirtExtended", "MemVirtFree", "MemVirtTotal",
    "NumLockState", "Platform", "PlusAvailable", "ProcessorNumber", "ProcessorType", "RegisteredCompany",
    "RegisteredOwner", "ScreenHeight", "ScreenPPI", "ScreenSaveActive", "ScreenSaverDelay", "ScreenWidth",
    "ScrollLockState", "SnapToDefaultButton", "TempPath", "TimeZone", "TimeZoneDiff", "VersionWIN", "WarningBeep",
    "WindowAnimation", "WinPath", "WinSysPath"};
// The build fails unless the name list has exactly TSystemInfo::kSystemItems entries; the program
// items start right after them.
static_assert(std::size(kSystemNames) == TSystemInfo::kSystemItems);

// These are the program item indices after the 67 system names, in the order ItemNames appends
// their names.
enum { kCaption = 67, kSimFreq = 68, kActivePanel = 69, kCompiled = 70 };

} // namespace

TBTStrInfo::TBTStrInfo() : TStringComponent(kInfo) {}

const QStringList &TBTStrInfo::ItemNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (const char *name : kSystemNames)
            n << QStringLiteral("SYS - ") + QString::fromLatin1(name);
        // The names are appended in the order kCaption..kCompiled, so each name lines up with its
        // value.
        n << QStringLiteral("ZV - Caption") << QStringLiteral("ZV - SimFreq") << QStringLiteral("ZV - ActiveFrontPanel")
          << QStringLiteral("ZV - CompiledApplication");
        return n;
    }();
    return names;
}

QString TBTStrInfo::ItemValue(int index) const
{
    const ProgramInfo *program = ProgramInfo::Installed();
    switch (index) {
    case kCaption: return program ? program->PanelCaption() : QString();
    case kSimFreq: {
        // Without a sheet or a root sheet, the rate reads 0.
        const TPlatine *root = Sheet ? Sheet->RootSheet : nullptr;
        return QString::number(root ? root->MeasuredRate : 0);
    }
    // Pages are shown counting from 1. Without an installed program, the text is empty.
    case kActivePanel: return program ? QString::number(program->ActivePanelPage() + 1) : QString();
    case kCompiled: return MainState::StandAloneMode ? QStringLiteral("True") : QStringLiteral("False");
    // Every other index is a system item, answered by System.
    default: return System.Value(index);
    }
}

void TBTStrInfo::Calculate()
{
    // The clamp is local, so an out-of-range ItemIndex shows the nearest item without being
    // changed.
    const int index = std::clamp(ItemIndex, 0, kItemCount - 1);
    WriteOutputText(1, ItemValue(index));
    WriteOutputText(0, ItemNames()[index]);
}

int TBTStrInfo::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(BiboName());
    dialog->SetHelpContext(HelpId);
    dialog->AddCombo(QStringLiteral("Info"), ItemIndex, 200, ItemNames());
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    // The dialog writes ItemIndex directly. It is clamped afterwards, whatever ShowModal returns.
    ItemIndex = std::clamp(ItemIndex, 0, kItemCount - 1);
    return result;
}

void TBTStrInfo::SaveToStream(ValueWriter &writer) const
{
    TStringComponent::SaveToStream(writer);
    // ItemIndex follows the base record, and LoadFromStream reads it back at the same place.
    writer.WriteInteger(ItemIndex);
}

void TBTStrInfo::LoadFromStream(ValueReader &reader, int version)
{
    TStringComponent::LoadFromStream(reader, version);
    // An index from a damaged file shows the first item.
    const int32_t index = reader.ReadInteger();
    ItemIndex = index >= 0 && index < kItemCount ? index : 0;
}
