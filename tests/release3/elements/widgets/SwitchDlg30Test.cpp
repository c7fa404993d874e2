// The switch's look dialog in both programs, opened by the element's
// property command: release 3.0 has no hotkeys button, and its lamp look
// offers eight named colours and four angle buttons where release 4.0 has a
// colour swatch and an angle list.
#include "DialogDriver30.h"
#include "frontpanel/widgets/switches/Schalter.h"
#include "release3/elements/widgets/switches/SchalterDlg30.h"
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace driver30;

namespace {

// What one program's switch dialog should show: the hotkeys button, release 4.0's swatch and angle
// list, or release 3.0's named colours and angle buttons.
struct SwitchLookEdition {
    const char *name;
    ReleaseInfo info;
    bool hotkeysButton;
    bool swatchAndAngleList;
    bool namedColoursAndAngleButtons;
};

// Texts of the radio buttons ending in a degree sign that would be visible with the dialog, in
// findChildren order.
QStringList ShownAngleButtons(const QDialog &d)
{
    QStringList shown;
    for (const QRadioButton *b : d.findChildren<QRadioButton *>())
        if (b->text().endsWith(QStringLiteral("°")) && b->isVisibleTo(&d))
            shown << b->text();
    return shown;
}

// Each test starts with the release-3.0 dialogs installed and the switch editable in lamp look;
// the current release is put back when restore goes out of scope, and TearDown resets the language
// the tests change.
class SwitchDlg30Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallElementDialogs30();
        sw.userEdit = true;
        sw.SetDarstellung(TSchalter::LampLook);
    }
    void TearDown() override
    {
        UninstallElementDialogs30();
        Sprachen::SetLanguageIndex(0);
    }
    Release::Scoped restore{Release::Current()};
    TSchalter sw;
    testsupport::ScopedDialogWatches watches;
};

TEST_F(SwitchDlg30Test, EachProgramOffersItsOwnLampLookAndHotkeys)
{
    const SwitchLookEdition cases[] = {
        {"release 4.0", Release::Release40(), true, true, false},
        {"release 3.0", Release::Release30(), false, false, true},
    };
    for (const SwitchLookEdition &c : cases) {
        SCOPED_TRACE(c.name);
        const Release::Scoped edition(c.info);
        bool shown = false;
        // Runs for whatever dialog the property command shows: it must be a TSchalterDlg in both
        // programs, and a TSchalterDlg30 only in release 3.0.
        WhenShown([&](QDialog &d) {
            shown = true;
            auto *look = dynamic_cast<TSchalterDlg *>(&d);
            ASSERT_NE(look, nullptr);
            EXPECT_EQ(dynamic_cast<TSchalterDlg30 *>(&d) != nullptr, c.namedColoursAndAngleButtons);
            bool hotkeys = false;
            // The hotkeys button is found by its text among all push buttons.
            for (const QPushButton *b : d.findChildren<QPushButton *>())
                hotkeys |= b->text() == QStringLiteral("&Hotkeys...") && b->isVisibleTo(&d);
            EXPECT_EQ(hotkeys, c.hotkeysButton);
            EXPECT_EQ(look->PlastikColShape->isVisibleTo(&d), c.swatchAndAngleList);
            EXPECT_EQ(look->cbWinkel->isVisibleTo(&d), c.swatchAndAngleList);
            // Looked up by object name, so in release 4.0 it may be absent; a null result counts
            // as not shown.
            const auto *colours = d.findChild<QComboBox *>(QStringLiteral("CB_Farbe"));
            EXPECT_EQ(colours && colours->isVisibleTo(&d), c.namedColoursAndAngleButtons);
            // The preview lamp at its size, in its colour.
            EXPECT_EQ(look->Preview->size(), QSize(95, 60));
            EXPECT_TRUE(look->Preview->isVisibleTo(&d));
            const QImage preview = look->Preview->grab().toImage();
            const QColor middle = preview.pixelColor(preview.width() / 2, preview.height() / 2);
            EXPECT_GT(middle.red(), 2 * middle.green());
            EXPECT_EQ(ShownAngleButtons(d), c.namedColoursAndAngleButtons
                                                ? (QStringList{"0°", "90°", "180°", "270°"})
                                                : QStringList());
            LeaveWithout(d, Leave::CancelButton);
        });
        // 2 in both programs, since each case leaves by Cancel.
        EXPECT_EQ(EditElementProperties(sw), 2);
        EXPECT_TRUE(shown);
    }
}

