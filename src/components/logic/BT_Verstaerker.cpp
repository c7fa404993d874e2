/*
 * A linear amplifier with clipped inputs, plus two single-parameter blocks built on
 * TBTSettingBlock. That base class keeps one Extended Setting, writes it after the base record,
 * edits it in a dialog row named by RowName, and shows it in the symbol through ShortText. TBTGain
 * multiplies its input by Setting and TBTOffset adds Setting to its input.
 */
#include "components/logic/BT_Verstaerker.h"
#include "core/paint/CanvasText.h"
#include "core/paint/Fonts.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Publics.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <QLocale>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const TAnalogDescription kVerstaerker{"AMP", 18405, {"In", "A", "Off"}, {"Out"}, false,
                                      {"Verstärker", "Amplifier", "Amplificateur"}};
// The gain's library name comes from the dictionary.
const TAnalogDescription kGain{"GAIN", 18406, {""}, {""}, true, {"", "", ""}};
const TAnalogDescription kOffset{"BIAS", 18407, {"x"}, {"y"}, true, {"Offset", "Offset", "Offset"}};

constexpr int kShortDigits = 3;
constexpr int kExponentDigits = 3;

// Symmetric limit: v is held within [-limit, limit].
Extended Clip(Extended v, Extended limit)
{
    return analog::Limit(v, -limit, limit);
}

} // namespace

TBTVerstaerker::TBTVerstaerker() : TAnalogComponent(kVerstaerker) {}

void TBTVerstaerker::Calculate()
{
    // Clipping the inputs first keeps the product within 1e20 * 1e12 = 1e32 before the result is
    // clipped to 1e20. Example: in=1e15, a=1e10 gives 1e25, which comes out as 1e20.
    const Extended in = Clip(ReadInputValue(In), kValueLimit);
    const Extended a = Clip(ReadInputValue(A), kGainLimit);
    const Extended off = Clip(ReadInputValue(Off), kValueLimit);
    WriteFiniteValue(0, Clip(off + in * a, kValueLimit));
}

void TBTVerstaerker::SimStart()
{
    WriteOutputValue(0, 0.0L);
}

void TBTVerstaerker::DrawSymbol(QPainter &canvas)
{
    // When mirrored the triangle points left.
    const int xl = Mirrored ? 30 : -30;
    const int xr = -xl;
    DrawLines(canvas, {{xl, -44}, {xr, -14}, {xl, 16}, {xl, -44}});
}

TBTSettingBlock::TBTSettingBlock(const TAnalogDescription &description, Extended defaultSetting)
    : TAnalogComponent(description), Setting(defaultSetting), m_default(defaultSetting)
{
}

void TBTSettingBlock::SaveToStream(ValueWriter &writer) const
{
    TAnalogComponent::SaveToStream(writer);
    writer.WriteFloat(Setting);
}

void TBTSettingBlock::LoadFromStream(ValueReader &reader, int version)
{
    TAnalogComponent::LoadFromStream(reader, version);
    // A stored value that is not finite becomes the block's default: 1 for a gain, 0 for an
    // offset.
    Setting = analog::FiniteOr(reader.ReadFloat(), m_default);
}

int TBTSettingBlock::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(GetLabel());
    dialog->SetHelpContext(HelpId);
    const Extended previous = Setting;
    // Text whose value is not finite keeps the setting from before the dialog.
    dialog->AddFloatEdit(RowName(), Setting, 64, Publics::FloatToText, [previous](const QString &text) {
        return analog::FiniteOr(Publics::TextToFloat(text), previous);
    });
    AddOptionRows(*dialog);
    return dialog->ShowModal();
}

QString TBTSettingBlock::GetHint() const
{
    return TAnalogComponent::GetHint() + QStringLiteral("\r= ") + Publics::FloatToText(Setting);
}

void TBTSettingBlock::SimStart()
{
    WriteOutputValue(0, 0.0L);
}

