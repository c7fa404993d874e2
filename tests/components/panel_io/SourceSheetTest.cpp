// The library's components on a sheet: texts travelling along wires, a
// generator feeding the data recorder, and what every class shares (library
// group, symbol, record).
#include "PanelIoTestSupport.h"
#include "support/SimHarness.h"
#include "components/panel_io/generators/BT_Generators.h"
#include "components/panel_io/recorders_data/BT_MesswertRecorder.h"
#include "components/panel_io/strings/BT_StrVariable.h"
#include "components/panel_io/strings/BT_Strings.h"
#include "core/library/BiboGenerator.h"
#include "core/sheet/Platine.h"
#include <QFile>
#include <QImage>
#include <QPainter>

using namespace paneliotest;
using namespace simharness;

namespace {

class SourceSheet : public PanelIoTest {};

// "$Const" -> "$Add" (with a number) -> "$Length" and "$Part", through wires.
TEST_F(SourceSheet, TextsTravelAlongWires)
{
    TPlatine root;
    auto *text = Place<TBT_Str_Fest>(root, 300, 300);
    text->Text = QStringLiteral("a;bä");
    auto *vcc = Place<TBTVcc>(root, 300, 900);
    auto *plus = Place<TBTStrPlus>(root, 900, 300);
    auto *length = Place<TBTStrLength>(root, 1600, 300);
    auto *parts = Place<TBTStrParts>(root, 1600, 900);
    ConnectVia(root, text->Output(0), plus->Input(0), 700);
    ConnectVia(root, vcc->Output(0), plus->Input(1), 750);
    ConnectVia(root, plus->Output(0), length->Input(0), 1400);
    ConnectVia(root, plus->Output(0), parts->Input(0), 1400);
    root.PrepareSimulation();
    ASSERT_EQ(plus->Input(0).Driver, &text->Output(0));
    for (int i = 0; i < 3; ++i)
        root.SimStep();
    EXPECT_EQ(plus->Output(0).Text, QStringLiteral("a;bä5"));
    EXPECT_EQ(length->Output(0).Value, 5);
    EXPECT_EQ(parts->Output(3).Text, QStringLiteral("a"));
    EXPECT_EQ(parts->Output(2).Text, QStringLiteral("bä5"));
    root.StopAll();
}

// A pulse generator clocks the data recorder, which writes the ramp's value.
TEST_F(SourceSheet, PulseGeneratorClocksTheRecorder)
{
    TPlatine root;
    auto *pulse = Place<TBTPulse>(root, 300, 300);
    auto *rec = Place<TBTMesswertRecorder>(root, 1200, 300);
    rec->TimeColumn = false;
    rec->Prefix = QStringLiteral("Clock");
    ConnectVia(root, pulse->Output(0), rec->Input(0), 900);
    ConnectVia(root, pulse->Output(0), rec->Input(1), 950);
    root.PrepareSimulation();
    ASSERT_EQ(rec->Input(1).Driver, &pulse->Output(0));
    // TH and TL open: 0 s each, so the clock changes in every step.
    for (int i = 0; i < 8; ++i) {
        clock.AdvanceMs(1);
        root.SimStep();
    }
    root.StopAll();
    QFile file(DataPath(QStringLiteral("Clock.TXT")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Four falling edges, each seeing its own LOW level on E1.
    EXPECT_EQ(file.readAll(), QByteArray(" 0000,00\r\n").repeated(4));
}

// Every class of the library is in a library group, draws its symbol and
// writes the same record after reading its own.
TEST_F(SourceSheet, EveryClassHasAGroupASymbolAndAStableRecord)
{
    ClassRegistry registry;
    RegisterSourceClasses(registry);
    EXPECT_TRUE(BiboGenerator::Unassigned(registry).isEmpty()) << BiboGenerator::Unassigned(registry).join(u' ').toStdString();
    for (const QString &name : registry.ClassNames()) {
        SCOPED_TRACE(name.toStdString());
        auto object = registry.CreateRegistered(name);
        auto *c = dynamic_cast<TIOBauteil *>(object.get());
        ASSERT_TRUE(c);
        EXPECT_EQ(c->ClassName(), name);
        EXPECT_NE(BiboGenerator::GroupOf(name), -1);

        QImage plain(700, 700, QImage::Format_ARGB32);
        plain.fill(Qt::white);
        QImage image = plain;
        {
            QPainter painter(&image);
            c->Draw(painter);
        }
        EXPECT_NE(image, plain);

        const QByteArray bytes = Record(*c);
        auto copy = registry.CreateRegistered(name);
        ValueReader reader(bytes);
        copy->LoadFromStream(reader, 41);
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(Record(*copy), bytes);
        // A record cut short is a read error, never a crash.
        for (qsizetype cut : {qsizetype(1), bytes.size() / 2, bytes.size() - 1}) {
            auto partial = registry.CreateRegistered(name);
            const QByteArray shorter = bytes.left(cut);
            ValueReader r(shorter);
            EXPECT_THROW(partial->LoadFromStream(r, 41), StreamError) << cut;
        }
    }
}

} // namespace
