// Pictures of a panel with every look of switch, knob, slider, joystick and
// thumbwheel, in edit and run mode in the three languages, saved beside the
// test programs for a look by eye.
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/ElementGeometry.h"
#include "frontpanel/widgets/FP_Decorations.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/joystick/Joystick.h"
#include "frontpanel/widgets/knobs/Poti.h"
#include "frontpanel/widgets/sliders/Slider.h"
#include "frontpanel/widgets/switches/DLG_Schalter_Taster.h"
#include "frontpanel/widgets/switches/Schalter.h"
#include "support/PanelTestSupport.h"
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// Creates an element through the page's own factory by class name, then moves it to (x, y). The
// static_cast takes it on trust that cls makes a T, so the class name and T must always agree.
template <class T>
T *Add(TDesign *page, const char *cls, int x, int y)
{
    auto *e = static_cast<T *>(page->AddElement(QString::fromLatin1(cls)));
    e->move(x, y);
    return e;
}

// Adds a label 200 x 20 pixels in size at (x, y). The panel uses these labels as headings above
// the switch row and the adjustor rows.
void Label(TDesign *page, const QString &text, int x, int y)
{
    auto *l = static_cast<TBeschriftung *>(page->AddElement(QStringLiteral("TBeschriftung")));
    l->SetText(text);
    l->setGeometry(x, y, 200, 20);
}

