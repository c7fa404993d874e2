/*
 * The logic analyser's panel element wraps a TMyAnalyser window. Its hotkeys, state file and
 * property dialog all act on that window's controls through m_view. The stream record holds only
 * the element's size. The state section holds 24 keys from StateKeys: eight trigger and clock
 * settings, then a name and a colour for each of the eight channels. LoadState can first be called
 * with checkOnly to learn whether every key is there. Property edits reach the window only after
 * the dialog returns 1.
 */
#include "recorders/widgets/FP_Analyser.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include "core/text/Translator.h"
#include <QComboBox>
#include <QRadioButton>

namespace {

// The 24 state keys: eight fixed, then a name and a colour per channel.
QStringList StateKeys()
{
    QStringList keys = {QStringLiteral("TriggerPositiv"), QStringLiteral("ToolsVisible"),
                        QStringLiteral("TriggerSignal"),  QStringLiteral("SysClock"),
                        QStringLiteral("TimeClock"),      QStringLiteral("ExtClock"),
                        QStringLiteral("SysClockIndex"),  QStringLiteral("TimeClockIndex")};
    for (int k = 0; k < 8; ++k)
        keys << QStringLiteral("ChName%1").arg(k) << QStringLiteral("ChColour%1").arg(k);
    return keys;
}

// An index outside the list clears the selection rather than keeping the old entry: a stored 12 in
// a list of ten entries gives -1.
void SetIndex(QComboBox *c, int i)
{
    c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
}

} // namespace

// Ten hotkeys are added, and HotkeyNames labels the actions they can be bound to. A double click
// on the window opens the property dialog only in user edit mode or when the element is marked
// editable at run time.
TFP_Analyser::TFP_Analyser(QWidget *owner) : TWindowHost<TMyAnalyser>(owner)
{
    BevelOuter = 1;
    BevelWidth = 1;
    for (int i = 0; i < 10; ++i)
        AddHotkey(true);
    HotkeyActions = HotkeyNames();
    m_view->OnDoubleClick = [this] {
        if (userEdit || RunTimeEditable)
            EditElementProperties(*this);
    };
    SetHintergrundFarbe(Colors::clBlack);
    resize(320, 192);
}

// Action numbers are the list positions used by HotkeyAction: 1 and 2 step the clock list, 3 to 5
// choose a clock mode, 6 to 8 work the trigger and start controls, and 9 prints. Entry 0 is the
// unbound action.
QStringList TFP_Analyser::HotkeyNames()
{
    return {QStringLiteral(" ---"),  QStringLiteral("= T+"),  QStringLiteral("= T-"),  QStringLiteral("= SYS"),
            QStringLiteral("= TME"), QStringLiteral("= EXT"), QStringLiteral("= TGD"), QStringLiteral("= TGS"),
            QStringLiteral("= TRG"), QStringLiteral("= PRT")};
}

void TFP_Analyser::SetHintergrundFarbe(TColor colour)
{
    QPalette pal = m_view->P_Display->palette();
    pal.setColor(QPalette::Window, Colors::ToQColor(colour));
    m_view->P_Display->setPalette(pal);
    TFP_Element::SetHintergrundFarbe(colour);
}

void TFP_Analyser::HotkeyAction(int action, bool down)
{
    TMyAnalyser &w = *m_view;
    // Only printing acts on release. Every other action acts on the key press, so a held key does
    // not repeat an action on release.
    if (!down) {
        if (action == 9)
            w.PrintDirect();
        return;
    }
    // A clock index changed this way leaves a running recording alone.
    auto step = [&](int delta) {
        // The combo that is stepped follows the checked clock mode. With the external clock
        // checked there is no list to step, and the key does nothing.
        QComboBox *c = w.RB_System->isChecked() ? w.CB_Systemtakt : w.RB_Time->isChecked() ? w.CB_TimeBase : nullptr;
        if (!c)
            return;
        const int i = c->currentIndex() + delta;
        if (i >= 0 && i < c->count())
            c->setCurrentIndex(i);
    };
    switch (action) {
    case 1:
        step(1);
        break;
    case 2:
        step(-1);
        break;
    // Actions 3, 4 and 5 become ChooseClock modes 0, 1 and 2, the same order as the three radio
    // buttons in LoadState.
    case 3:
    case 4:
    case 5:
        w.ChooseClock(action - 3);
        break;
    case 6:
        w.TriggerBtnClick();
        break;
    // Cycles the trigger signal and wraps to the first entry: with four entries, index 3 gives
    // next 4, which is at least the count, so the list goes back to 0. A negative index also
    // restarts at 0.
    case 7: {
        const int next = w.TriggerIndex() + 1;
        w.TriggerCombo->setCurrentIndex(next >= w.TriggerCombo->count() || next < 0 ? 0 : next);
        w.TriggerComboChange();
        break;
    }
    case 8:
        w.SB_StartClick();
        break;
    default:
        break;
    }
}

void TFP_Analyser::SaveToStream(ValueWriter &writer) const
{
    TFP_Element::SaveToStream(writer);
    writer.WriteRawI16(int16_t(qBound(0, width(), 32767)));
    writer.WriteRawI16(int16_t(qBound(0, height(), 32767)));
}

void TFP_Analyser::LoadFromStream(ValueReader &reader, int version)
{
    TFP_Element::LoadFromStream(reader, version);
    // Records older than version 3 carry no size, so nothing more is read from them and the
    // element takes a fixed size.
    if (version < 3) {
        resize(400, 300);
        return;
    }
    const int w = reader.ReadRawI16();
    const int h = reader.ReadRawI16();
    // A damaged record cannot make the element vanish or fill a screen.
    resize(qBound(16, w, 4000), qBound(16, h, 4000));
}

