// A panel with every indicator in two states (low and high), in German,
// English and French, saved beside the test programs for a look by eye.
#include "IndicatorTestSupport.h"
#include "core/text/Format.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/widgets/FP_Designer.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/counters/FP_Counter.h"
#include "frontpanel/widgets/displays/FP_7Segment.h"
#include "frontpanel/widgets/displays/FP_ASCII.h"
#include "frontpanel/widgets/displays/FP_HEX.h"
#include "frontpanel/widgets/displays/FP_NumDisplay.h"
#include "frontpanel/widgets/lamps/FP_PLampe.h"
#include "frontpanel/widgets/lamps/IAgaloLED.h"
#include "frontpanel/widgets/leds/FP_LEDbar.h"
#include "frontpanel/widgets/leds/FP_Leuchtbalken.h"
#include "frontpanel/widgets/leds/FP_PanelLED.h"
#include "frontpanel/widgets/meters/FP_Zeigerinstrument.h"
#include "support/PanelTestSupport.h"
#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// Creates an element by class name on the page and places it. static_cast checks nothing, so `cls`
// must name the class E.
template <class E>
E *Add(TDesign &page, const char *cls, QRect r)
{
    auto *e = static_cast<E *>(page.AddElement(QString::fromLatin1(cls)));
    e->setGeometry(r);
    return e;
}

// Row `row` (0 low, 1 high) of every indicator.
void Populate(TDesign &page, int row)
{
    const bool high = row == 1;
    // Row 0 starts at y = 8 and row 1 at 198. Each row is 190 pixels tall, enough for the
    // 160-pixel bars and the quarter meter that ends at y + 180.
    const int y = 8 + row * 190;
    auto *led = Add<TPLED>(page, "TPLED", {8, y, 20, 20});
    led->SetEingeschaltet(high);
    auto *duo = Add<TDuoLED>(page, "TDuoLED", {8, y + 28, 20, 20});
    duo->SetDuoLEDStatus(high ? 3 : 2);
    auto *rgb = Add<TRGBLED>(page, "TRGBLED", {8, y + 56, 20, 20});
    rgb->Stil = 1;
    rgb->SetRGBFarbe(high ? Colors::RGB(0, 128, 255) : Colors::RGB(128, 0, 128));
    auto *glow = Add<TPLED>(page, "TPLED", {8, y + 84, 40, 20});
    glow->Stil = 6;
    glow->LEDText = QStringLiteral("ON");
    glow->Font.Bold = true;
    glow->SetEingeschaltet(high);
    auto *bar = Add<TLEDBAR>(page, "TLEDBAR", {56, y, 16, 160});
    // Attack and decay 0 let the bar take each value at once.
    bar->SetLEDAttack(0);
    bar->SetLEDDecay(0);
    bar->SetWert(-1e8);
    bar->SetWert(high ? 85 : 35);
    auto *lumi = Add<TLeuchtbalken>(page, "TLeuchtbalken", {80, y, 16, 161});
    lumi->SetLEDAttack(0);
    lumi->SetLEDDecay(0);
    lumi->SetWert(high ? 90 : 30);
    auto *meter = Add<TMeter>(page, "TMeter", {104, y, 160, 96});
    meter->SetMTraegheit(0);
    meter->SetCaption(Sprachen::Pick(QStringLiteral("Strom"), QStringLiteral("Current"), QStringLiteral("Courant")));
    meter->SetMWert(high ? 80 : 20);
    auto *quarter = Add<TMeter>(page, "TMeter", {104, y + 100, 80, 80});
    quarter->Movement().MeterType = 4;
    quarter->SetFarbStil(high ? 2 : 0);
    // Add already set 80×80, and Qt sends no resize event for an unchanged geometry. The height
    // goes to 81 and back, so the meter handles a real resize with layout 4 in place.
    quarter->setGeometry(104, y + 100, 80, 81);
    quarter->setGeometry(104, y + 100, 80, 80);
    quarter->SetMTraegheit(0);
    quarter->SetMWert(high ? 90 : 10);
    auto *lamp = Add<TPLampe>(page, "TPLampe", {192, y + 104, 40, 40});
    lamp->SetIstSpannung(high ? 5 : 1);
    auto *round = Add<TPLampe>(page, "TPLampe", {240, y + 104, 40, 40});
    round->Lamp().SetLedClass(1);
    round->BaseColor = Colors::RGB(0, 200, 0);
    round->SetNennSpannung(5);
    // Rated at 5 V, the green lamp gets half its voltage in the low row and one and a half times
    // it in the high row.
    round->SetIstSpannung(high ? 7.5 : 2.5);
    auto *counter = Add<TCounter>(page, "TCounter", {272, y, 100, 32});
    counter->SetCZaehlerstand(high ? 1234 : 7);
    auto *num = Add<TNumDisplay>(page, "TNumDisplay", {272, y + 40, 160, 32});
    num->AutoRange = true;
    // With AutoRange these two values are shown with different unit prefixes.
    num->SetNDValue(high ? 1500 : 0.0042);
    auto *text = Add<TTDisplay>(page, "TTDisplay", {440, y + 40, 160, 32});
    text->SetNDUserText(Sprachen::Pick(QStringLiteral("Pumpe läuft"), QStringLiteral("Pump running"),
                                       QStringLiteral("Pompe en marche")));
    text->SetNDEingeschaltet(high);
    auto *ledDisplay = Add<TLEDDisplay>(page, "TLEDDisplay", {440, y, 160, 32});
    ledDisplay->SetHintergrundFarbe(Colors::clBlack);
    ledDisplay->Format.Flags = formats::fkFixed;
    ledDisplay->Format.Digits = 2;
    ledDisplay->Format.Decimals = 2;
    ledDisplay->SetDigitColour(high ? Colors::clRed : Colors::clLime);
    ledDisplay->SetNDValue(high ? 12.5 : 1.25);
    auto *seg = Add<T7Segment>(page, "T7Segment", {608, y, 32, 64});
    seg->SetSegments(high ? 0x6D : 0x06); // 5, 1
    auto *hex = Add<THexDisplay>(page, "THexDisplay", {648, y, 21, 26});
    // 12 and 3 are both in the hex digit range.
    hex->SetStand(high ? 12 : 3);
    auto *input = Add<THexInput>(page, "THexInput", {648, y + 32, 27, 41});
    input->SetStand(high ? 15 : 9);
    auto *ascii = Add<TASCII_Display>(page, "TASCII_Display", {288, y + 80, 160, 64});
    for (char c : QByteArray(high ? "Hallo\rWelt!" : "Hi"))
        ascii->WriteChar(c == '\r' ? 13 : c);
    auto *keys = Add<TTastatur>(page, "TTastatur", {456, y + 80, 128, 32});
    keys->Memo().setPlainText(high ? QStringLiteral("abc") : QString());
}

} // namespace

