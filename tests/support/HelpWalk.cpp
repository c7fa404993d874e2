#include "support/HelpWalk.h"
#include "support/AllClassesOnce.h"
#include "support/SilentProjectHost.h"
#include "app/ComponentOwnDialogs.h"
#include "app/ProgramStart.h"
#include "components/AllClasses.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ComponentDialogs.h"
#include "core/model/Iobt.h"
#include "core/model/PropertyDialog.h"
#include "core/model/Textlabel.h"
#include "core/library/BiboGenerator.h"
#include "core/program/Publics.h"
#include "core/project/ProjectFiles.h"
#include "core/sheet/Platine.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "core/text/Format.h"
#include "core/text/Translator.h"
#include "core/widgets/DLG_Stueckliste.h"
#include "core/widgets/Dlg_Compiler.h"
#include "core/widgets/Dlg_Tree.h"
#include "frontpanel/widgets/Dlg_Panel.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/FP_Element.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/IndicatorClasses.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/HardwareLibrary.h"
#include "hardware/IoPorts.h"
#include "hardware/widgets/ComDlg.h"
#include "hardware/widgets/ComSubDialogs.h"
#include "hardware/widgets/Hardware_Dlg.h"
#include "hardware/widgets/HardwareDialogs.h"
#include "hardware/widgets/lcd/LCDFormatDLG.h"
#include "props/DLG_Format.h"
#include "props/Default_Dlg.h"
#include "props/HelpButton.h"
#include "props/PropPickers.h"
#include "props/PropRows.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "release3/elements/widgets/ElementDialogs30.h"
#include "release3/widgets/ComponentDialog30.h"
#include "release3/widgets/Release3Dialogs.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDialog>
#include <QKeyEvent>
#include <QDialogButtonBox>
#include <QHash>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <map>
#include <memory>

namespace helpwalk {
namespace {

QString HelpWalkRect(const QRect &r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A caption without its accelerator marks ("&OK" is "OK", "&&" one "&").
QString HelpWalkPlain(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.simplified();
}

// The dialog's own class, also where it declares no meta object of its own.
QString HelpWalkClassName(const QDialog &dialog)
{
    int status = 0;
    char *name = abi::__cxa_demangle(typeid(dialog).name(), nullptr, nullptr, &status);
    const QString result = status == 0 && name ? QString::fromLatin1(name) : QString::fromLatin1(dialog.metaObject()->className());
    std::free(name);
    return result;
}

bool HelpWalkShown(const QWidget &w, const QWidget &dialog) { return w.isVisibleTo(&dialog); }

// The captions of a dialog's rows and controls in the order it made them
// (labels, check boxes, radio buttons, group titles, notebook pages), and
// every text it shows besides (buttons, list entries, table headings and
// cells); those of the pages behind a notebook's front page follow, each
// page brought to the front in turn as a user clicks through them.
struct HelpWalkCaptions {
    QStringList fields;
    QStringList texts;
    QStringList hidden; // captions of rows that no page shows
    QStringList choices; // the radio buttons among the fields
    QStringList pages;   // the notebooks' tabs among the fields
    QStringList labels;  // the labels among the fields
    QStringList buttons; // the push buttons' captions among the texts
};
HelpWalkCaptions HelpWalkFields(const QDialog &dialog)
{
    HelpWalkCaptions captions;
    const auto add = [](QStringList &list, const QString &text) {
        const QString plain = HelpWalkPlain(text);
        if (!plain.isEmpty() && !list.contains(plain))
            list << plain;
    };
    const auto field = [&](const QString &text) {
        add(captions.fields, text);
        add(captions.texts, text);
    };
    const auto text = [&](const QString &t) { add(captions.texts, t); };
    // A format row shows the kind of its format ("Fest") in a label of its
    // value: a text, not a row's caption.
    QSet<const QLabel *> values;
    for (const TFormatPropEditor *format : dialog.findChildren<TFormatPropEditor *>())
        values.insert(format->KindLabel);
    const auto addShown = [&] {
        for (QWidget *w : dialog.findChildren<QWidget *>()) {
            if (!HelpWalkShown(*w, dialog))
                continue;
            if (auto *label = qobject_cast<QLabel *>(w); label && values.contains(label))
                text(label->text());
            else if (label && label->pixmap().isNull()) {
                field(label->text());
                add(captions.labels, label->text());
            } else if (auto *check = qobject_cast<QCheckBox *>(w))
                field(check->text());
            else if (auto *radio = qobject_cast<QRadioButton *>(w)) {
                field(radio->text());
                add(captions.choices, radio->text());
            } else if (auto *group = qobject_cast<QGroupBox *>(w))
                field(group->title());
            else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->isTabVisible(i)) {
                        field(tabs->tabText(i));
                        add(captions.pages, tabs->tabText(i));
                    }
            } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
                text(button->text());
                add(captions.buttons, button->text());
            }
            else if (auto *combo = qobject_cast<QComboBox *>(w)) {
                for (int i = 0; i < combo->count(); ++i)
                    text(combo->itemText(i));
            } else if (auto *view = qobject_cast<QAbstractItemView *>(w); view && view->model()) {
                const QAbstractItemModel &m = *view->model();
                for (int c = 0; c < m.columnCount(); ++c)
                    text(m.headerData(c, Qt::Horizontal).toString());
                // The first rows: the entries a dialog offers, not the
                // data a large table holds.
                for (int r = 0; r < std::min(m.rowCount(), 64); ++r)
                    for (int c = 0; c < std::min(m.columnCount(), 16); ++c)
                        text(m.index(r, c).data().toString());
            }
        }
    };
    addShown();
    for (QTabWidget *tabs : dialog.findChildren<QTabWidget *>()) {
        if (!HelpWalkShown(*tabs, dialog))
            continue;
        const int front = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i)
            if (i != front && tabs->isTabVisible(i) && tabs->isTabEnabled(i)) {
                tabs->setCurrentIndex(i);
                addShown();
            }
        tabs->setCurrentIndex(front);
    }
    // The rows the dialog holds and hides (those of another program).
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        QString caption;
        if (auto *label = qobject_cast<QLabel *>(w); label && label->pixmap().isNull() && !values.contains(label))
            caption = label->text();
        else if (auto *check = qobject_cast<QCheckBox *>(w))
            caption = check->text();
        else if (auto *radio = qobject_cast<QRadioButton *>(w))
            caption = radio->text();
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            caption = group->title();
        caption = HelpWalkPlain(caption);
        if (!caption.isEmpty() && !captions.fields.contains(caption) && !captions.hidden.contains(caption))
            captions.hidden << caption;
    }
    return captions;
}

