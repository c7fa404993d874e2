// A dialog's help button: where it goes in the dialog's row (the start of
// a row of buttons, below a column of them, the left margin of a row laid
// out by hand, following the row when the dialog changes), when it shows
// (a topic, offered, the editor: stand-alone programs have no help) and
// what a click asks for, in each language.
#include "core/program/MainState.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "props/HelpButton.h"
#include <QDialog>
#include <QGroupBox>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class HelpButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Publics::SetClassHelpViewer([this](const QString &, int32_t number, const QString &className) {
            asked << QStringLiteral("%1 %2").arg(number).arg(className).trimmed();
        });
    }
    void TearDown() override
    {
        Publics::SetHelpViewer({});
        MainState::StandAloneMode = false;
        Sprachen::SetLanguageIndex(0);
    }
    QStringList asked;
};

// The rectangle of `w` in the dialog's coordinates.
QRect InDialog(const QWidget &w, const QDialog &dialog)
{
    return QRect(w.mapTo(&dialog, QPoint(0, 0)), w.size());
}

} // namespace

TEST_F(HelpButtonTest, ARowOfButtonsGetsItAtItsStartAColumnBelowItsButtons)
{
    // OK and Cancel at the right of a row, below a field.
    QDialog rowDialog;
    auto *column = new QVBoxLayout(&rowDialog);
    column->addWidget(new QGroupBox(QStringLiteral("Field"), &rowDialog));
    auto *row = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"), &rowDialog);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), &rowDialog);
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    column->addLayout(row);
    THelpButton *help = THelpButton::Add(*ok, 18500);
    rowDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rowDialog));
    EXPECT_EQ(row->indexOf(help), 0);
    EXPECT_TRUE(help->isVisible());
    EXPECT_LT(InDialog(*help, rowDialog).right(), InDialog(*ok, rowDialog).left());
    EXPECT_EQ(InDialog(*help, rowDialog).center().y(), InDialog(*ok, rowDialog).center().y());
    EXPECT_EQ(THelpButton::Of(rowDialog), help);

    // OK and Cancel one below the other at the dialog's right.
    QDialog columnDialog;
    auto *sides = new QHBoxLayout(&columnDialog);
    sides->addWidget(new QGroupBox(QStringLiteral("Field"), &columnDialog), 1);
    auto *buttons = new QVBoxLayout;
    auto *ok2 = new QPushButton(QStringLiteral("OK"), &columnDialog);
    auto *cancel2 = new QPushButton(QStringLiteral("Cancel"), &columnDialog);
    buttons->addWidget(ok2);
    buttons->addWidget(cancel2);
    buttons->addStretch(1);
    sides->addLayout(buttons);
    THelpButton *help2 = THelpButton::Add(*ok2, 18500);
    columnDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&columnDialog));
    EXPECT_EQ(buttons->indexOf(help2), 2);
    EXPECT_GT(InDialog(*help2, columnDialog).top(), InDialog(*cancel2, columnDialog).bottom());
    EXPECT_EQ(InDialog(*help2, columnDialog).left(), InDialog(*cancel2, columnDialog).left());
}

TEST_F(HelpButtonTest, ARowLaidOutByHandGetsItAtTheLeftMarginAndItFollowsTheRow)
{
    QDialog dialog;
    dialog.resize(369, 246);
    (new QGroupBox(QStringLiteral("File"), &dialog))->setGeometry(8, 4, 353, 49);
    auto *ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    ok->setGeometry(198, 213, 75, 25);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
    cancel->setGeometry(286, 213, 75, 25);
    THelpButton *help = THelpButton::Add(*ok, 18515);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(help->geometry().topLeft(), QPoint(8, 213));
    EXPECT_EQ(help->height(), 25);
    EXPECT_GE(help->width(), std::max(75, help->sizeHint().width()));
    EXPECT_LT(help->geometry().right(), ok->x());
    // The dialog grows and puts its row lower: the help button goes along.
    dialog.resize(369, 300);
    ok->move(198, 267);
    EXPECT_TRUE(QTest::qWaitFor([&] { return help->geometry().topLeft() == QPoint(8, 267); }))
        << help->geometry().y();
}

TEST_F(HelpButtonTest, ItShowsForATopicInTheEditorAndAsksForThatTopic)
{
    QDialog dialog;
    auto *row = new QHBoxLayout(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    row->addWidget(ok);
    THelpButton *help = THelpButton::Add(*ok);
    // A shared dialog: no topic, then one, then none again (a device's
    // settings), then a topic by class.
    EXPECT_FALSE(help->isVisibleTo(&dialog));
    help->SetNumber(18500);
    EXPECT_TRUE(help->isVisibleTo(&dialog));
    QTest::mouseClick(help, Qt::LeftButton);
    help->SetNumber(0);
    EXPECT_FALSE(help->isVisibleTo(&dialog));
    help->Ask(); // nothing without a topic
    help->SetTopic(18030, QStringLiteral("TFormatDlg"));
    help->click();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("18500"), QStringLiteral("18030 TFormatDlg")}));
    // Withheld by the dialog (the hardware dialog outside the editor).
    help->SetOffered(false);
    EXPECT_FALSE(help->isVisibleTo(&dialog));
    help->SetOffered(true);
    EXPECT_TRUE(help->isVisibleTo(&dialog));
    // A stand-alone program has no help: hidden when the dialog shows,
    // and back when it shows in the editor again.
    MainState::StandAloneMode = true;
    dialog.show();
    EXPECT_FALSE(help->isVisible());
    dialog.hide();
    MainState::StandAloneMode = false;
    dialog.show();
    EXPECT_TRUE(help->isVisible());
}

