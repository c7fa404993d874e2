/*
 * Builds a base form for device connection dialogs: a port group with a COM list, a hexadecimal
 * edit or a spin box in one shared place, a column below with an options button, a read-only
 * description, check boxes a device may show and OK and Cancel, and a pin editor shown when
 * unfolded. Geometry is computed by hand from the column width and two factors; each show widens
 * the column to fit captions, then PlaceColumn stacks it bottom up. OK settles fields, flushes
 * pin-grid edits and asks OnValidate; refusals go through Refusal30's installable sink or a
 * warning box.
 */
#include "release3/widgets/devices/CLabDlg.h"
#include "core/text/Sprachen.h"
#include "props/HexEdit.h"
#include "props/Pin_edit.h"
#include "props/SpinEdit.h"
#include "props/TitleBar.h"
#include "release3/devices/DeviceRules30.h"
#include "release3/widgets/devices/PinConfigDlg.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTextDocument>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

namespace {

// Pixel measures of the hand-placed layout: the port group's top and height, and the height of one
// check-box row.
constexpr int kFieldTop = 8;
constexpr int kFieldHeight = 49;
constexpr int kRowHeight = 18;

// The German description, built once; SiosLinesIn falls back to it.
const QStringList &SiosLines()
{
    static const QStringList de{QStringLiteral("SIOS-Interface"),
                                QStringLiteral("an einer COM-Schnittstelle:"),
                                QString(),
                                QStringLiteral("- 8 Digitalausgänge"),
                                QStringLiteral("- 8 Digitaleingänge"),
                                QStringLiteral("- 2 Analogausgänge 0..5 V"),
                                QStringLiteral("- 2 Analogeingänge 0..5 V"),
                                QStringLiteral("- 2 Sensoreingänge"),
                                QStringLiteral("  0..2,5 V")};
    return de;
}

// Language index 1 gives the English lines, 2 the French ones, and every other index the German
// ones.
QStringList SiosLinesIn(int language)
{
    if (language == 1)
        return {QStringLiteral("SIOS interface"),
                QStringLiteral("on a COM port:"),
                QString(),
                QStringLiteral("- 8 digital outputs"),
                QStringLiteral("- 8 digital inputs"),
                QStringLiteral("- 2 analogue outputs 0..5 V"),
                QStringLiteral("- 2 analogue inputs 0..5 V"),
                QStringLiteral("- 2 sensor inputs"),
                QStringLiteral("  0..2,5 V")};
    if (language == 2)
        return {QStringLiteral("Interface SIOS"),
                QStringLiteral("sur un port COM:"),
                QString(),
                QStringLiteral("- 8 sorties digitales"),
                QStringLiteral("- 8 entrées digitales"),
                QStringLiteral("- 2 sorties analogiques 0..5 V"),
                QStringLiteral("- 2 entrées analogiques 0..5 V"),
                QStringLiteral("- 2 entrées capteur"),
                QStringLiteral("  0..2,5 V")};
    return SiosLines();
}

// Each box starts hidden; a device shows those it uses, and only shown boxes take a row in
// PlaceColumn or widen the column in FitColumnToCaptions.
QCheckBox *HiddenCheckBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->hide();
    return box;
}

// A function-local static, so Install can run before any form exists; the sink stays empty until
// then.
Refusal30::Sink &CurrentSink()
{
    static Refusal30::Sink sink;
    return sink;
}

} // namespace