QString TBTSettingBlock::ShortText(Extended value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : (value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF"));
    if (value == 0)
        return QStringLiteral("0");
    // "d.dde+x": the digits rounded to three, and the exponent after the
    // rounding (999.6 becomes 1.00e+03).
    char buffer[64];
    // Three significant digits with the rounding already applied: 12.5 gives "1.25e+01", 200 gives
    // "2.00e+02".
    std::snprintf(buffer, sizeof buffer, "%.*Le", kShortDigits - 1, std::fabs(value));
    QString digits;
    for (const char *c = buffer; *c && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9')
            digits += QLatin1Char(*c);
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    // Trailing zeros go, so "200" becomes "2", and the exponent alone restores the magnitude.
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    const QString point = QLocale().decimalPoint();
    QString text = value < 0 ? QStringLiteral("-") : QString();
    // Example: 1e-6 has exponent -6 and shows as "1E-006"; 999.6 rounds to exponent 3 and shows as
    // "1E003".
    if (exponent >= kShortDigits || exponent < -5) {
        text += digits.left(1);
        if (digits.size() > 1)
            text += point + digits.mid(1);
        text += QStringLiteral("E") + (exponent < 0 ? QStringLiteral("-") : QString());
        text += QString::number(std::abs(exponent)).rightJustified(kExponentDigits, QLatin1Char('0'));
    } else if (exponent >= 0) {
        const int intDigits = exponent + 1;
        // Zero padding restores the integer places: 200 has digits "2" and exponent 2, so it shows
        // as "200".
        text += digits.left(intDigits).leftJustified(intDigits, QLatin1Char('0'));
        if (digits.size() > intDigits)
            text += point + digits.mid(intDigits);
    } else {
        // Example: 0.05 has digits "5" and exponent -2, so it shows as "0.05".
        text += QStringLiteral("0") + point + QString(-exponent - 1, QLatin1Char('0')) + digits;
    }
    return text;
}

TBTGain::TBTGain() : TBTSettingBlock(kGain, 1.0L) {}

QString TBTGain::BiboName() const
{
    return Translator::Translate(QStringLiteral("Verstärkung"));
}

void TBTGain::Calculate()
{
    WriteFiniteValue(0, ReadInputValue(0) * Setting);
}

QString TBTGain::RowName() const
{
    return Translator::Translate(QStringLiteral("Verstärkung"));
}

void TBTGain::DrawSymbol(QPainter &canvas)
{
    const int yc = -2;
    const int tip = Mirrored ? -12 : 12;
    DrawLines(canvas, {{-tip, yc - 12}, {tip, yc}, {-tip, yc + 12}, {-tip, yc - 12}});
    canvas.setFont(Fonts::WinFont(QStringLiteral("ARIAL"), 25));
    const QString text = ShortText(Setting);
    const int xm = BodyCentre().x();
    CanvasText::Out(canvas, xm - CanvasText::Width(canvas, text) / 2, Body.Top + 1, text);
}

TBTOffset::TBTOffset() : TBTSettingBlock(kOffset, 0.0L) {}

void TBTOffset::Calculate()
{
    WriteFiniteValue(0, ReadInputValue(0) + Setting);
}

QString TBTOffset::RowName() const
{
    return QStringLiteral("Offset");
}

void TBTOffset::DrawSymbol(QPainter &canvas)
{
    canvas.setFont(Fonts::WinFont(QStringLiteral("ARIAL"), 25));
    // Non-negative values get a leading "+"; negative ones keep ShortText's "-", and NaN fails the
    // test and shows as "NAN".
    const QString text = (Setting >= 0 ? QStringLiteral("+") : QString()) + ShortText(Setting);
    const QPoint m = BodyCentre();
    CanvasText::Out(canvas, m.x() - CanvasText::Width(canvas, text) / 2,
                    m.y() - 14 - CanvasText::Height(canvas) / 2, text);
}
