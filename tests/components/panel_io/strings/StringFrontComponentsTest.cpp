// The text input and the text display against fake element faces: what they
// take from and hand to their element, when, and their records.
#include "components/panel_io/PanelIoTestSupport.h"
#include "components/panel_io/strings/BT_StrFront.h"
#include "frontpanel/faces/IndicatorFaces.h"
#include "frontpanel/faces/InputFaces.h"
#include "support/FakeElementFaces.h"
#include <QImage>
#include <QPainter>

using namespace paneliotest;

namespace {

// The accept count and OnSetWert used below come from FakeAcceptingFace.
class FakeTextInput : public FakeAcceptingFace<TextInputFace> {
public:
    QString Text;
    QString CurrentText() const override { return Text; }
};

// Starts with a text of its own so the start's write is visible, and counts every text hand-over
// in TextSets.
struct FakeTextDisplay : FakeFace<NumDisplayFace> {
    QString Text = QStringLiteral("before");
    int TextSets = 0;
    double GetNDValue() const override { return 0; }
    void SetNDValue(double) override {}
    QString GetNDUserText() const override { return Text; }
    void SetNDUserText(const QString &t) override { Text = t, ++TextSets; }
    bool ShowsText() const override { return true; }
    void SetNDEingeschaltet(bool) override {}
    QString ShownText() const override { return Text; }
    void SetTextDisplay() override {}
};

class StringFrontComponents : public PanelIoTest {
protected:
    FakeElementFaces panel;
    // Sets texts and numbers on the component's input.
    Drivers in;
};

} // namespace

TEST_F(StringFrontComponents, TableRowsInEveryLanguage)
{
    struct Row {
        const char *cls;
        const char *prefix;
        const char *bibo[3];
        int inputs, outputs;
        const char *pin;
        const char *element;
        int help;
    };
    const Row rows[] = {
        {"TBTStrEdit", "$EDT", {"$Eingabe", "$Edit", "$Entrée"}, 0, 1, "$", "TFP_Str_Edit", 18180},
        {"TBTStrDisplay", "$DSP", {"$Display", "$Display", "$Afficheur"}, 1, 0, "$", "TTDisplay", 18042},
    };
    for (const Row &r : rows)
        for (int lang = 0; lang < 3; ++lang) {
            Sprachen::SetLanguageIndex(uint8_t(lang));
            auto c = Make<TIOBauteil>(r.cls);
            SCOPED_TRACE(std::string(r.cls) + " " + std::to_string(lang));
            EXPECT_EQ(c->Praefix, QString::fromUtf8(r.prefix));
            EXPECT_EQ(c->BiboName(), QString::fromUtf8(r.bibo[lang]));
            EXPECT_EQ(c->FrontClassName, QLatin1String(r.element));
            EXPECT_EQ(c->HelpId, r.help);
            EXPECT_FALSE(c->HasProperties);
            ASSERT_EQ(c->InputCount, r.inputs);
            ASSERT_EQ(c->OutputCount, r.outputs);
            // Each class has one pin, input 0 for the display and output 0 for the edit, named as
            // in the row.
            EXPECT_EQ((r.inputs ? c->Input(0) : c->Output(0)).Name, QLatin1String(r.pin));
        }
}

TEST_F(StringFrontComponents, TextInputWritesTheElementsTextOnEveryAcceptOnly)
{
    FakeTextInput face;
    auto c = Make<TBTStrEdit>("TBTStrEdit");
    c->SetFrontElement(panel.Add(face));
    // Trace: SimStart takes "Anfang" and counts one accept; a step does not read the element; each
    // OnSetWert writes the current text, "42" giving value 42 and "True" giving value 5.
    face.Text = QStringLiteral("Anfang");
    c->SimStart();
    EXPECT_EQ(face.Accepts, 1) << "the start takes the edit text over";
    EXPECT_EQ(c->Output(0).Text, QStringLiteral("Anfang"));
    face.Text = QStringLiteral("42");
    c->Calculate(); // the steps compute nothing
    EXPECT_EQ(c->Output(0).Text, QStringLiteral("Anfang"));
    face.OnSetWert();
    EXPECT_EQ(c->Output(0).Text, QStringLiteral("42"));
    EXPECT_EQ(c->Output(0).Value, 42.0L) << "a text output drives numeric inputs too";
    face.Text = QStringLiteral("True");
    face.OnSetWert();
    EXPECT_EQ(c->Output(0).Value, 5.0L);

    // Without an element the output text stays empty after the start.
    auto lone = Make<TBTStrEdit>("TBTStrEdit");
    lone->SimStart(); // no panel: nothing to take over, no crash
    EXPECT_TRUE(lone->Output(0).Text.isEmpty());
}

