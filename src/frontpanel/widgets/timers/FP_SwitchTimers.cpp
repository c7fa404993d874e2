/*
 * Implements the weekly and daily switching-timer elements around a shared timer object, which
 * holds the switching times and works out the output from the wall clock. Every change of entries,
 * whether from a stream load, the dialog or the state file, goes through SetEntries. SetEntries
 * clears the weekday for the daily timer and resynchronises the timer with the current time. The
 * element paints the current date and time, and it is edited through the week-timer dialog, which
 * runs through a replaceable function.
 */
#include "frontpanel/widgets/timers/FP_SwitchTimers.h"
#include "core/files/IniFile.h"
#include "core/paint/Fonts.h"
#include "core/program/WallClock.h"
#include "core/stream/ValueStream.h"
#include "core/text/LanguageLocale.h"
#include "core/text/Sprachen.h"
#include "frontpanel/widgets/ElementParts.h"
#include "frontpanel/widgets/timers/DLG_WochenSchaltuhr.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>

// The default shows the dialog modally; replacing it lets code drive the dialog without showing
// it.
std::function<int(TWochenUhr_Dlg &)> TSwitchTimerElement::RunDialog = [](TWochenUhr_Dlg &d) { return d.exec(); };

TSwitchTimerElement::TSwitchTimerElement(QWidget *owner, bool weekly) : TFP_Element(owner), m_timer(weekly)
{
    resize(128, 48);
    SetHintergrundFarbe(0xC0C0C0);
    BevelOuter = 1;
    BevelWidth = 2;
    RunTimeEditable = true;
}

TWochenSchaltuhr::TWochenSchaltuhr(QWidget *owner) : TSwitchTimerElement(owner, true)
{
    Hint = Sprachen::Pick(QStringLiteral("Wochenschaltuhr"), QStringLiteral("Week timer"),
                          QStringLiteral("Timer semaine"));
}

TTagesSchaltuhr::TTagesSchaltuhr(QWidget *owner) : TSwitchTimerElement(owner, false)
{
    Hint = Sprachen::Pick(QStringLiteral("Tagesschaltuhr"), QStringLiteral("Day timer"),
                          QStringLiteral("Timer journalier"));
}

void TSwitchTimerElement::SetEntries(TSchaltZeitList entries)
{
    // The daily timer sets Day to 0 on every entry, whatever the source supplied.
    if (!Weekly())
        for (TSchaltZeit &z : entries)
            z.Day = 0;
    m_timer.SetEntries(std::move(entries));
    // Resynchronises after every replacement, so the output matches the new list at the current
    // time.
    Resync();
}

void TSwitchTimerElement::Resync()
{
    m_timer.Resync(WallClock::Now());
}

void TSwitchTimerElement::CheckTime()
{
    m_timer.CheckTime(WallClock::Now());
}

void TSwitchTimerElement::InvalidateDisplay()
{
    update(ElementParts::InnerRect(*this));
}

void TSwitchTimerElement::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    p.save();
    ElementParts::PaintClockFace(*this, p);
    const int inset = FrameInset();
    const int fh = std::max(1, (height() - 2 * inset - 4) / 2);
    p.setFont(Fonts::WinFont(QStringLiteral("Arial"), fh));
    p.setPen(Colors::ToQColor(TextColor));
    const QDateTime now = WallClock::Now();
    const int x = inset + height() / 6 + 2;
    p.drawText(QRect(x, inset + 2, width(), fh + 4), Qt::AlignLeft | Qt::AlignTop,
               Sprachen::DateText(now.date()));
    p.drawText(QRect(x, height() / 2, width(), fh + 4), Qt::AlignLeft | Qt::AlignTop,
               now.time().toString(QStringLiteral("HH:mm:ss")));
    p.restore();
}

void TSwitchTimerElement::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    ElementParts::WriteSize16(w, size());
    w.WriteRawU32(TextColor);
    w.WriteRawU32(HintergrundFarbe());
    w.WriteInteger(Tag);
    Schaltzeiten::WriteList(w, Entries());
}

void TSwitchTimerElement::LoadFromStream(ValueReader &r, int version)
{
    TFP_Element::LoadFromStream(r, version);
    const QSize s = ElementParts::ReadSize16(r);
    const TColor text = r.ReadRawU32();
    const TColor bk = r.ReadRawU32();
    const int32_t tag = r.ReadInteger();
    TSchaltZeitList list = Schaltzeiten::ReadList(r);
    resize(s);
    TextColor = text;
    SetHintergrundFarbe(bk);
    Tag = tag;
    // Goes through SetEntries, so a loaded list gets the same daily-timer cleanup and resync.
    SetEntries(std::move(list));
}

int TSwitchTimerElement::EditProperties()
{
    TWochenUhr_Dlg d(this);
    d.SetWeekdayVisible(Weekly());
    d.setWindowTitle(Hint);
    d.SetHelpContext(Weekly() ? 18215 : 18210);
    d.SetColors(TextColor, HintergrundFarbe());
    d.Zeiten = Entries();
    d.HintEdit->setText(Hint);
    d.cb_Editierbar->setChecked(RunTimeEditable);
    // The run-time option is shown only in edit mode.
    d.cb_Editierbar->setVisible(userEdit);
    const int result = RunDialog(d);
    // Only an accepted dialog changes the element; any other result leaves the colours, hint and
    // entries as they were.
    if (result == QDialog::Accepted) {
        RunTimeEditable = d.cb_Editierbar->isChecked();
        Hint = d.HintEdit->text();
        TextColor = d.TextColor();
        SetHintergrundFarbe(d.BackgroundColor());
        SetEntries(d.Zeiten);
    }
    update();
    // Returns 1 for an accepted dialog and 2 for any other result.
    return result == QDialog::Accepted ? 1 : 2;
}

void TSwitchTimerElement::SaveState(IniFile &ini, const QString &prefix)
{
    Schaltzeiten::SaveState(ini, StateSection(prefix), Entries(), Weekly());
}

bool TSwitchTimerElement::LoadState(IniFile &ini, const QString &prefix, bool checkOnly)
{
    const QString section = StateSection(prefix);
    // With checkOnly set, it only asks whether the section holds a complete state for this kind of
    // timer; the entries stay unchanged.
    if (checkOnly)
        return Schaltzeiten::StateComplete(ini, section, Weekly());
    SetEntries(Schaltzeiten::LoadState(ini, section, Weekly()));
    update();
    return true;
}