// The help buttons a dialog shows: push buttons captioned "Hilfe",
// "Help" or "Aide" (or its help button in any caption) in the dialog
// itself, not in a dialog it holds.
QList<QAbstractButton *> HelpWalkHelpButtons(const QDialog &dialog)
{
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>()) {
        const QString text = HelpWalkPlain(b->text());
        if (b->window() == &dialog && HelpWalkShown(*b, dialog) &&
            (qobject_cast<THelpButton *>(b) || text == QLatin1String("Hilfe") || text == QLatin1String("Help") ||
             text == QLatin1String("Aide")))
            buttons << b;
    }
    return buttons;
}

// What the dialog's help button asks for (number and class), clicked.
struct HelpWalkRequest {
    int number = 0;
    QString className;
};
HelpWalkRequest HelpWalkHelpOf(QDialog &dialog)
{
    HelpWalkRequest asked;
    Publics::SetClassHelpViewer([&asked](const QString &, int32_t context, const QString &className) {
        asked = {context, className};
    });
    if (const QList<QAbstractButton *> buttons = HelpWalkHelpButtons(dialog); !buttons.isEmpty())
        buttons.first()->click();
    Publics::SetHelpViewer({});
    return asked;
}

// Where a widget of the dialog shows: its rectangle in the dialog's
// coordinates as far as the frames holding it (and the dialog) show it.
QRect HelpWalkShownRect(const QWidget &w, const QDialog &dialog)
{
    QRect shown(w.mapTo(&dialog, QPoint(0, 0)), w.size());
    for (const QWidget *p = w.parentWidget(); p && p != &dialog; p = p->parentWidget())
        shown &= QRect(p->mapTo(&dialog, QPoint(0, 0)), p->size());
    return shown & dialog.rect();
}

// Whether a push button shows its whole caption.
bool HelpWalkTextFits(const QAbstractButton &b)
{
    const QString text = HelpWalkPlain(b.text());
    if (text.isEmpty())
        return true;
    const int icon = b.icon().isNull() ? 0 : b.iconSize().width() + 4;
    // The frame of the button on both sides.
    constexpr int kFrame = 6;
    return b.fontMetrics().horizontalAdvance(text) + icon + kFrame <= b.width();
}

