/*
 * Tests the shared front-component base through a small probe subclass built from one table row,
 * plus a drawing check over every registered operating class. The probe reads input 0 on each
 * Calculate and writes it to a FakeValue element only when its TLastHanded reports a change;
 * SimStart forgets the last handed value, so the next step hands over again. Draw counts its
 * calls, which lets the live-state test see when the base redraws. LiveState turns the element's
 * value into 0 or 1. The linking test shows that SetFrontElement runs SetUpElement.
 */
#include "components/panel_io/operating/FrontComponent.h"
#include "components/panel_io/operating/OperatingClasses.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Bauteil.h"
#include "frontpanel/faces/OperatingFaces.h"
#include "support/FakeElementFaces.h"
#include "support/ScopedLanguage.h"
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The first test checks these fields: class name, help names and prefixes indexed by language, 2
// inputs, 2 outputs, space-separated input names, output names (only one, so output 1 stays
// unnamed), element class and help id.
const TFrontDescription kProbeRow = {
    "TBTProbe", {"Probe\rzwei", "Probe", "Sonde"}, {"P", "PR", "SO"}, 2, 2, "E0 E1", "A1", "TProbeElement", 4711};

// A display-like member: hands its input over on change, shows the value's
// sign in its symbol.
class TBTProbe : public TFrontComponent {
public:
    TBTProbe() : TFrontComponent(kProbeRow) {}
    // After Forget the next Changed is true for any value, so the first step after a start hands
    // over even a value the element already shows.
    void SimStart() override { m_handed.Forget(); }
    void Calculate() override
    {
        // Gives null while no element is linked; the linking test calls Calculate before linking
        // to show that nothing happens then.
        if (auto *e = Element<FakeValue>()) {
            const Extended v = ReadInputValue(0);
            // Changed compares v with the last handed value and keeps v for the next step.
            if (m_handed.Changed(v)) {
                e->Value = v;
                ++Handovers;
            }
        }
    }
    void Draw(QPainter &canvas) override
    {
        // Counted before the base draws, so the count says whether DrawLiveState reached Draw at
        // all.
        ++Draws;
        TFrontComponent::Draw(canvas);
    }
    int Handovers = 0;
    int Draws = 0;

protected:
    void SetUpElement() override
    {
        // Runs when the element is linked; the linking test sees Digital set on the fake face
        // right after SetFrontElement.
        if (auto *e = Element<FakeValue>())
            e->SetBisteDigital(true);
    }
    int LiveState() const override
    {
        auto *e = Element<FakeValue>();
        // No element, or a value of 0 or below, gives state 0; only a positive value gives 1.
        return e && e->Value > 0 ? 1 : 0;
    }

private:
    TLastHanded<Extended> m_handed;
};

TEST(FrontComponent, TableRowGivesClassPinsPrefixHelpAndElementClass)
{
    // Each tuple is a language index with the prefix and help name expected in that language.
    for (const auto &[language, prefix, bibo] :
         {std::tuple{0, "P", "Probe\rzwei"}, std::tuple{1, "PR", "Probe"}, std::tuple{2, "SO", "Sonde"}}) {
        ScopedLanguage scoped;
        Sprachen::SetLanguageIndex(uint8_t(language));
        auto c = MakeBauteil<TBTProbe>();
        EXPECT_EQ(c->Praefix, QLatin1String(prefix));
        EXPECT_EQ(c->BiboName(), QString::fromUtf8(bibo));
        EXPECT_EQ(c->ClassName(), QStringLiteral("TBTProbe"));
        EXPECT_EQ(c->FrontClassName, QStringLiteral("TProbeElement"));
        EXPECT_EQ(c->HelpId, 4711);
        EXPECT_FALSE(c->HasProperties);
        ASSERT_EQ(c->InputCount, 2);
        ASSERT_EQ(c->OutputCount, 2);
        EXPECT_EQ(c->Input(1).Name, QStringLiteral("E1"));
        EXPECT_EQ(c->Output(0).Name, QStringLiteral("A1"));
        EXPECT_EQ(c->Output(1).Name, QString()); // beyond the names: unnamed
    }
}

