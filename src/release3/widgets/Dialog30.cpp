/*
 * Implements the common base of the release-3.0 dialogs: modal, with a help button, texts in the
 * current language applied by object name, buttons that end the dialog with a given result, spin
 * fields settled before OK closes, and a minimum width that fits the title. FillBlocked fills a
 * dialog while every object in it has its signals blocked, then gives each surviving object back
 * its earlier blocking state.
 */
#include "release3/widgets/Dialog30.h"
#include "core/text/Sprachen.h"
#include "props/HelpButton.h"
#include "props/LineStart.h"
#include "props/SpinEdit.h"
#include "props/TitleBar.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabWidget>
#include <utility>
#include <vector>

TDialog30::TDialog30(QWidget *parent) : QDialog(parent), m_helpButton(new THelpButton(this))
{
    setModal(true);
}

void TDialog30::SetHelpContext(int context)
{
    m_helpContext = context;
    // The context number is kept in the dialog and also handed to the help button.
    m_helpButton->SetNumber(context);
}

bool TDialog30::HasHelpButton() const
{
    return m_helpButton->Wanted();
}

void TDialog30::ApplyTexts(const TextTable30 &texts, const std::vector<ItemsRow30> &items)
{
    for (const TextRow30 &row : texts.Rows()) {
        // A row with the same text in all three languages is skipped, so the caption set in code
        // stays.
        if (row.de == row.en && row.de == row.fr)
            continue;
        const QString text = TextTable30::Pick(row);
        if (row.name == objectName()) {
            setWindowTitle(text);
            continue;
        }
        // Looks up any descendant by name and uses the first type that matches: button, label,
        // group box, line edit, then any other widget as a notebook page. An unknown name yields
        // null and changes nothing.
        QObject *control = findChild<QObject *>(row.name);
        if (auto *b = qobject_cast<QAbstractButton *>(control))
            b->setText(text);
        else if (auto *l = qobject_cast<QLabel *>(control))
            l->setText(text);
        else if (auto *g = qobject_cast<QGroupBox *>(control))
            g->setTitle(text);
        else if (auto *e = qobject_cast<QLineEdit *>(control))
            e->setText(text);
        else if (auto *w = qobject_cast<QWidget *>(control)) {
            // A page of a tabbed notebook carries its caption in the notebook.
            if (auto *tabs = w->parentWidget() ? qobject_cast<QTabWidget *>(w->parentWidget()->parentWidget()) : nullptr)
                tabs->setTabText(tabs->indexOf(w), text);
        }
    }
    for (const ItemsRow30 &row : items) {
        const QStringList &list = Texts30::Items(row);
        if (auto *combo = findChild<QComboBox *>(row.name)) {
            // Remembers the selection and blocks signals so that refilling the list emits no
            // change. An index past the new list falls back to 0 (index 3 of three items shows
            // item 0); -1 stays -1.
            const int index = combo->currentIndex();
            const QSignalBlocker quiet(combo);
            combo->clear();
            combo->addItems(list);
            combo->setCurrentIndex(index < list.size() ? index : 0);
        } else if (auto *box = findChild<QListWidget *>(row.name)) {
            const int index = box->currentRow();
            const QSignalBlocker quiet(box);
            box->clear();
            box->addItems(list);
            box->setCurrentRow(index < list.size() ? index : 0);
        }
    }
}

void TDialog30::EndsWith(QAbstractButton *button, int result)
{
    // The help button goes into the row of OK (else of the first button
    // that ends the dialog).
    if (m_rowResult == 0 || (result == mrOK && m_rowResult != mrOK)) {
        m_rowResult = result;
        m_helpButton->Place(*button);
    }
    if (result == mrOK || result == mrCancel)
        TSpinEdit::KeepFocusOnClick({button});
    // Clicks go through done, so an OK click also settles the spin fields.
    connect(button, &QAbstractButton::clicked, this, [this, result] { done(result); });
}

bool TDialog30::SettleFields()
{
    return TSpinEdit::SettleAll(this);
}

void TDialog30::done(int result)
{
    // A true result from SettleFields keeps the dialog open.
    if (result == mrOK && SettleFields())
        return;
    QDialog::done(result);
}

void TDialog30::reject()
{
    // Escape and window closing reach QDialog::reject, so routing them through done lets a
    // subclass's done override see them as Cancel.
    done(mrCancel);
}

bool TDialog30::event(QEvent *event)
{
    // On every show the minimum width and the width are raised to what the title bar needs; they
    // are never lowered.
    if (event->type() == QEvent::Show && m_keepsTitleWhole) {
        const int titleBar = TitleBarWidth();
        if (minimumWidth() < titleBar)
            setMinimumWidth(titleBar);
        if (width() < titleBar)
            resize(titleBar, height());
    }
    return QDialog::event(event);
}

int TDialog30::TitleBarWidth() const
{
    return TitleBar::Needs(*this);
}

void FillBlocked(QObject &dialog, const std::function<void()> &fill)
{
    // The fill may delete objects it found blocked (the frames of a text
    // document it fills anew): only those still there are let go again.
    class Blocked {
    public:
        explicit Blocked(QObject &root)
        {
            Block(&root);
            // The children are collected once, here, so objects created during the fill are not
            // blocked.
            for (QObject *child : root.findChildren<QObject *>())
                Block(child);
        }
        ~Blocked()
        {
            // Restores in reverse order, skipping objects deleted during the fill (null QPointer).
            // Each object gets back its earlier state, so an object that was already blocked stays
            // blocked.
            for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
                if (it->first)
                    it->first->blockSignals(it->second);
        }

    private:
        void Block(QObject *object) { m_objects.emplace_back(object, object->blockSignals(true)); }
        std::vector<std::pair<QPointer<QObject>, bool>> m_objects;
    } blocked(dialog);
    fill();
    if (auto *window = qobject_cast<QWidget *>(&dialog))
        LineStart::ShowIn(*window);
}
