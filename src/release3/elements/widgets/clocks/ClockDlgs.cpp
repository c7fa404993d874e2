#include "release3/elements/widgets/clocks/ClockDlgs.h"
#include "release3/elements/clocks/ClockRules30.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/common/DialogParts30.h"
#include "release3/elements/widgets/inputs/InputDlgs.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace DialogParts30;

namespace {
const QString kPreview = QStringLiteral("00:00:00:0");
}

// --- Stop watch ----------------------------------------------------------------------------

TUhr_Dlg::TUhr_Dlg(QWidget *owner) : TElementDlg30<TStopUhr>(owner)
{
    setObjectName(QStringLiteral("TUhr_Dlg"));
    setWindowTitle(QStringLiteral("Stoppuhr"));
    Colours = new TDigitColours30(this);
    Colours->L_Vorschau->setText(kPreview);
    Body()->addWidget(Colours);
    ApplyTexts(Texts());
    SetHelpContext(kHelpContext);
}

const TextTable30 &TUhr_Dlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TUhr_Dlg"), QStringLiteral("Stoppuhr"), QStringLiteral("Stop watch"), QStringLiteral("Stop chrono.")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Farben"), QStringLiteral("Colour"), QStringLiteral("Couleur")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Vorschau"), QStringLiteral("Preview"), QStringLiteral("Pré-visualisation")},
        {QStringLiteral("Label1"), QStringLiteral("Zeichenfarbe:"), QStringLiteral("Time:"), QStringLiteral("Heure:")},
        {QStringLiteral("Label2"), QStringLiteral("Hintergrund:"), QStringLiteral("Background:"), QStringLiteral("Fond:")},
    };
    return table;
}

void TUhr_Dlg::Fill(const TStopUhr &watch)
{
    Colours->SetColours(watch.TextColor, watch.HintergrundFarbe());
}

void TUhr_Dlg::Apply(TStopUhr &watch)
{
    watch.TextColor = Colours->S_Zeichen->Colour();
    watch.SetHintergrundFarbe(Colours->S_BK->Colour());
    watch.update();
}

// --- Alarm clock ---------------------------------------------------------------------------

