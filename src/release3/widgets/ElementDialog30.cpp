/*
 * Builds the frame every element dialog shares and manages its optional page notebook. The
 * constructor lays out, top to bottom, the body, the hint group and a foot row with the run-time
 * check box and the OK and Cancel buttons. It then sets their captions from the common element
 * text table. Derived dialogs put their controls into the body or onto pages made through AddPage,
 * and may move the hint group onto a page. The page functions let EditElementWith restore and
 * remember a page by caption or index.
 */
#include "release3/widgets/ElementDialog30.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

TElementDlgBase30::TElementDlgBase30(QWidget *owner) : TDialog30(owner)
{
    setObjectName(QStringLiteral("ElementDlg30"));
    // The body is added to the outer column before the hint group, so a dialog's own controls and
    // its notebook always stand above the hint.
    m_outer = new QVBoxLayout(this);
    m_body = new QVBoxLayout;
    m_outer->addLayout(m_body);

    GB_Hint = new QGroupBox(QStringLiteral("Hinweistext"), this);
    GB_Hint->setObjectName(QStringLiteral("GB_Hint"));
    HintEdit = new QLineEdit(GB_Hint);
    HintEdit->setObjectName(QStringLiteral("HintEdit"));
    (new QVBoxLayout(GB_Hint))->addWidget(HintEdit);
    m_outer->addWidget(GB_Hint);

    auto *foot = new QHBoxLayout;
    cb_Editierbar = new QCheckBox(QStringLiteral("Eigenschaften zur Laufzeit einstellbar"), this);
    cb_Editierbar->setObjectName(QStringLiteral("cb_Editierbar"));
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Abbrechen"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    foot->addWidget(cb_Editierbar);
    foot->addStretch(1);
    foot->addWidget(Button1);
    foot->addWidget(Button2);
    m_outer->addLayout(foot);
    EndsWith(Button1, mrOK);
    EndsWith(Button2, mrCancel);
    // Runs last, once every control has its object name, since the table finds the controls by
    // those names.
    ApplyTexts(Texts30::ElementCommon());
}

QTabWidget *TElementDlgBase30::Pages()
{
    // Made lazily, so a dialog without pages has no notebook and the page functions below return
    // early or give their empty answers.
    if (!Rubrik) {
        Rubrik = new QTabWidget(this);
        Rubrik->setObjectName(QStringLiteral("Rubrik"));
        m_body->addWidget(Rubrik);
    }
    return Rubrik;
}

QWidget *TElementDlgBase30::AddPage(const QString &objectName, const QString &caption)
{
    // Made without a parent; addTab reparents the page to the notebook.
    auto *page = new QWidget;
    page->setObjectName(objectName);
    Pages()->addTab(page, caption);
    return page;
}

void TElementDlgBase30::PlaceHint(QLayout *layout)
{
    // Taken out of the outer column first so the group sits in one layout only; adding it to a
    // page's layout puts it on that page.
    m_outer->removeWidget(GB_Hint);
    layout->addWidget(GB_Hint);
}

QString TElementDlgBase30::ActivePageCaption() const
{
    // An empty caption when there is no notebook or no current tab (index -1).
    return Rubrik && Rubrik->currentIndex() >= 0 ? Rubrik->tabText(Rubrik->currentIndex()) : QString();
}

void TElementDlgBase30::ShowPage(const QString &caption)
{
    if (!Rubrik)
        return;
    // Any matching tab wins over 0, the last one if several match; an empty caption or no match
    // opens page 0.
    int index = 0;
    for (int i = 0; i < Rubrik->count(); ++i)
        if (!caption.isEmpty() && Rubrik->tabText(i) == caption)
            index = i;
    ShowPageAt(index);
}

void TElementDlgBase30::ShowPageAt(int index)
{
    if (!Rubrik)
        return;
    QTabBar *bar = Rubrik->tabBar();
    // blockSignals returns the bar's previous state, restored afterwards, so FillBlocked's
    // blocking holds again after the switch.
    const bool blocked = bar->blockSignals(false);
    // Out-of-range indexes land on the nearest page: with 3 pages, 5 gives 2 and -1 gives 0. With
    // no pages, the upper bound max(0, -1) is 0.
    Rubrik->setCurrentIndex(std::clamp(index, 0, std::max(0, Rubrik->count() - 1)));
    bar->blockSignals(blocked);
}

// -1 without a notebook, as for a notebook with no current tab.
int TElementDlgBase30::ActivePageIndex() const { return Rubrik ? Rubrik->currentIndex() : -1; }

bool TElementDlgBase30::ShowsEveryPage() const
{
    // No notebook counts as not showing every page, so RememberPage leaves the element's page
    // alone.
    if (!Rubrik)
        return false;
    for (int i = 0; i < Rubrik->count(); ++i)
        if (!Rubrik->isTabVisible(i))
            return false;
    return true;
}
