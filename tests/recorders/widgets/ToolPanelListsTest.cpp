// The drop-down lists of the oscilloscope's and the y(t) recorder's tool
// panels as a user opens them: aqua text on black in the list too, the time
// base grey while the recorder records, and a new oscilloscope's trigger
// list saying that it runs free. Pictures in the three languages.
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "recorders/scope/BT_Oszillograph.h"
#include "recorders/widgets/FP_Oszillograph.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "recorders/widgets/Schreiber_Bedienung_Yt.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

QString Folder()
{
    const QString folder = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(folder);
    return folder;
}

// The share of a picture's pixels that are light (the system's white).
double LightShare(const QImage &image)
{
    int light = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            light += qGray(image.pixel(x, y)) > 200 ? 1 : 0;
    return double(light) / std::max(1, image.width() * image.height());
}

// True when some pixel has the list's aqua text colour.
bool HasAqua(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 90 && c.green() > 170 && c.blue() > 170)
                return true;
        }
    return false;
}

// Opens the list as a click on the box does and returns its picture.
QImage OpenedList(QComboBox *box)
{
    box->showPopup();
    QCoreApplication::processEvents();
    QWidget *popup = box->view()->window();
    EXPECT_TRUE(popup->isVisible());
    const QImage picture = popup->grab().toImage();
    box->hidePopup();
    return picture;
}

const char *const kLanguages[] = {"de", "en", "fr"};

TEST(ToolPanelLists, ScopeListsShowAquaOnBlackAndANewScopeRunsFree)
{
    Translator::BuildTranslations();
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        TFP_Scope shown;
        TBT_Scope component;
        component.SetFrontElement(&shown);
        shown.resize(470, 310);
        shown.show();
        QCoreApplication::processEvents();
        TOscillograph &w = shown.Window();
        // A new scope stores no trigger entry: the list says what that means.
        EXPECT_EQ(w.TriggerCombo->currentText(), QStringLiteral("OFF"));
        EXPECT_EQ(w.TriggerIndex(), 0);
        for (QComboBox *box : {w.TriggerCombo, w.CB_TimeBase, w.RangeACombo}) {
            const QImage list = OpenedList(box);
            EXPECT_LT(LightShare(list), 0.2) << box->toolTip().toStdString();
            EXPECT_TRUE(HasAqua(list)) << box->toolTip().toStdString();
            if (box == w.TriggerCombo) {
                EXPECT_TRUE(list.save(Folder() + QStringLiteral("/scope-trigger-list-%1.png").arg(QLatin1String(kLanguages[lang]))));
            }
        }
    }
    Sprachen::SetLanguageIndex(0);
}

TEST(ToolPanelLists, RecorderTimeBaseListIsReadableAndGreyWhileRecording)
{
    Translator::BuildTranslations();
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        TFPGraf yt;
        yt.resize(560, 300);
        yt.show();
        QCoreApplication::processEvents();
        QComboBox *timeBase = yt.Panel().Controls()->TB_Combo;
        const QImage list = OpenedList(timeBase);
        EXPECT_LT(LightShare(list), 0.2);
        EXPECT_TRUE(HasAqua(list));
        EXPECT_TRUE(list.save(Folder() + QStringLiteral("/recorder-timebase-list-%1.png").arg(QLatin1String(kLanguages[lang]))));

        const QRect box = timeBase->rect().adjusted(3, 3, -timeBase->height(), -3);
        const QImage idle = timeBase->grab().toImage().copy(box);
        yt.Panel().SetRunning(true);
        QCoreApplication::processEvents();
        EXPECT_FALSE(timeBase->isEnabled());
        const QImage recording = timeBase->grab().toImage().copy(box);
        // Inactive: neither the black ground nor the aqua text of the active box.
        EXPECT_NE(recording.pixelColor(1, 1), idle.pixelColor(1, 1));
        EXPECT_FALSE(HasAqua(recording));
        EXPECT_TRUE(yt.grab().toImage().save(
            Folder() + QStringLiteral("/recorder-recording-%1.png").arg(QLatin1String(kLanguages[lang]))));
        yt.Panel().SetRunning(false);
    }
    Sprachen::SetLanguageIndex(0);
}

} // namespace

// The oscilloscope as created: every list of its tool panel is as high as
// its text needs, and lies wholly inside the panel.
TEST(ToolPanelLists, EveryScopeListIsWholeAtTheCreatedSize)
{
    Translator::BuildTranslations();
    for (uint8_t lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLanguages[lang]);
        Sprachen::SetLanguageIndex(lang);
        TFP_Scope shown;
        shown.show();
        QCoreApplication::processEvents();
        TOscillograph &w = shown.Window();
        const QList<QComboBox *> lists = w.findChildren<QComboBox *>();
        EXPECT_EQ(lists.size(), 4);
        for (const QComboBox *box : lists) {
            SCOPED_TRACE(box->toolTip().toStdString());
            EXPECT_TRUE(box->isVisible());
            EXPECT_GE(box->height(), box->fontMetrics().height() + 4);
            const QRect inPanel(box->mapTo(w.Panel2, QPoint(0, 0)), box->size());
            EXPECT_TRUE(w.Panel2->rect().contains(inPanel));
        }
        if (lang == 0) {
            EXPECT_TRUE(shown.grab().toImage().save(Folder() + QStringLiteral("/scope-as-created.png")));
        }
    }
    Sprachen::SetLanguageIndex(0);
}
