/*
 * Shows one picture from a list of file names in a front panel element and lets the user edit that
 * list in a dialog. TProjektor keeps Pictures and a 1-based m_index, where 0 means no picture.
 * SetPictureIndex clamps the index through PictureList, and ShowPicture loads the file and refits
 * the element's width to the picture at the current height. EditProperties copies the list into a
 * TProjektor_Dlg, runs it through the replaceable RunDialog and takes the edited list back only on
 * acceptance. In the dialog, grid row 0 is a heading and row i shows Pictures[i-1].
 */
#include "frontpanel/widgets/media/FP_Projektor.h"
#include "frontpanel/widgets/DialogTail.h"
#include "core/program/Publics.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "frontpanel/media/PictureList.h"
#include "frontpanel/widgets/ElementParts.h"
#include "props/FileDialogs.h"
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using Sprachen::Pick;

// Returns a null image for an empty name, for a path that is not a file, or when reading fails;
// callers treat a null image as nothing to show.
QImage LoadPicture(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QString path = Publics::FindDataFile(name);
    if (!QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    // A damaged or huge picture is refused rather than filling the memory.
    reader.setAllocationLimit(256);
    return reader.read();
}

// What the tray's list says while it holds no slide.
QString EmptyTrayText()
{
    return Pick("keine Bilder geladen", "No slides loaded", "Aucune image chargée");
}

// The heading of the slides' numbers in the tray's list.
QString SlideHeading()
{
    return Pick("Bild", "Slide", "Image");
}

} // namespace

// Tests can replace RunDialog to answer the dialog without showing it.
std::function<int(TProjektor_Dlg &)> TProjektor::RunDialog = [](TProjektor_Dlg &d) { return d.exec(); };

TProjektor::TProjektor(QWidget *owner) : TFP_Element(owner)
{
    BackgroundFollowsPanel = true;
    resize(128, 96);
    setMinimumSize(16, 16);
    Hint = Pick("Projektor", "Projector", "Projecteur");
}

void TProjektor::SetPictureIndex(int n)
{
    // The index is checked before and after clamping, so an index that clamps back to the current
    // one does not reload the picture.
    if (n == m_index)
        return;
    n = PictureList::ClampIndex(n, int(Pictures.size()));
    if (n == m_index)
        return;
    m_index = n;
    ShowPicture();
}

QStringList TProjektor::NamedFiles() const
{
    return Publics::FindDataFiles(Pictures);
}

void TProjektor::ShowPicture()
{
    m_shown = false;
    m_picture = QImage();
    // m_index is 1-based: 0 or an index past the list leaves the element empty.
    if (m_index > 0 && m_index <= Pictures.size()) {
        QImage img = LoadPicture(Pictures[m_index - 1]);
        if (!img.isNull()) {
            m_picture = std::move(img);
            m_shown = true;
            // Only the width changes; PictureList derives it from the picture's proportions and
            // the element's current size.
            resize(PictureList::WidthForPicture(m_picture.width(), m_picture.height(), height(), width()), height());
        }
    }
    update();
}

void TProjektor::Paint(QPainter &p)
{
    TFP_Element::Paint(p);
    ElementParts::PaintDottedFrame(*this, p, true);
    // The picture is stretched over the whole element, on top of the frame.
    if (m_shown)
        p.drawImage(rect(), m_picture);
}

void TProjektor::SaveToStream(ValueWriter &w) const
{
    TFP_Element::SaveToStream(w);
    // The size comes before the picture names, and LoadFromStream reads them in that order.
    ElementParts::WriteSizeInt(w, size());
    PictureList::Write(w, Pictures);
}

void TProjektor::LoadFromStream(ValueReader &r, int version)
{
    TFP_Element::LoadFromStream(r, version);
    const QSize s = ElementParts::ReadSizeInt(r);
    const QStringList names = PictureList::Read(r);
    resize(s);
    Pictures.clear();
    for (const QString &n : names)
        Pictures << Publics::FindDataFile(n);
}

int TProjektor::EditProperties()
{
    TProjektor_Dlg d(this);
    d.Pictures = Pictures;
    d.cb_Editierbar->setChecked(RunTimeEditable);
    d.cb_Editierbar->setVisible(userEdit);
    d.HintEdit->setText(Hint);
    d.setWindowTitle(Hint);
    const int result = RunDialog(d);
    // On cancel the list stays as it was. Either way the index is clamped to the list's length and
    // the picture reloaded. The result is 1 for accepted and 2 otherwise.
    if (result == QDialog::Accepted) {
        Hint = d.HintEdit->text();
        RunTimeEditable = d.cb_Editierbar->isChecked();
        Pictures = d.Pictures;
    }
    const int index = m_index;
    m_index = PictureList::ClampIndex(index, int(Pictures.size()));
    ShowPicture();
    return result == QDialog::Accepted ? 1 : 2;
}

