#include "props/Default_Dlg.h"
#include "core/text/Sprachen.h"
#include "core/model/PinEditModel.h"
#include "props/Dlg_Pin_Port.h"
#include "props/HelpButton.h"
#include "props/Pin_edit.h"
#include "props/Props.h"
#include "props/SpinEdit.h"
#include "props/TitleBar.h"
#include "props/WindowFrame.h"
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 6;
constexpr int kPanelMargin = 8;
// Between the help button on the left and OK on the right.
constexpr int kHelpGap = 12;

// Lays out the bottom panel whenever it changes size.
class TPanelResizeFilter : public QObject {
public:
    TPanelResizeFilter(QObject *parent, std::function<void()> layout) : QObject(parent), m_layout(std::move(layout)) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            m_layout();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_layout;
};

} // namespace

TDefault_Dlg::TDefault_Dlg(QWidget *parent) : QDialog(parent)
{
    FormCreate();
}

TDefault_Dlg::~TDefault_Dlg() = default;

void TDefault_Dlg::FormCreate()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumWidth(kMinWidth);
    setMaximumHeight(kMaxHeight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Page = new TPropScrollbox(this);
    // The dialog sizes itself to the rows; the page may be as small as that.
    Page->setMinimumSize(1, 1);
    layout->addWidget(Page, 1);
    ButtonPanel = new QWidget(this);
    ButtonPanel->setFixedHeight(kButtonPanelHeight);
    layout->addWidget(ButtonPanel);

    PinBtn = new QPushButton(ButtonPanel);
    PinBtn->setGeometry(5, 19, 24, 24);
    PinBtn->setText(QStringLiteral("\u2387"));
    PinBtn->setAutoDefault(false);
    PinBtn->setToolTip(Sprachen::Pick(QStringLiteral("Anschlüsse..."), QStringLiteral("Pins connections..."),
                                      QStringLiteral("Raccordements...")));
    PinBtn->hide();
    // Beside the pin button, at the left end of the OK and Cancel row.
    HelpBtn = new THelpButton(ButtonPanel);
    OKBtn = new QPushButton(QStringLiteral("&OK"), ButtonPanel);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(
        Sprachen::Pick(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel"), QStringLiteral("&Annuler")),
        ButtonPanel);
    CancelBtn->setAutoDefault(false);
    TSpinEdit::KeepFocusOnClick({CancelBtn});
    ButtonPanel->installEventFilter(new TPanelResizeFilter(this, [this] { LayoutButtons(); }));

    TSpinEdit::ConfirmWith(OKBtn, Page, [this] {
        OKBtnClick();
        // A refused OK leaves the dialog open with what the user typed.
        if (const QString refusal = OkRefusal(); !refusal.isEmpty()) {
            QMessageBox::warning(this, windowTitle(), refusal);
            return;
        }
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(PinBtn, &QPushButton::clicked, this, [this] { PinBtnClick(); });
    Page->OnGroupToggle = [this] { Refit(); };
}

void TDefault_Dlg::Refit()
{
    // Twice: the first pass may change whether the scroll bar shows.
    FitToRows();
    FitToRows();
}

int TDefault_Dlg::HelpButtonLeft() const
{
    return PinBtn->isVisibleTo(ButtonPanel) ? PinBtn->geometry().right() + 1 + kButtonGap : kPanelMargin;
}

int TDefault_Dlg::HelpButtonWidth() const
{
    return std::max(kButtonWidth, HelpBtn->sizeHint().width());
}

int TDefault_Dlg::ButtonRowWidth() const
{
    const int okCancel = 2 * kButtonWidth + kButtonGap + kPanelMargin;
    if (!HelpBtn->isVisibleTo(ButtonPanel))
        return 0;
    return HelpButtonLeft() + HelpButtonWidth() + kHelpGap + okCancel;
}

void TDefault_Dlg::LayoutButtons()
{
    const int y = (kButtonPanelHeight - kButtonHeight) / 2 + 4;
    const int right = ButtonPanel->width() - kPanelMargin;
    CancelBtn->setGeometry(right - kButtonWidth, y, kButtonWidth, kButtonHeight);
    OKBtn->setGeometry(right - 2 * kButtonWidth - kButtonGap, y, kButtonWidth, kButtonHeight);
    HelpBtn->setGeometry(HelpButtonLeft(), y, HelpButtonWidth(), kButtonHeight);
}

void TDefault_Dlg::FitToRows()
{
    Page->ArrangeRows();
    Page->FitNameColumn();
    Page->FitWidth();
    const QSize frame = WindowFrame::Of(*this).size() - geometry().size();
    int width = this->width();
    if (Page->RowCount() > 0)
        width = Page->Prop(0)->Editor->width();
    int height = Page->TotalHeight() + kButtonPanelHeight;
    height = std::min(height, kMaxHeight - frame.height());
    // As wide as its button row, and its title bar shows its title whole.
    width = std::max({width, kMinWidth - frame.width(), ButtonRowWidth(), TitleBar::Needs(*this)});
    // The page is lower than its rows: make room for the scroll bar.
    if (Page->TotalHeight() > height - kButtonPanelHeight)
        width += kScrollBarAllowance;
    resize(width, height);
    if (QLayout *l = layout())
        l->activate();
    // The pin and help buttons may have come or gone at the same size.
    LayoutButtons();
}

bool TDefault_Dlg::HelpButtonShown() const
{
    return HelpBtn->Wanted();
}

void TDefault_Dlg::FormShow(const QString &title)
{
    setWindowTitle(title);
    FitToRows();
    Page->FocusFirstRow();
}

void TDefault_Dlg::FormActivate()
{
    // The help button shows for a help number other than 0, in the editor.
    HelpBtn->SetNumber(HelpContext());
}

void TDefault_Dlg::OKBtnClick()
{
    Page->StoreAll();
}

void TDefault_Dlg::FormClose()
{
    Page->Clear();
    PinBtn->hide();
}

void TDefault_Dlg::PinBtnClick()
{
    TPinPortDlg pins(this);
    pins.setWindowTitle(windowTitle());
    TPinEdit &edit = *pins.PinEdit1;
    // The pin shown as its port and index, for the device's hooks.
    const auto shown = [&edit](int &index) -> IPinEditPort * {
        IPinEditPort *port = edit.SelectedPort();
        IPinEditPin *pin = edit.SelectedPin();
        if (!port || !pin)
            return nullptr;
        for (index = 0; index < port->PinCount(); ++index)
            if (port->Pin(index) == pin)
                return port;
        return nullptr;
    };
    if (PinConfigure())
        edit.OnConfigure = [this, &edit, shown](TPinEdit &) {
            int index = 0;
            if (IPinEditPort *port = shown(index)) {
                PinConfigure()(*port, index);
                edit.ShowPin(port->Pin(index));
            }
        };
    if (PinInfo())
        edit.OnPinChange = [this, shown](TPinEdit &e) {
            int index = 0;
            if (IPinEditPort *port = shown(index))
                if (const QString text = PinInfo()(*port, index); !text.isEmpty())
                    e.RangeLabel->setText(text);
        };
    edit.SetPortliste(PinPorts());
    pins.exec();
}

int TDefault_Dlg::Execute(std::vector<TPropRow> &rows)
{
    Page->ShowRows(rows);
    m_shownRows = &rows;
    PinBtn->setVisible(PinButtonVisible());
    FormActivate();
    FormShow(Title());
    // From now on a user's change reaches the row's change event.
    Page->WatchRows(rows, [this](int row, const TPropValue &value) { UserChanged(row, value); });
    if (OnShown)
        QTimer::singleShot(0, this, [this] { OnShown(*this); });
    const int result = exec() == QDialog::Accepted ? mrOK : mrCancel;
    m_shownRows = nullptr;
    FormClose();
    return result;
}

void TDefault_Dlg::RowStateChanged(int row)
{
    if (!m_shownRows || row < 0 || row >= Page->RowCount() || size_t(row) >= m_shownRows->size())
        return;
    if (Page->FollowRowState(row, (*m_shownRows)[size_t(row)]))
        Refit();
}

void TDefault_Dlg::PinPortsChanged()
{
    // The button opens the ports as they are when it is pressed.
    PinBtn->setVisible(PinButtonVisible());
}

void InstallWidgetPropertyDialog()
{
    PropertyDialog::InstallFactory([] { return std::make_unique<TDefault_Dlg>(); });
}