TEST_F(StringFrontComponents, TextDisplayHandsOverOnlyChangedTexts)
{
    FakeTextDisplay face;
    auto c = Make<TBTStrDisplay>("TBTStrDisplay");
    c->SetFrontElement(panel.Add(face));
    // The start hands "$String" to the element; the first step then hands the open input's empty
    // text.
    c->SimStart();
    EXPECT_EQ(face.Text, QStringLiteral("$String"));
    c->Calculate();
    EXPECT_EQ(face.Text, QString()) << "an open input shows the empty text from the first step";
    const int sets = face.TextSets;
    c->Calculate();
    EXPECT_EQ(face.TextSets, sets) << "an unchanged text is not handed over again";
    in.Text(*c, 0, QStringLiteral("Grüße"));
    c->Calculate();
    EXPECT_EQ(face.Text, QStringLiteral("Grüße"));
    in.Set(*c, 0, 2.5L);
    c->Calculate();
    EXPECT_EQ(face.Text, Publics::FloatToText(2.5L)) << "a numeric driver shows as its number's text";
    // Overwriting the element's text makes the next step hand the input's text over again.
    face.Text = QStringLiteral("changed by someone else");
    c->Calculate();
    EXPECT_EQ(face.Text, Publics::FloatToText(2.5L)) << "compared with what the element shows, not with what was handed";
    c->SimStart(); // the stop runs the start again
    EXPECT_EQ(face.Text, QStringLiteral("$String"));
}

TEST_F(StringFrontComponents, RecordsAddNothingToTheComponentRecord)
{
    auto edit = Make<TBTStrEdit>("TBTStrEdit");
    // Each record is the plain component record of the pin counts and the label; RoundTrip
    // restores the label and the pin name.
    EXPECT_EQ(Record(*edit), ComponentRecord(0, 1, edit->Label));
    auto display = Make<TBTStrDisplay>("TBTStrDisplay");
    EXPECT_EQ(Record(*display), ComponentRecord(1, 0, display->Label));
    display->Label = QStringLiteral("Anzeige");
    auto copy = RoundTrip(*display);
    EXPECT_EQ(copy->Label, QStringLiteral("Anzeige"));
    EXPECT_EQ(copy->Input(0).Name, QStringLiteral("$"));
}

TEST_F(StringFrontComponents, SymbolsDrawTheirSign)
{
    // Draws each symbol on a white image and looks for any non-white pixel from 30 above to 5
    // below the body centre and 30 to each side; the display must also show grey 30 left of and 3
    // below the centre.
    for (const char *cls : {"TBTStrEdit", "TBTStrDisplay"}) {
        SCOPED_TRACE(cls);
        auto c = Make<TFrontComponent>(cls);
        QImage img(1000, 1000, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        c->Draw(p);
        p.end();
        const QPoint m((c->Body.Left + c->Body.Right) / 2, (c->Body.Top + c->Body.Bottom) / 2);
        bool ink = false;
        for (int y = m.y() - 30; y < m.y() + 5 && !ink; ++y)
            for (int x = m.x() - 30; x < m.x() + 30 && !ink; ++x)
                ink = img.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_TRUE(ink);
        if (QLatin1String(cls) == QLatin1String("TBTStrDisplay")) {
            EXPECT_EQ(img.pixel(m.x() - 30, m.y() + 3), qRgb(128, 128, 128)) << "the grey screen";
        }
    }
}