TEST(FrontComponent, LinkingMakesTheClassSettingsAndCalculateHandsOverOnlyChanges)
{
    FakeElementFaces panel;
    FakeValue face;
    auto c = MakeBauteil<TBTProbe>();
    // Trace: the driver starts at 0, so after SimStart the first step hands over 0 (1 handover)
    // and the second sees no change; driver 3 gives the second handover; SimStart then forgets, so
    // the unchanged 3 makes the third.
    c->Calculate(); // no element: nothing happens
    c->SetFrontElement(panel.Add(face));
    EXPECT_TRUE(face.Digital);

    TBauteilPin driver;
    c->Input(0).Driver = &driver;
    c->SimStart();
    c->Calculate();
    c->Calculate();
    EXPECT_EQ(c->Handovers, 1); // the first step hands over even the 0 the element shows
    driver.Value = 3;
    c->Calculate();
    c->Calculate();
    EXPECT_EQ(c->Handovers, 2);
    EXPECT_EQ(face.Value, 3);
    c->SimStart();
    c->Calculate();
    EXPECT_EQ(c->Handovers, 3);
}

TEST(FrontComponent, LiveSymbolIsDrawnAgainOnlyWhenTheElementStateChanged)
{
    FakeElementFaces panel;
    FakeValue face;
    auto c = MakeBauteil<TBTProbe>();
    c->SetFrontElement(panel.Add(face));
    QImage image(400, 400, QImage::Format_RGB32);
    QPainter p(&image);
    // The element shows 0, so LiveState is 0 and nothing is drawn; value 1 gives state 1, one
    // Draw; the repeated call sees state 1 again and draws nothing.
    c->DrawLiveState(p);
    EXPECT_EQ(c->Draws, 0);
    face.Value = 1;
    c->DrawLiveState(p);
    c->DrawLiveState(p);
    EXPECT_EQ(c->Draws, 1);
    EXPECT_EQ(c->DrawnState(), 1);
}

TEST(FrontComponent, HintAddsTheElementHint)
{
    FakeElementFaces panel;
    FakeValue face;
    face.Hint = QStringLiteral("Lautstärke");
    auto c = MakeBauteil<TBTProbe>();
    c->SetFrontElement(panel.Add(face));
    // The element's hint is appended after a carriage return, in double quotes.
    EXPECT_TRUE(c->GetHint().endsWith(QStringLiteral("\r\"Lautstärke\"")));
}

TEST(FrontComponent, LastHandedKeepsForgetsAndSets)
{
    // Trace: the initial -1 counts as already handed, 5 is new, 5 again is not; Forget makes 5 new
    // again; Set(7) records 7 without a Changed call.
    TLastHanded<int> last(-1);
    EXPECT_FALSE(last.Changed(-1));
    EXPECT_TRUE(last.Changed(5));
    EXPECT_FALSE(last.Changed(5));
    last.Forget();
    EXPECT_TRUE(last.Changed(5));
    last.Set(7);
    EXPECT_FALSE(last.Changed(7));
}

} // namespace

namespace {

// Every operating component draws its sign inside the body in the symbol
// colour, red while selected.
TEST(FrontComponentSymbols, EveryMemberDrawsItsSign)
{
    // Every class the operating registration adds must be creatable by name and be a TIOBauteil.
    ClassRegistry registry;
    RegisterOperatingClasses(registry);
    for (const QString &name : registry.ClassNames()) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<TBauteil> object = registry.CreateRegistered(name);
        auto *c = dynamic_cast<TIOBauteil *>(object.get());
        ASSERT_NE(c, nullptr);
        // Draws on a white image 50 pixels larger than the bounds and counts pixels of one colour
        // inside the body, leaving 3 pixels at each edge out so the outline is not counted.
        auto count = [&](QRgb colour) {
            QImage image(c->GetBounds().Right + 50, c->GetBounds().Bottom + 50, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            c->Draw(p);
            p.end();
            int n = 0;
            for (int y = c->Body.Top + 3; y < c->Body.Bottom - 3; ++y)
                for (int x = c->Body.Left + 3; x < c->Body.Right - 3; ++x)
                    n += image.pixel(x, y) == colour;
            return n;
        };
        EXPECT_GT(count(qRgb(0, 0, 0)), 20);
        c->Selected = true;
        // Selection alone switches the sign to red; more than 20 red pixels must appear.
        EXPECT_GT(count(qRgb(255, 0, 0)), 20);
    }
}

} // namespace