QString HelpWalkWidgetName(const QWidget &w)
{
    QString name = QString::fromLatin1(w.metaObject()->className());
    if (!w.objectName().isEmpty())
        name += QLatin1Char(' ') + w.objectName();
    if (const auto *b = qobject_cast<const QAbstractButton *>(&w); b && !b->text().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(HelpWalkPlain(b->text()));
    return name;
}

// What is wrong with where a help button stands: over another control,
// cut off by the dialog or a frame, its caption or that of a push button
// level with it not shown whole.
QStringList HelpWalkPlaceFaults(const QDialog &dialog, const QAbstractButton &help)
{
    QStringList faults;
    const QRect full(help.mapTo(&dialog, QPoint(0, 0)), help.size());
    const QRect shown = HelpWalkShownRect(help, dialog);
    if (shown != full)
        faults << QStringLiteral("cut off: %1 of %2 shows").arg(HelpWalkRect(shown), HelpWalkRect(full));
    if (!HelpWalkTextFits(help))
        faults << QStringLiteral("its caption \"%1\" does not fit its width %2").arg(HelpWalkPlain(help.text())).arg(help.width());
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        if (w == &help || w->window() != &dialog || !HelpWalkShown(*w, dialog) || w->isAncestorOf(&help) ||
            help.isAncestorOf(w))
            continue;
        const QRect other = HelpWalkShownRect(*w, dialog);
        if (other.isEmpty())
            continue;
        if (other.intersects(shown))
            faults << QStringLiteral("over %1 at %2").arg(HelpWalkWidgetName(*w), HelpWalkRect(other));
        auto *button = qobject_cast<QPushButton *>(w);
        const bool level = other.top() < full.bottom() && other.bottom() > full.top();
        if (button && level &&
            (!HelpWalkTextFits(*button) || other != QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())))
            faults << QStringLiteral("beside it %1 is cut (%2 wide)").arg(HelpWalkWidgetName(*button)).arg(button->width());
    }
    return faults;
}

// What F1 in the dialog asks for (0: nothing), pressed where the input is.
int HelpWalkHelpByKey(QDialog &dialog)
{
    int asked = 0;
    Publics::SetClassHelpViewer([&asked](const QString &, int32_t context, const QString &) { asked = context; });
    QWidget *target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    Publics::SetHelpViewer({});
    return asked;
}

void HelpWalkAnswer(QMessageBox &box)
{
    if (QAbstractButton *ok = box.button(QMessageBox::Ok))
        ok->click();
    else if (QAbstractButton *no = box.button(QMessageBox::No))
        no->click();
    else
        box.reject();
}

int HelpWalkLanguage() { return Sprachen::LanguageIndex() < kLanguages ? Sprachen::LanguageIndex() : 0; }

// The messages of the catch that runs (none outside one).
QStringList *g_catchMessages = nullptr;

// Watches for dialogs while a catch runs.
class DialogCatcher : public QObject {
public:
    DialogCatcher(SeenDialog &seen, std::function<void(QDialog &)> act, bool describe)
        : m_seen(seen), m_act(std::move(act)), m_describe(describe), m_outer(g_catchMessages)
    {
        g_catchMessages = &m_seen.messages[size_t(HelpWalkLanguage())];
        qApp->installEventFilter(this);
    }
    ~DialogCatcher() override
    {
        qApp->removeEventFilter(this);
        g_catchMessages = m_outer;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && dialog->isWindow()) {
                QPointer<QDialog> d(dialog);
                QTimer::singleShot(0, this, [this, d] {
                    if (d && d->isVisible())
                        Handle(*d);
                });
            }
        }
        return false;
    }