// Makes a 24 x 24 picture in colour with a black diagonal and encodes it as BMP bytes. This gives
// the user-picture look two pictures that can be told apart.
QByteArray Bmp(QColor colour)
{
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(colour);
    for (int i = 0; i < 24; ++i)
        image.setPixelColor(i, i, Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

void PopulateOperatingPanel(TFrontplatte &w)
{
    TDesign *page = w.MainDesign();
    // Called before any element is added, so each of the three panels the test builds starts
    // alike.
    ElementPlacement::Reset();
    Label(page, Sprachen::Pick(QStringLiteral("Schalter"), QStringLiteral("Switches"), QStringLiteral("Interrupteurs")),
          8, 4);
    // Every picture type, in the five colours in turn, off and on by turns.
    int x = 8;
    // Eleven picture types in one row. The colour cycles with typ % 5, so types 0, 5 and 10 share
    // colour 0, and odd types start switched on. For example, type 7 gets colour 2 and starts on.
    for (int typ = 0; typ < 11; ++typ) {
        auto *s = Add<TSchalter>(page, "TSchalter", x, 28);
        s->SetFarbe(typ % 5);
        s->SetTyp(typ);
        // Types 5 to 8 are sized to half their on picture plus 6 pixels. A 40 x 20 picture, for
        // example, gives a 26 x 16 switch.
        if (typ >= 5 && typ <= 8)
            s->resize(s->BitmapOn().width() / 2 + 6, s->BitmapOn().height() / 2 + 6);
        s->StartState = typ % 2 == 1;
        s->SetStartState();
        // Each switch moves x on by its own width plus a 4-pixel gap. The turned switch after the
        // loop lands just after the last one.
        x += s->width() + 4;
    }
    auto *turned = Add<TSchalter>(page, "TSchalter", x, 28);
    turned->SetWinkel(1);
    turned->SetFarbe(3);
    auto *face = Add<TSchalter>(page, "TSchalter", 8, 112);
    face->SetDarstellung(TSchalter::FaceLook);
    face->Face.Caption = Sprachen::Pick(QStringLiteral("&Pumpe"), QStringLiteral("&Pump"), QStringLiteral("&Pompe"));
    face->resize(90, 34);
    auto *faceOn = Add<TSchalter>(page, "TSchalter", 104, 112);
    faceOn->SetDarstellung(TSchalter::FaceLook);
    faceOn->Face.Caption = QStringLiteral("ON");
    faceOn->resize(90, 34);
    faceOn->SetEingeschaltet(true);
    auto *user = Add<TSchalter>(page, "TSchalter", 200, 112);
    user->SetDarstellung(TSchalter::UserLook);
    user->SetUserPictures(Bmp(Qt::green), Bmp(Qt::darkRed));
    user->resize(34, 34);
    // Three lamps 46 pixels apart, at x 240, 286 and 332. They get LedClass 1, 3 and 5; the middle
    // one is lime and the others red, and only the last is off.
    for (int i = 0; i < 3; ++i) {
        auto *lamp = Add<TSchalter>(page, "TSchalter", 240 + 46 * i, 112);
        lamp->SetDarstellung(TSchalter::LampLook);
        lamp->LedClass = i * 2 + 1;
        lamp->LampColor = i == 1 ? Colors::clLime : Colors::clRed;
        lamp->resize(40, 34);
        lamp->SetEingeschaltet(i != 2);
    }
    Label(page, Sprachen::Pick(QStringLiteral("Einsteller"), QStringLiteral("Adjustors"), QStringLiteral("Ajusteurs")),
          8, 160);
    // Ten knobs 52 pixels apart with Picture 0 to 9. ScaleCharacteristic cycles 0 to 3, and the
    // values run 0, 11, ... 99.
    for (int i = 0; i < 10; ++i) {
        auto *k = Add<TPoti>(page, "TPoti", 8 + 52 * i, 184);
        k->Picture = i;
        k->ScaleCharacteristic = i % 4;
        k->SetWert(i * 11.0);
    }
    auto *big = Add<TDPoti>(page, "TDPoti", 540, 170);
    big->resize(80, 80);
    big->SetWert(200);
    auto *vertical = Add<TSlider>(page, "TSlider", 8, 256);
    vertical->SetWert(180);
    auto *log = Add<TDSlider>(page, "TDSlider", 48, 256);
    log->ScaleCharacteristic = 2;
    log->SetWert(60);
    auto *horizontal = Add<TSlider>(page, "TSlider", 90, 256);
    horizontal->SetSenkrecht(false);
    horizontal->SetWert(128);
    auto *joystick = Add<TFPJoystick>(page, "TFPJoystick", 270, 256);
    joystick->SetXY(40, 60);
    Add<TFPRaendel>(page, "TFPRaendel", 380, 256);
    auto *flat = Add<TFPRaendel>(page, "TFPRaendel", 410, 256);
    flat->SetHorizontal(true);
}

} // namespace

// For each language, builds a fresh panel and grabs it in edit mode with element 1 selected, then
// grabs it in run mode. It saves both pictures and the switch dialog's picture under names ending
// in de, en or fr.
TEST(OperatingScreenshotTest, EveryOperatingElementInEditAndRunModeInThreeLanguages)
{
    RegisterPanelTestClasses();
    Translator::BuildTranslations();
    const QString folder = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(folder);
    const char *languages[] = {"de", "en", "fr"};
    // lang indexes languages[] in the same order as the language index, so each file name matches
    // the language it shows.
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        TFrontplatte w;
        w.resize(660, 520);
        PopulateOperatingPanel(w);
        w.show();
        w.MainDesign()->SelectElement(1);
        // Lets pending layout and paint events run, so the grab shows the finished panel.
        QCoreApplication::processEvents();
        const QImage edit = w.grab().toImage();
        EXPECT_TRUE(edit.save(folder + QStringLiteral("/operating-edit-%1.png").arg(QLatin1String(languages[lang]))));
        w.SetRunMode(true);
        QCoreApplication::processEvents();
        const QImage run = w.grab().toImage();
        EXPECT_TRUE(run.save(folder + QStringLiteral("/operating-run-%1.png").arg(QLatin1String(languages[lang]))));
        // Switching to run mode must change what is drawn, for example the selection marks of edit
        // mode.
        EXPECT_NE(edit, run);
        // Back to edit mode before the panel is destroyed at the end of the pass.
        w.SetRunMode(false);
        // The switch's look dialog on the button-face look.
        TSchalter face;
        face.SetDarstellung(TSchalter::FaceLook);
        face.Face.Caption = QStringLiteral("&Start");
        // The dialog is loaded from a stand-alone switch that is on no page.
        TSchalterDlg dialog;
        dialog.Load(face);
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog.grab().toImage().save(
            folder + QStringLiteral("/switch-dialog-%1.png").arg(QLatin1String(languages[lang]))));
    }
    // Restores language 0 so that later tests in the same process start in it.
    Sprachen::SetLanguageIndex(0);
}
