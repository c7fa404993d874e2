/*
 * Holds what the Meilhaus card drivers share: the card list for the dialog, the library check
 * before the dialog and at start, and keeping the board number in range. The board is clamped
 * after a dialog, a stream load or a settings load. Each load path ends in ClampBoard, which also
 * runs UpdatePorts.
 */
#include "hardware/cards/meilhaus/MEDevice.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Release.h"
#include "core/text/Translator.h"
#include "platform/MakerLibrary.h"
#include <algorithm>

QStringList TMEDevice::CardList()
{
    QStringList cards;
    const QString card = Translator::Translate(QStringLiteral("Karte"));
    // The labels count from 1 while the index bound to the combo counts from 0, so "Karte #1" is
    // board 0.
    for (int i = 1; i <= kBoards; ++i)
        cards << card + QStringLiteral(" #") + QString::number(i);
    return cards;
}

bool TMEDevice::CheckDriver() { return MakerDriver::CheckLibrary(Library(), DriverCaption()); }

int TMEDevice::ShowKonfigDialog()
{
    const DialogCheck check = CheckBeforeDialog();
    // CheckDriver runs only for the two checking modes. With WarnThenShow its result is ignored
    // and the dialog opens anyway; with CancelWhenMissing a missing library returns 2 and no
    // dialog opens.
    if (check != DialogCheck::None && !CheckDriver() && check == DialogCheck::CancelWhenMissing)
        return 2;
    return TIOInterface::ShowKonfigDialog();
}

void TMEDevice::AddCardRow(PropertyDialog &dialog)
{
    m_card = BaseAddress;
    dialog.AddCombo(Translator::Translate(QStringLiteral("Karte")), m_card, 130, CardList());
}

// For example, 40 becomes 31 and -1 becomes 0.
void TMEDevice::TakeCard() { BaseAddress = uint16_t(std::clamp<int32_t>(m_card, 0, kBoards - 1)); }

void TMEDevice::ClampBoard()
{
    // The reset happens only under the release's behaviour flag; otherwise a stored board of 32 or
    // more stays. UpdatePorts runs either way.
    if (Release::Behaviour().meilhausBoardFromList && BaseAddress >= kBoards)
        BaseAddress = 0;
    UpdatePorts();
}

void TMEDevice::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    ClampBoard();
}

void TMEDevice::ReadSettings(IniFile &ini, const QString &section)
{
    TIOInterface::ReadSettings(ini, section);
    ClampBoard();
}

void TMEDevice::SimStart()
{
    // Loaded before the ports start, as if a card placed earlier had
    // loaded it; the warning follows the start.
    Library().Load();
    TIOInterface::SimStart();
    UpdatePorts();
    CheckDriver();
}