// --- TProjektor_Dlg ------------------------------------------------------------------------------

TProjektor_Dlg::TProjektor_Dlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(Pick("Projektor", "Slide projector", "Projecteur images"));
    auto *top = new QHBoxLayout(this);
    GroupBox3 = new QGroupBox(Pick("Bildermagazin", "Slide tray", "Edition projecteur"), this);
    auto *g3 = new QVBoxLayout(GroupBox3);
    Grid = new QTableWidget(GroupBox3);
    Grid->setColumnCount(2);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(16);
    Grid->setColumnWidth(0, 32);
    // The files' column fills the list.
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setMinimumWidth(170);
    g3->addWidget(Grid);
    auto *buttons = new QHBoxLayout;
    AddBtn = new QPushButton(Pick("Bild hin&zufügen", "&Add slide", "&Ajouter image"), GroupBox3);
    DelBtn = new QPushButton(Pick("Bild &löschen", "&Delete slide", "&Effacer image"), GroupBox3);
    UpBtn = new QPushButton(Pick("Bild nach oben", "Slide &up", "&Monter image"), GroupBox3);
    DownBtn = new QPushButton(Pick("Bild nach unten", "Slide &down", "&Descendre image"), GroupBox3);
    auto *b2 = new QHBoxLayout;
    buttons->addWidget(AddBtn);
    buttons->addWidget(DelBtn);
    b2->addWidget(UpBtn);
    b2->addWidget(DownBtn);
    g3->addLayout(buttons);
    g3->addLayout(b2);
    top->addWidget(GroupBox3);
    auto *right = new QVBoxLayout;
    GroupBox1 = new QGroupBox(Pick("Vorschau", "Preview", "Vue préliminaire"), this);
    auto *g1 = new QVBoxLayout(GroupBox1);
    Image1 = new QLabel(GroupBox1);
    Image1->setScaledContents(true);
    Image1->setFixedSize(160, 120);
    g1->addWidget(Image1);
    right->addWidget(GroupBox1);
    const DialogTail tail = AddDialogTail(*this, *right, kHelpContext);
    GB_Hint = tail.HintGroup;
    HintEdit = tail.HintEdit;
    cb_Editierbar = tail.Editable;
    OKBtn = tail.OK;
    CancelBtn = tail.Cancel;
    right->addStretch();
    top->addLayout(right);

    connect(AddBtn, &QPushButton::clicked, this, &TProjektor_Dlg::AddBtnClick);
    connect(DelBtn, &QPushButton::clicked, this, &TProjektor_Dlg::DelBtnClick);
    connect(UpBtn, &QPushButton::clicked, this, &TProjektor_Dlg::UpBtnClick);
    connect(DownBtn, &QPushButton::clicked, this, &TProjektor_Dlg::DownBtnClick);
    // Clicks on the heading row, or on anything while the tray is empty, are ignored; FillGrid
    // then sets the buttons for the clicked row.
    connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (!Pictures.isEmpty() && row >= 1) {
            Preview(row);
            FillGrid();
        }
    });
    // Replaceable so tests can pick a file without a dialog; an empty result adds nothing.
    ChoosePicture = [this] {
        return FileDialogs::OpenFileName(this, QString(), QString(),
                                            QStringLiteral("*.bmp *.ico *.wmf *.emf *.jpg *.jpeg *.gif *.png"));
    };
}

int TProjektor_Dlg::CurrentRow() const
{
    return Grid->currentRow();
}

void TProjektor_Dlg::SelectRow(int row)
{
    // Rows outside the grid are ignored; the selection goes to the file column.
    if (row >= 0 && row < Grid->rowCount())
        Grid->setCurrentCell(row, 1);
}

