#pragma once
#include "core/model/Bt_Front.h"
#include "core/model/ClassRegistry.h"
#include "core/files/IniFile.h"
#include "core/text/Hotkey.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/IndicatorClasses.h"
#include "frontpanel/widgets/FP_Element.h"
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// An element with one run-time value kept in the element-state file, as
// later operating elements keep theirs.
class TTestElement : public TFP_Element {
public:
    // One hotkey whose action 1 counts the value up.
    explicit TTestElement(QWidget *owner = nullptr) : TFP_Element(owner)
    {
        AddHotkey();
        HotkeyActions = QStringList{QStringLiteral(" ---"), QStringLiteral("= INC")};
    }
    QString ClassName() const override { return QStringLiteral("TTestElement"); }
    int Value = 0;
    int StartValue = 7;
    void SetStartState() override { Value = StartValue; }
    void SaveState(IniFile &ini, const QString &prefix) override
    {
        ini.WriteInteger(StateSection(prefix), QStringLiteral("Value"), Value);
    }
    void HotkeyAction(int action, bool down) override
    {
        if (down && action == 1)
            ++Value;
    }
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override
    {
        const QString section = StateSection(prefix);
        if (checkOnly)
            return ini.ValueExists(section, QStringLiteral("Value"));
        Value = ini.ReadInteger(section, QStringLiteral("Value"), StartValue);
        return true;
    }
};

// A component that owns a TTestElement.
class TBTTestFront : public TBTFront {
public:
    TBTTestFront()
    {
        FrontClassName = QStringLiteral("TTestElement");
        SetPraefix(QStringLiteral("TE"));
    }
    QString ClassName() const override { return QStringLiteral("TBTTestFront"); }
};

inline void RegisterPanelTestClasses()
{
    static const bool once = [] {
        RegisterFrontPanelElementClasses();
        RegisterIndicatorElementClasses();
        ElementClassRegistry::Instance().Register<TTestElement>(QStringLiteral("TTestElement"));
        RegisterCoreClasses();
        ClassRegistry::Instance().Register<TBTTestFront>(QStringLiteral("TBTTestFront"));
        return true;
    }();
    (void)once;
}

// Mouse input as the window system delivers it, with the buttons held.
namespace mouse {
inline void Send(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                 Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}
inline void Press(QWidget *w, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier,
                  Qt::MouseButton b = Qt::LeftButton)
{
    Send(w, QEvent::MouseButtonPress, at, b, b, mods);
}
inline void Move(QWidget *w, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    Send(w, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, mods);
}
inline void Release(QWidget *w, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    Send(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, mods);
}
// `from` and `to` in the widget's coordinates at the start; a widget that
// moves under the pointer (a selection frame) sees the pointer where the
// screen has it.
inline void Drag(QWidget *w, QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const QPoint globalMid = w->mapToGlobal((from + to) / 2);
    const QPoint globalTo = w->mapToGlobal(to);
    Press(w, from, mods);
    Move(w, w->mapFromGlobal(globalMid), mods);
    Move(w, w->mapFromGlobal(globalTo), mods);
    Release(w, w->mapFromGlobal(globalTo), mods);
}
} // namespace mouse
