/*
 * Drives one 8254 counter on an ME-1400, ME-4600 or ME-8100 card, using the stored Type to pick
 * which card library's counter entries to call. A load register port writes the clamped start
 * value "I" to the counter on a falling edge of "|LD". A counter register port reads the count
 * into "Z" every step. Both ports keep their own copies of type, counter and mode, which
 * UpdatePorts refreshes after construction, configuration and loading. The dialog edits private
 * copies (m_type and the rest), which ApplyKonfig checks against the list lengths before taking
 * them.
 */
#include "hardware/cards/meilhaus/ME8254.h"
#include "core/model/PropertyDialog.h"
#include "core/stream/ValueStream.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/cards/meilhaus/MeilhausLibraries.h"
#include <algorithm>

namespace {

// Any type other than ME4600 or ME8100, including an out-of-range one, falls to the ME-1400
// library, so the lookup always returns a library.
MakerLibrary &LibraryOf(int type)
{
    switch (type) {
    case TME8254::ME4600: return MakerBinding<me8254dll_ME4000>().Library;
    case TME8254::ME8100: return MakerBinding<me8254dll_ME8100>().Library;
    default: return MakerBinding<me8254dll_ME1400>().Library;
    }
}

// Keeps an index only when it lies in 0 .. count-1; anything else becomes 0, the first list entry.
// With count 6, a value of 5 stays 5, while 6 or -1 give 0.
int32_t Within(int32_t value, int32_t count) { return value >= 0 && value < count ? value : 0; }

} // namespace

bool TME8254::LoadType(int type) { return LibraryOf(type).Load(); }
bool TME8254::TypeLoaded(int type) { return LibraryOf(type).Loaded(); }

// Same three-way dispatch as LibraryOf; only the ME-4600 entry gets the mode offset by a fixed
// constant, the others pass the mode index 0 .. 5 unchanged.
void TME8254::Write(int type, uint32_t board, int32_t counter, int32_t mode, int32_t value)
{
    switch (type) {
    case ME4600: MakerBinding<me8254dll_ME4000>().CntWrite(board, counter, mode + 0x50101, value); break;
    case ME8100: MakerBinding<me8254dll_ME8100>().CntWrite(board, counter, mode, value); break;
    default: MakerBinding<me8254dll_ME1400>().CntWrite(board, counter, mode, value); break;
    }
}

int32_t TME8254::Read(int type, uint32_t board, int32_t counter)
{
    // Starts at 0, so a call that leaves it unfilled returns 0.
    int32_t value = 0;
    switch (type) {
    case ME4600: MakerBinding<me8254dll_ME4000>().CntRead(board, counter, &value); break;
    case ME8100: MakerBinding<me8254dll_ME8100>().CntRead(board, counter, &value); break;
    default: MakerBinding<me8254dll_ME1400>().CntRead(board, counter, &value); break;
    }
    return value;
}

TME8254LadeRegister::TME8254LadeRegister()
{
    Channels = TChannelKind::None;
    Name = Sprachen::Pick(QStringLiteral("Laderegister"), QStringLiteral("Load register"), QStringLiteral("Load register"));
    AddPin(Sprachen::Pick(QStringLiteral("Startwert"), QStringLiteral("Initial value"), QStringLiteral("Initial value")),
           QStringLiteral("I"), 0, 0, false);
    AddPin(Sprachen::Pick(QStringLiteral("Laden"), QStringLiteral("Load"), QStringLiteral("Load")), QStringLiteral("|LD"),
           0, 5, false);
    SetDirection(0);
}

void TME8254LadeRegister::MachEsJetzt()
{
    // Without the type's library the step does nothing, and m_lastLoad keeps its old value.
    if (!TME8254::TypeLoaded(Type))
        return;
    const bool load = Pin(1).IsHigh();
    // Loads only on the step where "|LD" goes from high to low. Since m_lastLoad starts false, a
    // pin that is low from the start never loads.
    if (load != m_lastLoad && !load) {
        // The start value is clamped to the 16-bit range and rounded: 70000 writes 65535, -3
        // writes 0 and 12.6 writes 13.
        const Extended start = std::clamp<Extended>(Pin(0).Value, 0, 65535);
        TME8254::Write(Type, BaseAddress, Counter, Mode, int32_t(Num::Round(start)));
    }
    m_lastLoad = load;
}

TME8254CounterRegister::TME8254CounterRegister()
{
    Channels = TChannelKind::Counter;
    Name = Sprachen::Pick(QStringLiteral("Zähler"), QStringLiteral("Counter"), QStringLiteral("Compteur"));
    AddPin(Sprachen::Pick(QStringLiteral("Zählerstand"), QStringLiteral("Count"), QStringLiteral("Count")),
           QStringLiteral("Z"), 0, 0, false);
    SetDirection(1);
}

void TME8254CounterRegister::MachEsJetzt()
{
    if (!TME8254::TypeLoaded(Type))
        return;
    // The count is read on every step, and each step ends with Delay(10).
    Pin(0).SetValue(TME8254::Read(Type, BaseAddress, Counter));
    Delay(10);
}