TEST_F(SwitchDlg30Test, TheColourListNamesTheEightColoursInEachLanguage)
{
    const Release::Scoped edition(Release::Release30());
    const QStringList names[] = {
        {"grau", "rot", "grün", "gelb", "blau", "rosa", "türkis", "weiß"},
        {"Grey", "Red", "Green", "Yellow", "Blue", "Pink", "Turquoise", "White"},
        {"Gris", "Rouge", "Vert", "jaune", "Bleu", "Rose", "Turquoise", "Blanc"},
    };
    // Language indices 0 to 2 match the three rows of names above.
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        Sprachen::SetLanguageIndex(uint8_t(lang));
        // A fresh dialog for each language, so its colour list is built in that language.
        TSchalterDlg30 d;
        QStringList items;
        for (int i = 0; i < d.CB_Farbe->count(); ++i)
            items << d.CB_Farbe->itemText(i);
        EXPECT_EQ(items, names[lang]);
    }
}

TEST_F(SwitchDlg30Test, AColourAndAnAngleChosenComeBackAtTheNextOpening)
{
    const Release::Scoped edition(Release::Release30());
    // This colour opens as the first list item, index 0, with the 0° button checked.
    sw.LampColor = 0xC0C0C0;
    WhenShown<TSchalterDlg30>([&](TSchalterDlg30 &d) {
        EXPECT_EQ(d.CB_Farbe->currentIndex(), 0);
        EXPECT_TRUE(d.RB_0->isChecked());
        d.CB_Farbe->setCurrentIndex(4); // blau
        // Index 4 gives 0xFF0000 and the 270° button gives -900 as the angle, both stored by OK.
        d.RB_270->click();
        // The preview lamp takes both at once.
        EXPECT_EQ(d.Preview->LampColor, 0xFF0000u);
        EXPECT_EQ(d.Preview->Angle, -900);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(sw), 1);
    EXPECT_EQ(sw.LampColor, 0xFF0000u);
    EXPECT_EQ(sw.Angle, -900);
    EXPECT_EQ(sw.Darstellung(), int(TSchalter::LampLook));

    // Reopening shows the stored colour by name, with only the 270° button checked.
    WhenShown<TSchalterDlg30>([&](TSchalterDlg30 &d) {
        EXPECT_EQ(d.CB_Farbe->currentText(), QStringLiteral("blau"));
        EXPECT_TRUE(d.RB_270->isChecked());
        EXPECT_FALSE(d.RB_0->isChecked());
        LeaveWithout(d, Leave::Escape);
    });
    EXPECT_EQ(EditElementProperties(sw), 2);
}

TEST_F(SwitchDlg30Test, AColourOutsideTheListShowsNoItemAndStays)
{
    const Release::Scoped edition(Release::Release30());
    // A colour not in the list opens with no item (index -1) and OK keeps it unchanged; 900 checks
    // the 90° button.
    sw.LampColor = 0x123456;
    sw.Angle = 900;
    WhenShown<TSchalterDlg30>([&](TSchalterDlg30 &d) {
        EXPECT_EQ(d.CB_Farbe->currentIndex(), -1);
        EXPECT_TRUE(d.RB_90->isChecked());
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(sw), 1);
    EXPECT_EQ(sw.LampColor, 0x123456u);
    EXPECT_EQ(sw.Angle, 900);
}

TEST_F(SwitchDlg30Test, CancelLeavesTheSwitchAsItWas)
{
    const Release::Scoped edition(Release::Release30());
    // Angle is never set here, so it stays 0 each time although 180° was clicked.
    sw.LampColor = 0x00FF00;
    for (Leave how : kLeaveWays) {
        WhenShown<TSchalterDlg30>([&](TSchalterDlg30 &d) {
            d.CB_Farbe->setCurrentIndex(7);
            d.RB_180->click();
            LeaveWithout(d, how);
        });
        EXPECT_EQ(EditElementProperties(sw), 2);
        EXPECT_EQ(sw.LampColor, 0x00FF00u);
        EXPECT_EQ(sw.Angle, 0);
    }
}

TEST_F(SwitchDlg30Test, Screenshots)
{
    const Release::Scoped edition(Release::Release30());
    ShootInEachLanguage<TSchalterDlg30>(QStringLiteral("switch-lamp"), [&] { EditElementProperties(sw); });
    // The second set of screenshots is taken in picture look, under the name switch.
    sw.SetDarstellung(TSchalter::PictureLook);
    ShootInEachLanguage<TSchalterDlg30>(QStringLiteral("switch"), [&] { EditElementProperties(sw); });
}

} // namespace
