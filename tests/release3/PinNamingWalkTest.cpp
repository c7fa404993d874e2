// Every component class of each program names its pins by its own naming:
// as the library places it, after the sheet is written and read back, and
// after its pin counts change. A class whose naming lies in an override
// that a base class's constructor cannot reach (the constructor of the base
// runs before the class exists) would keep the base's names.
#include "core/model/Iobt.h"
#include "core/program/Release.h"
#include "core/sheet/Platine.h"
#include "core/sheet/SheetStream.h"
#include "core/stream/ValueStream.h"
#include "support/AllClassesOnce.h"
#include "support/RegisteredClasses.h"
#include <gtest/gtest.h>

namespace {

struct PinNaming {
    QStringList inputs;
    QStringList outputs;
    bool operator==(const PinNaming &) const = default;
};

std::ostream &operator<<(std::ostream &out, const PinNaming &n)
{
    return out << "in (" << n.inputs.join(QLatin1Char(' ')).toStdString() << ") out ("
               << n.outputs.join(QLatin1Char(' ')).toStdString() << ")";
}

PinNaming PinNamesOf(const TIOBauteil &c)
{
    PinNaming n;
    for (const auto &pin : c.Inputs)
        n.inputs << pin->Name;
    for (const auto &pin : c.Outputs)
        n.outputs << pin->Name;
    return n;
}

// The names the class's own naming gives the pins it has now; the pins
// keep the names they had.
PinNaming NamingOfClass(TIOBauteil &c)
{
    const PinNaming had = PinNamesOf(c);
    c.NameInputPins();
    c.NameOutputPins();
    const PinNaming named = PinNamesOf(c);
    for (int i = 0; i < c.InputCount; ++i)
        c.Input(i).SetName(had.inputs[i]);
    for (int i = 0; i < c.OutputCount; ++i)
        c.Output(i).SetName(had.outputs[i]);
    return named;
}

// The sheet written as a file writes it and read into a new sheet.
std::unique_ptr<TPlatine> ReadBack(TPlatine &sheet)
{
    QByteArray bytes;
    ValueWriter writer(bytes);
    sheet.WriteObjects(writer, false, StreamKind::File);
    auto again = std::make_unique<TPlatine>();
    again->PaintSuppressed = true;
    SheetStream::ReadWholeStream(*again, bytes, Release::WriteVersion(), StreamKind::File);
    return again;
}

using ProgramRelease = ReleaseInfo (*)();
class PinNamingWalkTest : public ::testing::TestWithParam<ProgramRelease> {};

TEST_P(PinNamingWalkTest, EveryClassNamesItsPinsByItsOwnNamingPlacedReadAndRemade)
{
    RegisterAllClassesOnce();
    const Release::Scoped program(GetParam()());
    const std::vector<LibraryPlaced> classes = EveryRegisteredComponent();
    ASSERT_GT(classes.size(), 100u);
    QStringList wrong;
    for (const LibraryPlaced &c : classes) {
        SCOPED_TRACE(c.className.toStdString());
        PickedComponent picked = ReadPicked(c);
        ASSERT_TRUE(picked);
        const PinNaming placed = PinNamesOf(*picked.component);
        const PinNaming named = NamingOfClass(*picked.component);
        EXPECT_EQ(placed, named) << "as placed";
        if (placed != named)
            wrong << c.className;

        const std::unique_ptr<TPlatine> again = ReadBack(*picked.sheet);
        TIOBauteil *read = nullptr;
        for (int i = 0; i < again->ObjectCount() && !read; ++i)
            if (again->Object(i)->ClassName() == c.className)
                read = dynamic_cast<TIOBauteil *>(again->Object(i));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(PinNamesOf(*read), NamingOfClass(*read)) << "read back";
        EXPECT_EQ(PinNamesOf(*read), placed) << "read back";

        // The pins made again for another count and then for the count the
        // class has: named as placed.
        TIOBauteil &remade = *picked.component;
        const int inputs = remade.InputCount, outputs = remade.OutputCount;
        remade.SetInputCount(inputs + 1);
        remade.SetOutputCount(outputs + 1);
        remade.SetInputCount(inputs);
        remade.SetOutputCount(outputs);
        EXPECT_EQ(PinNamesOf(remade), placed) << "pins made again";
    }
    if (!wrong.isEmpty())
        std::cout << "[ pins named wrong as placed: " << wrong.join(QLatin1Char(' ')).toStdString() << " ]\n";
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, PinNamingWalkTest, ::testing::Values(&Release::Release40, &Release::Release30),
                         [](const ::testing::TestParamInfo<ProgramRelease> &p) {
                             return p.param().executableName.toStdString();
                         });

} // namespace
