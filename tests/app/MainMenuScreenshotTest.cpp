// Saves build-dir/screenshots/main-menus-<lang>.png: the main window in each
// language with every menu of its menu bar opened below it, so the captions,
// shortcuts and enabled entries can be looked at together.
#include "MainWindowSupport.h"
#include "app/PlatineView.h"
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

namespace {

TEST_F(MainWindowTest, ScreenshotsOfTheMenusInEveryLanguage)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_NO_FATAL_FAILURE(WriteLibraryFiles());
    const char *tags[] = {"de", "en", "fr"};
    for (int language : {0, 1, 2}) {
        TForm1 &f = Open(language);
        f.showNormal();
        f.setGeometry(0, 0, 1024, 640);
        PlaceTwoGates(f);
        f.PlaceComponent(QStringLiteral("TBTAnd"), QPoint(2200, 1100));
        QApplication::processEvents();
        const QImage window = f.grab().toImage();

        // The menus in rows below the window, as wide as the window.
        std::vector<std::pair<QPoint, QImage>> placed;
        int x = 0, y = window.height() + 8, rowHeight = 0;
        for (QAction *title : f.menuBar()->actions()) {
            QMenu *menu = title->menu();
            if (!menu)
                continue;
            emit menu->aboutToShow(); // the enabling rules of its entries
            menu->adjustSize();
            const QImage image = menu->grab().toImage();
            EXPECT_FALSE(image.isNull());
            if (x > 0 && x + image.width() > window.width()) {
                x = 0;
                y += rowHeight + 4;
                rowHeight = 0;
            }
            placed.emplace_back(QPoint(x, y), image);
            x += image.width() + 4;
            rowHeight = std::max(rowHeight, image.height());
        }
        QImage sheet(window.width(), y + rowHeight + 4, QImage::Format_RGB32);
        sheet.fill(Qt::lightGray);
        QPainter painter(&sheet);
        painter.drawImage(0, 0, window);
        for (const auto &[at, image] : placed)
            painter.drawImage(at, image);
        painter.end();
        EXPECT_TRUE(sheet.save(folder + QStringLiteral("/main-menus-%1.png").arg(QLatin1String(tags[language]))));
        form.reset();
        Sprachen::WriteLanguage(ProgramFolder(), 0);
    }
}

} // namespace
