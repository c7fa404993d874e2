// The wheel over the property page: a turn meant to scroll the page changes
// no list or number field it passes over; the field the user focused takes it.
#include "core/text/Format.h"
#include "core/text/Hotkey.h"
#include "props/Default_Dlg.h"
#include "props/Props.h"
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <deque>

namespace {

// What a list or number field shows.
QString WheelShown(const QWidget &control)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(&control))
        return QString::number(combo->currentIndex()) + QLatin1Char('|') + combo->currentText();
    return static_cast<const QAbstractSpinBox &>(control).text();
}

// One notch of the wheel turned towards the user, over the middle of `control`.
void TurnWheelDown(QWidget &control)
{
    const QPointF local = QRectF(control.rect()).center();
    QWheelEvent turn(local, control.mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&control, &turn);
}

// Every kind of row with a list or a number field, each with a value a
// notch can move either way, between rows enough to make the page scroll.
struct WheelRows {
    std::deque<QString> fillers; // the rows hold references to them
    int32_t combo = 1;
    int32_t image = 1;
    QString editCombo = QStringLiteral("mV");
    int32_t spin = 5;
    double dayTime = (12 * 3600 + 30 * 60 + 30) / 86400.0; // 12:30:30
    THotkey hotkey;
    TPropFont font;
    TFormat format;
    QString lower = QStringLiteral("0"), upper = QStringLiteral("5");

    void AddFillers(PropertyDialog &dlg, int count)
    {
        for (int i = 0; i < count; ++i) {
            fillers.push_back(QStringLiteral("Zeile %1").arg(i));
            dlg.AddEdit(QStringLiteral("Feld %1").arg(i), fillers.back(), 100);
        }
    }

    void AddAll(PropertyDialog &dlg)
    {
        hotkey.Key = Hotkeys::IndexToKey(3);
        hotkey.Action = 1;
        font.Size = 12;
        const QImage picture(20, 20, QImage::Format_RGB32);
        AddFillers(dlg, 12);
        dlg.AddCombo(QStringLiteral("Art"), combo, 90, {"a", "b", "c"});
        dlg.AddImageCombo(QStringLiteral("Bild"), image, {picture, picture, picture}, 80, {"x", "y", "z"});
        dlg.AddEditCombo(QStringLiteral("Einheit"), editCombo, 70, {"V", "mV", "kV"});
        dlg.AddSpin(QStringLiteral("Stellen"), spin, 50, 12, 1);
        dlg.AddRange(QStringLiteral("Bereich"), lower, upper);
        dlg.AddDayTime(QStringLiteral("Zeit"), dayTime);
        dlg.AddHotkey(QStringLiteral("Taste"), hotkey, {"Ein", "Aus", "Um"});
        dlg.AddFontName(QStringLiteral("Schrift"), font);
        dlg.AddFormat(QStringLiteral("Format"), format);
        AddFillers(dlg, 12);
    }
};

} // namespace

TEST(PropertyPageWheelTest, AWheelOverAnUnfocusedListOrNumberScrollsThePageAndOnlyAFocusedOneChanges)
{
    WheelRows rows;
    TDefault_Dlg dlg;
    rows.AddAll(dlg);
    QStringList checked;
    dlg.OnShown = [&](TDefault_Dlg &d) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QScrollBar *bar = d.Page->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "the page must scroll";
        d.OKBtn->setFocus();
        std::vector<QWidget *> controls;
        for (QWidget *w : d.Page->Content()->findChildren<QWidget *>())
            if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w))
                controls.push_back(w);
        for (QWidget *control : controls) {
            if (!control->isVisibleTo(&d))
                continue; // the hotkey row shows its action list only with actions
            QWidget *row = control->parentWidget();
            while (!qobject_cast<TPropEditor *>(row))
                row = row->parentWidget();
            const QString name = static_cast<TPropEditor *>(row)->NameLabel->text() + QLatin1Char('/') +
                                 QString::fromLatin1(control->metaObject()->className());
            SCOPED_TRACE(name.toStdString());
            checked << name;
            // In view, with room to scroll further down.
            bar->setValue(0);
            d.Page->ensureWidgetVisible(control);
            ASSERT_LT(bar->value(), bar->maximum());
            const QString before = WheelShown(*control);
            const int top = bar->value();
            TurnWheelDown(*control);
            EXPECT_EQ(WheelShown(*control), before);
            EXPECT_GT(bar->value(), top);
            EXPECT_NE(control->focusPolicy(), Qt::WheelFocus) << "a passing wheel takes no focus";

            control->setFocus(Qt::MouseFocusReason);
            const int kept = bar->value();
            TurnWheelDown(*control);
            EXPECT_NE(WheelShown(*control), before);
            EXPECT_EQ(bar->value(), kept);
            d.OKBtn->setFocus();
        }
        d.CancelBtn->click();
    };
    EXPECT_EQ(dlg.ShowModal(), PropertyDialog::mrCancel);
    // Lists and fields of every kind of row that has them.
    for (const char *row : {"Art/QComboBox", "Bild/QComboBox", "Einheit/QComboBox", "Stellen/TSpinEdit",
                            "Zeit/TSpinEdit", "Taste/QComboBox", "Schrift/QFontComboBox", "Schrift/QComboBox"})
        EXPECT_TRUE(checked.contains(QString::fromLatin1(row))) << row << " in " << checked.join(", ").toStdString();
    EXPECT_EQ(checked.filter(QStringLiteral("Zeit/")).size(), 3);
    EXPECT_EQ(checked.filter(QStringLiteral("Taste/")).size(), 2);
}