private:
    void Handle(QDialog &dialog)
    {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            m_seen.messages[size_t(HelpWalkLanguage())] << box->text();
            HelpWalkAnswer(*box);
            return;
        }
        if (m_seen.opened) { // one opened from the dialog
            dialog.reject();
            return;
        }
        m_seen.opened = true;
        m_seen.className = HelpWalkClassName(dialog);
        const int language = HelpWalkLanguage();
        m_seen.caption[size_t(language)] = dialog.windowTitle();
        HelpWalkCaptions captions = HelpWalkFields(dialog);
        m_seen.fields[size_t(language)] = std::move(captions.fields);
        m_seen.texts[size_t(language)] = std::move(captions.texts);
        m_seen.hidden[size_t(language)] = std::move(captions.hidden);
        m_seen.choices[size_t(language)] = std::move(captions.choices);
        m_seen.pages[size_t(language)] = std::move(captions.pages);
        m_seen.labels[size_t(language)] = std::move(captions.labels);
        m_seen.buttons[size_t(language)] = std::move(captions.buttons);
        m_seen.titleBarHelp = dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint);
        const QList<QAbstractButton *> helpButtons = HelpWalkHelpButtons(dialog);
        m_seen.helpButtons = int(helpButtons.size());
        m_seen.helpButton = !helpButtons.isEmpty();
        static const char *const kLanguageCodes[kLanguages] = {"de", "en", "fr"};
        for (const QAbstractButton *help : helpButtons)
            for (const QString &fault : HelpWalkPlaceFaults(dialog, *help))
                m_seen.helpButtonFaults << QStringLiteral("[%1] %2").arg(QLatin1String(kLanguageCodes[language]), fault);
        if (m_describe) {
            const HelpWalkRequest asked = HelpWalkHelpOf(dialog);
            m_seen.helpNumber = asked.number;
            m_seen.helpClass = asked.className;
            m_seen.helpByKey = HelpWalkHelpByKey(dialog);
        }
        if (m_act)
            m_act(dialog);
        if (dialog.isVisible())
            dialog.reject();
    }

    SeenDialog &m_seen;
    std::function<void(QDialog &)> m_act;
    bool m_describe;
    QStringList *m_outer;
};

// What the devices' drivers tell (the main window shows it in message
// boxes) noted by the catch that runs, for a walk's lifetime; outside a
// catch it goes to the log as without a window.
class HelpWalkDriverMessages {
public:
    HelpWalkDriverMessages()
    {
        const auto note = [](const QString &caption, const QString &text) {
            if (g_catchMessages)
                *g_catchMessages << QStringLiteral("%1: %2").arg(caption, text);
            else
                qWarning().noquote() << caption << ":" << text;
        };
        IoPorts::InstallWarningSink(note);
        IoPorts::InstallInformationSink(note);
    }
    ~HelpWalkDriverMessages()
    {
        IoPorts::InstallWarningSink({});
        IoPorts::InstallInformationSink({});
    }
    HelpWalkDriverMessages(const HelpWalkDriverMessages &) = delete;
    HelpWalkDriverMessages &operator=(const HelpWalkDriverMessages &) = delete;
};

} // namespace

Pins PinsOf(const TIOBauteil &c)
{
    Pins pins;
    std::vector<const TBauteilPin *> drawn;
    for (int i = 0; i < c.InputCount; ++i) {
        pins.inputs << c.Input(i).Name;
        drawn.push_back(&c.Input(i));
    }
    for (int i = 0; i < c.OutputCount; ++i) {
        pins.outputs << c.Output(i).Name;
        drawn.push_back(&c.Output(i));
    }
    std::stable_sort(drawn.begin(), drawn.end(), [](const TBauteilPin *a, const TBauteilPin *b) { return a->Y < b->Y; });
    const int middle = (c.Body.Left + c.Body.Right) / 2;
    for (const TBauteilPin *pin : drawn)
        (pin->X < middle ? pins.left : pins.right) << pin->Name;
    return pins;
}

namespace {

// The program a walk runs over (none outside a walk).
const ProgramStart *g_walkedProgram = nullptr;

// Sets the language as a program started in it sees it: the forms the
// program makes once at its start speak the language of the start, so the
// program's dialogs are installed again in the new language.
void HelpWalkSetLanguage(int language)
{
    if (Sprachen::LanguageIndex() == language)
        return;
    Sprachen::SetLanguageIndex(uint8_t(language));
    if (g_walkedProgram) {
        g_walkedProgram->removeDialogs();
        g_walkedProgram->installDialogs();
    }
}

// Names the program a walk runs over for its lifetime.
class HelpWalkProgram {
public:
    explicit HelpWalkProgram(const ProgramStart &program) { g_walkedProgram = &program; }
    ~HelpWalkProgram() { g_walkedProgram = nullptr; }
    HelpWalkProgram(const HelpWalkProgram &) = delete;
    HelpWalkProgram &operator=(const HelpWalkProgram &) = delete;
};

// The caption of the control a label stands beside (a row of a rows
// dialog, a field of a form): the label level with it on its left.
QString HelpWalkControlCaption(QWidget &control, const QDialog &dialog)
{
    if (auto *check = qobject_cast<QCheckBox *>(&control))
        return HelpWalkPlain(check->text());
    const QRect at(control.mapTo(&dialog, QPoint(0, 0)), control.size());
    QString best;
    int bestGap = INT_MAX;
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        if (!HelpWalkShown(*label, dialog) || label->text().isEmpty())
            continue;
        if (label->buddy() == &control)
            return HelpWalkPlain(label->text());
        const QRect l(label->mapTo(&dialog, QPoint(0, 0)), label->size());
        const bool level = l.center().y() >= at.top() && l.center().y() <= at.bottom();
        const int gap = at.left() - l.right();
        if (level && gap >= 0 && gap < bestGap) {
            bestGap = gap;
            best = HelpWalkPlain(label->text());
        }
    }
    return best.isEmpty() ? QString::fromLatin1(control.metaObject()->className()) : best;
}

