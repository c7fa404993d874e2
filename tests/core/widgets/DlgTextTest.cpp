/*
 * Exercises the text label's property dialog through TText::EditProperties, once TDlgText::Install
 * has registered the dialog. OK copies the text, size and style buttons into the label and redraws
 * it twice, and the text field stops at 50 characters. Cancel changes nothing and redraws nothing,
 * and an existing style, size and colour come up preset. Each test queues its actions on a
 * zero-delay timer that runs inside the modal loop. TearDown clears the registered dialog again.
 */
#include "core/widgets/DlgText.h"
#include "core/model/Textlabel.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `drive` on the dialog once it is shown modally.
void WhenShown(const std::function<void(TDlgText &)> &drive)
{
    QTimer::singleShot(0, [drive] {
        auto *dialog = qobject_cast<TDlgText *>(QApplication::activeModalWidget());
        // A failed assertion returns only from this lambda, not from the test.
        ASSERT_NE(dialog, nullptr);
        drive(*dialog);
    });
}

class DlgTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDlgText::Install();
        label = MakeBauteil<TText>();
        // Counts the label's redraw callbacks.
        label->OnNeuZeichnen = [this](TText *) { ++redraws; };
    }
    void TearDown() override { TText::SetPropertyDialog(nullptr); }

    std::unique_ptr<TText> label;
    int redraws = 0;
};

TEST_F(DlgTextTest, OkWritesTextFontAndStyleIntoTheLabel)
{
    WhenShown([](TDlgText &d) {
        EXPECT_EQ(d.TextEdit->text(), QStringLiteral("Text"));
        EXPECT_EQ(d.FontNameBox->currentText(), QStringLiteral("Arial"));
        // The label's default height is stored as -27 (see the Cancel test) and is shown as "27".
        EXPECT_EQ(d.FontSizeBox->currentText(), QStringLiteral("27"));
        EXPECT_FALSE(d.BoldBtn->isChecked());
        d.TextEdit->setText(QStringLiteral("Füllstand Tank 2"));
        d.FontSizeBox->setCurrentText(QStringLiteral("36"));
        d.BoldBtn->click();
        d.StrikeBtn->click();
        d.OKBtn->click();
    });
    // EditProperties returns 1 for OK and 2 for Cancel.
    EXPECT_EQ(label->EditProperties(), 1);
    EXPECT_EQ(label->GetText(), QStringLiteral("Füllstand Tank 2"));
    // The edited height is stored as a positive 36, while the untouched default stays at -27.
    EXPECT_EQ(label->FontHeight, 36);
    EXPECT_EQ(label->FontName, QStringLiteral("Arial"));
    EXPECT_EQ(label->FontStyle, TText::Bold | TText::StrikeOut);
    EXPECT_EQ(redraws, 2); // the bounds before the edit and after it
}

TEST_F(DlgTextTest, TextIsLimitedToFiftyCharacters)
{
    WhenShown([](TDlgText &d) {
        d.TextEdit->setText(QString(60, QLatin1Char('x')));
        EXPECT_EQ(d.TextEdit->text().size(), 50);
        d.OKBtn->click();
    });
    EXPECT_EQ(label->EditProperties(), 1);
    EXPECT_EQ(label->GetText(), QString(50, QLatin1Char('x')));
}

TEST_F(DlgTextTest, CancelLeavesTheLabelUnchanged)
{
    WhenShown([](TDlgText &d) {
        d.TextEdit->setText(QStringLiteral("verworfen"));
        d.FontSizeBox->setCurrentText(QStringLiteral("72"));
        d.ItalicBtn->click();
        d.AbbrechenBtn->click();
    });
    EXPECT_EQ(label->EditProperties(), 2);
    EXPECT_EQ(label->GetText(), QStringLiteral("Text"));
    EXPECT_EQ(label->FontHeight, -27);
    EXPECT_EQ(label->FontStyle, 0);
    EXPECT_EQ(redraws, 0);
}

TEST_F(DlgTextTest, ShowsTheLabelsStyleAndColour)
{
    label->FontStyle = TText::Italic | TText::Underline;
    label->FontColor = Colors::clRed;
    label->FontHeight = 14;
    WhenShown([](TDlgText &d) {
        EXPECT_FALSE(d.BoldBtn->isChecked());
        EXPECT_TRUE(d.ItalicBtn->isChecked());
        EXPECT_TRUE(d.UnderBtn->isChecked());
        EXPECT_EQ(d.FontSizeBox->currentText(), QStringLiteral("14"));
        const QImage button = d.ColorBtn->grab().toImage();
        // The middle pixel of the colour button is expected to be pure red, matching clRed.
        EXPECT_EQ(button.pixelColor(button.width() / 2, button.height() / 2), QColor(255, 0, 0));
        d.OKBtn->click();
    });
    EXPECT_EQ(label->EditProperties(), 1);
    EXPECT_EQ(label->FontColor, Colors::clRed);
    EXPECT_EQ(label->FontStyle, TText::Italic | TText::Underline);
}

} // namespace
