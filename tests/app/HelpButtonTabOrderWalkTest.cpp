// In every dialog of either program that shows a help button, Tab reaches
// the buttons of its row in the order they stand: the help button at a
// row's start comes before OK, below a column of buttons after the last of
// them. The walk opens every dialog as the program opens it; each is
// looked at as it closes. The widest dialogs are listed (those the help
// beside a dialog leaves the least room).
#include "props/HelpButton.h"
#include "support/HelpWalk.h"
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <map>

namespace {

// Whether Tab stops at `w` in `dialog`.
bool TakesTabIn(const QWidget &w, const QDialog &dialog)
{
    return w.window() == &dialog && (w.focusPolicy() & Qt::TabFocus) && w.isVisibleTo(&dialog) && w.isEnabled();
}

// Where Tab goes from `w`.
const QWidget *NextTabStop(const QWidget &w, const QDialog &dialog)
{
    const QWidget *next = w.nextInFocusChain();
    for (int guard = 0; next && next != &w && guard < 100000; ++guard, next = next->nextInFocusChain())
        if (TakesTabIn(*next, dialog))
            return next;
    return nullptr;
}

QString ButtonName(const QWidget *w)
{
    if (const auto *b = qobject_cast<const QPushButton *>(w))
        return QStringLiteral("\"%1\"").arg(b->text().remove(QLatin1Char('&')));
    return w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("nothing");
}

// What is wrong with the Tab order of the help button's row: a button the
// Tab key does not reach from the one before it in the row.
QString TabOrderFault(const QDialog &dialog, const THelpButton &help)
{
    QList<QPushButton *> row = help.RowButtons();
    row.removeIf([&dialog](const QPushButton *b) { return !TakesTabIn(*b, dialog); });
    QStringList order;
    for (const QPushButton *b : row)
        order << ButtonName(b);
    for (qsizetype i = 0; i + 1 < row.size(); ++i)
        if (const QWidget *next = NextTabStop(*row[i], dialog); next != row[i + 1])
            return QStringLiteral("the row %1: Tab goes from %2 to %3")
                .arg(order.join(QLatin1Char(' ')), ButtonName(row[i]), ButtonName(next));
    return {};
}

// Looks at every dialog as it closes.
class TabOrderWatch : public QObject {
public:
    TabOrderWatch() { qApp->installEventFilter(this); }
    ~TabOrderWatch() override { qApp->removeEventFilter(this); }

    std::map<QString, QString> faults; // by dialog class
    std::map<QString, int> widths;     // every dialog's width, by class
    int withHelp = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Hide)
            return false;
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (!dialog || !dialog->isWindow())
            return false;
        const QString name = QString::fromLatin1(dialog->metaObject()->className()) + QLatin1Char(' ') +
                             dialog->windowTitle();
        widths[name] = std::max(widths[name], dialog->width());
        const THelpButton *help = THelpButton::Of(*dialog);
        if (!help || !help->isVisibleTo(dialog))
            return false;
        ++withHelp;
        if (const QString fault = TabOrderFault(*dialog, *help); !fault.isEmpty())
            faults.emplace(name, fault);
        return false;
    }
};

} // namespace

TEST(HelpButtonTabOrderWalk, TabReachesTheHelpButtonWhereItStandsInItsRow)
{
    for (const int program : {40, 30}) {
        SCOPED_TRACE(program);
        TabOrderWatch watch;
        helpwalk::Options options;
        options.languages = false;
        const std::vector<helpwalk::ClassEntry> entries = helpwalk::Walk(program, options);
        EXPECT_GT(watch.withHelp, 50) << "the walk opened few dialogs with a help button";
        QStringList faults;
        for (const auto &[dialog, fault] : watch.faults)
            faults << dialog + QStringLiteral(": ") + fault;
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << "\n" << faults.mid(0, 40).join(QLatin1Char('\n')).toStdString();
        std::vector<std::pair<int, QString>> widest;
        for (const auto &[dialog, width] : watch.widths)
            widest.emplace_back(width, dialog);
        std::sort(widest.rbegin(), widest.rend());
        std::cout << "zentrova" << program << ": the widest dialogs:\n";
        for (size_t i = 0; i < std::min<size_t>(8, widest.size()); ++i)
            std::cout << "  " << widest[i].first << "  " << widest[i].second.toStdString() << "\n";
    }
}
