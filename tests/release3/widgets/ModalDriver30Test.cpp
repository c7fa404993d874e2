// The modal driver's WhenShown of a dialog class acts on a dialog of that
// class only: where another shows, the test fails naming what showed (its
// class and title), the dialog is cancelled and the act never sees it; a
// watch that saw none names the class it waited for.
#include "ModalDriver30.h"
#include "support/ReportedFailures.h"
#include <QInputDialog>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

using testsupport::FailuresReportedBy;

TEST(ModalDriver30, WhenShownOfAClassFailsOnAnotherDialogAndCancelsIt)
{
    int acts = 0;
    const QStringList failures = FailuresReportedBy([&] {
        const testsupport::ScopedDialogWatches watches;
        WhenShown<QInputDialog>([&acts](QInputDialog &d) {
            ++acts;
            d.accept();
        });
        // Returns once the watch closed it.
        QMessageBox::information(nullptr, QStringLiteral("Zentrova"), QStringLiteral("a message"));
    });
    ASSERT_EQ(failures.size(), 1) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(failures[0].contains(QStringLiteral("expected a QInputDialog, QMessageBox \"Zentrova\" showed")))
        << failures[0].toStdString();
    EXPECT_EQ(acts, 0);
}

TEST(ModalDriver30, WhenShownOfAClassActsOnItsDialog)
{
    QString typed;
    const QStringList failures = FailuresReportedBy([&typed] {
        const testsupport::ScopedDialogWatches watches;
        WhenShown<QInputDialog>([](QInputDialog &d) {
            d.setTextValue(QStringLiteral("typed"));
            d.accept();
        });
        QInputDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Name"));
        if (dialog.exec() == QDialog::Accepted)
            typed = dialog.textValue();
    });
    EXPECT_EQ(failures, QStringList());
    EXPECT_EQ(typed, QStringLiteral("typed"));
}

TEST(ModalDriver30, AWhenShownOfAClassThatSawNoDialogNamesTheClass)
{
    const QStringList failures = FailuresReportedBy([] {
        const testsupport::ScopedDialogWatches watches;
        WhenShown<QInputDialog>([](QInputDialog &d) { d.accept(); });
    });
    ASSERT_EQ(failures.size(), 1) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(failures[0].contains(QStringLiteral("waited for a QInputDialog (awaited at ModalDriver30Test.cpp:")))
        << failures[0].toStdString();
}

} // namespace