void TProjektor_Dlg::FillGrid()
{
    const int row = CurrentRow();
    const int n = int(Pictures.size());
    DelBtn->setEnabled(n > 0);
    // Up needs a picture row below the first (row 2 or more). Down needs a picture row with
    // another below it, e.g. rows 1 and 2 when there are 3 pictures.
    UpBtn->setEnabled(row > 1);
    DownBtn->setEnabled(row >= 1 && row < n);
    GroupBox1->setVisible(n > 0);
    const auto cell = [this](int r, int c, const QString &text) { Grid->setItem(r, c, new QTableWidgetItem(text)); };
    // Signals stay blocked while the rows are rebuilt, so the rebuild emits no grid signals.
    const QSignalBlocker block(Grid);
    // An empty tray still shows two rows, the heading and one row with the empty-tray text.
    // Nothing there can be picked, since Pictures is empty.
    Grid->setRowCount(n > 0 ? n + 1 : 2);
    cell(0, 0, SlideHeading());
    cell(0, 1, Pick("Datei", "File", "Fichier"));
    if (n > 0) {
        for (int i = 1; i <= n; ++i) {
            cell(i, 0, QString::number(i));
            // Backslashes become slashes before the file name is taken, so names stored with
            // either separator show only their last part, in lower case.
            cell(i, 1, QFileInfo(QString(Pictures[i - 1]).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName().toLower());
        }
    } else {
        cell(1, 0, QString());
        cell(1, 1, EmptyTrayText());
    }
    // The previous current row is restored if it still exists; otherwise no row is current.
    if (row >= 0 && row < Grid->rowCount())
        Grid->setCurrentCell(row, 1);
}

void TProjektor_Dlg::Preview(int row)
{
    if (row >= 1 && row <= Pictures.size())
        Image1->setPixmap(QPixmap::fromImage(LoadPicture(Pictures[row - 1])));
    else
        Image1->clear();
}

void TProjektor_Dlg::showEvent(QShowEvent *event)
{
    // FillGrid reads the current row before it rebuilds, so the second pass sets the buttons for
    // row 1 after it has been selected.
    FillGrid();
    SelectRow(1);
    FillGrid();
    // With the font it shows: the slides' numbers as wide as their heading,
    // the list at least wide enough for what it says while the tray is
    // empty.
    Grid->resizeColumnToContents(0);
    const int numberColumn = std::max(32, Grid->columnWidth(0));
    Grid->setColumnWidth(0, numberColumn);
    const int textMargin = Grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Grid) + 1;
    // The file column must hold the empty-tray text, a focus-frame margin on each side and one
    // pixel, and is never narrower than 119. The minimum width then adds the number column, the
    // frame on both sides and a scroll bar, and never drops below 170.
    const int fileColumn =
        std::max(119, Grid->fontMetrics().boundingRect(EmptyTrayText()).width() + 2 * textMargin + 1);
    Grid->setMinimumWidth(std::max(170, numberColumn + fileColumn + 2 * Grid->frameWidth() +
                                            Grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Grid)));
    if (!Pictures.isEmpty())
        Preview(1);
    QDialog::showEvent(event);
}

void TProjektor_Dlg::AddBtnClick()
{
    const QString name = ChoosePicture ? ChoosePicture() : QString();
    if (name.isEmpty())
        return;
    Pictures << name;
    // Fills the grid, selects and previews the new last row, then fills again so the buttons match
    // that selection.
    FillGrid();
    SelectRow(int(Pictures.size()));
    Preview(int(Pictures.size()));
    FillGrid();
}

void TProjektor_Dlg::DelBtnClick()
{
    const int row = CurrentRow();
    if (row < 1 || Pictures.isEmpty() || row > Pictures.size())
        return;
    // The row then shows the picture that moved up into it; deleting the last picture clears the
    // preview through row 0.
    Pictures.removeAt(row - 1);
    FillGrid();
    Preview(row <= Pictures.size() ? row : 0);
}

void TProjektor_Dlg::UpBtnClick()
{
    const int row = CurrentRow();
    if (row < 2 || row > Pictures.size())
        return;
    // The selection follows the picture: at row 3, Pictures[2] and Pictures[1] swap and row 2 is
    // selected.
    Pictures.swapItemsAt(row - 1, row - 2);
    SelectRow(row - 1);
    FillGrid();
}

void TProjektor_Dlg::DownBtnClick()
{
    const int row = CurrentRow();
    if (row < 1 || row >= Pictures.size())
        return;
    // At row 1, Pictures[0] and Pictures[1] swap and row 2 is selected; the last FillGrid sets the
    // buttons for that row.
    Pictures.swapItemsAt(row - 1, row);
    FillGrid();
    SelectRow(row + 1);
    FillGrid();
}
