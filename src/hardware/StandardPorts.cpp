/*
 * Builds the four standard port kinds. Each constructor picks a display name in the current
 * language through Sprachen::Pick and sets a direction (0 for the output ports, 1 for the input
 * ports) and a channel kind. Only the two digital ports also gain pins, eight each, through
 * AddEightLogicPins.
 */
#include "hardware/StandardPorts.h"
#include "core/text/Sprachen.h"

void AddEightLogicPins(TIOPort &port, const QString &prefix)
{
    // Pin i gets the comment "Bit i" and the name prefix plus i, so the prefix "DO" yields DO0 ..
    // DO7, each with the range 0 .. 5 and the false flag this call passes.
    for (int i = 0; i < 8; ++i)
        port.AddPin(QStringLiteral("Bit ") + QString::number(i), prefix + QString::number(i), 0, 5, false);
}

TDOutPort::TDOutPort()
{
    Name = Sprachen::Pick(QStringLiteral("Digitalausgänge"), QStringLiteral("Digital outputs"),
                          QStringLiteral("Sorties digitales"));
    AddEightLogicPins(*this, QStringLiteral("DO"));
    SetDirection(0);
    Channels = TChannelKind::Digital;
}

TDInPort::TDInPort()
{
    Name = Sprachen::Pick(QStringLiteral("Digitaleingänge"), QStringLiteral("Digital inputs"),
                          QStringLiteral("Entrées digitales"));
    AddEightLogicPins(*this, QStringLiteral("DI"));
    SetDirection(1);
    Channels = TChannelKind::Digital;
}

TAOutPort::TAOutPort()
{
    Name = Sprachen::Pick(QStringLiteral("Analogausgänge"), QStringLiteral("Analogue outputs"),
                          QStringLiteral("Sorties analogiques"));
    SetDirection(0);
    Channels = TChannelKind::Analogue;
}

TAInPort::TAInPort()
{
    Name = Sprachen::Pick(QStringLiteral("Analogeingänge"), QStringLiteral("Analogue inputs"),
                          QStringLiteral("Entrées analogiques"));
    SetDirection(1);
    Channels = TChannelKind::Analogue;
}
