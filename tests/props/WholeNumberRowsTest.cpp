#include "props/Default_Dlg.h"
#include "props/HexEdit.h"
#include "props/PropRows.h"
#include "props/SpinEdit.h"
#include "support/QStringPrinter.h"
#include "support/WholeNumberWalk.h"
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The whole-number fields of the property dialog: the number row and the
// three fields of the time-of-day row.
enum class WholeField { Number, Hours, Minutes, Seconds };

// How the user leaves the field after typing.
enum class Leave { ClickOk, PressEnter, TabThenOk };

struct WholeNumberCase {
    WholeField field;
    int minimum, maximum, start; // the number row's limits and value
    const char *typed;           // typed over the selected text; '\b' is Backspace
    const char *shown;           // what the field shows after the typing
    Leave leave;
    bool held;           // the first OK (or Enter) only showed the settled number
    const char *settled; // what the field shows once left
    int stored;
};

const char *WholeFieldName(WholeField field)
{
    switch (field) {
    case WholeField::Number: return "number";
    case WholeField::Hours: return "hours";
    case WholeField::Minutes: return "minutes";
    case WholeField::Seconds: return "seconds";
    }
    return "";
}

} // namespace

// Typing into a whole-number field lets only digits (and a minus sign where
// the limits reach below zero) in; a number beyond a limit shows as that
// limit, either at once or when the field is left, and the dialog closes
// only on what the field showed.
TEST(WholeNumberRows, KeepWhatWasTypedOrShowTheNearestLimit)
{
    using F = WholeField;
    using L = Leave;
    const WholeNumberCase cases[] = {
        // The pulse generator's frequency, a whole number of 1 to 1000 Hz.
        {F::Number, 1, 1000, 10, "0,5", "05", L::ClickOk, false, "5", 5},
        {F::Number, 1, 1000, 10, "0.5", "05", L::PressEnter, false, "5", 5},
        {F::Number, 1, 1000, 10, "5000", "1000", L::ClickOk, false, "1000", 1000},
        {F::Number, 1, 1000, 10, "5000", "1000", L::PressEnter, false, "1000", 1000},
        {F::Number, 1, 1000, 10, "1 000", "1000", L::ClickOk, false, "1000", 1000},
        {F::Number, 1, 1000, 10, "12a", "12", L::ClickOk, false, "12", 12},
        {F::Number, 1, 1000, 10, "+-3", "3", L::ClickOk, false, "3", 3},
        {F::Number, 1, 1000, 10, "-5a,", "5", L::ClickOk, false, "5", 5},
        {F::Number, 0, 65535, 4, "-5a,", "5", L::PressEnter, false, "5", 5},
        {F::Number, 1, 1000, 10, "99999999999", "1000", L::ClickOk, false, "1000", 1000},
        // On the way to a number within the limits: settled when left.
        {F::Number, 1, 1000, 10, "0", "0", L::ClickOk, true, "1", 1},
        {F::Number, 1, 1000, 10, "0", "0", L::TabThenOk, false, "1", 1},
        {F::Number, 10, 400, 50, "5", "5", L::PressEnter, true, "10", 10},
        {F::Number, 1, 1000, 10, "\b", "", L::ClickOk, true, "10", 10},
        // Limits below zero (the joystick's start position).
        {F::Number, -100, 100, 0, "-42", "-42", L::ClickOk, false, "-42", -42},
        {F::Number, -100, 100, 0, "-500", "-100", L::ClickOk, false, "-100", -100},
        {F::Number, -100, 100, 0, "-", "-", L::ClickOk, true, "0", 0},
        {F::Number, -100, 100, 0, "-5a,", "-5", L::ClickOk, false, "-5", -5},
        // The time of day, 12:00:00 before.
        {F::Hours, 0, 23, 12, "25", "23", L::ClickOk, false, "23", 23},
        {F::Minutes, 0, 59, 0, "7,5", "59", L::ClickOk, false, "59", 59},
        {F::Seconds, 0, 59, 0, "-1", "1", L::PressEnter, false, "1", 1},
    };
    for (const WholeNumberCase &c : cases) {
        SCOPED_TRACE(testing::Message() << WholeFieldName(c.field) << " " << c.minimum << ".." << c.maximum
                                        << " typed \"" << c.typed << "\"");
        int32_t number = c.start;
        double dateTime = 45000.5; // 12:00:00
        bool other = false;
        TDefault_Dlg dlg;
        dlg.AddSpin(QStringLiteral("Frequenz [Hz]"), number, 64, c.maximum, c.minimum);
        dlg.AddDayTime(QStringLiteral("Zeit"), dateTime);
        dlg.AddCheck(QStringLiteral("Aktiv"), other);
        QString shown, settled;
        bool held = false;
        dlg.OnShown = [&](TDefault_Dlg &d) {
            auto *time = dynamic_cast<TDayTimeProp *>(d.Page->Prop(1))->Row;
            QAbstractSpinBox *field = dynamic_cast<TSpinProp *>(d.Page->Prop(0))->Row->Spin;
            if (c.field == F::Hours)
                field = time->HourSpin;
            else if (c.field == F::Minutes)
                field = time->MinuteSpin;
            else if (c.field == F::Seconds)
                field = time->SecondSpin;
            QApplication::setActiveWindow(&d);
            field->setFocus(Qt::MouseFocusReason);
            field->selectAll();
            QTest::keyClicks(field, QString::fromUtf8(c.typed));
            shown = field->text();
            if (c.leave == L::PressEnter)
                QTest::keyClick(field, Qt::Key_Return);
            else {
                if (c.leave == L::TabThenOk)
                    QTest::keyClick(field, Qt::Key_Tab);
                QTest::mouseClick(d.OKBtn, Qt::LeftButton);
            }
            held = d.isVisible();
            settled = field->text();
            if (held)
                QTest::mouseClick(d.OKBtn, Qt::LeftButton);
            if (d.isVisible()) {
                ADD_FAILURE() << "the dialog did not close on the second OK";
                d.reject();
            }
        };
        EXPECT_EQ(dlg.ShowModal(), PropertyDialog::mrOK);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_EQ(settled, QString::fromUtf8(c.settled));
        EXPECT_EQ(held, c.held);
        int hours = 0, minutes = 0, seconds = 0;
        SplitDayTime(dateTime, hours, minutes, seconds);
        const int stored = c.field == F::Number    ? number
                           : c.field == F::Hours   ? hours
                           : c.field == F::Minutes ? minutes
                                                   : seconds;
        EXPECT_EQ(stored, c.stored);
    }
}

