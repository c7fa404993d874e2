// The check every dialog walk reads texts with (support/CutTexts.h), held
// to hand-made windows: each way a text is cut is found, and a window laid
// out to its texts shows none. And the program's file dialog
// (FileDialogs) in each language: its places and its columns beside the
// names show whole what they hold.
#include "core/text/Sprachen.h"
#include "props/FileDialogs.h"
#include "support/CutTextWalk.h"
#include "support/DialogWalk.h"
#include "support/ScopedLanguage.h"
#include "support/ScopedSettings.h"
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <string_view>
#include <gtest/gtest.h>

namespace {

const QString kLongText = QStringLiteral("Ausgangswerte zwischen, unter und über den Eingangswerten");

// Each fault in a window of its own; the cut found names the control.
TEST(CutTexts, FindsEveryWayATextIsCut)
{
    const struct {
        const char *what;
        const char *control;
        std::function<void(QWidget &)> build;
    } cases[] = {
        {"a label narrower than its text", "QLabel",
         [](QWidget &w) { (new QLabel(kLongText, &w))->setGeometry(4, 4, 60, 20); }},
        {"a wrapped label lower than its lines", "QLabel",
         [](QWidget &w) {
             auto *l = new QLabel(kLongText + QLatin1Char(' ') + kLongText, &w);
             l->setWordWrap(true);
             l->setGeometry(4, 4, 150, 20);
         }},
        {"a button narrower than its caption", "QPushButton",
         [](QWidget &w) { (new QPushButton(QStringLiteral("<<< &Hinzufügen"), &w))->setGeometry(4, 4, 60, 24); }},
        {"a tool button narrower than its caption", "QToolButton",
         [](QWidget &w) {
             auto *b = new QToolButton(&w);
             b->setText(QStringLiteral("Shift"));
             b->setGeometry(4, 4, 14, 20);
         }},
        {"a check box narrower than its caption", "QCheckBox",
         [](QWidget &w) { (new QCheckBox(kLongText, &w))->setGeometry(4, 4, 80, 20); }},
        {"a group box narrower than its title", "QGroupBox",
         [](QWidget &w) { (new QGroupBox(QStringLiteral("Spannungsbereich (Jumper!)"), &w))->setGeometry(4, 4, 60, 60); }},
        {"a label reaching beyond its group", "QLabel",
         [](QWidget &w) {
             auto *group = new QGroupBox(&w);
             group->setGeometry(4, 4, 100, 60);
             auto *l = new QLabel(QStringLiteral("Ausgang"), group);
             l->move(80, 20);
             l->resize(l->sizeHint());
         }},
        {"a label under a button", "QLabel",
         [](QWidget &w) {
             auto *l = new QLabel(QStringLiteral("Shift"), &w);
             l->move(4, 4);
             l->resize(l->sizeHint());
             (new QPushButton(QStringLiteral("Alt"), &w))->setGeometry(10, 0, 60, 24);
         }},
        {"a line showing the end of a text wider than it", "QLineEdit",
         [](QWidget &w) { (new QLineEdit(kLongText, &w))->setGeometry(4, 4, 80, 20); }},
        {"a column narrower than its title", "QHeaderView",
         [](QWidget &w) {
             auto *table = new QTableWidget(1, 1, &w);
             table->setHorizontalHeaderLabels({QStringLiteral("Änderungsdatum")});
             table->setColumnWidth(0, 30);
             table->setGeometry(4, 4, 150, 80);
         }},
        {"a window narrower than its title bar needs", "QWidget",
         [](QWidget &w) { w.setWindowTitle(QStringLiteral("serielle Schnittstelle")); }},
        {"a read-only table's cell narrower than its text", "QTableWidget",
         [](QWidget &w) {
             auto *table = new QTableWidget(2, 2, &w);
             table->setEditTriggers(QAbstractItemView::NoEditTriggers);
             table->setItem(1, 1, new QTableWidgetItem(QStringLiteral("keine Bilder geladen")));
             table->setColumnWidth(1, 60);
             table->setGeometry(4, 4, 190, 100);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.resize(c.control == std::string_view("QWidget") ? 100 : 200, 120);
        c.build(window);
        window.show();
        const std::vector<cuttexts::Cut> cuts = cuttexts::CutTextsOf(window);
        ASSERT_FALSE(cuts.empty());
        EXPECT_TRUE(cuts.front().control.startsWith(QLatin1String(c.control))) << cuts.front().Describe();
    }
}

// A title with a line break (a device's name as its library button shows
// it) is cut however wide its window; on one line it stands whole.
TEST(CutTexts, ATitleWithAControlCharacterIsCut)
{
    for (const QString &title : {QStringLiteral("BMC\rmeM-ADDA"), QStringLiteral("Zähler\n8 Bit"), QStringLiteral("Tab\there")}) {
        SCOPED_TRACE(title.toStdString());
        QWidget window;
        window.resize(600, 120);
        window.setWindowTitle(title);
        window.show();
        const std::vector<cuttexts::Cut> cuts = cuttexts::CutTextsOf(window);
        ASSERT_EQ(cuts.size(), 1u);
        EXPECT_TRUE(cuts.front().how.contains(QStringLiteral("control character"))) << cuts.front().Describe();
    }
    QWidget window;
    window.resize(600, 120);
    window.setWindowTitle(QStringLiteral("BMC meM-ADDA"));
    window.show();
    EXPECT_TRUE(cuttexts::CutTextsOf(window).empty());
}

// The same controls laid out to their texts; a control wholly beyond the
// window's edge (a form's folded part) is not shown and not read.
TEST(CutTexts, AWindowLaidOutToItsTextsShowsThemWhole)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *wrapped = new QLabel(kLongText + QLatin1Char(' ') + kLongText);
    wrapped->setWordWrap(true);
    layout->addWidget(new QLabel(kLongText));
    layout->addWidget(wrapped);
    auto *group = new QGroupBox(QStringLiteral("Spannungsbereich (Jumper!)"));
    auto *inGroup = new QHBoxLayout(group);
    inGroup->addWidget(new QCheckBox(kLongText));
    auto *shift = new QToolButton;
    shift->setText(QStringLiteral("Shift"));
    inGroup->addWidget(shift);
    layout->addWidget(group);
    layout->addWidget(new QPushButton(QStringLiteral("<<< &Hinzufügen")));
    // A line too narrow for its text that shows the text's start.
    auto *line = new QLineEdit(kLongText);
    line->setFixedWidth(80);
    line->setCursorPosition(0);
    layout->addWidget(line);
    auto *table = new QTableWidget(1, 1);
    table->setHorizontalHeaderLabels({QStringLiteral("Änderungsdatum")});
    table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("keine Bilder geladen")));
    table->resizeColumnsToContents();
    window.setWindowTitle(QStringLiteral("Taktgenerator 0,1s...1000s"));
    layout->addWidget(table);
    window.show();
    (new QPushButton(QStringLiteral("Konfigurieren..."), &window))->setGeometry(window.width() + 10, 4, 120, 25);
    const std::vector<cuttexts::Cut> cuts = cuttexts::CutTextsOf(window);
    for (const cuttexts::Cut &cut : cuts)
        ADD_FAILURE() << cut.Describe();
}