// The controls a pin count may hang on, in the order the dialog made them.
QList<QWidget *> HelpWalkChoices(const QDialog &dialog)
{
    QList<QWidget *> result;
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        if (!HelpWalkShown(*w, dialog) || !w->isEnabled())
            continue;
        if (qobject_cast<QSpinBox *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w))
            result << w;
    }
    return result;
}

// Changes a control to another value as a user would.
void HelpWalkChange(QWidget &w)
{
    if (auto *spin = qobject_cast<QSpinBox *>(&w))
        spin->setValue(spin->value() < spin->maximum() ? spin->value() + 1 : spin->value() - 1);
    else if (auto *combo = qobject_cast<QComboBox *>(&w); combo && combo->count() > 1)
        combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
    else if (auto *check = qobject_cast<QCheckBox *>(&w))
        check->click();
}

// Confirms a dialog as its user does: its OK button.
void HelpWalkConfirm(QDialog &dialog)
{
    if (auto *box = dialog.findChild<QDialogButtonBox *>(); box && box->button(QDialogButtonBox::Ok)) {
        box->button(QDialogButtonBox::Ok)->click();
        return;
    }
    for (QPushButton *b : dialog.findChildren<QPushButton *>())
        if (HelpWalkShown(*b, dialog) && HelpWalkPlain(b->text()).compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0) {
            b->click();
            return;
        }
    dialog.accept();
}

// Adds what one opening in `language` saw to the dialog's description.
void HelpWalkKeep(SeenDialog &dialog, const SeenDialog &seen, int language)
{
    if (seen.opened) {
        dialog.opened = true;
        dialog.className = seen.className;
        dialog.caption[size_t(language)] = seen.caption[size_t(language)];
        dialog.fields[size_t(language)] = seen.fields[size_t(language)];
        dialog.texts[size_t(language)] = seen.texts[size_t(language)];
        dialog.hidden[size_t(language)] = seen.hidden[size_t(language)];
        dialog.choices[size_t(language)] = seen.choices[size_t(language)];
        dialog.pages[size_t(language)] = seen.pages[size_t(language)];
        dialog.labels[size_t(language)] = seen.labels[size_t(language)];
        dialog.buttons[size_t(language)] = seen.buttons[size_t(language)];
        dialog.helpNumber = seen.helpNumber;
        dialog.helpClass = seen.helpClass;
        dialog.helpButton = dialog.helpButton || seen.helpButton;
        dialog.helpButtons = std::max(dialog.helpButtons, seen.helpButtons);
        dialog.titleBarHelp = dialog.titleBarHelp || seen.titleBarHelp;
        dialog.helpButtonFaults << seen.helpButtonFaults;
        dialog.helpByKey = seen.helpByKey;
    }
    dialog.messages[size_t(language)] << seen.messages[size_t(language)];
}

using ComponentMaker = std::function<std::unique_ptr<TBauteil>()>;

// Which control of the object's dialog changes its pin count: each one
// changed on a new object and confirmed.
QString HelpWalkPinCountControl(const ComponentMaker &make)
{
    std::unique_ptr<TBauteil> first = make();
    int choices = 0;
    Catch([&] { EditObjectProperties(*first); }, [&](QDialog &d) { choices = int(HelpWalkChoices(d).size()); });
    for (int k = 0; k < choices; ++k) {
        std::unique_ptr<TBauteil> object = make();
        auto *c = dynamic_cast<TIOBauteil *>(object.get());
        if (!c)
            return {};
        const Pins before = PinsOf(*c);
        QString caption;
        Catch([&] { EditObjectProperties(*object); },
              [&](QDialog &d) {
                  const QList<QWidget *> controls = HelpWalkChoices(d);
                  if (k >= controls.size())
                      return;
                  caption = HelpWalkControlCaption(*controls[k], d);
                  HelpWalkChange(*controls[k]);
                  HelpWalkConfirm(d);
              });
        QCoreApplication::processEvents();
        if (PinsOf(*c).inputs.size() != before.inputs.size() ||
            PinsOf(*c).outputs.size() != before.outputs.size())
            return caption;
    }
    return {};
}