const TextTable30 &TCLabDlg::Texts()
{
    static const TextTable30 table{
        {QStringLiteral("OptionsBtn"), QStringLiteral("&erweitert >>>"), QStringLiteral("&Pin information >>>"),
         QStringLiteral("&Information broche >>>")},
        {QStringLiteral("Button1"), QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")},
        {QStringLiteral("cb_AD0bis3"), QStringLiteral("DI0...DI3 als Analogeingang"),
         QStringLiteral("DI0..DI3 as analogue inputs"), QStringLiteral("DI0..DI3 = Entrées analog.")},
        {QStringLiteral("cb_AD4bis7"), QStringLiteral("DI4...DI7 als Analogeingang"),
         QStringLiteral("DI4..DI7 as analogue inputs"), QStringLiteral("DI4..DI7 = Entrées analog.")},
    };
    return table;
}

// Entry 0 is the "none" text and entry n is COMn, so with a count of 3 the list reads none, COM1,
// COM2, COM3 and each index equals its port number.
QStringList TCLabDlg::ComItems(const QString &none, int count)
{
    QStringList items{none};
    for (int n = 1; n <= count; ++n)
        items << QStringLiteral("COM%1").arg(n);
    return items;
}

TCLabDlg::TCLabDlg(QWidget *parent) : TDialog30(parent)
{
    setObjectName(QStringLiteral("CLabDlg"));
    setWindowTitle(QStringLiteral("Dialog"));

    FeldTitel = new QGroupBox(QStringLiteral("Port"), this);
    FeldTitel->setObjectName(QStringLiteral("FeldTitel"));
    FeldTitel->setGeometry(kFieldLeft, kFieldTop, kFieldWidth, kFieldHeight);
    ComListe = new QComboBox(FeldTitel);
    ComListe->setObjectName(QStringLiteral("ComListe"));
    ComListe->setMaxVisibleItems(20);
    // The list fills the group's width less 8 px on either side.
    ComListe->setGeometry(8, 20, kFieldWidth - 16, 22);
    PortEdit = new QLineEdit(QStringLiteral("PortEdit"), FeldTitel);
    PortEdit->setObjectName(QStringLiteral("PortEdit"));
    // The hex edit and the spin box take the list's exact place; the Show methods keep only one of
    // the three visible.
    PortEdit->setGeometry(ComListe->geometry());
    HexField::Restrict(*PortEdit);
    PortEdit->hide();
    PortSpin = new TSpinEdit(FeldTitel);
    PortSpin->setObjectName(QStringLiteral("PortSpin"));
    PortSpin->setGeometry(ComListe->geometry());
    PortSpin->hide();

    OptionsBtn = new QPushButton(QStringLiteral("&erweitert >>>"), this);
    OptionsBtn->setObjectName(QStringLiteral("OptionsBtn"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setEnabled(false);
    Memo1->setFrameShape(QFrame::NoFrame);
    // Disabled, but read in the form's text colour rather than greyed out.
    QPalette memoColours = Memo1->palette();
    memoColours.setColor(QPalette::Disabled, QPalette::Text, memoColours.color(QPalette::Active, QPalette::WindowText));
    Memo1->setPalette(memoColours);
    cb_AD0bis3 = HiddenCheckBox(this, "cb_AD0bis3", QStringLiteral("DI0...DI3 als Analogeingang"));
    cb_AD4bis7 = HiddenCheckBox(this, "cb_AD4bis7", QStringLiteral("DI4...DI7 als Analogeingang"));
    cb_PortC = HiddenCheckBox(this, "cb_PortC", QStringLiteral("Port &C als Ausgang"));
    cb_0 = HiddenCheckBox(this, "cb_0", QStringLiteral("DI0...DI3 als Analogeingang"));
    Button2 = new QPushButton(QStringLiteral("&OK"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Enter presses OK.
    Button2->setDefault(true);
    Button1 = new QPushButton(QStringLiteral("&Abbrechen"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    PinEdit1 = new TPinEdit(this);
    PinEdit1->setObjectName(QStringLiteral("PinEdit1"));
    // The column starts 5 px under the port group: 8 + 49 + 5 = 62.
    LayoutColumn(kFieldTop + kFieldHeight + 5);

    // The release-3.0 range dialog, unless a device routes the button
    // elsewhere.
    PinEdit1->OnConfigure = [this](TPinEdit &editor) { ConfigurePin(editor); };

    connect(OptionsBtn, &QPushButton::clicked, this, &TCLabDlg::OptionsBtnClick);
    TSpinEdit::KeepFocusOnClick({Button2});
    connect(Button2, &QPushButton::clicked, this, &TCLabDlg::OKBtnClick);
    EndsWith(Button1, mrCancel);
    // activated fires only on a user's choice, not on setCurrentIndex, so the flag marks a real
    // pick for ChosenDeviceIndex.
    connect(ComListe, &QComboBox::activated, this, [this] { m_userChoseDevice = true; });

    // The form's own creation step: language texts, list at "none", folded.
    ApplyTexts(Texts());
    // The list holds "none" and ComItems' default count of COM entries until a device calls
    // SetDeviceList.
    ComListe->addItems(ComItems(NoneItem(QStringLiteral("KEIN"))));
    ComListe->setCurrentIndex(0);
    SetMemoLines(SiosLinesIn(Sprachen::LanguageIndex()));
    Expanded = false;
    // Opens folded: the column plus its margins, without the pin editor's width.
    setFixedSize(FoldedWidth(), FormHeight());
}

// The German text is passed in; the English and French ones are fixed.
QString TCLabDlg::NoneItem(const QString &german)
{
    return Sprachen::Pick(german, QStringLiteral("None"), QStringLiteral("Aucun"));
}

// The column's top is kept because PlaceColumn runs again on every show and every change of the
// layout factors.
void TCLabDlg::LayoutColumn(int top)
{
    m_columnTop = top;
    PlaceColumn();
}

void TCLabDlg::PlaceColumn()
{
    // The buttons at the bottom, the check boxes a device shows above them,
    // the description in the space between.
    const int buttonTop = FormHeight() - kFieldTop - 25;
    // OK and Cancel split the column with a 6 px gap: a column of 200 gives two buttons of 97,
    // Cancel starting 103 px in.
    const int buttonWidth = (m_columnWidth - 6) / 2;
    Button2->setGeometry(kFieldLeft, buttonTop, buttonWidth, 25);
    Button1->setGeometry(kFieldLeft + m_columnWidth - buttonWidth, buttonTop, buttonWidth, 25);
    int bottom = buttonTop - 4;
    // cb_0 is placed lowest and cb_AD0bis3 highest; a hidden box takes no row, so the shown ones
    // close up.
    QCheckBox *const boxes[] = {cb_0, cb_PortC, cb_AD4bis7, cb_AD0bis3};
    for (QCheckBox *box : boxes) {
        if (box->isHidden())
            continue;
        bottom -= kRowHeight;
        box->setGeometry(kFieldLeft, bottom, m_columnWidth, kRowHeight);
    }
    OptionsBtn->setGeometry(kFieldLeft, m_columnTop, m_columnWidth, 22);
    // The description starts under the options button, 22 px high plus a 5 px gap, or at the
    // column's top when the button is hidden.
    const int memoTop = OptionsBtn->isHidden() ? m_columnTop : m_columnTop + 27;
    // A description with no room for one whole line is left out rather
    // than shown cut.
    int memoHeight = bottom - 4 - memoTop;
    if (memoHeight < Memo1->fontMetrics().lineSpacing() + 2 * int(Memo1->document()->documentMargin()))
        memoHeight = 0;
    Memo1->setGeometry(kFieldLeft, memoTop, m_columnWidth, memoHeight);
    // The pin editor starts right of the column and spans the form's height less the top and
    // bottom margins.
    PinEdit1->setGeometry(kFieldLeft * (m_unfoldedLeftFactor - 1) + m_columnWidth, kFieldTop, kPinEditWidth,
                          FormHeight() - 2 * kFieldTop);
}

void TCLabDlg::FitColumnToCaptions()
{
    // The column only grows: it starts from its current width and takes the widest shown check
    // box.
    int needed = m_columnWidth;
    for (const QCheckBox *box : {cb_0, cb_PortC, cb_AD4bis7, cb_AD0bis3})
        if (!box->isHidden())
            needed = std::max(needed, box->sizeHint().width());
    // The groups that span the column (the connection field among them)
    // show their titles whole.
    std::vector<QGroupBox *> groups;
    // A group counts as part of the column when its left edge and width match the column's.
    for (QGroupBox *group : findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly))
        if (group->x() == kFieldLeft && group->width() == m_columnWidth) {
            groups.push_back(group);
            needed = std::max(needed, group->minimumSizeHint().width());
        }
    // The title bar over the form shows the device's name whole.
    needed = std::max(needed, TitleBar::Needs(*this) - (FoldedWidth() - m_columnWidth));
    const int grow = needed - m_columnWidth;
    // Nothing needs more room, so the form keeps its size.
    if (grow <= 0)
        return;
    m_columnWidth = needed;
    for (QGroupBox *group : groups) {
        const int width = group->width();
        group->resize(width + grow, group->height());
        // What reaches the group's right edge grows along.
        for (QWidget *inside : group->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (inside->geometry().right() >= width - kFieldLeft - 1)
                inside->resize(inside->width() + grow, inside->height());
    }
    // The height follows the folded width, so widening the column also makes the form taller.
    setFixedSize(Expanded ? UnfoldedWidth() : FoldedWidth(), FormHeight());
}

// Two and a half left margins plus the column; for a margin of 8 and a column of 200 this gives
// 220.
int TCLabDlg::FoldedWidth() const { return int(std::lround(kFieldLeft * 2.5)) + m_columnWidth; }
// Unfolded: m_unfoldedLeftFactor margins, the column and the pin editor.
int TCLabDlg::UnfoldedWidth() const { return kFieldLeft * m_unfoldedLeftFactor + m_columnWidth + kPinEditWidth; }
// The height is derived from the folded width even while unfolded, so folding and unfolding never
// change it.
int TCLabDlg::FormHeight() const { return int(std::lround(FoldedWidth() * m_heightFactor)); }

// Keeps the current unfolded factor.
void TCLabDlg::SetHeightFactor(double factor) { SetLayoutFactors(factor, m_unfoldedLeftFactor); }

// The size is fixed again and the column placed anew, since the button row moves with the height.
void TCLabDlg::SetLayoutFactors(double heightFactor, int unfoldedLeftFactor)
{
    m_heightFactor = heightFactor;
    m_unfoldedLeftFactor = unfoldedLeftFactor;
    setFixedSize(Expanded ? UnfoldedWidth() : FoldedWidth(), FormHeight());
    PlaceColumn();
}

void TCLabDlg::OptionsBtnClick()
{
    // Only the form's width changes; every child keeps its place.
    Expanded = !Expanded;
    setFixedSize(Expanded ? UnfoldedWidth() : FoldedWidth(), FormHeight());
}

void TCLabDlg::OKBtnClick()
{
    // A true result from SettleFields keeps the form open without validating.
    if (SettleFields())
        return;
    // With no ports the pin editor has no comments to store.
    if (!PinEdit1->Portliste().empty()) {
        // Leaving the current cell hands an open cell editor's text to the grid.
        if (const QModelIndex current = PinEdit1->PinGrid->currentIndex(); current.isValid()) {
            PinEdit1->PinGrid->setCurrentIndex(QModelIndex());
            PinEdit1->PinGrid->setCurrentIndex(current);
        }
        // The selected port's comments are stored after the grid has received the edited text.
        PinEdit1->StoreComments(PinEdit1->SelectedPort());
    }
    // No hook, or an empty message from it, lets the form close with mrOK.
    if (OnValidate) {
        if (const QString message = OnValidate(); !message.isEmpty()) {
            Refusal30::Show(this, message);
            return;
        }
    }
    done(mrOK);
}

void TCLabDlg::ConfigurePin(TPinEdit &editor) { EditPinRange30(editor, this); }

// Shows the hex edit in the port group; the list and the spin box are hidden.
void TCLabDlg::ShowPortEdit(const QString &text)
{
    ComListe->hide();
    PortSpin->hide();
    PortEdit->show();
    PortEdit->setText(text);
}

void TCLabDlg::ShowPortSpin(int stored, int minimum, int maximum)
{
    ComListe->hide();
    PortEdit->hide();
    PortSpin->setRange(minimum, maximum);
    PortSpin->setValue(stored);
    PortSpin->show();
    // The value is read back from the spin box after setting it, so any bounding the spin box did
    // is part of PortNumber's comparison.
    m_shownPortNumber = PortSpin->value();
}

int TCLabDlg::PortNumber(int stored) const
{
    // An untouched spin box gives back the stored number, even one the spin box could not show as
    // it was.
    return PortSpin->value() == m_shownPortNumber ? stored : PortSpin->value();
}

void TCLabDlg::SetMemoLines(const QStringList &lines) { Memo1->setPlainText(lines.join(QLatin1Char('\n'))); }

void TCLabDlg::DropMemo()
{
    Memo1->clear();
    Memo1->hide();
}

QStringList TCLabDlg::MemoLines() const
{
    const QString text = Memo1->toPlainText();
    // Splitting an empty text would give one empty line, so an empty description yields an empty
    // list.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TCLabDlg::SetDeviceList(const QString &none, const QStringList &devices, int stored)
{
    // The list's signals are blocked while it is refilled, so handlers such as one added by
    // CallsOptionChange do not run.
    const QSignalBlocker quiet(ComListe);
    ComListe->clear();
    ComListe->addItem(none);
    ComListe->addItems(devices);
    ComListe->setCurrentIndex(DeviceRules30::ShownListIndex(stored, int(devices.size())));
    // A fresh list counts as not chosen by the user until activated fires.
    m_userChoseDevice = false;
}

int TCLabDlg::ChosenDeviceIndex(int stored) const
{
    // The stored index, the shown index and whether the user picked an entry are all handed to
    // DeviceRules30::StoredListIndex.
    return DeviceRules30::StoredListIndex(stored, ComListe->currentIndex(), m_userChoseDevice);
}

void TCLabDlg::OptionChanged(QObject *control)
{
    if (!OnOptionChange)
        return;
    // The selected port's comments are saved before the hook runs.
    PinEdit1->StoreComments(PinEdit1->SelectedPort());
    OnOptionChange(control);
}

void TCLabDlg::CallsOptionChange(QObject *control)
{
    // A check box reports clicks only, not setChecked; a combo or spin box reports every change,
    // programmatic ones too. Other kinds of control are ignored.
    if (auto *box = qobject_cast<QCheckBox *>(control))
        connect(box, &QCheckBox::clicked, this, [this, box] { OptionChanged(box); });
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { OptionChanged(combo); });
    else if (auto *spin = qobject_cast<QSpinBox *>(control))
        connect(spin, &QSpinBox::valueChanged, this, [this, spin] { OptionChanged(spin); });
}

void TCLabDlg::showEvent(QShowEvent *event)
{
    TDialog30::showEvent(event);
    // Runs on every show: the column is first widened to its captions, then placed again.
    FitColumnToCaptions();
    PlaceColumn();
    // The pin editor was filled with its views' signals blocked: it shows
    // the port list afresh.
    if (!m_shown) {
        m_shown = true;
        PinEdit1->SetPortliste(PinEdit1->Portliste());
    }
    // A centred form on the screen.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

namespace Refusal30 {

// Installing an empty sink brings back the warning box.
void Install(Sink sink) { CurrentSink() = std::move(sink); }

// An installed sink receives every refusal instead of the warning box.
void Show(QWidget *parent, const QString &message)
{
    if (CurrentSink()) {
        CurrentSink()(parent, message);
        return;
    }
    // Captioned with the program's name, not with the form's title.
    QMessageBox::warning(parent, QStringLiteral("Zentrova"), message);
}

} // namespace Refusal30