TME8254::TME8254()
{
    Name = Sprachen::Pick(QStringLiteral("Meilhaus 8254-Zähler"), QStringLiteral("Meilhaus 8254 counter"),
                          QStringLiteral("Meilhaus 8254 counter"));
    // UpdatePorts and its static_casts rely on this order: the load register is port 0 and the
    // counter register port 1.
    AddPort(std::make_unique<TME8254LadeRegister>());
    AddPort(std::make_unique<TME8254CounterRegister>());
    RebuildPinList();
    InputCount = 2;
    BaseAddress = 0;
    UpdatePorts();
}

QString TME8254::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Meilhaus\r8254-Zähler"), QStringLiteral("Meilhaus\r8254 counter"),
                          QStringLiteral("Meilhaus\rCompteur 8254"));
}

MakerLibrary &TME8254::Library() const { return LibraryOf(Type); }

std::vector<MakerLibrary *> TME8254::UsedLibraries() const { return {&LibraryOf(Type)}; }

// The base update runs first. Then each port gets the device's Type, Counter and Mode, which its
// MachEsJetzt uses instead of reading the device.
void TME8254::UpdatePorts()
{
    TIOInterface::UpdatePorts();
    auto &load = static_cast<TME8254LadeRegister &>(*Ports[0]);
    auto &count = static_cast<TME8254CounterRegister &>(*Ports[1]);
    load.Type = count.Type = Type;
    load.Counter = count.Counter = Counter;
    load.Mode = count.Mode = Mode;
}

void TME8254::getKonfigData()
{
    TIOInterface::getKonfigData();
    PropertyDialog *dialog = KonfigDialog ? KonfigDialog->Generic() : nullptr;
    if (!dialog)
        return;
    // Builds "text 0" .. "text count-1"; with count 6 the last entry is "Modus 5" in German.
    const auto numbered = [](const QString &text, int count) {
        QStringList items;
        for (int i = 0; i < count; ++i)
            items << text + QLatin1Char(' ') + QString::number(i);
        return items;
    };
    // The combos edit these copies, not the live fields, so a cancelled dialog leaves the device
    // unchanged; ApplyKonfig takes them over.
    m_type = Type;
    m_card = BaseAddress;
    m_counter = Counter;
    m_mode = Mode;
    m_source = Source;
    // The entries' order matches CounterType: ME-1400 0, ME-4600 1, ME-8100 2.
    dialog->AddCombo(Translator::Translate(QStringLiteral("Typ")), m_type, 135,
                     {QStringLiteral("ME-1400"), QStringLiteral("ME-4600"), QStringLiteral("ME-8100")});
    dialog->AddCombo(Translator::Translate(QStringLiteral("Karte")), m_card, 135, CardList());
    dialog->AddCombo(Translator::Translate(QStringLiteral("Zähler")), m_counter, 135,
                     numbered(Translator::Translate(QStringLiteral("Zähler")), 30));
    dialog->AddCombo(Translator::Translate(QStringLiteral("Modus")), m_mode, 135,
                     numbered(Translator::Translate(QStringLiteral("Modus")), 6));
    // Source indices run 0 .. 3; only the ME-1400 type uses them, in SimStart.
    dialog->AddCombo(QStringLiteral("Source"), m_source, 135,
                     {QStringLiteral("SUB D"), QStringLiteral("1 MHZ"), QStringLiteral("10 MHZ"), QStringLiteral("PREVIOUS")});
}

void TME8254::ApplyKonfig()
{
    // TakeCard clamps the chosen card to 0 .. 31 before the base apply.
    TakeCard();
    Type = Within(m_type, 3);
    Counter = Within(m_counter, 30);
    Mode = Within(m_mode, 6);
    Source = Within(m_source, 4);
    TIOInterface::ApplyKonfig();
    // The rebuild and UpdatePorts pass the new type, counter and mode to both ports.
    RebuildPinList();
    UpdatePorts();
}

void TME8254::writeToStream(ValueWriter &writer)
{
    TIOInterface::writeToStream(writer);
    // readFromStream reads these back in this same order after the base data.
    writer.WriteInteger(Type);
    writer.WriteInteger(Counter);
    writer.WriteInteger(Mode);
    writer.WriteInteger(Source);
}

void TME8254::readFromStream(ValueReader &reader)
{
    TIOInterface::readFromStream(reader);
    // A type, counter, mode or source no list holds reads as the first.
    Type = Within(reader.ReadInteger(), 3);
    Counter = Within(reader.ReadInteger(), 30);
    Mode = Within(reader.ReadInteger(), 6);
    Source = Within(reader.ReadInteger(), 4);
    // ClampBoard also calls UpdatePorts, so the ports get the values just read.
    ClampBoard();
}

void TME8254::SimStart()
{
    // The base start loads the type's library first, so TypeLoaded below reflects this start.
    TMEDevice::SimStart();
    // Nothing here uses Source for the ME-4600 and ME-8100 types.
    if (Type == ME1400 && TypeLoaded(ME1400))
        MakerBinding<me8254dll_ME1400>().CntInitSrc(BaseAddress, Counter, Source);
}
