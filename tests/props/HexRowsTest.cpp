#include "props/Default_Dlg.h"
#include "props/HexEdit.h"
#include "props/PropRows.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The hexadecimal fields of the property dialog: a text row of at most
// four digits (a base address) and the two limits of a range row (an
// address range).
enum class HexRowField { Edit, RangeLower, RangeUpper };

// How the text gets in: typed key by key or pasted with Ctrl+V, each over
// the selected text.
enum class HexEntry { Typed, Pasted };

struct HexRowCase {
    HexRowField field;
    HexEntry entry;
    const char *text;
    const char *shown; // what the field shows then, and OK stores
};

} // namespace

// A hexadecimal row lets only the digits 0-9, A-F and a-f in, at most four:
// a key or a paste with anything else leaves the field as it was, and OK
// stores what the field shows.
TEST(HexRows, LetOnlyHexadecimalDigitsIn)
{
    using F = HexRowField;
    using E = HexEntry;
    const HexRowCase cases[] = {
        {F::Edit, E::Typed, "03G8", "038"},
        {F::Edit, E::Typed, "zz", "0300"},
        {F::Edit, E::Typed, "-1", "1"},
        {F::Edit, E::Typed, "12345", "1234"},
        {F::Edit, E::Typed, "3bC", "3bC"},
        {F::Edit, E::Pasted, "03G8", "0300"},
        {F::Edit, E::Pasted, "3f8", "3f8"},
        {F::Edit, E::Pasted, "12345", "1234"},
        {F::Edit, E::Pasted, " 378", "0300"},
        {F::RangeLower, E::Typed, "1g0", "10"},
        {F::RangeLower, E::Pasted, "0x10", "0100"},
        {F::RangeUpper, E::Typed, "fffff", "ffff"},
        {F::RangeUpper, E::Pasted, "ABCD", "ABCD"},
    };
    for (const HexRowCase &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.field) << (c.entry == E::Typed ? " typed \"" : " pasted \"") << c.text
                                        << "\"");
        QString address = QStringLiteral("0300");
        QString lower = QStringLiteral("0100");
        QString upper = QStringLiteral("01FF");
        TDefault_Dlg dlg;
        dlg.AddHexEdit(QStringLiteral("Basisadresse [hex]"), address, 50, 4);
        dlg.AddHexRange(QStringLiteral("Adressbereich [hex]"), lower, upper);
        QString shown;
        bool closed = false;
        dlg.OnShown = [&](TDefault_Dlg &d) {
            auto *range = dynamic_cast<TRangeProp *>(d.Page->Prop(1))->Row;
            QLineEdit *field = c.field == F::Edit         ? dynamic_cast<TEditProp *>(d.Page->Prop(0))->Row->Edit
                               : c.field == F::RangeLower ? range->MinEdit
                                                          : range->MaxEdit;
            EXPECT_TRUE(HexField::IsHexField(*field));
            EXPECT_EQ(field->maxLength(), 4);
            QApplication::setActiveWindow(&d);
            field->setFocus(Qt::MouseFocusReason);
            field->selectAll();
            if (c.entry == E::Typed) {
                QTest::keyClicks(field, QString::fromLatin1(c.text));
            } else {
                QApplication::clipboard()->setText(QString::fromLatin1(c.text));
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            }
            shown = field->text();
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
            closed = !d.isVisible();
            if (!closed)
                d.reject();
        };
        EXPECT_EQ(dlg.ShowModal(), PropertyDialog::mrOK);
        EXPECT_TRUE(closed);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        const QString &stored = c.field == F::Edit ? address : c.field == F::RangeLower ? lower : upper;
        EXPECT_EQ(stored, QString::fromLatin1(c.shown));
    }
}

// A text the program puts into a hexadecimal row (a value read from a file
// written elsewhere) is shown as it is; an untouched OK keeps it, and the
// user can still correct it.
TEST(HexRows, ShowAStoredTextAsItIs)
{
    for (const bool correct : {false, true}) {
        SCOPED_TRACE(correct);
        QString address = QStringLiteral("3G8");
        TDefault_Dlg dlg;
        dlg.AddHexEdit(QStringLiteral("Basisadresse [hex]"), address, 50, 4);
        QString shown;
        dlg.OnShown = [&](TDefault_Dlg &d) {
            QLineEdit *field = dynamic_cast<TEditProp *>(d.Page->Prop(0))->Row->Edit;
            shown = field->text();
            if (correct) {
                QApplication::setActiveWindow(&d);
                field->setFocus(Qt::MouseFocusReason);
                field->selectAll();
                QTest::keyClicks(field, QStringLiteral("3f8"));
            }
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        };
        EXPECT_EQ(dlg.ShowModal(), PropertyDialog::mrOK);
        EXPECT_EQ(shown, QStringLiteral("3G8"));
        EXPECT_EQ(address, correct ? QStringLiteral("3f8") : QStringLiteral("3G8"));
    }
}