// A component or device: its texts in each language, its dialog, its pins.
ClassEntry HelpWalkDescribe(ClassEntry::Kind kind, const QString &className, int group, const ComponentMaker &make,
                            const Options &options)
{
    ClassEntry entry;
    entry.kind = kind;
    entry.className = className;
    entry.group = group;
    const int languages = options.languages ? kLanguages : 1;
    for (int l = 0; l < languages; ++l) {
        HelpWalkSetLanguage(l);
        std::unique_ptr<TBauteil> object = make();
        if (!object)
            return entry;
        entry.helpNumber = object->HelpId;
        if (auto *c = dynamic_cast<TIOBauteil *>(object.get())) {
            if (entry.kind == ClassEntry::Other)
                entry.kind = ClassEntry::Component;
            entry.caption[size_t(l)] = c->BiboName();
            entry.pins[size_t(l)] = PinsOf(*c);
        }
        if (options.dialogs && HasPropertyDialog(*object)) {
            HelpWalkKeep(entry.dialog, Catch([&] { EditObjectProperties(*object); }), l);
        }
    }
    HelpWalkSetLanguage(0);
    if (options.pinCountProbe && entry.kind != ClassEntry::Other && options.dialogs)
        entry.pinCountControl = HelpWalkPinCountControl(make);
    return entry;
}

// An element as its component sets it up (or on its own), with its dialog.
ClassEntry HelpWalkElement(const QString &elementClass, const QString &componentClass, const Options &options)
{
    ClassEntry entry;
    entry.kind = ClassEntry::Element;
    entry.className = elementClass;
    entry.component = componentClass;
    const int languages = options.languages ? kLanguages : 1;
    for (int l = 0; l < languages; ++l) {
        HelpWalkSetLanguage(l);
        std::unique_ptr<TBauteil> object =
            componentClass.isEmpty() ? nullptr : ClassRegistry::Instance().CreateRegistered(componentClass);
        auto *component = dynamic_cast<TIOBauteil *>(object.get());
        std::unique_ptr<TFP_Element> element(ElementClassRegistry::Instance().Create(elementClass, nullptr));
        if (!element)
            return entry;
        element->resize(120, 60);
        // Its dialog as the user opens it: on a front panel in design mode,
        // with the rows that mode shows.
        element->userEdit = true;
        for (const QString &action : Release::Has(Feature::Hotkeys) ? element->HotkeyActions : QStringList())
            if (!action.trimmed().isEmpty() && action.trimmed() != QLatin1String("---") &&
                !entry.hotkeyActions.contains(action))
                entry.hotkeyActions << action;
        if (component) {
            element->Hint = component->Designator();
            component->SetFrontElement(element.get());
            entry.caption[size_t(l)] = component->BiboName();
            entry.helpNumber = component->HelpId;
        }
        if (options.dialogs) {
            HelpWalkKeep(entry.dialog, Catch([&] { EditElementProperties(*element); }), l);
        }
        if (component)
            component->SetFrontElement(nullptr);
    }
    HelpWalkSetLanguage(0);
    return entry;
}

// What the help of a window asks for when `ask` runs (its F1): -1 when it
// asks for nothing (0 is the contents).
int HelpWalkAsked(const std::function<void()> &ask)
{
    int asked = -1;
    Publics::SetHelpViewer([&asked](const QString &, int32_t context) { asked = context; });
    ask();
    Publics::SetHelpViewer({});
    return asked;
}

// A dialog of a window, opened as the window opens it.
ClassEntry HelpWalkWindowDialog(const QString &name, const std::function<void()> &open, const Options &options)
{
    ClassEntry entry;
    entry.kind = ClassEntry::Window;
    entry.className = name;
    const int languages = options.languages ? kLanguages : 1;
    for (int l = 0; l < languages; ++l) {
        HelpWalkSetLanguage(l);
        HelpWalkKeep(entry.dialog, Catch(open), l);
    }
    HelpWalkSetLanguage(0);
    entry.helpNumber = entry.dialog.helpNumber;
    return entry;
}