TEST_F(HelpButtonTest, ItsCaptionIsTheLanguagesAndNamesF1)
{
    const struct {
        uint8_t language;
        const char *caption;
        const char *tip;
    } cases[] = {
        {0, "Hilfe", "Hilfe zu diesem Dialog (F1)"},
        {1, "Help", "Help on this dialog (F1)"},
        {2, "Aide", "Aide sur cette boîte de dialogue (F1)"},
    };
    for (const auto &c : cases) {
        Sprachen::SetLanguageIndex(c.language);
        QDialog dialog;
        THelpButton help(&dialog, 18500);
        EXPECT_EQ(help.text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(help.toolTip(), QString::fromUtf8(c.tip));
    }
}

namespace {

// A dialog of a field and OK and Cancel, the help button added to their
// row after them, as the dialogs add it: the row laid out by hand (OK and
// Cancel at the right, the help at the left margin), by a box layout, or
// a column of buttons at the dialog's right.
struct HelpKeyDialog {
    enum Layout { ByHand, Row, Column };
    explicit HelpKeyDialog(Layout layout)
    {
        field = new QLineEdit(&dialog);
        ok = new QPushButton(QStringLiteral("&OK"), &dialog);
        cancel = new QPushButton(QStringLiteral("&Abbrechen"), &dialog);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        if (layout == ByHand) {
            dialog.resize(369, 120);
            field->setGeometry(8, 8, 120, 24);
            ok->setGeometry(198, 80, 75, 25);
            cancel->setGeometry(286, 80, 75, 25);
        } else {
            auto *buttons = layout == Row ? static_cast<QBoxLayout *>(new QHBoxLayout) : new QVBoxLayout;
            buttons->addWidget(ok);
            buttons->addWidget(cancel);
            auto *outer = layout == Row ? static_cast<QBoxLayout *>(new QVBoxLayout(&dialog)) : new QHBoxLayout(&dialog);
            outer->addWidget(field);
            outer->addLayout(buttons);
        }
        help = THelpButton::Add(*ok, 18500);
    }
    QDialog dialog;
    QLineEdit *field;
    QPushButton *ok;
    QPushButton *cancel;
    THelpButton *help;
};

// A key as the user presses it: to the widget with the keyboard.
void PressHelpKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(static_cast<QWidget *>(nullptr), key, modifiers);
}

} // namespace

// Enter and Space on the focused help button open the help and leave the
// dialog open; Enter in a field confirms the dialog, with the help button
// before OK in the Tab order; Tab reaches the help button where it stands
// in its row (before OK, at a row's start; after Cancel, below a column),
// however the dialog laid out its buttons.
TEST_F(HelpButtonTest, EnterAndSpaceOnTheFocusedHelpButtonOpenTheHelpAndTabFollowsItsPlace)
{
    const struct {
        const char *name;
        HelpKeyDialog::Layout layout;
        bool helpFirst; // the help button stands before OK and Cancel
    } cases[] = {
        {"a row laid out by hand", HelpKeyDialog::ByHand, true},
        {"a row of a box layout", HelpKeyDialog::Row, true},
        {"a column of buttons", HelpKeyDialog::Column, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        HelpKeyDialog d(c.layout);
        d.dialog.show();
        d.dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
        d.field->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(d.field->hasFocus());

        // Tab from the field through the buttons, in their order on the
        // screen.
        const QList<QWidget *> order = c.helpFirst ? QList<QWidget *>{d.help, d.ok, d.cancel}
                                                   : QList<QWidget *>{d.ok, d.cancel, d.help};
        for (QWidget *next : order) {
            PressHelpKey(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next);
        }
        // Back to the help button with Shift+Tab where it is not focused.
        if (!c.helpFirst)
            d.help->setFocus(Qt::TabFocusReason);
        else
            for (int i = 0; i < 2; ++i)
                PressHelpKey(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), d.help);

        PressHelpKey(Qt::Key_Return);
        EXPECT_TRUE(d.dialog.isVisible()) << "Enter on the help button confirmed the dialog";
        EXPECT_EQ(d.dialog.result(), 0);
        PressHelpKey(Qt::Key_Enter, Qt::KeypadModifier);
        PressHelpKey(Qt::Key_Space);
        EXPECT_TRUE(d.dialog.isVisible());
        EXPECT_EQ(asked, (QStringList{QStringLiteral("18500"), QStringLiteral("18500"), QStringLiteral("18500")}));

        // Enter in the field confirms the dialog.
        d.field->setFocus(Qt::OtherFocusReason);
        PressHelpKey(Qt::Key_Return);
        EXPECT_FALSE(d.dialog.isVisible()) << "Enter in the field did not confirm the dialog";
        EXPECT_EQ(d.dialog.result(), int(QDialog::Accepted));
        EXPECT_EQ(asked.size(), 3);
    }
}

TEST_F(HelpButtonTest, OfFindsTheDialogsOwnButtonNotThatOfADialogItHolds)
{
    QDialog outer;
    QDialog inner(&outer);
    THelpButton innerHelp(&inner, 18030);
    EXPECT_EQ(THelpButton::Of(outer), nullptr);
    EXPECT_EQ(THelpButton::Of(inner), &innerHelp);
    THelpButton outerHelp(&outer, 18500);
    EXPECT_EQ(THelpButton::Of(outer), &outerHelp);
}
