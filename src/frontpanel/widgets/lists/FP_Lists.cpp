/*
 * Two list elements of the panel. TAuswahlliste is a drop-down of fixed entries whose texts,
 * colours and default index are stored with the project. TSetliste lists the .EST files of the
 * project folder and hands the chosen one to SettingsLoader. Both take the hotkey actions in
 * kListActions, which StepIndex turns into an index. Both keep the running selection in an ini
 * file through SaveState and LoadState, and colour their Qt child with a style sheet rebuilt from
 * the background and text colours.
 */
#include "frontpanel/widgets/lists/FP_Lists.h"
#include "core/files/IniFile.h"
#include "core/model/PropertyDialog.h"
#include "core/paint/Fonts.h"
#include "core/program/Publics.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/widgets/ElementParts.h"
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using Translator::T;

// An action's number is its position in this list and its case in StepIndex.
const QStringList kListActions = {QStringLiteral(" ---"), QStringLiteral("= MIN"), QStringLiteral("= MAX"),
                                  QStringLiteral("= RST"), QStringLiteral("= INC"), QStringLiteral("= DEC")};

// The index a list hotkey action selects; `current` stays for action 0 and
// a refused step.
int StepIndex(int action, int current, int start, int count)
{
    // With 5 entries, MIN gives 0 and MAX gives 4; INC from 4 stays at 4, DEC from 0 stays at 0,
    // and INC with nothing selected (-1) gives 0. On an empty list MIN and MAX keep the current
    // index, while RST returns the start index unchecked.
    switch (action) {
    case 1: return count > 0 ? 0 : current;
    case 2: return count > 0 ? count - 1 : current;
    case 3: return start;
    case 4: return current + 1 < count ? current + 1 : current;
    case 5: return current > 0 ? current - 1 : current;
    default: return current;
    }
}

QVBoxLayout *FillLayout(QWidget *w)
{
    // Small margins and no spacing, so the one child fills the element.
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(0);
    return l;
}

} // namespace

// --- TAuswahlliste -------------------------------------------------------------------------------

TAuswahlliste::TAuswahlliste(QWidget *owner) : TFP_Element(owner)
{
    Hint = Sprachen::Pick(QStringLiteral("Auswahlliste"), QStringLiteral("Selection"), QStringLiteral("Sélection"));
    HotkeyActions = kListActions;
    // Every list gets ten hotkey slots.
    for (int i = 0; i < 10; ++i)
        AddHotkey();
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("List"));
    m_list->setEditable(false);
    m_list->setMaxVisibleItems(16);
    m_list->setFont(Fonts::WinFont(QStringLiteral("Arial"), 14));
    FillLayout(this)->addWidget(m_list);
    // QComboBox emits activated only for a user's choice, so m_current follows the user's picks
    // here; code that selects an entry sets m_current itself.
    connect(m_list, &QComboBox::activated, this, [this](int index) { m_current = index; });
    resize(96, 21);
    SetHintergrundFarbe(0);
    // A new element has its height before it is first shown, so that a
    // project saved with the panel hidden writes the height it shows.
    FitHeight();
}

void TAuswahlliste::ApplyColors()
{
    m_list->setStyleSheet(QStringLiteral("QComboBox { background: %1; color: %2; }")
                              .arg(Colors::ToQColor(HintergrundFarbe()).name(), Colors::ToQColor(m_textColor).name()));
}

void TAuswahlliste::SetZeichenFarbe(TColor colour)
{
    m_textColor = colour;
    ApplyColors();
    update();
}

void TAuswahlliste::SetHintergrundFarbe(TColor colour)
{
    TFP_Element::SetHintergrundFarbe(colour);
    // The style sheet is applied only once the combo exists.
    if (m_list)
        ApplyColors();
}

QStringList TAuswahlliste::Entries() const
{
    QStringList l;
    for (int i = 0; i < m_list->count(); ++i)
        l << m_list->itemText(i);
    return l;
}

void TAuswahlliste::SetEntries(const QStringList &entries)
{
    m_list->clear();
    // Entries beyond kMaxEntries are dropped, and clearing also drops the current selection.
    m_list->addItems(entries.mid(0, kMaxEntries));
}

void TAuswahlliste::SelectIndex(int index)
{
    // An index outside the entries selects nothing, which leaves ListText empty.
    m_list->setCurrentIndex(index >= 0 && index < m_list->count() ? index : -1);
}

QString TAuswahlliste::ListText() const
{
    return m_list->currentText();
}

int TAuswahlliste::EntryCount() const
{
    return m_list->count();
}

void TAuswahlliste::SetDropDownCount(int count)
{
    m_list->setMaxVisibleItems(std::max(1, count));
}

void TAuswahlliste::FitHeight()
{
    // As the list is shown: its style polished.
    m_list->ensurePolished();
    // The height is the combo's size hint plus the frame on both sides; polishing first makes the
    // hint reflect the style.
    const int h = m_list->sizeHint().height() + 2 * FrameInset();
    if (h != height())
        resize(width(), h);
}

