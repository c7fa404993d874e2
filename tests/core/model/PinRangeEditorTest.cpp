/*
 * Tests the dialog that edits a pin's lower and upper limits. A scripted property dialog plays the
 * user, and a fake pin records what was written to it. The tests cover the row shown, parsing of
 * either decimal separator, keeping limits the user did not touch exactly, the Unchanged,
 * Cancelled and Refused outcomes with translated messages, and formatting with the locale's
 * separator. Each outcome is read from Edit's result.
 */
#include "core/model/PinRangeEditor.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "support/PinFakes.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include <QLocale>
#include <gtest/gtest.h>

namespace {

class PinRangeEditorTest : public ::testing::Test {
protected:
    // The user types these texts and presses OK.
    void Type(const QString &lower, const QString &upper)
    {
        m_user.OnShow = [lower, upper](ScriptedPropertyDialog &dlg) {
            if (!lower.isNull())
                dlg.Value(0).Text = lower;
            if (!upper.isNull())
                dlg.Value(0).Text2 = upper;
            dlg.Choose(PropertyDialog::mrOK);
        };
    }

    ScopedLanguage m_language;
    ScopedScriptedPropertyDialog m_user;
    // The fake pin starts with the limits 0 and 5, which the refusal tests expect to stay in
    // place.
    TFakePin m_pin{QStringLiteral("AD0"), QStringLiteral("Temperatur"), true, 0, 0, 5};
};

} // namespace

TEST_F(PinRangeEditorTest, ShowsOneRangeRowCaptionedByTheComment)
{
    // Index 1 is English, which sets the row's caption text.
    Sprachen::SetLanguageIndex(1);
    m_pin.Lower = -2.5;
    m_pin.Upper = 1e6;
    PinRangeEditor::Edit(m_pin);
    EXPECT_EQ(m_user.LastCaption, "Temperatur");
    EXPECT_EQ(m_user.LastHelpContext, 0);
    EXPECT_FALSE(m_user.LastPinButtonVisible);
    ASSERT_EQ(m_user.LastRows.size(), 1u);
    EXPECT_EQ(m_user.LastRows[0].Kind, TPropKind::Range);
    EXPECT_EQ(m_user.LastRows[0].Name, "Range [min/max]");
    EXPECT_EQ(m_user.LastRows[0].Value.Text, "-2.5");
    // Each limit is shown in its shortest form, so 1e6 reads 1000000 and not in exponent notation.
    EXPECT_EQ(m_user.LastRows[0].Value.Text2, "1000000");
}

TEST_F(PinRangeEditorTest, AcceptsBothSeparatorsAndKeepsUntouchedLimitsExact)
{
    // 10/3 has no exact decimal text, so Upper stays exact only if an untouched field is not
    // parsed back from its text.
    m_pin.Upper = 10.0L / 3.0L;
    // A comma is accepted here, while the fixture keeps the English locale.
    Type(QStringLiteral("-1,5"), QString());
    const auto result = PinRangeEditor::Edit(m_pin);
    EXPECT_EQ(result.Outcome, PinRangeEditor::TRangeOutcome::Changed);
    EXPECT_EQ(m_pin.Lower, -1.5L);
    EXPECT_EQ(m_pin.Upper, 10.0L / 3.0L);

    // Blanks around the number are ignored, and a point is accepted too.
    Type(QString(), QStringLiteral(" 20.25 "));
    PinRangeEditor::Edit(m_pin);
    EXPECT_EQ(m_pin.Lower, -1.5L);
    EXPECT_EQ(m_pin.Upper, 20.25L);
}

TEST_F(PinRangeEditorTest, UnchangedOkAndCancelLeaveThePinAlone)
{
    m_pin.Lower = 1.0L / 7.0L;
    // Pressing OK without a change gives Unchanged, and nothing is written.
    m_user.OnShow = [](ScriptedPropertyDialog &dlg) { dlg.Choose(PropertyDialog::mrOK); };
    EXPECT_EQ(PinRangeEditor::Edit(m_pin).Outcome, PinRangeEditor::TRangeOutcome::Unchanged);
    // The script types but never chooses, so the dialog is cancelled and the typed "3" is thrown
    // away.
    m_user.OnShow = [](ScriptedPropertyDialog &dlg) { dlg.Value(0).Text = QStringLiteral("3"); };
    EXPECT_EQ(PinRangeEditor::Edit(m_pin).Outcome, PinRangeEditor::TRangeOutcome::Cancelled);
    EXPECT_EQ(m_pin.Lower, 1.0L / 7.0L);
    EXPECT_EQ(m_pin.RangeWrites, 0);
}

TEST_F(PinRangeEditorTest, RefusesTextsThatAreNotNumbersAndEqualLimits)
{
    struct Case {
        QString lower, upper;
        uint8_t language;
        QString messagePart;
    } cases[] = {
        {QStringLiteral("abc"), QString(), 0, QStringLiteral("\"abc\" ist keine Zahl")},
        {QString(), QStringLiteral("5V"), 1, QStringLiteral("\"5V\" is not a number")},
        {QStringLiteral(""), QString(), 2, QStringLiteral("n'est pas un nombre")},
        {QStringLiteral("1e9999"), QString(), 1, QStringLiteral("is not a number")},
        {QStringLiteral("0x10"), QString(), 1, QStringLiteral("is not a number")},
        {QStringLiteral("5"), QString(), 0, QStringLiteral("Minimum und Maximum sind gleich")},
        {QStringLiteral("2,0"), QStringLiteral("2.0"), 1, QStringLiteral("minimum and maximum are equal")},
    };
    for (const Case &c : cases) {
        // Indices 0, 1 and 2 are German, English and French, so each message part is checked in
        // its own language.
        Sprachen::SetLanguageIndex(c.language);
        Type(c.lower, c.upper);
        const auto result = PinRangeEditor::Edit(m_pin);
        EXPECT_EQ(result.Outcome, PinRangeEditor::TRangeOutcome::Refused) << c.lower.toStdString();
        EXPECT_TRUE(result.Message.contains(c.messagePart)) << result.Message.toStdString();
        EXPECT_EQ(m_pin.Lower, 0.0L);
        EXPECT_EQ(m_pin.Upper, 5.0L);
    }
    // No refused case may write a range to the pin.
    EXPECT_EQ(m_pin.RangeWrites, 0);
}

TEST_F(PinRangeEditorTest, ShowsLimitsWithTheSystemSeparator)
{
    // The fixture puts the English locale back afterwards.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // LimitToText uses the default locale's decimal separator, while parsing still takes the comma
    // as well.
    EXPECT_EQ(PinRangeEditor::LimitToText(-1234.5L), "-1234,5");
    EXPECT_EQ(PinRangeEditor::LimitToText(0.1L), "0,1");
    Type(QStringLiteral("-1234,5"), QString());
    PinRangeEditor::Edit(m_pin);
    EXPECT_EQ(m_pin.Lower, -1234.5L);
}
