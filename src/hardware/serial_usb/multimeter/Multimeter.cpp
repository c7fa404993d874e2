/*
 * Stores the channel values and default names that decoders fill and that pins read. Channels are
 * numbered from 1, and access outside 1 to KanalAnz() is ignored or gives 0.
 */
#include "hardware/serial_usb/multimeter/Multimeter.h"
#include "core/text/Sprachen.h"
#include <algorithm>

void TMultimeter::SetKanalAnz(int n)
{
    // The count is clamped to 0 .. 8 so that it never exceeds what ChannelUpdates can carry.
    n = std::clamp(n, 0, ChannelUpdates::kMax);
    m_kanalAnz = n;
    m_values.assign(size_t(n), 0.0);
    LongNames.clear();
    ShortNames.clear();
    for (int k = 1; k <= n; ++k) {
        const QString number = QString::number(k);
        LongNames.append(Sprachen::Pick(QStringLiteral("Kanal "), QStringLiteral("Channel "), QStringLiteral("Canal ")) +
                         number);
        ShortNames.append(Sprachen::Pick(QStringLiteral("K"), QStringLiteral("CH"), QStringLiteral("CH")) + number);
    }
}

double TMultimeter::GetValue(int k) const
{
    return k >= 1 && k <= m_kanalAnz ? m_values[size_t(k - 1)] : 0.0;
}

void TMultimeter::SetValue(int k, double value)
{
    if (k >= 1 && k <= m_kanalAnz)
        m_values[size_t(k - 1)] = value;
}

void TMultimeter::ResetValues() { std::fill(m_values.begin(), m_values.end(), 0.0); }

// Updates for channels beyond KanalAnz() are ignored; channels without an update keep their value.
void TMultimeter::Apply(const ChannelUpdates &updates)
{
    for (int k = 1; k <= m_kanalAnz; ++k)
        if (updates.Has(k))
            m_values[size_t(k - 1)] = updates.Value(k);
}
