// Pictures of the panel window in edit and in run mode in the three
// languages, saved beside the test programs for a look by eye.
#include "support/PanelTestSupport.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/ElementGeometry.h"
#include "frontpanel/PanelGlobals.h"
#include "frontpanel/widgets/FP_Decorations.h"
#include "frontpanel/widgets/Frontpl.h"
#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// Fills the main page with a title label, a frame, a shape, a scale, a logo and a bevelled test
// element, then adds a second page and goes back to the first tab, so each picture shows a filled
// page with two tabs.
void PopulateElementPanel(TFrontplatte &w)
{
    TDesign *page = w.MainDesign();
    ElementPlacement::Reset();
    auto *title = static_cast<TBeschriftung *>(page->AddElement(QStringLiteral("TBeschriftung")));
    // Sprachen::Pick gets the German, English and French text in that order, so the title follows
    // the language index the caller has just set.
    title->SetText(Sprachen::Pick(QStringLiteral("Kesselsteuerung"), QStringLiteral("Boiler control"),
                                  QStringLiteral("Commande chaudière")));
    title->Font.Size = 14;
    title->Font.Bold = true;
    title->setGeometry(16, 8, 260, 28);
    auto *frame = static_cast<TRahmen *>(page->AddElement(QStringLiteral("TRahmen")));
    frame->setGeometry(16, 48, 300, 140);
    auto *shape = static_cast<TFlaeche *>(page->AddElement(QStringLiteral("TFlaeche")));
    shape->ShapeKind = 5;
    shape->BrushColor = Colors::RGB(255, 200, 0);
    shape->setGeometry(40, 72, 64, 64);
    auto *scale = static_cast<TSkale *>(page->AddElement(QStringLiteral("TSkale")));
    scale->setGeometry(120, 96, 180, 30);
    auto *logo = page->AddElement(QStringLiteral("TLogo"));
    logo->move(336, 48);
    auto *panel = page->AddElement(QStringLiteral("TTestElement"));
    panel->BevelOuter = 2;
    panel->BorderWidth = 2;
    panel->BevelInner = 1;
    panel->setGeometry(336, 120, 120, 60);
    // Adds a second page; SelectTab(0) then brings the filled main page back to the front before
    // the pictures are taken.
    w.NeueFrontplatte1Click();
    w.SelectTab(0);
}

} // namespace

// Builds a fresh window for each of the three languages and saves one picture in edit mode, with
// the grid shown and an element selected, and one in run mode; the file names carry the language
// code.
TEST(ScreenshotTest, PanelWindowInEditAndRunModeInThreeLanguages)
{
    RegisterPanelTestClasses();
    Translator::BuildTranslations();
    // The folder lies next to the test program's directory, and mkpath creates it if it does not
    // exist yet.
    const QString folder = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(folder);
    const char *languages[] = {"de", "en", "fr"};
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        TFrontplatte w;
        w.resize(520, 300);
        PopulateElementPanel(w);
        w.SetGridVisible(true);
        w.show();
        // Index 1 is the second element added, the frame, so the edit picture shows a selection.
        w.MainDesign()->SelectElement(1);
        // Lets pending layout and paint events run so that grab() sees the finished window.
        QCoreApplication::processEvents();
        const QImage edit = w.grab().toImage();
        EXPECT_TRUE(edit.save(folder + QStringLiteral("/frontpanel-edit-%1.png").arg(QLatin1String(languages[lang]))));
        w.SetRunMode(true);
        QCoreApplication::processEvents();
        const QImage run = w.grab().toImage();
        EXPECT_TRUE(run.save(folder + QStringLiteral("/frontpanel-run-%1.png").arg(QLatin1String(languages[lang]))));
        // The status bar shows only while editing.
        EXPECT_GT(edit.height(), 0);
        EXPECT_FALSE(w.Statusbar->isVisible());
        // GridVisible is a global, so it is switched off before the next language and the tests
        // that follow.
        w.SetGridVisible(false);
    }
    // Puts the language back to index 0 for the tests that run after this one.
    Sprachen::SetLanguageIndex(0);
}