int TFP_Analyser::EditProperties()
{
    return EditPropertiesIn(*PropertyDialog::Create());
}

// Names and colours are copied into local arrays for the dialog's rows. The window's labels and
// traces change only when ShowModal returns 1, so a cancel leaves them as they were.
int TFP_Analyser::EditPropertiesIn(PropertyDialog &rows)
{
    TMyAnalyser &w = *m_view;
    auto T = [](const char *german) { return Translator::Translate(QString::fromUtf8(german)); };
    PropertyDialog *const dialog = &rows;
    dialog->SetCaption(Hint);
    std::array<QString, 8> names;
    std::array<TColor, 8> colours;
    for (int k = 0; k < 8; ++k) {
        names[size_t(k)] = w.Label(k)->text();
        colours[size_t(k)] = w.Trace(k)->Colour;
    }
    TColor background = HintergrundFarbe();
    auto channel = [&](int k) { return T("Kanal") + QStringLiteral(" ") + QString::number(k); };
    dialog->AddCaption(T("Name"));
    for (int k = 0; k < 8; ++k)
        dialog->AddEdit(channel(k), names[size_t(k)], 100);
    dialog->AddCaption(T("Farbe"));
    for (int k = 0; k < 8; ++k)
        dialog->AddColor(channel(k), colours[size_t(k)]);
    // The background colour is one of the element's frame fields, kept only
    // where elements have frames.
    const bool ownBackground =
        Release::Has(Feature::ElementFrames) && !BackgroundFollowsPanel && !GetBisteTransparent();
    if (ownBackground)
        dialog->AddColor(T("Hintergrund"), background);
    AddHotkeyRows(*dialog);
    dialog->AddCaption(T("Optionen"));
    dialog->AddEdit(T("Hinweistext"), Hint, 200);
    if (userEdit)
        dialog->AddCheck(T("Zur Laufzeit einstellbar"), RunTimeEditable);
    // The background row exists only under ownBackground, and it is applied only under the same
    // condition.
    const int result = dialog->ShowModal();
    if (result == 1) {
        for (int k = 0; k < 8; ++k) {
            w.Label(k)->setText(names[size_t(k)]);
            w.SetChannelColour(k, colours[size_t(k)]);
        }
        if (ownBackground)
            SetHintergrundFarbe(background);
    }
    return result;
}

void TFP_Analyser::SaveState(IniFile &ini, const QString &prefix)
{
    const QString s = StateSection(prefix);
    const QStringList keys = StateKeys();
    const TMyAnalyser &w = *m_view;
    ini.WriteBool(s, keys[0], w.TriggerPositiv());
    ini.WriteBool(s, keys[1], w.ToolsVisible());
    ini.WriteInteger(s, keys[2], w.TriggerIndex());
    ini.WriteBool(s, keys[3], w.RB_System->isChecked());
    ini.WriteBool(s, keys[4], w.RB_Time->isChecked());
    ini.WriteBool(s, keys[5], w.RB_Ext->isChecked());
    ini.WriteInteger(s, keys[6], w.CB_Systemtakt->currentIndex());
    ini.WriteInteger(s, keys[7], w.CB_TimeBase->currentIndex());
    // Channel k's name and colour sit at keys 8+2k and 9+2k. For k = 3 these are entries 14 and
    // 15, "ChName3" and "ChColour3".
    for (int k = 0; k < 8; ++k) {
        ini.WriteString(s, keys[8 + 2 * k], w.Label(k)->text());
        ini.WriteInteger(s, keys[9 + 2 * k], int(w.Trace(k)->Colour));
    }
}

bool TFP_Analyser::LoadState(IniFile &ini, const QString &prefix, bool checkOnly)
{
    const QString s = StateSection(prefix);
    const QStringList keys = StateKeys();
    // The check only tests that all 24 keys exist and changes nothing. One missing key makes the
    // whole saved state count as absent.
    if (checkOnly) {
        for (const QString &key : keys)
            if (!ini.ValueExists(s, key))
                return false;
        return true;
    }
    TMyAnalyser &w = *m_view;
    w.SetTriggerPositiv(ini.ReadBool(s, keys[0], w.TriggerPositiv()));
    w.SetToolsVisible(ini.ReadBool(s, keys[1], w.ToolsVisible()));
    w.SetTriggerIndex(ini.ReadInteger(s, keys[2], w.TriggerIndex()));
    // Each stored flag defaults to the button's current state. ChooseClock runs for every mode
    // whose flag reads true, in the order System, Time, Ext, so with several flags true the Ext
    // call comes last.
    for (int mode = 0; mode < 3; ++mode) {
        QRadioButton *rb = mode == 0 ? w.RB_System : mode == 1 ? w.RB_Time : w.RB_Ext;
        if (ini.ReadBool(s, keys[3 + mode], rb->isChecked()))
            w.ChooseClock(mode);
    }
    SetIndex(w.CB_Systemtakt, ini.ReadInteger(s, keys[6], w.CB_Systemtakt->currentIndex()));
    SetIndex(w.CB_TimeBase, ini.ReadInteger(s, keys[7], w.CB_TimeBase->currentIndex()));
    for (int k = 0; k < 8; ++k) {
        w.Label(k)->setText(ini.ReadString(s, keys[8 + 2 * k], w.Label(k)->text()));
        // The trace only: the label keeps its colour until the dialog's OK.
        w.Trace(k)->Colour = TColor(ini.ReadInteger(s, keys[9 + 2 * k], int(w.Trace(k)->Colour)));
        w.Trace(k)->update();
    }
    // The trigger list is rebuilt after the channel names are set, because it is filled from the
    // state just loaded.
    w.FillTriggerList();
    return true;
}