TSltUhr_Dlg::TSltUhr_Dlg(QWidget *owner) : TElementDlg30<TSchaltUhr>(owner)
{
    setObjectName(QStringLiteral("TSltUhr_Dlg"));
    setWindowTitle(QStringLiteral("Wecker"));
    Colours = new TDigitColours30(this);
    Colours->L_Vorschau->setText(kPreview);
    auto *colourGrid = static_cast<QGridLayout *>(Colours->GroupBox1->layout());
    S_Alarm = new TColourSwatch30(QStringLiteral("S_Alarm"), Colours->GroupBox1);
    Row(colourGrid, QStringLiteral("Label3"), QStringLiteral("Alarmfarbe:"), S_Alarm);
    L_Vorschau2 = Label(QStringLiteral("L_Vorschau2"), kPreview, Colours->GroupBox2);
    L_Vorschau2->setAlignment(Qt::AlignCenter);
    Colours->GroupBox2->layout()->addWidget(L_Vorschau2);
    connect(S_Alarm, &TColourSwatch30::ColourChanged, this, [this] { ShowAlarmColour(); });
    connect(Colours->S_BK, &TColourSwatch30::ColourChanged, this, [this] { ShowAlarmColour(); });
    Body()->addWidget(Colours);

    auto *alarm = Group(QStringLiteral("GroupBox3"), QStringLiteral("Alarmzeit"), this);
    auto *av = new QVBoxLayout(alarm);
    auto *time = new QHBoxLayout;
    STD = Spin(QStringLiteral("STD"), 0, 23, alarm);
    MIN = Spin(QStringLiteral("MIN"), 0, 59, alarm);
    SEK = Spin(QStringLiteral("SEK"), 0, 59, alarm);
    for (QSpinBox *s : {STD, MIN, SEK})
        time->addWidget(s);
    time->addWidget(Label(QStringLiteral("Label4"), QStringLiteral("H   :   M   :   S"), alarm));
    av->addLayout(time);
    auto *days = new QHBoxLayout;
    static const char *const kDayNames[8] = {"RB_taeglich", "RB_So", "RB_Mo", "RB_Di", "RB_Mi", "RB_Do", "RB_Fr", "RB_Sa"};
    static const char *const kDayTexts[8] = {"täglich", "So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    for (size_t i = 0; i < Days.size(); ++i)
        Days[i] = Radio(QString::fromLatin1(kDayNames[i]), QString::fromUtf8(kDayTexts[i]), alarm, days);
    av->addLayout(days);
    Body()->addWidget(alarm);
    ApplyTexts(Texts());
    SetHelpContext(kHelpContext);
}

const TextTable30 &TSltUhr_Dlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("TSltUhr_Dlg"), QStringLiteral("Wecker"), QStringLiteral("Timer"), QStringLiteral("Timer")},
        {QStringLiteral("GroupBox1"), QStringLiteral("Farben"), QStringLiteral("Colour"), QStringLiteral("Couleur")},
        {QStringLiteral("GroupBox2"), QStringLiteral("Vorschau"), QStringLiteral("Preview"), QStringLiteral("Vue préliminaire")},
        {QStringLiteral("Label1"), QStringLiteral("Zeichenfarbe:"), QStringLiteral("System time:"), QStringLiteral("Heure système:")},
        {QStringLiteral("Label2"), QStringLiteral("Hintergrund:"), QStringLiteral("Background:"), QStringLiteral("Fond:")},
        {QStringLiteral("Label3"), QStringLiteral("Alarmfarbe:"), QStringLiteral("Alarm time:"), QStringLiteral("Heure alarme:")},
        {QStringLiteral("GroupBox3"), QStringLiteral("Alarmzeit"), QStringLiteral("Alarm time"), QStringLiteral("Heure alarme")},
        {QStringLiteral("RB_taeglich"), QStringLiteral("täglich"), QStringLiteral("&daily"), QStringLiteral("&Tous les jours")},
        {QStringLiteral("RB_So"), QStringLiteral("So"), QStringLiteral("Su"), QStringLiteral("Di")},
        {QStringLiteral("RB_Mo"), QStringLiteral("Mo"), QStringLiteral("Mo"), QStringLiteral("Lu")},
        {QStringLiteral("RB_Di"), QStringLiteral("Di"), QStringLiteral("Tu"), QStringLiteral("Ma")},
        {QStringLiteral("RB_Mi"), QStringLiteral("Mi"), QStringLiteral("We"), QStringLiteral("Me")},
        {QStringLiteral("RB_Do"), QStringLiteral("Do"), QStringLiteral("Th"), QStringLiteral("Je")},
        {QStringLiteral("RB_Fr"), QStringLiteral("Fr"), QStringLiteral("Fr"), QStringLiteral("Ve")},
    };
    return table;
}

void TSltUhr_Dlg::ShowAlarmColour()
{
    QPalette pal = L_Vorschau2->palette();
    pal.setColor(QPalette::WindowText, Colors::ToQColor(S_Alarm->Colour()));
    L_Vorschau2->setPalette(pal);
}

void TSltUhr_Dlg::Fill(const TSchaltUhr &clock)
{
    Colours->SetColours(clock.TimeColor, clock.HintergrundFarbe());
    S_Alarm->SetColour(clock.AlarmColor);
    ShowAlarmColour();
    const ClockRules30::TimeOfDay t = ClockRules30::Split(clock.AlarmTimeValue);
    STD->setValue(t.hours);
    MIN->setValue(t.minutes);
    SEK->setValue(t.seconds);
    Days[size_t(std::clamp(clock.AlarmWeekdayValue, 0, 7))]->setChecked(true);
}

void TSltUhr_Dlg::Apply(TSchaltUhr &clock)
{
    clock.TimeColor = Colours->S_Zeichen->Colour();
    clock.AlarmColor = S_Alarm->Colour();
    clock.SetHintergrundFarbe(Colours->S_BK->Colour());
    clock.AlarmTimeValue = ClockRules30::Join({STD->value(), MIN->value(), SEK->value()});
    for (size_t i = 0; i < Days.size(); ++i)
        if (Days[i]->isChecked())
            clock.AlarmWeekdayValue = int(i);
    clock.update();
}