// The dialogs with help of the main window and the front panel window,
// and the panel window's own help.
std::vector<ClassEntry> HelpWalkWindows(const Options &options)
{
    std::vector<ClassEntry> entries;
    {
        TPlatine sheet;
        SilentProjectHost host;
        TProjectFiles files(sheet, host, nullptr, false);
        TStandAloneBuilder builder(files, {});
        entries.push_back(HelpWalkWindowDialog(
            QStringLiteral("Stand-alone builder"), [&builder] { TCompiler(builder, QString()).exec(); }, options));
    }
    entries.push_back(HelpWalkWindowDialog(QStringLiteral("Hardware"), [] { THardware_Dlg().exec(); }, options));
    entries.push_back(HelpWalkWindowDialog(QStringLiteral("Parts list"), [] { TSList().exec(); }, options));
    if (Release::Has(Feature::ConfigurationTree))
        entries.push_back(HelpWalkWindowDialog(QStringLiteral("Object list"), [] { TObjektliste().exec(); }, options));
    if (Release::Has(Feature::NumberFormats))
        entries.push_back(HelpWalkWindowDialog(QStringLiteral("Number format"),
                                               [] {
                                                   TFormat format;
                                                   DLG_Format::EditFormat(format, QStringLiteral("Format"));
                                               },
                                               options));
    TComDialogData com;
    com.Visible = ~0u;
    entries.push_back(HelpWalkWindowDialog(QStringLiteral("COM protocol"), [&com] { TComDlg(com).exec(); }, options));
    // The dialogs the COM dialog's buttons open ("Frame parameters", "Byte
    // sequences", "Format value", "Define sync. bytes") and the LCD
    // dialog's "Format..." for a number insert, made as those dialogs make
    // them.
    entries.push_back(HelpWalkWindowDialog(QStringLiteral("COM frame"), [] { TFrame_Dlg().exec(); }, options));
    entries.push_back(HelpWalkWindowDialog(QStringLiteral("COM byte sequences"),
                                           [] {
                                               TByte_Dlg sequences;
                                               sequences.setMonitor();
                                               sequences.exec();
                                           },
                                           options));
    entries.push_back(HelpWalkWindowDialog(QStringLiteral("COM value format"), [] { TFormat_Dlg().exec(); }, options));
    entries.push_back(HelpWalkWindowDialog(QStringLiteral("COM sync bytes"), [] { TSync_Dlg().exec(); }, options));
    entries.push_back(HelpWalkWindowDialog(QStringLiteral("LCD insert format"),
                                           [] {
                                               TInsert insert;
                                               insert.Kind = TInsert::Fixed;
                                               TLCDFormatDLG(insert, 8).exec();
                                           },
                                           options));

    // The frame-and-background dialog of the front panel's menu, for an
    // element (the page's is the same dialog). The program makes it once,
    // in the language of its start: here in the language walked.
    if (Release::Has(Feature::ElementFrames))
        entries.push_back(HelpWalkWindowDialog(QStringLiteral("Frame and background"),
                                               [] {
                                                   std::unique_ptr<TFP_Element> element(
                                                       ElementClassRegistry::Instance().Create(QStringLiteral("TSchalter"),
                                                                                               nullptr));
                                                   element->resize(120, 60);
                                                   TPanelDlg::Shared().ApplyLanguage();
                                                   element->EditFrame();
                                               },
                                               options));

    auto panel = std::make_unique<TFrontplatte>();
    panel->resize(640, 400);
    entries.push_back(HelpWalkWindowDialog(QStringLiteral("Front panel settings"), [&panel] { panel->SetupBtnClick(); },
                                           options));
    if (TFrontplatte::HasTitleDialog())
        entries.push_back(
            HelpWalkWindowDialog(QStringLiteral("Front panel title"), [&panel] { panel->EditTitle(); }, options));
    const auto panelHelp = [&entries](const QString &name, const std::function<void()> &ask) {
        ClassEntry e;
        e.kind = ClassEntry::Window;
        e.className = name;
        e.helpNumber = HelpWalkAsked(ask);
        entries.push_back(e);
    };
    panelHelp(QStringLiteral("Front panel window (F1 while designing)"), [&panel] { panel->FormKeyDown(0x70, 0); });
    panelHelp(QStringLiteral("Front panel window (its help button while designing)"), [&panel] { panel->HelpBtnClick(); });
    return entries;
}

