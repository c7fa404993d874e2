// The decoration dialogs (scale, label, frame, area) on real elements.
#include "DialogDriver30.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/decorations/DecorationDlgs.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace driver30;

namespace {

class DecorationDlgTest : public ElementDialog30Test {
protected:
    void SetUp() override
    {
        // The base SetUp runs first: it installs the element dialogs and the scripted colour
        // picker that the area tests rely on.
        ElementDialog30Test::SetUp();
        for (TFP_Element *e : std::initializer_list<TFP_Element *>{&scale, &label, &frame, &area})
            e->userEdit = true;
    }
    TSkale scale;
    TBeschriftung label;
    TRahmen frame;
    TFlaeche area;
};

TEST_F(DecorationDlgTest, AScaleTurnedFromLyingToStandingExchangesItsSides)
{
    // Orientation 0 shows with RKnopf checked; after OKnopf and OK the element reports orientation
    // 2.
    scale.SetSKOrientierung(0);
    scale.resize(20, 200);
    WhenShown<TSkaleDlg>([&](TSkaleDlg &d) {
        EXPECT_TRUE(d.RKnopf->isChecked());
        EXPECT_FALSE(d.HasHelpButton());
        d.STeile->setValue(30);
        d.GrossStrich->setValue(6);
        d.GrossStart->setValue(2);
        d.OKnopf->click();
        ClickOk(d);
    });
    // EditElementProperties returns 1 where the dialog was closed with OK; the other files' tests
    // expect 2 where it was left without OK.
    EXPECT_EQ(EditElementProperties(scale), 1);
    EXPECT_EQ(scale.SKTeile(), 30);
    EXPECT_EQ(scale.SKGrossSchritt(), 6);
    EXPECT_EQ(scale.SKGrossStart(), 2);
    EXPECT_EQ(scale.SKOrientierung(), 2);
    // Turning the orientation swaps width and height, 20×200 becoming 200×20, while the part
    // counts and large-step values from the spin boxes are written as set.
    EXPECT_EQ(scale.size(), QSize(200, 20));
    // Up to down keeps the size.
    WhenShown<TSkaleDlg>([&](TSkaleDlg &d) {
        d.UKnopf->click();
        ClickOk(d);
    });
    EditElementProperties(scale);
    EXPECT_EQ(scale.size(), QSize(200, 20));
}

TEST_F(DecorationDlgTest, ALabelTakesTextFontAndAlignmentAndKeepsItsSize)
{
    label.resize(50, 20);
    WhenShown<TLabelDialog>([&](TLabelDialog &d) {
        EXPECT_TRUE(d.RB_Left->isChecked());
        // Replacing ChooseFont keeps a real font dialog from opening; the third field of the
        // returned font is the bold flag.
        d.ChooseFont = [](const TPropFont &) { return TPropFont{QStringLiteral("Courier"), 24, true}; };
        d.FontBtn->click();
        d.Edit1->setText(QStringLiteral("Ein viel längerer Text als vorher"));
        d.RB_Center->click();
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(label), 1);
    EXPECT_EQ(label.Text(), QStringLiteral("Ein viel längerer Text als vorher"));
    EXPECT_EQ(label.Font.Name, QStringLiteral("Courier"));
    EXPECT_EQ(label.Font.Size, 24);
    EXPECT_EQ(label.Alignment, 2);
    // The longer text and larger font do not resize the label: it stays 50×20.
    EXPECT_EQ(label.size(), QSize(50, 20));
}

TEST_F(DecorationDlgTest, AFrameKeepsItsLineAndTakesTheButtons)
{
    frame.Shape = 4; // left line
    frame.Style = 1;
    WhenShown<TRahmenDlg>([&](TRahmenDlg &d) {
        // The element's shape value and the button index differ: shape 4 checks the button at
        // index 2.
        EXPECT_TRUE(d.ShapeButtons[2]->isChecked()); // "Linie links", tag 3
        // Style 1 shows as RadioButton7; choosing RadioButton8 below writes style 0.
        EXPECT_TRUE(d.RadioButton7->isChecked());
        ClickOk(d);
    });
    EditElementProperties(frame);
    // Closing with OK and no change writes back the same shape and style.
    EXPECT_EQ(frame.Shape, 4);
    EXPECT_EQ(frame.Style, 1);
    WhenShown<TRahmenDlg>([&](TRahmenDlg &d) {
        d.ShapeButtons[4]->click(); // "Linie oben", tag 5
        // The preview bevel changes as soon as the button is clicked, before OK; button index 4
        // gives shape 2.
        EXPECT_EQ(d.Bevel->Shape, 2);
        d.RadioButton8->click();
        ClickOk(d);
    });
    EditElementProperties(frame);
    EXPECT_EQ(frame.Shape, 2);
    EXPECT_EQ(frame.Style, 0);
}

TEST_F(DecorationDlgTest, AnAreaTakesShapeColoursAndPen)
{
    pickedColour = 0x445566;
    WhenShown<TFlaecheDlg>([&](TFlaecheDlg &d) {
        // The combo box opens on the entry that EntryOfKind gives for the element's present kind.
        EXPECT_EQ(d.StyleBox->currentIndex(), TFlaeche::EntryOfKind(area.ShapeKind));
        d.StyleBox->setCurrentIndex(0); // "Kreis"
        // Clicking the brush swatch calls the scripted picker, which returns pickedColour instead
        // of opening a colour dialog.
        QTest::mouseClick(d.S_BK, Qt::LeftButton);
        d.SpinEdit1->setValue(7);
        ClickOk(d);
    });
    EXPECT_EQ(EditElementProperties(area), 1);
    // Combo entry 0 maps to shape kind 5, so entry index and kind value are not the same number.
    EXPECT_EQ(area.ShapeKind, 5);
    EXPECT_EQ(area.BrushColor, 0x445566u);
    EXPECT_EQ(area.PenWidth, 7);
}

TEST_F(DecorationDlgTest, WithoutOkTheRecordsStayByteForByte)
{
    pickedColour = 0x00FF00;
    scale.resize(20, 200);
    // Each element is edited once for each of the three ways of leaving without OK.
    for (Leave how : kLeaveWays) {
        // All four records are taken before any dialog, so a dialog writing to an element other
        // than its own would also show up.
        const QByteArray before[] = {RecordOf(scale), RecordOf(label), RecordOf(frame), RecordOf(area)};
        WhenShown<TSkaleDlg>([&](TSkaleDlg &d) {
            d.STeile->setValue(3);
            d.UKnopf->click();
            LeaveWithout(d, how);
        });
        EditElementProperties(scale);
        WhenShown<TLabelDialog>([&](TLabelDialog &d) {
            d.ChooseFont = [](const TPropFont &) { return TPropFont{QStringLiteral("Courier"), 30}; };
            d.FontBtn->click();
            d.Edit1->setText(QStringLiteral("x"));
            LeaveWithout(d, how);
        });
        EditElementProperties(label);
        WhenShown<TRahmenDlg>([&](TRahmenDlg &d) {
            d.ShapeButtons[5]->click();
            d.RadioButton7->click();
            LeaveWithout(d, how);
        });
        EditElementProperties(frame);
        WhenShown<TFlaecheDlg>([&](TFlaecheDlg &d) {
            d.StyleBox->setCurrentIndex(1);
            QTest::mouseClick(d.S_Stift, Qt::LeftButton);
            LeaveWithout(d, how);
        });
        EditElementProperties(area);
        const QByteArray after[] = {RecordOf(scale), RecordOf(label), RecordOf(frame), RecordOf(area)};
        // The failure message names the element's index (0 scale … 3 area) and the leave way.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(after[i], before[i]) << i << " " << int(how);
    }
}

TEST_F(DecorationDlgTest, Screenshots)
{
    // Writes, for instance, release30-scale-de.png, then the en and fr pictures, each dialog left
    // with Cancel.
    ShootInEachLanguage<TSkaleDlg>(QStringLiteral("scale"), [&] { EditElementProperties(scale); });
    ShootInEachLanguage<TLabelDialog>(QStringLiteral("label"), [&] { EditElementProperties(label); });
    ShootInEachLanguage<TRahmenDlg>(QStringLiteral("frame"), [&] { EditElementProperties(frame); });
    ShootInEachLanguage<TFlaecheDlg>(QStringLiteral("area"), [&] { EditElementProperties(area); });
}

} // namespace
