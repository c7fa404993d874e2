/*
 * Tests the amplifier, gain and offset blocks: their constants and names, the limits on the
 * amplifier's factor and output, the gain and offset steps and records, the short text on their
 * symbols in two locales, the property dialog, and the painted symbols. ScopedDefaultLocale
 * changes Qt's default locale for one scope, and LogicDialogTest supplies the scripted dialog
 * user.
 */
#include "ControlTestSupport.h"
#include "LogicTestSupport.h"
#include "components/logic/BT_Verstaerker.h"
#include "support/TestSupport.h"
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <gtest/gtest.h>
#include <optional>

using namespace controltest;
using testsupport::Bytes;

namespace {

// m_saved is default-constructed from Qt's current default locale before the constructor body
// runs, so the previous default is kept and set back on destruction.
class ScopedDefaultLocale {
public:
    explicit ScopedDefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

TEST(Verstaerker, Constants)
{
    Translator::BuildTranslations();
    auto amp = MakeBauteil<TBTVerstaerker>();
    auto gain = MakeBauteil<TBTGain>();
    auto offset = MakeBauteil<TBTOffset>();
    EXPECT_EQ(amp->Praefix, QStringLiteral("AMP"));
    EXPECT_EQ(gain->Praefix, QStringLiteral("GAIN"));
    EXPECT_EQ(offset->Praefix, QStringLiteral("BIAS"));
    EXPECT_EQ(amp->HelpId, 18405);
    EXPECT_EQ(gain->HelpId, 18406);
    EXPECT_EQ(offset->HelpId, 18407);
    EXPECT_FALSE(amp->HasProperties);
    EXPECT_TRUE(gain->HasProperties);
    EXPECT_TRUE(offset->HasProperties);
    EXPECT_EQ(amp->Input(0).Name + amp->Input(1).Name + amp->Input(2).Name + amp->Output(0).Name,
              QStringLiteral("InAOffOut"));
    EXPECT_EQ(gain->InputCount, 1);
    EXPECT_TRUE(gain->Input(0).Name.isEmpty() && gain->Output(0).Name.isEmpty());
    EXPECT_EQ(offset->Input(0).Name + offset->Output(0).Name, QStringLiteral("xy"));
    EXPECT_EQ(gain->Setting, 1.0L);
    EXPECT_EQ(offset->Setting, 0.0L);
    const char *names[3][3] = {
        {"Verstärker", "Verstärkung", "Offset"}, {"Amplifier", "Gain", "Offset"}, {"Amplificateur", "Gain", "Offset"}};
    for (uint8_t language : {0, 1, 2}) {
        Sprachen::SetLanguageIndex(language);
        EXPECT_EQ(amp->BiboName(), QString::fromUtf8(names[language][0]));
        EXPECT_EQ(gain->BiboName(), QString::fromUtf8(names[language][1]));
        EXPECT_EQ(offset->BiboName(), QString::fromUtf8(names[language][2]));
    }
    Sprachen::SetLanguageIndex(0);
}

TEST(Verstaerker, LimitsEveryValue)
{
    // Out = In × A + Off, with A held within ±1e12, the product within ±1e20 and Off within ±1e20.
    // For example, 2·3+1 gives 7; an A of -kInf gives -1e12; an Off of -kInf gives -1e20 + 1. An
    // open Off counts as 0, and an open A leaves only Off.
    struct Case {
        std::optional<Extended> in, a, off;
        Extended out;
    };
    const Case cases[] = {
        {{}, {}, {}, 0},
        {5, {}, 1.5L, 1.5L}, // "A" open: Out = Off
        {2, 3, 1, 7},
        {-2, 0.5L, {}, -1},
        {1e15L, 1e15L, {}, 1e20L}, // A held at 1e12, the product at 1e20
        {-1e30L, 1, 5, -1e20L + 5},
        {1, 1, 1e30L, 1e20L + 1},
        {kInf, 1, 0, 1e20L},
        {1, -kInf, 0, -1e12L},
        {1, 1, -kInf, -1e20L + 1},
    };
    auto amp = MakeBauteil<TBTVerstaerker>();
    InputDrivers in(*amp);
    for (const Case &c : cases) {
        in.OpenAll();
        if (c.in)
            in.Set(0, *c.in);
        if (c.a)
            in.Set(1, *c.a);
        if (c.off)
            in.Set(2, *c.off);
        amp->Calculate();
        EXPECT_EQ(amp->Output(0).Value, c.out);
    }
    in.Set(0, kNaN); // no number: the output stays
    amp->Calculate();
    EXPECT_EQ(amp->Output(0).Value, -1e20L + 1);
    // SimStart resets the output to 0.
    amp->SimStart();
    EXPECT_EQ(amp->Output(0).Value, 0.0L);
}

TEST(GainOffset, StepsAndRecords)
{
    auto gain = MakeBauteil<TBTGain>();
    auto offset = MakeBauteil<TBTOffset>();
    InputDrivers g(*gain);
    InputDrivers o(*offset);
    g.Set(0, 2.5L);
    o.Set(0, 2.5L);
    gain->Calculate();
    offset->Calculate();
    EXPECT_EQ(gain->Output(0).Value, 2.5L); // the default factor passes
    EXPECT_EQ(offset->Output(0).Value, 2.5L);
    gain->Setting = -1;
    offset->Setting = 1.0L / 3;
    gain->Calculate();
    offset->Calculate();
    EXPECT_EQ(gain->Output(0).Value, -2.5L);
    EXPECT_EQ(offset->Output(0).Value, 2.5L + 1.0L / 3);
    g.Set(0, kMaxExtended);
    gain->Setting = 2;
    gain->Calculate(); // overflow: the output stays
    EXPECT_EQ(gain->Output(0).Value, -2.5L);
    // SimStop clears the gain output to 0.
    gain->SimStop();
    EXPECT_EQ(gain->Output(0).Value, 0.0L);

    // Record: the setting as a tagged Float.
    gain->Setting = 2.5L;
    // Only the bytes after the shared component part are compared. They are printed as hex, so a
    // mismatch shows byte by byte.
    EXPECT_EQ(RecordWithMarker(*gain).mid(ComponentPart(*gain).size()).toHex(' '),
              Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0x40, 3, 0x67, 0x12}).toHex(' '));
    EXPECT_EQ(RoundTrip(*offset)->Setting, 1.0L / 3);
    // No number in the file: the default comes back.
    EXPECT_EQ(ReadRecord<TBTGain>(ComponentPart(*gain) + FloatBytes(kNaN) + Bytes({3, 0x67, 0x12}))->Setting, 1.0L);
    // An infinite setting in the file is treated like NaN and gives back the class default, 0 for
    // offset.
    EXPECT_EQ(ReadRecord<TBTOffset>(ComponentPart(*offset) + FloatBytes(-kInf) + Bytes({3, 0x67, 0x12}))->Setting,
              0.0L);
}

