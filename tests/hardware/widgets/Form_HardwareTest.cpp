// The supported-hardware window offscreen over a table written like the
// build writes it: filters, "All filters OFF", the blank "all" entry in
// French, sort orders, the report as PDF, and screenshots per language.
#include "core/text/Sprachen.h"
#include "hardware/SupportedDevices.h"
#include "hardware/widgets/Form_Hardware.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace SupportedDevices;

class FormHardwareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sprachen::SetLanguageIndex(1);
        path = dir.filePath(QStringLiteral("DEVICES.DBF"));
        const std::vector<Row> rows = {
            {"Velleman", "K8055", "USB", "5", "8", "", "2", "2", "", "2", "", "SIM", "", "SIM", "SIM"},
            {"LabJack", "U12", "USB", "", "", "20", "8", "2", "", "1", "", "NA", "", "#", ""},
            {"Quancom", "Relay box", "USB", "", "", "", "", "", "8", "", "", "", "", "SIM", ""},
            {"BMC", "PC20", "ISA", "16", "16", "", "", "", "", "", "", "SIM", "", "SIM", ""},
            {"Voltcraft", "Meter", "COM", "", "", "", "1", "", "", "", "", "", "#", "", ""},
        };
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(MakeTable(rows).Write());
    }
    void TearDown() override { Sprachen::SetLanguageIndex(0); }
    QTemporaryDir dir;
    QString path;
};

QStringList Devices(const TForm_Hardware &form)
{
    QStringList names;
    for (int r = 0; r < form.DBGrid1->rowCount(); ++r)
        names << form.DBGrid1->item(r, Device)->text();
    return names;
}

TEST_F(FormHardwareTest, FiltersSortAndReset)
{
    TForm_Hardware form;
    ASSERT_TRUE(form.OpenTable(path));
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Hardware supported by Tarvex software products"));
    EXPECT_EQ(form.ManuCombo->itemText(0), QStringLiteral("All"));
    EXPECT_EQ(form.ManuCombo->itemText(1), QStringLiteral("BMC")); // sorted
    EXPECT_EQ(form.AtCombo->count(), 4);
    EXPECT_EQ(Devices(form), (QStringList{"PC20", "U12", "Relay box", "K8055", "Meter"}));
    EXPECT_FALSE(form.Rst_Btn->isEnabled());
    EXPECT_EQ(form.DBGrid1->horizontalHeaderItem(AI)->text(), QStringLiteral("AD"));

    form.cb_DI->setChecked(true); // programmable lines count as inputs
    EXPECT_EQ(Devices(form), (QStringList{"PC20", "U12", "K8055"}));
    EXPECT_TRUE(form.Rst_Btn->isEnabled());
    form.ManuCombo->setCurrentText(QStringLiteral("LabJack"));
    form.AtCombo->setCurrentText(QStringLiteral("USB"));
    EXPECT_EQ(Devices(form), QStringList{"U12"});
    QTest::mouseClick(form.Rst_Btn, Qt::LeftButton);
    EXPECT_EQ(Devices(form).size(), 5);
    EXPECT_FALSE(form.Rst_Btn->isEnabled());
    EXPECT_FALSE(form.cb_DI->isChecked());

    form.SortCombo->setCurrentIndex(1);
    EXPECT_EQ(form.DBGrid1->item(0, Connection)->text(), QStringLiteral("COM"));
    EXPECT_EQ(form.DBGrid1->item(4, Connection)->text(), QStringLiteral("USB"));

    // The report of what the window shows, as PDF.
    form.cb_Studio->setChecked(true);
    const QString pdf = QStringLiteral(ZEN_SCREENSHOT_DIR "/supported_hardware_report.pdf");
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    {
        QPdfWriter writer(pdf);
        form.PrintReport(writer);
    }
    // Page 1 as a picture, to look at: groups by connection, the keys, rows.
    QImage page(794, 1123, QImage::Format_RGB32);
    page.fill(Qt::white);
    int pages = 1;
    {
        QPainter painter(&page);
        form.PaintReport(painter, QRect(40, 40, 714, 1043), [&] { return ++pages > 0; });
    }
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(page.save(QStringLiteral(ZEN_SCREENSHOT_DIR "/supported_hardware_report.png")));
    QFile report(pdf);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.read(5) == "%PDF-");
    EXPECT_GT(report.size(), 1000);
}

TEST_F(FormHardwareTest, FrenchAllEntryIsABlankAndAMissingTableIsReported)
{
    Sprachen::SetLanguageIndex(2);
    TForm_Hardware form;
    ASSERT_TRUE(form.OpenTable(path));
    EXPECT_EQ(form.AtCombo->itemText(0), QStringLiteral(" "));
    EXPECT_EQ(Devices(form).size(), 5);
    QString error;
    EXPECT_FALSE(form.OpenTable(dir.filePath(QStringLiteral("none.dbf")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("none.dbf")));
    EXPECT_EQ(form.DBGrid1->rowCount(), 0);
}

TEST_F(FormHardwareTest, ScreenshotsInThreeLanguages)
{
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR));
    const char *const suffix[] = {"de", "en", "fr"};
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        TForm_Hardware form;
        ASSERT_TRUE(form.OpenTable(path));
        form.cb_Studio->setChecked(true);
        form.show();
        EXPECT_TRUE(form.grab().toImage().save(
            QStringLiteral(ZEN_SCREENSHOT_DIR "/supported_hardware_%1.png").arg(QLatin1String(suffix[lang]))));
    }
}

} // namespace
