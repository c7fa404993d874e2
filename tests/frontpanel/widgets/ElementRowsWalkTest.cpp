// Every front panel element class of zentrova40 against the table of the
// rows its property dialog shows: captions and rows in order, with their
// kinds. The recorders' elements have a walk of their own
// (RecorderRowsWalkTest).
#include "core/program/Release.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/IndicatorClasses.h"
#include "support/ElementRows.h"
#include <gtest/gtest.h>

namespace {

using partrows::ElementTable;
using partrows::Kind;
using partrows::Table;

// Reasons shared by several tables.
constexpr const char *kWholeNumber = "a whole number: a spin row, which holds nothing else";

// The end the knob's and the slider's dialogs share: their scale, ten
// hotkeys, the options with the background.
Table OperatingScale()
{
    return Table()
        .Under("Skale")
        .Row("Farbe", Kind::Colour)
        .Row("Teilungen", Kind::Spin)
        .Row("Abstand", Kind::Spin)
        .Row("Start", Kind::Spin)
        .Row("Charakteristik", Kind::List)
        .Hotkeys(10)
        .Then(partrows::OptionsWithBackground());
}

// The knob: analogue, and digital without range and resolution.
Table KnobRows(bool digital)
{
    Table t;
    if (!digital)
        t.Row("Bereich", Kind::Range);
    t.Row("Vorgabe", Kind::Text);
    if (!digital)
        t.Row("Auflösung", Kind::Spin);
    return t.Row("Charakteristik", Kind::List)
        .Under("Knopf")
        .Row("Knopf", Kind::List)
        .Row("Zeiger", Kind::Colour)
        .Row("Mittelstellung einrastend", Kind::Check)
        .Then(OperatingScale());
}

Table SliderRows(bool digital)
{
    Table t;
    if (digital)
        t.LeftOut("Ganze Werte", Kind::Check,
                  "the digital slider gives whole values only; the row could only be on");
    else
        t.Row("Bereich", Kind::Range).Row("Ganze Werte", Kind::Check);
    return t.Differs("Vorgabe", Kind::Spin, kWholeNumber)
        .Row("Charakteristik", Kind::List)
        .Row("Senkrecht", Kind::Check)
        .Under("Knopf")
        .Row("Mittelstellung einrastend", Kind::Check)
        .Then(OperatingScale());
}

std::vector<ElementTable> OperatingTables()
{
    return {
        {QStringLiteral("TPoti"), KnobRows(false)},
        {QStringLiteral("TDPoti"), KnobRows(true)},
        {QStringLiteral("TSlider"), SliderRows(false)},
        {QStringLiteral("TDSlider"), SliderRows(true)},
    };
}

class ElementRowsWalk : public ::testing::Test {
protected:
    const Release::Scoped edition{Release::Release40()};
    ElementClassRegistry registry;
    void SetUp() override
    {
        RegisterFrontPanelElementClasses(registry);
        RegisterIndicatorElementClasses(registry);
    }
};

TEST_F(ElementRowsWalk, OperatingElements)
{
    partrows::ExpectElementRows(registry, OperatingTables());
}

} // namespace