TEST(GainOffset, ShortTextOfTheSymbol)
{
    struct Case {
        Extended value;
        const char *text;
    };
    // At most three significant digits are kept. From about 999.6 upward and below 0.00001 an
    // exponent form with at least three exponent digits is used: 999.6 rounds to "1E003", 1234
    // gives "1.23E003", 0.000001 gives "1E-006", and 1e4000 needs four digits.
    const Case cases[] = {
        {0, "0"},           {1, "1"},          {-2.5L, "-2.5"},     {1.0L / 3, "0.333"},  {123, "123"},
        {999, "999"},       {999.6L, "1E003"}, {1234, "1.23E003"},  {1e20L, "1E020"},     {0.001L, "0.001"},
        {0.00001L, "0.00001"}, {0.0000123L, "0.0000123"}, {0.000001L, "1E-006"}, {-1.5e-9L, "-1.5E-009"},
        {1e4000L, "1E4000"}, {12.345L, "12.3"}, {0.1L, "0.1"},
    };
    // The expected text has its '.' replaced by the locale's decimal point, so under German each
    // case expects a comma.
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German)}) {
        ScopedDefaultLocale scoped(locale);
        const QString point = locale.decimalPoint();
        for (const Case &c : cases) {
            EXPECT_EQ(TBTSettingBlock::ShortText(c.value),
                      QString::fromLatin1(c.text).replace(QLatin1Char('.'), point))
                << double(c.value);
        }
    }
}

using GainOffsetDialog = LogicDialogTest;

TEST_F(GainOffsetDialog, OneRowAndTheHint)
{
    auto gain = MakeBauteil<TBTGain>();
    gain->Setting = 1.0L / 3;
    gain->EditProperties();
    EXPECT_EQ(user.LastHelpContext, 18406);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Verstärkung"));
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Verstärkung"));
    EXPECT_EQ(user.LastRows[0].Width, 64);
    // The row shows the factor with eight decimals and the German decimal comma.
    EXPECT_EQ(user.LastRows[0].Value.Text, QStringLiteral("0,33333333"));
    EXPECT_EQ(user.LastRows[1].Name, QStringLiteral("Optionen"));
    EXPECT_EQ(gain->Setting, 1.0L / 3); // cancel keeps the factor

    auto offset = MakeBauteil<TBTOffset>();
    Sprachen::SetLanguageIndex(1);
    offset->EditProperties();
    EXPECT_EQ(user.LastRows[0].Name, QStringLiteral("Offset"));
    Sprachen::SetLanguageIndex(0);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Text = QStringLiteral("-2,5");
        dlg.Choose(PropertyDialog::mrOK);
    };
    offset->EditProperties();
    EXPECT_EQ(offset->Setting, -2.5L);
    // The hint ends with the new setting, written with the German comma.
    EXPECT_TRUE(offset->GetHint().endsWith(QStringLiteral("\r= -2,5")));
    // Adjusted during a run, the next step uses it.
    InputDrivers in(*offset);
    in.Set(0, 1);
    offset->Calculate();
    EXPECT_EQ(offset->Output(0).Value, -1.5L);
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(0).Text = QStringLiteral("true");
        dlg.Choose(PropertyDialog::mrOK);
    };
    gain->EditProperties();
    EXPECT_EQ(gain->Setting, 5.0L);
}

// The symbols: the offset text centred at the body centre, "+" in front of
// a value of 0 or above; the gain triangle turns with the component.
TEST(GainOffset, SymbolsPaint)
{
    auto offset = MakeBauteil<TBTOffset>();
    auto gain = MakeBauteil<TBTGain>();
    for (TLogicComponent *c : {static_cast<TLogicComponent *>(offset.get()), static_cast<TLogicComponent *>(gain.get())}) {
        c->MoveBy(50, 50);
        for (bool mirrored : {false, true}) {
            c->SetMirrored(mirrored);
            QImage image(1200, 1200, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            c->Draw(painter);
            painter.end();
            const QPoint m = c->BodyCentre();
            int dark = 0;
            // Counts dark pixels (gray below 128) in a 60×60 box reaching from 40 above to 20
            // below the body centre. More than 20 counts as a drawn symbol, mirrored or not.
            for (int y = m.y() - 40; y < m.y() + 20; ++y)
                for (int x = m.x() - 30; x < m.x() + 30; ++x)
                    dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            EXPECT_GT(dark, 20) << c->ClassName().toStdString();
        }
    }
}

} // namespace