void TAuswahlliste::Paint(QPainter &p)
{
    // The height is refitted on every paint, so font or style changes also reach it.
    FitHeight();
    TFP_Element::Paint(p);
}

void TAuswahlliste::SetStartState()
{
    SelectIndex(Vorgabe);
    m_current = m_list->currentIndex();
}

void TAuswahlliste::HotkeyAction(int action, bool down)
{
    // Actions run on key down only; RST goes back to Vorgabe.
    if (!down)
        return;
    SelectIndex(StepIndex(action, m_list->currentIndex(), Vorgabe, m_list->count()));
    m_current = m_list->currentIndex();
}

void TAuswahlliste::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    const QStringList entries = Entries();
    // The order is count, entries, text colour, background and default index; LoadFromStream reads
    // them in this same order.
    w.WriteInteger(int32_t(entries.size()));
    for (const QString &e : entries)
        w.WriteString(e);
    w.WriteRawU32(m_textColor);
    w.WriteRawU32(HintergrundFarbe());
    w.WriteInteger(Vorgabe);
}

void TAuswahlliste::LoadFromStream(ValueReader &r, int version)
{
    TFP_Element::LoadFromStream(r, version);
    const int32_t n = r.ReadInteger();
    // A count outside 0 to kMaxEntries throws before any entry is read or applied.
    if (n < 0 || n > kMaxEntries)
        throw StreamError(Sprachen::Pick(QStringLiteral("Ungültige Anzahl von Listeneinträgen: %1"),
                                         QStringLiteral("Invalid number of list entries: %1"),
                                         QStringLiteral("Nombre d'entrées de liste invalide : %1"))
                              .arg(n));
    QStringList entries;
    for (int32_t i = 0; i < n; ++i)
        entries << r.ReadString();
    const TColor text = r.ReadRawU32();
    const TColor bk = r.ReadRawU32();
    const int32_t def = r.ReadInteger();
    // Applied only after every field has been read.
    SetEntries(entries);
    SetZeichenFarbe(text);
    SetHintergrundFarbe(bk);
    Vorgabe = def;
    SelectIndex(Vorgabe);
    m_current = m_list->currentIndex();
    update();
}

int TAuswahlliste::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(18125);
    TColor text = m_textColor;
    TColor bk = HintergrundFarbe();
    int32_t def = Vorgabe;
    QStringList lines = Entries();
    d->AddColor(T("Farbe"), text);
    if (!BackgroundFollowsPanel && !GetBisteTransparent())
        d->AddColor(T("Hintergrund"), bk);
    d->AddSpin(T("Vorgabe"), def, 64, 15, 0);
    d->AddCaption(T("Text"));
    d->AddMemo(T("Text"), lines, 150, 250);
    AddHotkeyRows(*d);
    AddOptionRows(*d, true);
    const int result = d->ShowModal();
    if (result == PropertyDialog::mrOK) {
        Vorgabe = def;
        SetHintergrundFarbe(bk);
        // Entries are replaced only when edited, since SetEntries also drops the selection.
        if (lines != Entries())
            SetEntries(lines);
    }
    // On cancel the text colour stays as it was, but the style sheet is reapplied either way.
    SetZeichenFarbe(result == PropertyDialog::mrOK ? text : m_textColor);
    if (m_onItemsChanged)
        m_onItemsChanged();
    return result;
}

void TAuswahlliste::SaveState(IniFile &ini, const QString &prefix)
{
    ini.WriteInteger(StateSection(prefix), QStringLiteral("Value"), m_list->currentIndex());
}

bool TAuswahlliste::LoadState(IniFile &ini, const QString &prefix, bool checkOnly)
{
    const QString section = StateSection(prefix);
    // With checkOnly set, this only reports whether a saved value exists.
    if (checkOnly)
        return ini.ValueExists(section, QStringLiteral("Value"));
    // A missing value falls back to Vorgabe, and an out-of-range one selects nothing.
    SelectIndex(ini.ReadInteger(section, QStringLiteral("Value"), Vorgabe));
    m_current = m_list->currentIndex();
    return true;
}

// --- TSetliste -----------------------------------------------------------------------------------

std::function<bool(const QString &)> TSetliste::SettingsLoader;

TSetliste::TSetliste(QWidget *owner) : TFP_Element(owner)
{
    Hint = Sprachen::Pick(QStringLiteral("Setliste"), QStringLiteral("Setlist"), QStringLiteral("Liste de réglages"));
    HotkeyActions = kListActions;
    for (int i = 0; i < 10; ++i)
        AddHotkey();
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFont(Fonts::WinFont(QStringLiteral("Arial"), 14));
    m_list->installEventFilter(this);
    FillLayout(this)->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this, [this] {
        // A click loads the settings file only while m_clickAttached is set; LoadState clears the
        // flag while it selects.
        if (m_clickAttached)
            LoadSelected();
    });
    resize(96, 128);
    SetHintergrundFarbe(0);
}

TColor TSetliste::FontColor() const
{
    return m_fontColor;
}

void TSetliste::SetFontColor(TColor colour)
{
    m_fontColor = colour;
    ApplyColors();
}

