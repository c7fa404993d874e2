/*
 * Hooks the CompuLAB's three ports into the polling cycle of TPolledBox, which relies on their
 * fixed order: outputs, digital inputs, analogue inputs. Outputs go out as 'H' followed by one
 * byte. A request asks either for the digital inputs or for one analogue input, chosen by
 * Alternation. Each reply byte is routed back to the matching port.
 */
#include "hardware/serial_usb/sios_compulab/CompuLab.h"
#include "core/text/Sprachen.h"
#include "hardware/serial_usb/com_boxes/BoxTexts.h"

TCompuLab::TCompuLab()
{
    Name = QStringLiteral("CompuLAB-Interface");
    AddPort(std::make_unique<TCompuLabDOutPort>());
    AddPort(std::make_unique<TCompuLabDInPort>());
    AddPort(std::make_unique<TCompuLabAInPort>());
    RebuildPinList();
    UpdatePorts();
}

void TCompuLab::SendOutput(TIOPort &port)
{
    const char bytes[] = {'H', char(port.PinsToWord() & 0xFF)};
    Send(QByteArray(bytes, 2));
}

void TCompuLab::SendRequest(bool digital)
{
    // Ports[2] is the analogue port, as the constructor's order fixes it.
    const auto &analogue = static_cast<const TCompuLabAInPort &>(*Ports[2]);
    Send(QByteArray(1, digital ? char(0x40) : (analogue.Alternation ? '<' : ':')));
}

void TCompuLab::TakeReply(bool digital, uint8_t byte)
{
    if (digital) {
        Ports[1]->SetPinsFromWord(byte);
        return;
    }
    auto &analogue = static_cast<TCompuLabAInPort &>(*Ports[2]);
    // Alternation true means '<' was sent, so the reply belongs to AIA (pin 0). Flipping it
    // afterwards makes the next analogue request ask the other input.
    const int pin = analogue.Alternation ? 0 : 1;
    if (pin < analogue.PinCount())
        analogue.Pin(pin).SetRaw(byte);
    analogue.Alternation = !analogue.Alternation;
}

TCompuLabDOutPort::TCompuLabDOutPort() { Name = Pick("Digitalausgänge", "Digital outputs", "Sorties digitales"); }

TCompuLabDInPort::TCompuLabDInPort() { Name = Pick("Digitaleingänge", "Digital inputs", "Entrées digitales"); }

TCompuLabAInPort::TCompuLabAInPort()
{
    Name = Pick("Analogeingänge", "Analogue inputs", "Entrées analogiques");
    AddPin(Pick("Analog A", "Analogue A", "Analogique A"), QStringLiteral("AIA"), 0, 5, true);
    AddPin(Pick("Analog B", "Analogue B", "Analogique B"), QStringLiteral("AIB"), 0, 5, true);
    SetDirection(1);
}
