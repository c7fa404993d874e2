// Pictures of a panel with the input, clock, timer, list, projector and
// media elements and of the week-timer and projector dialogs in the three
// languages, saved into the build folder's screenshots for a look by eye.
#include "core/program/WallClock.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/ElementGeometry.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/inputs/FP_Inputs.h"
#include "frontpanel/widgets/lists/FP_Lists.h"
#include "frontpanel/widgets/media/FP_Projektor.h"
#include "frontpanel/widgets/timers/DLG_WochenSchaltuhr.h"
#include "frontpanel/widgets/timers/FP_Clocks.h"
#include "frontpanel/widgets/timers/FP_SwitchTimers.h"
#include "frontpanel/timers/ClockArithmetic.h"
#include "support/PanelTestSupport.h"
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Folder()
{
    // The pictures go into a screenshots folder beside the application's folder, which is created
    // when missing. The path has no trailing slash, so callers add "/name".
    const QString f = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(f);
    return f;
}

template <class T>
T *Add(TDesign *page, const char *cls, int x, int y)
{
    // The element is created by class name on the page and cast without a check, so the class name
    // must match T.
    auto *e = static_cast<T *>(page->AddElement(QLatin1String(cls)));
    e->move(x, y);
    return e;
}

bool NotBlank(const QImage &img)
{
    // The centre pixel is the reference. The image is sampled on a 7-pixel grid, and it counts as
    // not blank as soon as one sample differs.
    const QRgb first = img.pixel(img.width() / 2, img.height() / 2);
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            if (img.pixel(x, y) != first)
                return true;
    return false;
}

} // namespace

TEST(InputScreenshots, PanelAndDialogsInThreeLanguages)
{
    RegisterPanelTestClasses();
    Translator::BuildTranslations();
    // A fixed wall clock makes the clock and timer elements show the same time on every run. The
    // scoped object installs it for the whole test.
    ManualWallClock wall(QDateTime(QDate(2009, 3, 2), QTime(7, 45, 12)));
    ScopedWallClock scoped(wall);
    QTemporaryDir pictures;
    QImage slide(160, 120, QImage::Format_RGB32);
    slide.fill(QColor(40, 120, 200));
    // A plain blue slide gives the projector a picture to show.
    ASSERT_TRUE(slide.save(pictures.filePath(QStringLiteral("slide.bmp")), "BMP"));
    const char *languages[] = {"de", "en", "fr"};
    // The language index selects the matching name in languages for the file names.
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        ElementPlacement::Reset();
        // A fresh panel is built for each language, so every texts and layout are created in that
        // language.
        TFrontplatte w;
        w.resize(620, 330);
        TDesign *page = w.MainDesign();
        auto *num = Add<TNumEingabe>(page, "TNumEingabe", 16, 16);
        num->Edit()->setText(TNumEingabe::NumberText(3.1415));
        auto *text = Add<TFP_Str_Edit>(page, "TFP_Str_Edit", 16, 48);
        text->Edit()->setText(Sprachen::Pick(QStringLiteral("Hallo"), QStringLiteral("Hello"), QStringLiteral("Bonjour")));
        auto *list = Add<TAuswahlliste>(page, "TAuswahlliste", 16, 80);
        list->SetEntries({QStringLiteral("Auto"), QStringLiteral("Hand"), QStringLiteral("Aus")});
        list->SelectIndex(1);
        auto *set = Add<TSetliste>(page, "TSetliste", 16, 120);
        set->List()->addItems({QStringLiteral("Tag"), QStringLiteral("Nacht")});
        auto *stop = Add<TStopUhr>(page, "TStopUhr", 200, 16);
        stop->SetCounts(0, 62345LL * 10000);
        stop->UpdateDisplay();
        auto *alarm = Add<TSchaltUhr>(page, "TSchaltUhr", 200, 64);
        // The alarm time is given as a fraction of the day for 6:30:00.
        alarm->AlarmTimeValue = ClockArithmetic::DayFraction(6, 30, 0);
        alarm->AlarmWeekdayValue = 2;
        Add<TWochenSchaltuhr>(page, "TWochenSchaltuhr", 200, 128);
        Add<TTagesSchaltuhr>(page, "TTagesSchaltuhr", 200, 192);
        auto *projector = Add<TProjektor>(page, "TProjektor", 360, 16);
        projector->Pictures = {pictures.filePath(QStringLiteral("slide.bmp"))};
        // Picture indices count from 1, so 1 is the single slide.
        projector->SetPictureIndex(1);
        // The media player is added only by class name, as a plain element.
        Add<TFP_Element>(page, "TMediPlayer", 360, 160);
        w.show();
        w.SetRunMode(true);
        // Pending events are processed before the grab so the run-mode display has been laid out
        // and painted.
        QCoreApplication::processEvents();
        const QImage run = w.grab().toImage();
        EXPECT_TRUE(NotBlank(run));
        EXPECT_TRUE(run.save(Folder() + QStringLiteral("/inputs-panel-%1.png").arg(QLatin1String(languages[lang]))));

        TWochenUhr_Dlg week;
        // One switch time is filled, copied into the list, then changed and copied again, so the
        // list holds two different entries.
        TSchaltZeit z;
        z.Day = 2;
        z.Hour = 7;
        z.Action = true;
        week.Zeiten = {z};
        z.Day = 6;
        z.Hour = 17;
        z.Action = false;
        week.Zeiten.push_back(z);
        week.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(week.grab().toImage().save(
            Folder() + QStringLiteral("/inputs-weektimer-%1.png").arg(QLatin1String(languages[lang]))));

        TProjektor_Dlg tray;
        // The tray dialog gets the projector's picture list.
        tray.Pictures = projector->Pictures;
        tray.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(tray.grab().toImage().save(
            Folder() + QStringLiteral("/inputs-projector-%1.png").arg(QLatin1String(languages[lang]))));
    }
    // The first language is restored for the tests that run after this one.
    Sprachen::SetLanguageIndex(0);
}
