#pragma once
// A dialog's help button as its user meets it: shown at the start of the
// row of its OK button (left of OK, level with it, inside the dialog), no
// title bar help button, and a click on it asks for `number`.
#include "core/program/Publics.h"
#include "props/HelpButton.h"
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace testsupport {

inline QPushButton *OkButtonOf(const QDialog &dialog)
{
    for (QPushButton *b : dialog.findChildren<QPushButton *>())
        if (b->window() == &dialog && b->text().remove(QLatin1Char('&')) == QLatin1String("OK"))
            return b;
    return nullptr;
}

inline void ExpectHelpButtonLeftOfOk(QDialog &dialog, int number)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    THelpButton *help = THelpButton::Of(dialog);
    QPushButton *ok = OkButtonOf(dialog);
    ASSERT_TRUE(help && ok);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    const QRect helpAt(help->mapTo(&dialog, QPoint(0, 0)), help->size());
    const QRect okAt(ok->mapTo(&dialog, QPoint(0, 0)), ok->size());
    EXPECT_EQ(helpAt.center().y(), okAt.center().y());
    EXPECT_LT(helpAt.right(), okAt.left());
    EXPECT_TRUE(dialog.rect().contains(helpAt));
    int asked = 0;
    Publics::SetHelpViewer([&asked](const QString &, int32_t context) { asked = context; });
    QTest::mouseClick(help, Qt::LeftButton);
    Publics::SetHelpViewer({});
    EXPECT_EQ(asked, number);
}

} // namespace testsupport