// A number field shows the widest of its limits whole, whatever width its
// dialog gives it: placed by hand narrower, fixed narrower, or given its
// limits after its width, also through QSpinBox; a hexadecimal field its
// largest number.
TEST(WholeNumberRows, AFieldShowsEachOfItsLimitsWhole)
{
    QWidget window;
    QWidget *panel = new QWidget(&window);
    const struct {
        int minimum, maximum;
    } limits[] = {{0, 65535}, {-99999, 99999}, {0, 99999999}, {-32768, 32767}, {1, 9}};
    for (const auto &l : limits) {
        SCOPED_TRACE(testing::Message() << l.minimum << ".." << l.maximum);
        auto *byHand = new TSpinEdit(l.minimum, l.maximum, panel);
        byHand->setGeometry(4, 1, 30, 21);
        auto *fixed = new TSpinEdit(panel);
        fixed->setFixedWidth(30);
        fixed->setRange(l.minimum, l.maximum);
        auto *later = new TSpinEdit(panel);
        later->setGeometry(4, 30, 30, 21);
        later->setMinimum(l.minimum);
        later->setMaximum(l.maximum);
        // Limits given through the plain spin box, whose setters it cannot
        // override.
        QSpinBox *asSpinBox = new TSpinEdit(panel);
        asSpinBox->setGeometry(4, 90, 30, 21);
        asSpinBox->setRange(l.minimum, l.maximum);
        window.show();
        for (QSpinBox *spin : std::initializer_list<QSpinBox *>{byHand, fixed, later, asSpinBox})
            for (const int value : {l.minimum, l.maximum}) {
                spin->setValue(value);
                QLineEdit &line = wholenumber::LineOf(*spin);
                EXPECT_TRUE(wholenumber::ShowsWhole(line)) << wholenumber::Shortfall(line);
            }
        window.hide();
    }
    for (const int digits : {1, 2, 4}) {
        SCOPED_TRACE(digits);
        auto *hex = new QLineEdit(panel);
        hex->setGeometry(4, 60, 10, 21);
        HexField::Restrict(*hex, digits);
        window.show();
        hex->setText(QString(digits, QLatin1Char('F')));
        EXPECT_TRUE(wholenumber::ShowsWhole(*hex)) << wholenumber::Shortfall(*hex);
        window.hide();
    }
    // The check sees a field too narrow for its text, also by a pixel.
    auto *narrow = new QLineEdit(QStringLiteral("65535"), panel);
    narrow->setGeometry(4, 90, 10, 21);
    window.show();
    EXPECT_FALSE(wholenumber::ShowsWhole(*narrow));
    while (!wholenumber::ShowsWhole(*narrow) && narrow->width() < 200)
        narrow->resize(narrow->width() + 1, narrow->height());
    narrow->resize(narrow->width() - 1, narrow->height());
    EXPECT_FALSE(wholenumber::ShowsWhole(*narrow)) << narrow->width();
    window.hide();
}

// The number row of the property dialog keeps its width where that is
// enough, and widens where it is not, with the dialog around it: the
// LabJack U12's local ID (0 to 65535 in a row 50 wide) shows 65535 whole.
TEST(WholeNumberRows, TheNumberRowWidensForItsLimitsAndTheDialogWithIt)
{
    int32_t id = 65535, small = 3;
    TDefault_Dlg dlg;
    dlg.AddSpin(QStringLiteral("Local ID (LJControlPanel)"), id, 50, 65535, 0);
    dlg.AddSpin(QStringLiteral("Stellen"), small, 64, 8, 1);
    dlg.OnShown = [](TDefault_Dlg &d) {
        auto *wide = static_cast<TSpinProp *>(d.Page->Prop(0))->Row->Spin;
        auto *narrow = static_cast<TSpinProp *>(d.Page->Prop(1))->Row->Spin;
        QLineEdit &line = wholenumber::LineOf(*wide);
        EXPECT_EQ(line.text(), QStringLiteral("65535"));
        EXPECT_TRUE(wholenumber::ShowsWhole(line)) << wholenumber::Shortfall(line);
        EXPECT_GT(wide->width(), 50);
        EXPECT_EQ(narrow->width(), 64);
        // The row holds the field, the dialog the row.
        EXPECT_LE(wide->geometry().right(), wide->parentWidget()->width());
        EXPECT_GE(d.width(), d.Page->Prop(0)->Editor->width());
        d.CancelBtn->click();
    };
    dlg.ShowModal();
}