// The program's file dialog over a folder with a project, a macro, element
// states and a folder: in each language the places and the size, kind and
// date columns show whole what they hold.
TEST(FileDialogs, TheProgramsFileDialogShowsItsColumnsWhole)
{
    ScopedLanguage language;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Qt's file dialog takes its columns from where it last left them in
    // the user's settings: here it has none.
    const testsupport::ScopedQtSettings fresh;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Ältere Projekte")));
    for (const char *name : {"Anlage.prj", "Regler.mak", "ANLAGE_Default.set"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(123456, 'x'));
    }
    for (const uint8_t index : {0, 1, 2}) {
        SCOPED_TRACE(int(index));
        Sprachen::SetLanguageIndex(index);
        std::vector<cuttexts::Cut> cuts;
        const bool shown = dialogwalk::WithDialog(
            [&] { FileDialogs::OpenFileName(nullptr, QStringLiteral("Öffnen"), folder.path(), QStringLiteral("Alle (*)")); },
            [&](QDialog &d) {
                auto &files = dynamic_cast<QFileDialog &>(d);
                cuts = cuttexts::FileDialogCuts(files, folder.path());
                files.reject();
            });
        ASSERT_TRUE(shown);
        for (const cuttexts::Cut &cut : cuts)
            ADD_FAILURE() << cut.Describe();
    }
}

} // namespace