void HelpWalkRegisterElements()
{
    static const bool registered = [] {
        RegisterFrontPanelElementClasses();
        RegisterIndicatorElementClasses();
        RegisterRecorderElementClasses();
        return true;
    }();
    (void)registered;
}

} // namespace

QString CaptionAsTyped(const QString &caption)
{
    QString text = caption;
    text.replace(QStringLiteral("-\r"), QStringLiteral("-"));
    return text.simplified();
}

QString KindName(ClassEntry::Kind kind)
{
    switch (kind) {
    case ClassEntry::Component: return QStringLiteral("component");
    case ClassEntry::Device: return QStringLiteral("device");
    case ClassEntry::Element: return QStringLiteral("element");
    case ClassEntry::Window: return QStringLiteral("window");
    case ClassEntry::Other: break;
    }
    return QStringLiteral("sheet object");
}

SeenDialog Catch(const std::function<void()> &open, const std::function<void(QDialog &)> &act, bool describe)
{
    SeenDialog seen;
    {
        DialogCatcher catcher(seen, act, describe);
        open();
        // A dialog shown without a loop of its own is handled here.
        QCoreApplication::processEvents();
    }
    return seen;
}

namespace {
const ProgramStart &HelpWalkStartOf(int program)
{
    return program == 30 ? Program30() : Program40();
}
} // namespace

struct ProgramScope::Saved {
    Release::Scoped edition;
    int program;
    uint8_t language;
};

ProgramScope::ProgramScope(int program)
    : m_saved(new Saved{Release::Scoped(program == 30 ? Release::Release30() : Release::Release40()), program,
                        Sprachen::LanguageIndex()})
{
    Translator::BuildTranslations();
    RegisterAllClassesOnce();
    HelpWalkRegisterElements();
    // The devices' own dialogs, as the main window installs them at its
    // start, before the program's.
    HardwareDialogs::Install();
    HelpWalkStartOf(program).installDialogs();
}

ProgramScope::~ProgramScope()
{
    HelpWalkStartOf(m_saved->program).removeDialogs();
    HardwareDialogs::Uninstall();
    Sprachen::SetLanguageIndex(m_saved->language);
    delete m_saved;
}

std::vector<ClassEntry> Walk(int program, const Options &options)
{
    const ProgramScope scope(program);
    const HelpWalkProgram walking(HelpWalkStartOf(program));
    const HelpWalkDriverMessages told;
    HelpWalkSetLanguage(0);
    std::vector<ClassEntry> entries;
    ClassRegistry &classes = ClassRegistry::Instance();
    QHash<QString, QStringList> componentsOfElement; // element class (lower case) -> component classes
    for (const QString &name : classes.ClassNames()) {
        entries.push_back(HelpWalkDescribe(ClassEntry::Other, name, BiboGenerator::GroupOf(name),
                                           [name] { return ClassRegistry::Instance().CreateRegistered(name); },
                                           options));
        if (std::unique_ptr<TBauteil> o = classes.CreateRegistered(name))
            if (auto *c = dynamic_cast<TIOBauteil *>(o.get()); c && !c->FrontClassName.isEmpty())
                componentsOfElement[c->FrontClassName.toLower()] << name;
    }
    const DeviceRegistry &devices = DeviceRegistry::Instance();
    for (const QString &name : devices.ClassNames())
        entries.push_back(HelpWalkDescribe(
            ClassEntry::Device, name, devices.LibraryGroup(name),
            [name]() -> std::unique_ptr<TBauteil> { return HardwareLibrary::CreateHost(name); }, options));
    for (const QString &name : ElementClassRegistry::Instance().ClassNames()) {
        const QStringList users = componentsOfElement.value(name.toLower());
        if (users.isEmpty())
            entries.push_back(HelpWalkElement(name, QString(), options));
        for (const QString &component : users)
            entries.push_back(HelpWalkElement(name, component, options));
    }
    if (options.windows && options.dialogs)
        for (ClassEntry &e : HelpWalkWindows(options))
            entries.push_back(std::move(e));
    return entries;
}

const std::vector<ClassEntry> &WalkedOnce(int program)
{
    static std::map<int, std::vector<ClassEntry>> walked;
    auto it = walked.find(program);
    if (it == walked.end())
        it = walked.emplace(program, Walk(program)).first;
    return it->second;
}

} // namespace helpwalk