TEST(IndicatorScreenshotTest, EveryIndicatorLowAndHighInThreeLanguages)
{
    RegisterPanelTestClasses();
    Translator::BuildTranslations();
    // The pictures go to a screenshots folder beside the test program's directory. mkpath creates
    // it if it does not exist yet.
    const QString folder = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(folder);
    const char *languages[] = {"de", "en", "fr"};
    // The loop index is both the language index and the index into `languages` for the file names.
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        TFrontplatte w;
        w.resize(700, 440);
        Populate(*w.MainDesign(), 0);
        Populate(*w.MainDesign(), 1);
        w.show();
        // The panel is switched to run mode before the grab, so the pictures show the run view.
        w.SetRunMode(true);
        QCoreApplication::processEvents();
        const QImage shot = w.grab().toImage();
        EXPECT_TRUE(shot.save(folder + QStringLiteral("/indicators-%1.png").arg(QLatin1String(languages[lang]))));

        // The eight meter layouts with linear, logarithmic and no scales.
        TFrontplatte meters;
        meters.resize(700, 300);
        for (int type = 0; type < 8; ++type) {
            auto *m = static_cast<TMeter *>(meters.MainDesign()->AddElement(QStringLiteral("TMeter")));
            m->Movement().MeterType = type;
            m->Movement().ScaleCharacteristic = type % 3;
            // Layout 0 is 160×96 and layout 1 is 160×60. Layouts 2 and 3 are 80×130, and layouts 4
            // to 7 are 110×110.
            const QSize size = type == 0 ? QSize(160, 96) : type <= 3 ? QSize(type == 1 ? 160 : 80, type == 1 ? 60 : 130)
                                                                        : QSize(110, 110);
            // Four meters fit on a row, 170 pixels apart, and the second row of four starts 140
            // pixels lower.
            m->setGeometry(QRect(QPoint(8 + (type % 4) * 170, 8 + (type / 4) * 140), size));
            m->SetMTraegheit(0);
            m->SetCaption(QStringLiteral("Typ %1").arg(type));
            m->SetMWert(30);
        }
        meters.show();
        meters.SetRunMode(true);
        QCoreApplication::processEvents();
        EXPECT_TRUE(meters.grab().toImage().save(
            folder + QStringLiteral("/meter-layouts-%1.png").arg(QLatin1String(languages[lang]))));
    }
    // The language goes back to index 0, so tests that run later see the first language again.
    Sprachen::SetLanguageIndex(0);
}