void TSetliste::ApplyColors()
{
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: %1; color: %2; }")
                              .arg(Colors::ToQColor(HintergrundFarbe()).name(), Colors::ToQColor(m_fontColor).name()));
}

void TSetliste::SetHintergrundFarbe(TColor colour)
{
    TFP_Element::SetHintergrundFarbe(colour);
    if (m_list)
        ApplyColors();
}

void TSetliste::FillList()
{
    m_list->clear();
    const QString folder = Publics::ProjectFolder();
    // Without a project folder the list stays empty.
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    // Upper or lower case: the files of a project copied from elsewhere.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.EST"), QStringLiteral("*.est")},
                                                  QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    QStringList seen;
    for (const QFileInfo &f : files) {
        // Names already seen are skipped, so no file appears twice, and the suffix test keeps only
        // names ending in EST in any letter case.
        if (f.suffix().compare(QLatin1String("EST"), Qt::CaseInsensitive) != 0 || seen.contains(f.fileName()))
            continue;
        seen << f.fileName();
        // The list shows the name without its suffix, and LoadSelected adds the suffix back.
        m_list->addItem(f.completeBaseName());
    }
}

int TSetliste::SelectedIndex() const
{
    const QList<QListWidgetItem *> sel = m_list->selectedItems();
    // -1 when nothing is selected.
    return sel.isEmpty() ? -1 : m_list->row(sel.first());
}

QString TSetliste::SelectedText() const
{
    const int i = SelectedIndex();
    return i >= 0 ? m_list->item(i)->text() : QString();
}

void TSetliste::Select(int index)
{
    // An index out of range clears the selection instead.
    if (index >= 0 && index < m_list->count())
        m_list->setCurrentRow(index);
    else
        m_list->clearSelection();
}

void TSetliste::LoadSelected()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    const QString name = m_list->item(index)->text();
    // The project folder ends in its separator.
    QString folder = Publics::ProjectFolder();
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    QString file = folder + name + QStringLiteral(".EST");
    // The upper-case file is preferred; the lower-case one is used only when it alone exists.
    if (!QFileInfo::exists(file) && QFileInfo::exists(folder + name + QStringLiteral(".est")))
        file = folder + name + QStringLiteral(".est");
    // With no SettingsLoader set nothing is loaded, but the list is still read again.
    if (SettingsLoader)
        SettingsLoader(file);
    // The folder is read again and the same row index is reselected.
    FillList();
    Select(index);
}

bool TSetliste::eventFilter(QObject *watched, QEvent *event)
{
    // After focus is lost, SelectedIndex reports -1, so a following INC hotkey starts from row 0.
    if (watched == m_list && event->type() == QEvent::FocusOut)
        m_list->clearSelection();
    return TFP_Element::eventFilter(watched, event);
}

void TSetliste::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
}

void TSetliste::SetStartState()
{
    Select(StartIndex);
}

void TSetliste::HotkeyAction(int action, bool down)
{
    if (!down)
        return;
    // The stepped row is selected and loaded at once; INC with no selection, for example, selects
    // and loads row 0.
    Select(StepIndex(action, SelectedIndex(), StartIndex, m_list->count()));
    LoadSelected();
}

void TSetliste::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    // The order is font colour, then start index; LoadFromStream reads them in that order.
    w.WriteInteger(int32_t(m_fontColor));
    w.WriteInteger(StartIndex);
}

void TSetliste::LoadFromStream(ValueReader &r, int version)
{
    TFP_Element::LoadFromStream(r, version);
    const TColor font = TColor(r.ReadInteger());
    const int32_t start = r.ReadInteger();
    SetFontColor(font);
    StartIndex = start;
    Select(StartIndex);
    update();
}

int TSetliste::EditProperties()
{
    auto d = PropertyDialog::Create();
    d->SetCaption(Hint);
    d->SetHelpContext(18140);
    TColor font = m_fontColor;
    TColor bk = HintergrundFarbe();
    d->AddColor(T("Text"), font);
    if (!BackgroundFollowsPanel && !GetBisteTransparent())
        d->AddColor(T("Hintergrund"), bk);
    AddHotkeyRows(*d);
    AddOptionRows(*d, true);
    const int result = d->ShowModal();
    if (result == PropertyDialog::mrOK) {
        // The colours change only on OK.
        SetFontColor(font);
        SetHintergrundFarbe(bk);
    }
    update();
    return result;
}

void TSetliste::SaveState(IniFile &ini, const QString &prefix)
{
    // -1 is stored when nothing is selected.
    ini.WriteInteger(StateSection(prefix), QStringLiteral("Index"), SelectedIndex());
}

bool TSetliste::LoadState(IniFile &ini, const QString &prefix, bool checkOnly)
{
    const QString section = StateSection(prefix);
    if (checkOnly)
        return ini.ValueExists(section, QStringLiteral("Index"));
    // Clicks stay detached while the saved row is selected. An index past the end of the list is
    // ignored, and a negative one clears the selection.
    m_clickAttached = false;
    const int index = ini.ReadInteger(section, QStringLiteral("Index"), StartIndex);
    if (index < m_list->count())
        Select(index);
    m_clickAttached = true;
    return true;
}
